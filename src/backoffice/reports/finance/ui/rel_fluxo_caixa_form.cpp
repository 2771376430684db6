/*
 * Asks for the span of a cash-flow report and carries it through loading to the printed layout.
 * FormShow fixes the first date on the server's day, CarregaConsultas fills m_dados for the span,
 * and ConfiguraRelatorio hands m_dados to the report, so the load has to come first. The balance
 * in cSaldoCaixa goes into each load and is replaced by the one that comes back.
 */
#include "backoffice/reports/finance/ui/rel_fluxo_caixa_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/finance_common.h"

namespace tavil::backoffice {

TformRelFluxoCaixaFast::TformRelFluxoCaixaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelFluxoCaixaFast"));
    setWindowTitle(QStringLiteral("Relatório de Fluxo de Caixa"));
    AmpliaCaixaFiltros(*this, 420, 110);
    CHBdetalhado =
        CaixaFiltro(GroupBoxPrincipal1, "CHBdetalhado", QStringLiteral("Detalhado por dia"), 10, 70);
    MontaRelFluxoCaixa(*frxReportPrincipal);
}

void TformRelFluxoCaixaFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    // Set after the base call, so these dates replace whatever it left: 10 March on the server
    // gives 10 March to 9 April.
    const QDate hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    dtpInicial->setDate(hoje);
    dtpInicial->setEnabled(false);
    dtpFinal->setDate(hoje.addDays(30));
}

void TformRelFluxoCaixaFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    TOpcoesFluxoCaixa o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.contaCaixa = shared::financeiro::ContaDoParametro(Conexao(), QStringLiteral("CTA_CAIXA"));
    o.saldoCaixa = cSaldoCaixa;
    m_dados = CarregaFluxoCaixa(Conexao(), o);
    cSaldoCaixa = m_dados.saldoCaixa; // kept for the next preview
}

void TformRelFluxoCaixaFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The daily detail is a matter of layout: its tick is not among the load options.
    ConfiguraRelFluxoCaixa(*frxReportPrincipal, CHBdetalhado->isChecked(), m_dados);
}

} // namespace tavil::backoffice
