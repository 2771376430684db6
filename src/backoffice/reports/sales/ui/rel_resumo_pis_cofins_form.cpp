/*
 * Runs the period dialog of the sales summary per PIS/COFINS situation, with a single-phase
 * variant and a list of operation natures to include. The CST 06 box depends on the single-phase
 * box, a rule kept both in the signal handler and in Opcoes. FormShow refills the natures from the
 * database, CarregaConsultas stores the rows in m_linhas, and ConfiguraRelatorio lays them out
 * with the options read again from the controls.
 */
#include "backoffice/reports/sales/ui/rel_resumo_pis_cofins_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>

#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

TformRelResumoVendasPisCofins::TformRelResumoVendasPisCofins(QWidget *parent,
                                                             platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelResumoVendasPisCofins"));
    setWindowTitle(QStringLiteral("Resumo das Vendas por PIS/Cofins"));
    AmpliaCaixaFiltros(*this, 540, 400);
    QWidget *g = GroupBoxPrincipal1;
    naturezas.chbOperacoes->setObjectName(QStringLiteral("clbOperacoes"));
    chbxMonofasicos =
        CaixaFiltro(g, "chbxMonofasicos", QStringLiteral("Operação Tributável Monofásica"), 10, 120);
    chbxCST06 =
        CaixaFiltro(g, "chbxCST06", QStringLiteral("Considerar CST 06 - natureza receita 918"), 30, 142);
    chbxCST06->resize(300, chbxCST06->height());
    // Matches the unticked single-phase box at the start, since toggled fires only on a change.
    chbxCST06->setEnabled(false);
    cbAut = CaixaFiltro(g, "cbAut", QStringLiteral("Filtrar por data de autorização"), 280, 120);
    naturezas.chbOperacoes->setGeometry(10, 170, 520, 190);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 366, 400, 20);
    LembraCaixaAutorizacao(this, cbAut, QStringLiteral("VENDASPISCOFINS"));
    // Uses toggled rather than clicked so that changes made by code also count. Unticking clears
    // the dependent box as well as disabling it, so no stale tick returns when the parent is
    // ticked again.
    connect(chbxMonofasicos, &QCheckBox::toggled, this, [this](bool marcado) {
        chbxCST06->setEnabled(marcado);
        if (!marcado)
            chbxCST06->setChecked(false);
    });
}

void TformRelResumoVendasPisCofins::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpFinal->setDate(QDate::currentDate());
    // Gives a window reaching 30 days back: on 30 June it starts on 31 May.
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    naturezas.Preenche(NaturezasVenda(
        Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")}));
}

TOpcoesResumoPisCofins TformRelResumoVendasPisCofins::Opcoes() const
{
    TOpcoesResumoPisCofins o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.naturezas = naturezas.Marcadas();
    o.monofasicos = chbxMonofasicos->isChecked();
    // Reads o.monofasicos, so that field has to be assigned first.
    o.cst06 = o.monofasicos && chbxCST06->isChecked();
    o.porAutorizacao = cbAut->isChecked();
    return o;
}

void TformRelResumoVendasPisCofins::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelResumoPisCofins);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaResumoPisCofins(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelResumoVendasPisCofins::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResumoPisCofins(*frxReportPrincipal, Opcoes(), m_linhas);
}

} // namespace tavil::backoffice
