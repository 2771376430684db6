/*
 * Builds menu entries that depend on the module the browse shows, and opens the movement list for
 * one bank account or for all. In BANCOS both movement entries end in AbreMovimentoConta, which
 * records the chosen account and then opens MOVBANCOS. In MOVBANCOS the entries either run a
 * handler looked up by name or apply a quick filter.
 */
#include "backoffice/browse/ui/browse_form.h"

#include <QAction>
#include <QMenu>

#include "backoffice/browse/browse_opening.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

// The bank accounts' movement views and the bank movements' reconciliation and cleared/uncleared filters.
namespace tavil::backoffice {

void TFormBrowse::montaMenusBancos()
{
    if (sModulo == QLatin1String("BANCOS")) {
        itemMenu(MenuArquivo, "MenuItemMovimentoBancos", QStringLiteral("Movimento Geral"),
                 [this] { AbreMovimentoConta(0, QString()); });
        itemMenu(MenuArquivo, "MenuItemMovimentoDestaCta", QStringLiteral("Movimento desta conta"),
                 [this] { MenuItemMovimentoDestaCtaClick(); });
        return;
    }
    if (sModulo != QLatin1String("MOVBANCOS"))
        return;
    QAction *conciliacao =
        itemMenu(MenuArquivo, "MenuItemConciliacao", QStringLiteral("Conciliação"),
                 [this] { ExecutaManipuladorBrowse(QStringLiteral("MenuItemConciliacaoClick"), *this); });
    shared::RequerFormulario(conciliacao, QStringLiteral("MenuItemConciliacaoClick"));
    QAction *importar =
        itemMenu(MenuArquivo, "ConciliaoImportar1", QStringLiteral("Conciliação - Importar"),
                 [this] { ExecutaManipuladorBrowse(QStringLiteral("ConciliaoImportar1Click"), *this); });
    shared::RequerFormulario(importar, QStringLiteral("ConciliaoImportar1Click"));
    MenuExibir->addSeparator();
    itemMenu(MenuExibir, "LancamentosCompensados", QStringLiteral("Lançamentos Compensados"), [this] {
        // The search filters are cleared first, then the quick filter is applied. The same number
        // names the filter and selects it: 1 here, 2 for the entry below.
        Filtro.LimpaPesquisaFiltros();
        FiltroRapido(NomeFiltroRapido(sModulo, 1), 1);
    });
    itemMenu(MenuExibir, "LanamentosNaoCompensados", QStringLiteral("Lançamentos NÃO Compensados"), [this] {
        Filtro.LimpaPesquisaFiltros();
        FiltroRapido(NomeFiltroRapido(sModulo, 2), 2);
    });
}

void TFormBrowse::MenuItemMovimentoDestaCtaClick()
{
    // Without this test an empty list would fall through to the next one, where the missing STATUS
    // reads as empty text and the user would be told that the account is inactive.
    if (!cdsModulo.active() || cdsModulo.isEmpty()) {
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
    // Only the description is trimmed: "Conta Sul  " with agency 12 and account 345 gives "Conta
    // Sul ag.12 cta. 345".
    const QString banco = valorAtual(QStringLiteral("DESCRICAO")).toString().trimmed() +
                          QStringLiteral(" ag.") + valorAtual(QStringLiteral("AGENCIA")).toString() +
                          QStringLiteral(" cta. ") + valorAtual(QStringLiteral("CONTA")).toString();
    AbreMovimentoConta(valorAtual(QStringLiteral("ID_CONTA")).toInt(), banco);
}

void TFormBrowse::AbreMovimentoConta(int conta, const QString &banco)
{
    // The account is set before either way of opening; 0 with an empty name is the general
    // movement, not tied to one account.
    defineContaEmUso(conta, banco);
    if (m_ctx.abreModulo) {
        m_ctx.abreModulo(QStringLiteral("MOVBANCOS"));
        return;
    }
    // Without the abreModulo callback the form opens the browse itself. A browse that is its own
    // window passes no area, while an embedded one passes the widget that holds it.
    QWidget *area = isWindow() ? nullptr : parentWidget();
    AbreFormBrowse(QStringLiteral("MOVBANCOS"), m_ctx, area, this);
}

} // namespace tavil::backoffice
