/*
 * Binds two cash reports to the shared report form. Each constructor builds the layout into the
 * form's own report object, the load override fills a shared data set, and the configure override
 * hands that set to the layout. Loading has to come before configuring, because the configure step
 * passes on whatever the last load left in the member.
 */
#include "backoffice/reports/finance/ui/rel_caixa_forms.h"

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelCaixaDiaFast::TformRelCaixaDiaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelCaixaDiaFast"));
    setWindowTitle(QStringLiteral("Caixa do Dia"));
    MontaRelCaixaDia(*frxReportPrincipal);
}

void TformRelCaixaDiaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    // The date is added here and not in the constructor because `dtDia` is assigned after
    // construction; 5 March 2024 gives "Caixa do Dia 05/03/2024".
    setWindowTitle(QStringLiteral("Caixa do Dia ") + dtDia.toString(QStringLiteral("dd/MM/yyyy")));
}

void TformRelCaixaDiaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    Movimentos = CarregaCaixaDia(Conexao(), iContaCaixa, dtDia);
}

void TformRelCaixaDiaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelCaixaDia(*frxReportPrincipal, Movimentos);
}

TformRelBalanceteSaldoFast::TformRelBalanceteSaldoFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelBalanceteSaldoFast"));
    setWindowTitle(QStringLiteral("Balancete - Saldo das Contas"));
    MontaRelBalanceteSaldo(*frxReportPrincipal);
}

void TformRelBalanceteSaldoFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // Takes no date or account: the connection is the query's only input.
    Contas = CarregaBalanceteSaldo(Conexao());
}

void TformRelBalanceteSaldoFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelBalanceteSaldo(*frxReportPrincipal, Contas);
}

} // namespace tavil::backoffice
