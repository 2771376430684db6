#include "backoffice/browse/ui/menus_bancos_browse.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/ui/browse_form.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

void TMenusBancosBrowse::Monta()
{
    QMenu *arquivo = menuArquivo();
    if (modulo() == QLatin1String("BANCOS")) {
        item(arquivo, "MenuItemMovimentoBancos", QStringLiteral("Movimento Geral"),
             [this] { AbreMovimentoConta(0, QString()); });
        item(arquivo, "MenuItemMovimentoDestaCta", QStringLiteral("Movimento desta conta"),
             [this] { MenuItemMovimentoDestaCtaClick(); });
        return;
    }
    if (modulo() != QLatin1String("MOVBANCOS"))
        return;
    itemAcao(arquivo, "MenuItemConciliacao", QStringLiteral("Conciliação"), "MenuItemConciliacaoClick");
    itemAcao(arquivo, "ConciliaoImportar1", QStringLiteral("Conciliação - Importar"),
             "ConciliaoImportar1Click");
    menuExibir()->addSeparator();
    item(menuExibir(), "LancamentosCompensados", QStringLiteral("Lançamentos Compensados"),
         [this] { filtroFixo(1); });
    item(menuExibir(), "LanamentosNaoCompensados", QStringLiteral("Lançamentos NÃO Compensados"),
         [this] { filtroFixo(2); });
}

void TMenusBancosBrowse::MenuItemMovimentoDestaCtaClick()
{
    if (!temLinhaAtual()) {
        shared::MostraMensagem(QStringLiteral("Não há dados a exibir."), platform::MessageKind::Information);
        return;
    }
    if (valorAtual(QStringLiteral("STATUS")).toString().trimmed() != QLatin1String("A")) {
        shared::MostraMensagem(
            QStringLiteral(
                "Esta conta está inativa. \rPara movimentar lançamentos a mesma deve ser ativada."),
            platform::MessageKind::Information);
        return;
    }
    const QString banco = valorAtual(QStringLiteral("DESCRICAO")).toString().trimmed() +
                          QStringLiteral(" ag.") + valorAtual(QStringLiteral("AGENCIA")).toString() +
                          QStringLiteral(" cta. ") + valorAtual(QStringLiteral("CONTA")).toString();
    AbreMovimentoConta(valorAtual(QStringLiteral("ID_CONTA")).toInt(), banco);
}

void TMenusBancosBrowse::AbreMovimentoConta(int conta, const QString &banco)
{
    defineContaEmUso(conta, banco);
    const ContextoBrowse &ctx = m_janela.Contexto();
    if (ctx.abreModulo) {
        ctx.abreModulo(QStringLiteral("MOVBANCOS"));
        return;
    }
    QWidget *area = m_janela.isWindow() ? nullptr : m_janela.parentWidget();
    AbreFormBrowse(QStringLiteral("MOVBANCOS"), ctx, area, &m_janela);
}

} // namespace tavil::backoffice
