/*
 * This form prints the movement per account in one of four layouts derived from its ticks. The two
 * click handlers keep the ticks consistent, and Layout turns them into the value used for loading,
 * building and configuring. Loading fetches the rows first, then replaces the report with a new
 * one carrying the bands of that layout. The ticks must therefore stay unchanged from loading to
 * configuring.
 */
#include "backoffice/reports/accounts/ui/rel_movimento_por_conta_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice {

TformRelMovimentoPorConta::TformRelMovimentoPorConta(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelMovimentoPorConta"));
    setWindowTitle(QStringLiteral("Relatório de Movimento por Conta"));
    AmpliaCaixaFiltros(*this, 420, 220);
    chbxDetalhado = CaixaFiltro(GroupBoxPrincipal1, "chbxDetalhado", QStringLiteral("Detalhado"), 10, 118);
    chbxAgruparConta =
        CaixaFiltro(GroupBoxPrincipal1, "chbxAgruparConta", QStringLiteral("Agrupar por conta"), 30, 142);
    chbxAgruparEntSai = CaixaFiltro(GroupBoxPrincipal1, "chbxAgruparEntSai",
                                    QString::fromUtf8("Agrupar por Entradas e Saídas"), 10, 166);
    chbxDataReal = CaixaFiltro(GroupBoxPrincipal1, "chbxDataReal",
                               QString::fromUtf8("Considerar campo Data Movimentação e Rec/Pagto"), 10, 190);
    for (QCheckBox *c : {chbxAgruparEntSai, chbxDataReal})
        c->resize(400, c->height());
    chbxAgruparConta->setEnabled(false);
    // The toggled signal also fires when code changes a tick, so the handlers can trigger one
    // another; it does not fire when the state stays the same.
    connect(chbxDetalhado, &QCheckBox::toggled, this, [this] { chbxDetalhadoClick(); });
    connect(chbxAgruparEntSai, &QCheckBox::toggled, this, [this] { chbxAgruparEntSaiClick(); });
    MontaRelMovimentoConta(*frxReportPrincipal, TLayoutMovimentoConta::Padrao);
}

// Grouping by account is a refinement of the detailed layout, so it is cleared and disabled along
// with it.
void TformRelMovimentoPorConta::chbxDetalhadoClick()
{
    chbxAgruparConta->setEnabled(chbxDetalhado->isChecked());
    if (!chbxDetalhado->isChecked())
        chbxAgruparConta->setChecked(false);
}

void TformRelMovimentoPorConta::chbxAgruparEntSaiClick()
{
    if (chbxAgruparEntSai->isChecked()) {
        // If the detailed box was ticked, this already runs chbxDetalhadoClick. The explicit lines
        // on the grouping box give the same end state when it was not.
        chbxDetalhado->setChecked(false);
        chbxAgruparConta->setChecked(false);
        chbxDetalhado->setEnabled(false);
        chbxAgruparConta->setEnabled(false);
    } else
        chbxDetalhado->setEnabled(true);
}

// Entries and exits take precedence over the other ticks. With that box clear, detailed plus
// grouping gives DetalhadoPorConta, detailed alone gives Detalhado, and neither gives Padrao.
TLayoutMovimentoConta TformRelMovimentoPorConta::Layout() const
{
    if (chbxAgruparEntSai->isChecked())
        return TLayoutMovimentoConta::EntradasSaidas;
    if (chbxDetalhado->isChecked())
        return chbxAgruparConta->isChecked() ? TLayoutMovimentoConta::DetalhadoPorConta
                                             : TLayoutMovimentoConta::Detalhado;
    return TLayoutMovimentoConta::Padrao;
}

void TformRelMovimentoPorConta::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        Dados = CarregaMovimentoConta(Conexao(), dtpInicial->date(), dtpFinal->date(), Layout(),
                                      chbxDataReal->isChecked());
    }
    // The check comes before the report is replaced and after the wait object is gone.
    AbortaSeVazio(Dados.vazio());
    // the bands of the chosen layout on a new report of the base
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    shared::AdicionaPeriodoRelatorio(*frxReportPrincipal);
    MontaRelMovimentoConta(*frxReportPrincipal, Layout());
}

void TformRelMovimentoPorConta::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelMovimentoConta(*frxReportPrincipal, Dados, Layout());
}

} // namespace tavil::backoffice
