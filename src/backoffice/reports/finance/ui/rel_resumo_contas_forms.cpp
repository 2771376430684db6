/*
 * Two period forms summarise accounts to receive and accounts to pay. Each one builds its layout
 * in the constructor, sets its opening dates from sPeriodo when shown, computes the figures in
 * CarregaConsultas and passes them to the layout in ConfiguraRelatorio. The results travel between
 * the last two steps in member fields, so a load must come before each configuration. The
 * receivables form has two result shapes, a single summary or rows per bearer, and bAgrupa records
 * which one was loaded.
 */
#include "backoffice/reports/finance/ui/rel_resumo_contas_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/db/server_clock.h"

namespace tavil::backoffice {

namespace {

QDate hojeServidor(platform::db::Connection &conexao)
{
    return shared::LeDataHoraServidor(&conexao, QLatin1Char('D')).date();
}

// FormShow calls this after the base class has run, so the dates derived from sPeriodo are the
// ones left in the fields.
void periodoInicial(shared::TformRelPadraoPeriodoFast &f, const QString &sPeriodo)
{
    const auto [inicial, final] = PeriodoResumoContas(sPeriodo, QDate::currentDate());
    f.dtpInicial->setDate(inicial);
    f.dtpFinal->setDate(final);
}

} // namespace

TformRelResumoContasReceberFast::TformRelResumoContasReceberFast(QWidget *parent,
                                                                 platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelResumoContasReceberFast"));
    setWindowTitle(QString::fromUtf8("Resumo de Contas à Receber"));
    AmpliaCaixaFiltros(*this, 420, 110);
    cbAgrupaPortador =
        CaixaFiltro(GroupBoxPrincipal1, "cbAgrupaPortador", QStringLiteral("Agrupar por portador"), 10, 70);
    MontaRelResumoReceber(*frxReportPrincipal);
}

void TformRelResumoContasReceberFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    periodoInicial(*this, sPeriodo);
}

void TformRelResumoContasReceberFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    const QDate hoje = hojeServidor(Conexao());
    const int dias = DiasCarenciaCobranca(Conexao());
    // The checkbox state is kept at load time, so ConfiguraRelatorio uses the mode the data was
    // read in, even if the box is changed afterwards.
    bAgrupa = cbAgrupaPortador->isChecked();
    // A run fills just one of the two results. Clearing both first keeps figures of an earlier run
    // in the other mode from remaining.
    Resumo = {};
    Portadores.reset();
    if (bAgrupa) {
        Portadores =
            CarregaResumoReceberPortador(Conexao(), dtpInicial->date(), dtpFinal->date(), hoje, dias);
        return;
    }
    TAguardeRelatorio aguarde;
    Resumo = CalculaResumoReceber(Conexao(), dtpInicial->date(), dtpFinal->date(), hoje, dias);
}

void TformRelResumoContasReceberFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResumoReceber(*frxReportPrincipal, bAgrupa, Resumo, Portadores,
                              TextoCarenciaResumo(hojeServidor(Conexao()), DiasCarenciaCobranca(Conexao())));
}

TformRelResumoContasPagarFast::TformRelResumoContasPagarFast(QWidget *parent,
                                                             platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelResumoContasPagarFast"));
    setWindowTitle(QString::fromUtf8("Resumo de Contas à Pagar"));
    MontaRelResumoPagar(*frxReportPrincipal);
}

void TformRelResumoContasPagarFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    periodoInicial(*this, sPeriodo);
}

void TformRelResumoContasPagarFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // Today's date comes from the server, so the summary does not depend on the workstation's
    // clock.
    Resumo = CalculaResumoPagar(Conexao(), dtpInicial->date(), dtpFinal->date(), hojeServidor(Conexao()));
}

void TformRelResumoContasPagarFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResumoPagar(*frxReportPrincipal, Resumo);
}

} // namespace tavil::backoffice
