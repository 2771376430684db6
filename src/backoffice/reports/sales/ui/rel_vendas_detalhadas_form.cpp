/*
 * Prints detailed sales for a period, with a box that also admits managerial documents.
 * CarregaConsultas stores the rows in m_linhas and ConfiguraRelatorio binds them, so the load has
 * to come first.
 */
#include "backoffice/reports/sales/ui/rel_vendas_detalhadas_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TfrmVendasDetalhadasPorData::TfrmVendasDetalhadasPorData(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("frmVendasDetalhadasPorData"));
    setWindowTitle(QStringLiteral("Vendas Detalhadas Por Data"));
    chbxDocGR = CaixaFiltro(GroupBoxPrincipal1, "chbxDocGR",
                            QStringLiteral("Considerar Documentos Gerenciais"), 10, 120);
}

TOpcoesVendasDetalhadas TfrmVendasDetalhadasPorData::Opcoes() const
{
    // Filled by position, so the order must follow the fields of TOpcoesVendasDetalhadas. The
    // dates go with their time of day, which the other period forms here drop by calling date().
    return {dtpInicial->dateTime(), dtpFinal->dateTime(), chbxDocGR->isChecked()};
}

void TfrmVendasDetalhadasPorData::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelVendasDetalhadas);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // loaded without the wait popup; an empty period prints the bare report
    m_linhas = CarregaVendasDetalhadas(Conexao(), Opcoes());
}

void TfrmVendasDetalhadasPorData::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelVendasDetalhadas(*frxReportPrincipal, m_linhas);
}

} // namespace tavil::backoffice
