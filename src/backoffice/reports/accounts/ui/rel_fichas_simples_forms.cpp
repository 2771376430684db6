#include "backoffice/reports/accounts/ui/rel_fichas_simples_forms.h"

#include "backoffice/reports/accounts/plain_sheets.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelMovDiarioFichaFast::TformRelMovDiarioFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelMovDiarioFichaFast"));
    setWindowTitle(QStringLiteral("Ficha do Movimento"));
    MontaRelFichaMovDiario(*frxReportPrincipal);
}

void TformRelMovDiarioFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // a key matching no movement prints an empty sheet
    SQLMovDiario = CarregaFichaMovDiario(Conexao(), iIDMovDiario);
}

void TformRelMovDiarioFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelFichaMovDiario(*frxReportPrincipal, SQLMovDiario);
}

} // namespace tavil::backoffice
