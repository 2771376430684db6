/*
 * Runs the period dialog of the sales summary per NCM, with two extra filters: authorisation date
 * and managerial documents. The options are read from the controls on demand, CarregaConsultas
 * keeps the loaded result in m_dados, and ConfiguraRelatorio passes it to the report, so it relies
 * on a load having run.
 */
#include "backoffice/reports/sales/ui/rel_resumo_ncm_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

TformRelResumoVendasNCMFast::TformRelResumoVendasNCMFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelResumoVendasNCMFast"));
    setWindowTitle(QStringLiteral("Resumo das vendas por NCM"));
    QWidget *g = GroupBoxPrincipal1;
    cbAut = CaixaFiltro(g, "cbAut", QStringLiteral("Filtrar por data de autorização"), 10, 120);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(10, 146, 300, 20);
    chbxDocGR->setVisible(false);
    LembraCaixaAutorizacao(this, cbAut, QStringLiteral("VENDASNCM"));
}

void TformRelResumoVendasNCMFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Decided at each showing rather than in the constructor, which leaves the box hidden.
    chbxDocGR->setVisible(shared::DocumentosGRAtivos());
}

TOpcoesResumoNCM TformRelResumoVendasNCMFast::Opcoes() const
{
    // Filled by position: the two dates and the two flags have equal types, so a swapped pair
    // would still compile and filter wrongly.
    return {dtpInicial->date(), dtpFinal->date(), cbAut->isChecked(), chbxDocGR->isChecked()};
}

void TformRelResumoVendasNCMFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelResumoNCM);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaResumoNCM(Conexao(), Opcoes());
    }
    // Only the item rows decide whether the result counts as empty.
    AbortaSeVazio(m_dados.itens->rowCount() == 0);
}

void TformRelResumoVendasNCMFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResumoNCM(*frxReportPrincipal, m_dados);
}

} // namespace tavil::backoffice
