/*
 * Loads one cheque's data by its id and passes it to a layout built once in the constructor.
 * `Dados` carries the result from the load step to the configure step, so the load has to run
 * first.
 */
#include "backoffice/reports/finance/ui/rel_cheque_ficha_form.h"

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelChequeFichaFast::TformRelChequeFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelChequeFichaFast"));
    setWindowTitle(QString::fromUtf8("Dados do Cheque Pré-Datado"));
    MontaRelChequeFicha(*frxReportPrincipal);
}

void TformRelChequeFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // `iIDCheque` is 0 until the opener sets it, so it has to be assigned before this step runs.
    Dados = CarregaChequeFicha(Conexao(), iIDCheque);
}

void TformRelChequeFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelChequeFicha(*frxReportPrincipal, Dados);
}

} // namespace tavil::backoffice
