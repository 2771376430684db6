/*
 * Each form here collects filters, loads rows into a shared table and lays that table out on the
 * report it inherits. The constructors place the extra controls and build the report design once,
 * so later runs reuse the same design. CarregaConsultas must run before ConfiguraRelatorio,
 * because it fills the table pointer that the latter hands on. Both overrides call the base
 * version before doing their own work.
 */
#include "backoffice/reports/accounts/ui/rel_finance_summary_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

#include "backoffice/reports/accounts/chart_summaries.h"
#include "backoffice/reports/accounts/open_payables.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelPagamentosFast::TformRelPagamentosFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelPagamentosFast"));
    setWindowTitle(QStringLiteral("Relatório de Pagamentos"));
    chbxInfoFor =
        CaixaFiltro(GroupBoxPrincipal1, "chbxInfoFor", QStringLiteral("Exibir dados para pagamento"), 10, 30);
    chbxInfoFor->resize(300, chbxInfoFor->height());
    btnInfo->setVisible(true);
    MontaRelPagamentos(*frxReportPrincipal);
}

// The rows come from the dynamic property "linhasBrowse", so the opener has to set it before this
// runs. An unset property converts to an empty list, and the loader then receives no rows.
void TformRelPagamentosFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    QList<QVariantMap> linhas;
    for (const QVariant &l : property("linhasBrowse").toList())
        linhas << l.toMap();
    // all paid: the report prints without rows
    cdsContasPagar = CarregaContasPagarAbertas(Conexao(), linhas);
}

// The filter text and the tick are read at this moment, not at load time. An unset
// "filtrosRelatorio" gives an empty string.
void TformRelPagamentosFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    ConfiguraRelPagamentos(*frxReportPrincipal, cdsContasPagar, property("filtrosRelatorio").toString(),
                           chbxInfoFor->isChecked());
}

TformRelMovDiarioFast::TformRelMovDiarioFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelMovDiarioFast"));
    setWindowTitle(QString::fromUtf8("Relatório de Movimento Diário"));
    MontaRelMovDiario(*frxReportPrincipal);
}

void TformRelMovDiarioFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    SQLMovDiario = CarregaMovDiario(Conexao(), dtpInicial->date(), dtpFinal->date());
    AbortaSeVazio(SQLMovDiario->rowCount() == 0);
}

void TformRelMovDiarioFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelMovDiario(*frxReportPrincipal, SQLMovDiario);
}

TformRelPlanodeContasFast::TformRelPlanodeContasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelPlanodeContasFast"));
    setWindowTitle(QStringLiteral("Relatório de Plano de Contas - Resumido"));
    AmpliaCaixaFiltros(*this, 420, 150);
    chbxManuais = CaixaFiltro(GroupBoxPrincipal1, "chbxManuais",
                              QString::fromUtf8("Somente lançamentos manuais no movimento diário"), 10, 118);
    chbxManuais->resize(400, chbxManuais->height());
    MontaRelPlanoContasResumido(*frxReportPrincipal);
}

void TformRelPlanodeContasFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // The inner block destroys the wait object before the empty-result check below runs.
        TAguardeRelatorio aguarde;
        QRYPlanodeContas = CarregaPlanoContasResumido(Conexao(), dtpInicial->date(), dtpFinal->date(),
                                                      chbxManuais->isChecked());
    }
    AbortaSeVazio(QRYPlanodeContas->rowCount() == 0);
}

void TformRelPlanodeContasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The tick is read from the widget again, not stored with the rows, so it must not change
    // between loading and this call if both are to describe the same selection.
    ConfiguraRelPlanoContasResumido(*frxReportPrincipal, QRYPlanodeContas, chbxManuais->isChecked());
}

} // namespace tavil::backoffice
