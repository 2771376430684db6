/*
 * Drives the general sales report: three radio buttons choose the layout, and the item layout adds
 * boxes for totals, reference and date grouping. The click handlers keep the boxes consistent,
 * with atualizaTotalizadores as the common place for what may be combined. Opcoes turns the state
 * of the controls into options, CarregaConsultas loads m_dados with them, and ConfiguraRelatorio
 * binds that data with the options read again. The handlers hang on clicked, which setChecked does
 * not emit, so code that changes a box has to call the matching handler itself.
 */
#include "backoffice/reports/sales/ui/rel_vendas_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

namespace {

// Creates a control with caption, name and position, at a fixed height of 20. T needs a
// constructor taking text and parent; the parent owns the result.
template <typename T> T *controle(QWidget *pai, const char *nome, const QString &texto, int x, int y, int w)
{
    auto *c = new T(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(x, y, w, 20);
    return c;
}

} // namespace

TformRelVendasFast::TformRelVendasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelVendasFast"));
    setWindowTitle(QStringLiteral("Relatório de Vendas"));
    AmpliaCaixaFiltros(*this, 560, 470);
    QWidget *g = GroupBoxPrincipal1;
    rdbICMS = controle<QRadioButton>(g, "rdbICMS", QStringLiteral("ICMS"), 290, 20, 250);
    rdbPISCofins = controle<QRadioButton>(g, "rdbPISCofins", QStringLiteral("PIS/COFINS"), 290, 42, 250);
    rdbItemPorItem =
        controle<QRadioButton>(g, "rdbItemPorItem", QStringLiteral("Item por Item"), 290, 64, 250);
    rdbICMS->setChecked(true);
    lblSerie = new QLabel(QStringLiteral("Série:"), g);
    lblSerie->setGeometry(290, 92, 60, 20);
    cbSerie = new QComboBox(g);
    cbSerie->setObjectName(QStringLiteral("cbSerie"));
    cbSerie->setGeometry(350, 90, 190, 24);
    lblModelo = new QLabel(QStringLiteral("Modelo:"), g);
    lblModelo->setGeometry(290, 122, 60, 20);
    cbxModelo = new QComboBox(g);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    cbxModelo->setEditable(true);
    cbxModelo->setGeometry(350, 120, 190, 24);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(290, 152, 250, 20);
    chbxDocGR->setVisible(false);
    chbxDataAutorizacao =
        controle<QCheckBox>(g, "chbxDataAutorizacao", QStringLiteral("Por data autorização"), 10, 120, 260);
    chbTotGrupo = controle<QCheckBox>(g, "chbTotGrupo", QStringLiteral("Totalizar por Grupo"), 10, 144, 260);
    CBcfop = controle<QCheckBox>(g, "CBcfop", QStringLiteral("Totalizar por CFOP"), 10, 166, 260);
    chbxPorCST = controle<QCheckBox>(g, "chbxPorCST", QStringLiteral("Totalizar por CST"), 10, 188, 260);
    chbxImpRef = controle<QCheckBox>(g, "chbxImpRef", QStringLiteral("Imprimir Referência"), 10, 210, 260);
    chbxData = controle<QCheckBox>(g, "chbxData", QStringLiteral("Agrupar por data"), 290, 188, 250);
    chbxExibirTot =
        controle<QCheckBox>(g, "chbxExibirTot", QStringLiteral("Exibir somente totalização"), 10, 232, 260);
    chbxData->setVisible(false);
    chbxExibirTot->setEnabled(false);
    // This position also fixes the lower edge of the nature list, which rdbItemPorItemClick
    // computes from it.
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 440, 260, 20);
    for (QRadioButton *r : {rdbICMS, rdbPISCofins, rdbItemPorItem})
        connect(r, &QRadioButton::clicked, this, [this] { rdbItemPorItemClick(); });
    connect(chbTotGrupo, &QCheckBox::clicked, this, [this] { CBcfopClick(); });
    connect(CBcfop, &QCheckBox::clicked, this, [this] { CBcfopClick(); });
    connect(chbxPorCST, &QCheckBox::clicked, this, [this] { chbxPorCSTClick(); });
    connect(chbxExibirTot, &QCheckBox::clicked, this, [this] { chbxExibirTotClick(); });
    // Fires for typed text and also while FormShow clears and refills the list.
    connect(cbxModelo, &QComboBox::currentTextChanged, this, [this] { cbxModeloChange(); });
    // Comes last because it touches nearly all the controls created above; it gives the form the
    // layout of the ICMS choice.
    rdbItemPorItemClick();
}

void TformRelVendasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const bool gerenciais = shared::DocumentosGRAtivos();
    chbxDocGR->setVisible(gerenciais);
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    naturezas.Preenche(
        NaturezasVenda(Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    // Emptied first, since the form can be shown again and the entries would otherwise be doubled.
    cbSerie->clear();
    cbSerie->addItems(SeriesVenda(Conexao()));
    cbSerie->setCurrentIndex(0);
    cbxModelo->clear();
    cbxModelo->addItems(ModelosVenda(Conexao(), gerenciais));
    cbxModelo->setCurrentIndex(0);
    // Opcoes reads the tax regime back from this caption, so the 14 characters before CST or CSOSN
    // must keep their length.
    chbxPorCST->setText(shared::EmitenteOptanteSimples(Conexao()) ? QStringLiteral("Totalizar por CSOSN")
                                                                  : QStringLiteral("Totalizar por CST"));
    rdbItemPorItemClick();
    chbTotGrupo->setChecked(false);
    CBcfop->setChecked(false);
    FQtdVendas = 0;
}

// Shows or hides the item-only boxes and then gives the nature list the room that is left. With
// the item layout the list starts at 255: chbxExibirTot ends at 251, plus 4. Its height is 439 -
// 255 = 184.
void TformRelVendasFast::rdbItemPorItemClick()
{
    const bool item = rdbItemPorItem->isChecked();
    for (QWidget *w : QList<QWidget *>{chbTotGrupo, CBcfop, chbxPorCST, chbxImpRef, chbxExibirTot})
        w->setVisible(item);
    if (!item) {
        // setChecked emits no clicked, so chbxData is cleared and hidden here directly and not
        // through the handlers.
        chbxPorCST->setChecked(false);
        CBcfop->setChecked(false);
        chbxData->setChecked(false);
        chbxData->setVisible(false);
    }
    QWidget *acima = item ? static_cast<QWidget *>(chbxExibirTot) : chbxDataAutorizacao;
    // the list starts under the left column and under the right one (the model, the managerial box)
    int topo = acima->geometry().bottom();
    for (QWidget *w : QList<QWidget *>{cbxModelo, chbxDocGR, chbxData})
        if (!w->isHidden())
            topo = qMax(topo, w->geometry().bottom());
    // bottom() is the last row inside the widget, so 1 reaches the first free row and 3 is the
    // gap.
    topo += 1 + 3;
    const int base = naturezas.chbxMarcarDesmarcar->y() - 1;
    naturezas.chbOperacoes->setGeometry(10, topo, 530, base - topo);
    atualizaTotalizadores();
}

// The CST total excludes the group and CFOP totals, while those two may be combined. Printing
// totals alone needs at least one of the three, so that box is released when the last one goes.
void TformRelVendasFast::atualizaTotalizadores()
{
    chbxPorCST->setEnabled(!chbTotGrupo->isChecked() && !CBcfop->isChecked());
    chbTotGrupo->setEnabled(!chbxPorCST->isChecked());
    CBcfop->setEnabled(!chbxPorCST->isChecked());
    const bool algum = chbTotGrupo->isChecked() || CBcfop->isChecked() || chbxPorCST->isChecked();
    chbxExibirTot->setEnabled(algum);
    if (!algum && chbxExibirTot->isChecked()) {
        chbxExibirTot->setChecked(false);
        // Called by hand to enable chbxImpRef again after the tick was removed by code.
        chbxExibirTotClick();
    }
}

void TformRelVendasFast::CBcfopClick()
{
    // Also runs for chbTotGrupo, but date grouping depends on CBcfop alone here. The list needs no
    // new layout: chbxData ends at 207, above the end of chbxExibirTot at 251.
    chbxData->setVisible(CBcfop->isChecked());
    atualizaTotalizadores();
}

void TformRelVendasFast::chbxPorCSTClick()
{
    chbxData->setVisible(chbxPorCST->isChecked());
    atualizaTotalizadores();
}

void TformRelVendasFast::chbxExibirTotClick()
{
    // The reference is not offered when only totals are printed, so its tick goes before the box
    // is disabled.
    if (chbxExibirTot->isChecked())
        chbxImpRef->setChecked(false);
    chbxImpRef->setEnabled(!chbxExibirTot->isChecked());
}

void TformRelVendasFast::cbxModeloChange()
{
    // Case and outer blanks do not count, so " gr" ticks the box too. Changing to another model
    // leaves the tick as it is.
    if (cbxModelo->currentText().trimmed().compare(QLatin1String("GR"), Qt::CaseInsensitive) == 0)
        chbxDocGR->setChecked(true);
}

TOpcoesRelVendas TformRelVendasFast::Opcoes() const
{
    TOpcoesRelVendas o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.layout = rdbItemPorItem->isChecked() ? TLayoutRelVendas::ItemPorItem
               : rdbPISCofins->isChecked() ? TLayoutRelVendas::PisCofins
                                           : TLayoutRelVendas::ICMS;
    o.porAutorizacao = chbxDataAutorizacao->isChecked();
    o.totalGrupo = chbTotGrupo->isChecked();
    o.totalCfop = CBcfop->isChecked();
    o.totalCst = chbxPorCST->isChecked();
    // Skips the 14 characters of "Totalizar por " and compares the rest: "CST" gives false,
    // "CSOSN" gives true.
    o.csosn = chbxPorCST->text().mid(14).trimmed() != QLatin1String("CST");
    o.imprimeReferencia = chbxImpRef->isChecked();
    o.agruparData = chbxData->isChecked();
    o.somenteTotais = chbxExibirTot->isChecked();
    o.gerenciais = chbxDocGR->isChecked();
    o.naturezas = naturezas.Marcadas();
    // An empty series or model is passed on as "-".
    o.serie = cbSerie->currentText().isEmpty() ? QStringLiteral("-") : cbSerie->currentText();
    o.modelo = cbxModelo->currentText().trimmed().isEmpty() ? QStringLiteral("-") : cbxModelo->currentText();
    return o;
}

void TformRelVendasFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelVendas);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_dados = CarregaRelVendas(Conexao(), Opcoes());
    }
    // Taken before the empty check, so an empty run also replaces the count of the previous one.
    FQtdVendas = m_dados.qtdVendas;
    AbortaSeVazio(m_dados.vazio);
}

void TformRelVendasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The report must contain a text object named MMTituloRel, as the result is used without a
    // test.
    frxReportPrincipal->findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Relatório de Vendas");
    ConfiguraRelVendas(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
