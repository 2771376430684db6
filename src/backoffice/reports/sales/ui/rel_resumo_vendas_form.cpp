/*
 * Runs the period dialog of the sales summary per product, over all products or only those listed
 * by a browse window. The opener's properties have to be set before FormShow, which derives the
 * period, the visible boxes and the restored options from them. Opcoes gathers controls and
 * properties into one value, CarregaConsultas stores the result in m_dados, and ConfiguraRelatorio
 * passes it to the report. With bGravarCarregarOpcoes set, the options are restored at showing and
 * written back at hiding, both through the same list of boxes.
 */
#include "backoffice/reports/sales/ui/rel_resumo_vendas_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice {

namespace {

const QString kChaveAutorizacao = QStringLiteral("VENDASRESUMO");

// Adds a box at the fixed left margin, so callers give only the height. The object name matters
// beyond lookup: caixasGravadas uses it as the key of the stored option.
QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto, int y)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(10, y, 400, 20);
    return c;
}

} // namespace

TformRelResumoVendasFast::TformRelResumoVendasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelResumoVendasFast"));
    setWindowTitle(QStringLiteral("Resumo das Vendas"));
    AmpliaCaixaFiltros(*this, 420, 400);
    QWidget *g = GroupBoxPrincipal1;
    naturezas.chbOperacoes->setObjectName(QStringLiteral("clbOperacoes"));
    chbTotGrupo = caixa(g, "chbTotGrupo", QStringLiteral("Totalizar por Grupo de Produtos"), 120);
    chbxIgnorarDevolvidos =
        caixa(g, "chbxIgnorarDevolvidos", QStringLiteral("Ignorar itens devolvidos"), 142);
    cbAut = caixa(g, "cbAut", QStringLiteral("Filtrar por data de autorização"), 164);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(10, 186, 400, 20);
    chbxDocGR->setVisible(false);
    naturezas.chbOperacoes->setGeometry(10, 210, 400, 150);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 366, 400, 20);
    LembraCaixaAutorizacao(this, cbAut, kChaveAutorizacao);
    // The clicked signal fires for the user's clicks but not for setChecked, so code that changes
    // cbAut has to call cbAutClick itself.
    connect(cbAut, &QCheckBox::clicked, this, [this] { cbAutClick(); });
}

// Keeps the authorisation filter and the managerial documents mutually exclusive: ticking the
// first clears and locks the second, unticking it only unlocks.
void TformRelResumoVendasFast::cbAutClick()
{
    if (cbAut->isChecked())
        chbxDocGR->setChecked(false);
    chbxDocGR->setEnabled(!cbAut->isChecked());
}

void TformRelResumoVendasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    chbxDocGR->setVisible(shared::DocumentosGRAtivos());
    cbAutClick();
    // Replaces the dates left by the base class with the period that sPeriodo asks for.
    const auto periodo = PeriodoResumoVendas(sPeriodo, QDate::currentDate());
    dtpInicial->setDate(periodo.first);
    dtpFinal->setDate(periodo.second);
    naturezas.Preenche(NaturezasVenda(
        Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")}));
    chbTotGrupo->setVisible(!bProdutosGrid);
    btnInfo->setVisible(bProdutosGrid);
    if (bProdutosGrid) {
        chbTotGrupo->setChecked(false);
        // Moves the box up from 142 to 120, into the place of the hidden group box.
        chbxIgnorarDevolvidos->move(10, chbTotGrupo->y());
    }
    // Comes last because the stored options act on the natures filled above and override the
    // defaults; the managerial box must also have its visibility settled, as caixasGravadas tests
    // it.
    if (bGravarCarregarOpcoes)
        AplicaOpcoesGravadas();
}

QList<QPair<QCheckBox *, QString>> TformRelResumoVendasFast::caixasGravadas() const
{
    QList<QPair<QCheckBox *, QString>> caixas;
    // Tests isHidden rather than isVisible, since a child of a window not on screen is never
    // visible, even if it was not hidden itself.
    for (QCheckBox *c : {chbxIgnorarDevolvidos, cbAut, naturezas.chbxMarcarDesmarcar, chbxDocGR})
        if (c != chbxDocGR || !chbxDocGR->isHidden())
            caixas << qMakePair(c, c->objectName());
    return caixas;
}

void TformRelResumoVendasFast::AplicaOpcoesGravadas()
{
    // The callback lets the rule between cbAut and the managerial box be applied again for
    // restored values.
    naturezas.AplicaOpcoesDashboard(objectName(), caixasGravadas(), [this] { cbAutClick(); });
}

void TformRelResumoVendasFast::GravaOpcoes()
{
    naturezas.GravaOpcoesDashboard(objectName(), caixasGravadas());
}

void TformRelResumoVendasFast::hideEvent(QHideEvent *event)
{
    if (bGravarCarregarOpcoes)
        GravaOpcoes();
    TformRelPadraoPeriodoFast::hideEvent(event);
}

TOpcoesResumoVendas TformRelResumoVendasFast::Opcoes() const
{
    TOpcoesResumoVendas o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.naturezas = naturezas.Marcadas();
    // Group totals are left out for a browse's product list even if the box is ticked.
    o.totalGrupo = !bProdutosGrid && chbTotGrupo->isChecked();
    o.ignorarDevolvidos = chbxIgnorarDevolvidos->isChecked();
    o.porAutorizacao = cbAut->isChecked();
    o.gerenciais = chbxDocGR->isChecked();
    o.produtosGrid = bProdutosGrid;
    o.produtos = IdentificadoresDe(identificadores);
    o.filtro = filtrosRelatorio;
    return o;
}

void TformRelResumoVendasFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaResumoVendas);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaResumoVendas(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.vazio);
}

void TformRelResumoVendasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The report has to contain a text object of this name, as the returned pointer is used
    // straight away.
    frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Resumo das Vendas");
    ConfiguraResumoVendas(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
