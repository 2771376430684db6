/*
 * Adds the menu entries of the banking and cash modules, with one branch of Monta per module name;
 * a module outside BANCOS, MOVDIARIO, CAIXA and MOVBANCOS gets nothing. The filter entries only
 * hand a position to filtroFixo, so the numbers here must agree with the module's list of quick
 * filters. The account entries meet in AbreMovimentoConta, which records the account in use and
 * then opens MOVBANCOS.
 */
#include "backoffice/browse/ui/menus_bancos_browse.h"

#include <span>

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
    // the daily movement's and the cash's fixed filters, in the order of the module's quick filters
    struct Filtro
    {
        const char *nome, *texto, *dica;
    };
    // A row's index is the number given to filtroFixo: "Todas" is 0 and "Conta Caixa" is 3.
    // Inserting or moving a row changes which filter the later entries apply.
    static const Filtro diario[] = {
        {"MenuItemTodasDiario", "Todas", ""},
        {"MenuItemTodasDoMesDiario", "do Mês Corrente", ""},
        {"MenuItemTodasDoAnoDiario", "do Ano Corrente", ""},
        {"MenuItemCaixaDiario", "Conta Caixa", "Exibir somente os lançamentos da conta CAIXA"},
    };
    static const Filtro caixa[] = {
        {"MenuItemDoDiaCaixa", "Do dia", ""},
        {"MenuItemDoMesCaixa", "Do Mês", ""},
        {"MenuItemTodosCaixa", "Todos", ""},
        {"MenuItemDosultimos3dias", "Dos últimos 3 dias", ""},
    };
    const bool ehDiario = modulo() == QLatin1String("MOVDIARIO");
    if (ehDiario || modulo() == QLatin1String("CAIXA")) {
        menuExibir()->addSeparator();
        int posicao = 0;
        for (const Filtro &f : ehDiario ? std::span<const Filtro>(diario) : std::span<const Filtro>(caixa)) {
            // The position is copied into the lambda as `p`. A reference to the counter would
            // refer to a local variable that is gone by the time of the click.
            QAction *a = item(menuExibir(), f.nome, QString::fromUtf8(f.texto),
                              [this, p = posicao] { filtroFixo(p); });
            // An empty hint begins with the terminating zero, so no status tip is set for it.
            if (*f.dica)
                a->setStatusTip(QString::fromUtf8(f.dica));
            ++posicao;
        }
        return;
    }
    if (modulo() != QLatin1String("MOVBANCOS"))
        return;
    itemAcao(arquivo, "MenuItemConciliacao", QStringLiteral("Conciliação"), "MenuItemConciliacaoClick");
    itemAcao(arquivo, "ConciliaoImportar1", QStringLiteral("Conciliação - Importar"),
             "ConciliaoImportar1Click");
    menuExibir()->addSeparator();
    // The numbers here are written out and start at 1; this menu has no entry for filter 0.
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
    // Only status A, after trimming, may go on; a null or empty status is treated as inactive.
    if (valorAtual(QStringLiteral("STATUS")).toString().trimmed() != QLatin1String("A")) {
        shared::MostraMensagem(
            QStringLiteral(
                "Esta conta está inativa. \rPara movimentar lançamentos a mesma deve ser ativada."),
            platform::MessageKind::Information);
        return;
    }
    // Builds the account's caption: description "Banco X", agency 12 and account 345 give "Banco X
    // ag.12 cta. 345".
    const QString banco = valorAtual(QStringLiteral("DESCRICAO")).toString().trimmed() +
                          QStringLiteral(" ag.") + valorAtual(QStringLiteral("AGENCIA")).toString() +
                          QStringLiteral(" cta. ") + valorAtual(QStringLiteral("CONTA")).toString();
    AbreMovimentoConta(valorAtual(QStringLiteral("ID_CONTA")).toInt(), banco);
}

void TMenusBancosBrowse::AbreMovimentoConta(int conta, const QString &banco)
{
    // The account is set before either way of opening, so that the movements' window finds it when
    // it starts.
    defineContaEmUso(conta, banco);
    const ContextoBrowse &ctx = m_janela.Contexto();
    // When the context supplies its own way to open modules, that one takes over and no form is
    // created here.
    if (ctx.abreModulo) {
        ctx.abreModulo(QStringLiteral("MOVBANCOS"));
        return;
    }
    // A free-standing window passes no area, while an embedded one passes its parent so that the
    // movements open in the same place.
    QWidget *area = m_janela.isWindow() ? nullptr : m_janela.parentWidget();
    AbreFormBrowse(QStringLiteral("MOVBANCOS"), ctx, area, &m_janela);
}

} // namespace tavil::backoffice
