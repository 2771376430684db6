/*
 * Two report dialogs over the same preview steps: the constructors build the controls and the
 * report layout, CarregaConsultas runs the query and keeps its rows in a member, and
 * ConfiguraRelatorio hands those rows to the report. The load therefore has to come before the
 * configuration. Only the cancelled-invoices form has filters, refilled at each show; the
 * correlation form queries with the connection alone.
 */
#include "backoffice/reports/accounts/ui/rel_notas_canceladas_forms.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelNotasCanceladasFast::TformRelNotasCanceladasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelNotasCanceladasFast"));
    setWindowTitle(QStringLiteral("Relatório de Notas Fiscais Canceladas"));
    AmpliaCaixaFiltros(*this, 420, 160);
    auto *rotulo = new QLabel(QStringLiteral("Série/Modelo:"), GroupBoxPrincipal1);
    rotulo->setGeometry(10, 124, 100, 20);
    CBSerie = new QComboBox(GroupBoxPrincipal1);
    CBSerie->setObjectName(QStringLiteral("CBSerie"));
    CBSerie->setGeometry(110, 120, 158, 26);
    rotulo->setBuddy(CBSerie);
    MontaRelNotasCanceladas(*frxReportPrincipal);
}

void TformRelNotasCanceladasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const QDate hoje = QDate::currentDate();
    dtpFinal->setDate(hoje);
    // Thirty days back from 31 March is 1 March. The final date is set again afterwards, so today
    // stands whatever a change of the initial date does to it.
    dtpInicial->setDate(hoje.addDays(-30));
    dtpFinal->setDate(hoje);
    // Emptied first, or a second show would list the series twice.
    CBSerie->clear();
    const QStringList series = SeriesNotasCanceladas(Conexao());
    CBSerie->addItems(series);
    // the first active series; none when there is only "Todas"
    CBSerie->setCurrentIndex(series.size() > 1 ? 0 : -1);
}

void TformRelNotasCanceladasFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // The inner block destroys `aguarde` before the empty check runs.
        TAguardeRelatorio aguarde;
        SQLNotas = CarregaNotasCanceladas(Conexao(), dtpInicial->date(), dtpFinal->date(),
                                          LeSerieModelo(CBSerie->currentText()));
    }
    AbortaSeVazio(SQLNotas->rowCount() == 0);
}

void TformRelNotasCanceladasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelNotasCanceladas(*frxReportPrincipal, SQLNotas, CBSerie->currentText());
}

TformRelCorrelacaoNSUFast::TformRelCorrelacaoNSUFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelCorrelacaoNSUFast"));
    setWindowTitle(QStringLiteral("Relatório de Correlação"));
    MontaRelCorrelacaoNSU(*frxReportPrincipal);
}

void TformRelCorrelacaoNSUFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    {
        // Same scoping as above: the wait object ends with the query, before the row count is
        // looked at.
        TAguardeRelatorio aguarde;
        SQLCorrelacao = CarregaCorrelacaoNSU(Conexao());
    }
    AbortaSeVazio(SQLCorrelacao->rowCount() == 0);
}

void TformRelCorrelacaoNSUFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelCorrelacaoNSU(*frxReportPrincipal, SQLCorrelacao);
}

} // namespace tavil::backoffice
