/*
 * Holds four credit-related report forms of two kinds. The two period reports open on the last 30
 * days and stop with a message when their query returns no rows. The two customer reports share a
 * base that keeps the listed customers and their filter line, and apply both only while its box is
 * ticked. In each form the load step fills `Consulta`, which the configure step then gives to the
 * layout built in the constructor.
 */
#include "backoffice/reports/finance/ui/rel_credito_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "backoffice/reports/commercial/ui/commercial_form_controls.h"
#include "backoffice/reports/finance/cashback_report.h"
#include "backoffice/reports/finance/credit_reports.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// The last 30 days up to the workstation's date.
void ultimos30Dias(shared::TformRelPadraoPeriodoFast &f)
{
    f.dtpFinal->setDate(QDate::currentDate());
    // Counts days, not months: on 31 March 2024 the period starts on 1 March.
    f.dtpInicial->setDate(QDate::currentDate().addDays(-30));
}

// Returns quietly when there are rows; otherwise shows the message and leaves by exception, so
// nothing after the call runs. Callers invoke it once their `aguarde` block has closed.
void paraSeVazio(const platform::report::TableReportData &d)
{
    if (d.rowCount() > 0)
        return;
    shared::MostraMensagem(kSemRegistrosPeriodo, shared::MessageKind::Information);
    throw platform::dataset::Abort();
}

} // namespace

TformRelResumoCredAdiantados::TformRelResumoCredAdiantados(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelResumoCredAdiantados"));
    setWindowTitle(QStringLiteral("Resumo de créditos do cliente na loja"));
    MontaRelDevolucoesCredito(*frxReportPrincipal);
}

void TformRelResumoCredAdiantados::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Has to follow the base's FormShow, so that these dates are the ones left in the fields.
    ultimos30Dias(*this);
}

void TformRelResumoCredAdiantados::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        Consulta = CarregaDevolucoesCredito(Conexao(), dtpInicial->date(), dtpFinal->date());
    }
    paraSeVazio(*Consulta);
}

void TformRelResumoCredAdiantados::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelDevolucoesCredito(*frxReportPrincipal, Consulta);
}

// Sets up only the two shared tick boxes. It builds no layout and gives no title or object name:
// the derived constructors do that, and they run after this one, so they can rely on the boxes.
TformRelClientesFiltrados::TformRelClientesFiltrados(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    AmpliaCaixaFiltros(*this, 420, 110);
    chkClientesFiltrados = CaixaFiltro(GroupBoxPrincipal1, "chkClientesFiltrados",
                                       QStringLiteral("Considerar apenas clientes filtrados"), 10, 24);
    chkDetalhado = CaixaFiltro(GroupBoxPrincipal1, "chkDetalhado", QStringLiteral("Detalhado"), 10, 50);
}

QList<int> TformRelClientesFiltrados::ClientesDoFiltro() const
{
    // The tick is looked up at each call, so a run follows the box as it stands then. The stored
    // list is left untouched and applies again when the box is ticked once more.
    return chkClientesFiltrados->isChecked() ? FClientesFiltrados : QList<int>();
}

QString TformRelClientesFiltrados::FiltroDoRelatorio() const
{
    // Tied to the same tick as ClientesDoFiltro, so the report does not print a filter line while
    // the customers are unfiltered.
    return chkClientesFiltrados->isChecked() ? FFiltros : QString();
}

QVariantList TformRelClientesFiltrados::identificadoresVariant() const
{
    return ValoresDe(FClientesFiltrados);
}

void TformRelClientesFiltrados::setIdentificadoresVariant(const QVariantList &v)
{
    // Replaces the whole list; ids from an earlier assignment are not kept.
    FClientesFiltrados = IdentificadoresDe(v);
}

TfmRelCreditoCliente::TfmRelCreditoCliente(QWidget *parent, platform::db::Connection *conexao)
    : TformRelClientesFiltrados(parent, conexao)
{
    setObjectName(QStringLiteral("fmRelCreditoCliente"));
    setWindowTitle(QStringLiteral("Relatório de Crédito de Clientes - Controle de Crédito"));
    MontaRelCreditoClientes(*frxReportPrincipal);
}

void TfmRelCreditoCliente::CarregaConsultas()
{
    TformRelClientesFiltrados::CarregaConsultas();
    // `chkDetalhado` is not part of the query: it goes to the layout in ConfiguraRelatorio.
    Consulta = CarregaCreditoClientes(Conexao(), ClientesDoFiltro());
}

void TfmRelCreditoCliente::ConfiguraRelatorio()
{
    TformRelClientesFiltrados::ConfiguraRelatorio();
    ConfiguraRelCreditoClientes(*frxReportPrincipal, Consulta, chkDetalhado->isChecked(),
                                FiltroDoRelatorio());
}

TfrmRelCashbackCli::TfrmRelCashbackCli(QWidget *parent, platform::db::Connection *conexao)
    : TformRelClientesFiltrados(parent, conexao)
{
    setObjectName(QStringLiteral("frmRelCashbackCli"));
    setWindowTitle(QStringLiteral("Relatório de Cashback de Clientes"));
    // The base constructor has already asked for a height of 110. The order box ends at 76 + 50 =
    // 126, so a second call asks for 140 to make room for it.
    AmpliaCaixaFiltros(*this, 420, 140);
    auto *grupo = new QGroupBox(QStringLiteral("Ordenação"), GroupBoxPrincipal1);
    grupo->setObjectName(QStringLiteral("rgOrdenacao"));
    grupo->setGeometry(10, 76, 400, 50);
    rdbPorNome = RadioFiltro(grupo, "rdbPorNome", QStringLiteral("Por nome"), 10, 22);
    rdbPorCodigo = RadioFiltro(grupo, "rdbPorCodigo", QStringLiteral("Por código"), 200, 22);
    rdbPorNome->setChecked(true);
    MontaRelCashbackClientes(*frxReportPrincipal);
}

void TfrmRelCashbackCli::CarregaConsultas()
{
    TformRelClientesFiltrados::CarregaConsultas();
    // `rdbPorCodigo` alone carries the order, and unchecked means by name. The date passed is the
    // workstation's, read at each load.
    Consulta = CarregaCashbackClientes(Conexao(), ClientesDoFiltro(), rdbPorCodigo->isChecked(),
                                       QDate::currentDate());
}

void TfrmRelCashbackCli::ConfiguraRelatorio()
{
    TformRelClientesFiltrados::ConfiguraRelatorio();
    ConfiguraRelCashbackClientes(*frxReportPrincipal, Consulta, chkDetalhado->isChecked(),
                                 FiltroDoRelatorio());
}

TformRelResumoRenegociacao::TformRelResumoRenegociacao(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelResumoRenegociacao"));
    setWindowTitle(QStringLiteral("Resumo de renegociação de contas"));
    imgPagar = new QLabel(QStringLiteral("Contas a Pagar"), PanelFigura);
    imgPagar->setObjectName(QStringLiteral("imgPagar"));
    imgPagar->setGeometry(4, 4, 120, 20);
    // Stays hidden until FormShow, because the constructor runs before `tipoConta` can be
    // assigned.
    imgPagar->hide();
    MontaRelRenegociacoes(*frxReportPrincipal);
}

void TformRelResumoRenegociacao::SettipoConta(int tipo)
{
    // Narrows any number to one of the two kinds: 1 gives payables, while 0, 7 or -1 give
    // receivables. The rest of the form can therefore test for `tpPagar` alone.
    FtipoConta = tipo == tpPagar ? tpPagar : tpReceber;
}

void TformRelResumoRenegociacao::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    ultimos30Dias(*this);
    // The label is updated only here, so `tipoConta` has to be set before the form is shown; a
    // later change would reach the query and the layout but not the label.
    imgPagar->setVisible(FtipoConta == tpPagar);
}

void TformRelResumoRenegociacao::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        // The customer id is passed for both kinds of account, and 0 is its starting value.
        Consulta = CarregaRenegociacoes(Conexao(), dtpInicial->date(), dtpFinal->date(),
                                        FtipoConta == tpPagar, Fidcliente);
    }
    paraSeVazio(*Consulta);
}

void TformRelResumoRenegociacao::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelRenegociacoes(*frxReportPrincipal, Consulta, FtipoConta == tpPagar);
}

} // namespace tavil::backoffice
