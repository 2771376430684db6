/*
 * Reports the receivables of agreement customers in a period and, on request, the items sold to
 * them. One load brings both sets, and the item tick then decides whether items alone are enough
 * to print and how the layout is configured.
 */
#include "backoffice/reports/finance/ui/rel_convenios_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelConveniosFast::TformRelConveniosFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelConveniosFast"));
    setWindowTitle(QString::fromUtf8("Relatório de Convênios"));
    AmpliaCaixaFiltros(*this, 420, 180);
    chbxItens = CaixaFiltro(GroupBoxPrincipal1, "chbxItens", QStringLiteral("Discriminado item por item"), 10, 130);
    auto *nota = new QLabel(QStringLiteral("(Inclui documentos sem contas a receber)"), GroupBoxPrincipal1);
    nota->setObjectName(QStringLiteral("lblNotaItens"));
    nota->setGeometry(30, 152, 360, 18);
    MontaRelConvenios(*frxReportPrincipal);
}

void TformRelConveniosFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // Kept in a member so that the emptiness test and ConfiguraRelatorio use the same answer for
    // one run.
    bItens = chbxItens->isChecked();
    {
        TAguardeRelatorio aguarde;
        Dados = CarregaConvenios(Conexao(), dtpInicial->date(), dtpFinal->date(), ConvenioSelecionado(sIDConvenio));
    }
    const bool semContas = Dados.contas->rowCount() == 0;
    // Items count only when they are to be printed. With 0 receivables and 5 items the run goes on
    // if the box is ticked and stops if not; with 3 receivables it goes on either way.
    AbortaSeVazio((semContas && Dados.itens->rowCount() == 0) || (semContas && !bItens));
}

void TformRelConveniosFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelConvenios(*frxReportPrincipal, Dados, bItens);
}

} // namespace tavil::backoffice
