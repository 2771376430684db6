/*
 * Two purchase report forms over a period and a ticked list of natures. FormShow sets the default
 * dates and fills the nature list from the database, after which Opcoes gathers the filter values.
 * The load and the configure step each call Opcoes, so the controls must stay unchanged between
 * them, and the loaded data waits in a member that ConfiguraRelatorio needs filled. In the first
 * form the layout choice also decides which check boxes may be ticked.
 */
#include "backoffice/reports/stock/ui/rel_compras_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"

namespace tavil::backoffice {

namespace {

QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, int x, int y)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setGeometry(x, y, 190, 20);
    return b;
}

} // namespace

TformRelComprasFast::TformRelComprasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelComprasFast"));
    setWindowTitle(QStringLiteral("Relatório de Compras"));
    AmpliaCaixaFiltros(*this, 560, 420);
    QWidget *g = GroupBoxPrincipal1;
    rdbCredICMS = opcao(g, "rdbCredICMS", QStringLiteral("Crédito de ICMS"), 10, 126);
    rdbItemPorItem = opcao(g, "rdbItemPorItem", QStringLiteral("Item por Item"), 10, 148);
    rdbCredICMS->setChecked(true);
    // All four radio buttons share the parent g, and without groups Qt would let only one of them
    // stay ticked. This pair is grouped before the date pair is created, so ticking Data de
    // Entrada below leaves Crédito de ICMS ticked.
    auto *layout = new QButtonGroup(this);
    layout->addButton(rdbCredICMS);
    layout->addButton(rdbItemPorItem);
    RadioButtonDt_Entrada = opcao(g, "RadioButtonDt_Entrada", QStringLiteral("Data de Entrada"), 220, 126);
    RadioButtonDt_Emissao = opcao(g, "RadioButtonDt_Emissao", QStringLiteral("Data de Emissão"), 220, 148);
    RadioButtonDt_Entrada->setChecked(true);
    auto *datas = new QButtonGroup(this);
    datas->addButton(RadioButtonDt_Entrada);
    datas->addButton(RadioButtonDt_Emissao);
    CheckBoxValorAdic =
        CaixaFiltro(g, "CheckBoxValorAdic", QStringLiteral("Incluir valores adicionais no Custo"), 10, 176);
    CheckBoxValorAdic->setToolTip(
        QStringLiteral("Adicionais: Frete, Seguro, Outras Despesas, IPI, ST, ICMS Desonerado e FCP ST"));
    CheckBoxFatorConv =
        CaixaFiltro(g, "CheckBoxFatorConv", QStringLiteral("Considerar fator de conversão"), 10, 198);
    cbNaoGerarValorICMS = CaixaFiltro(
        g, "cbNaoGerarValorICMS",
        QStringLiteral("Não gerar valores de BC ICMS e ICMS dos itens com ST e ICMS na NF de compra"), 10,
        220);
    // The captions are long, so the boxes are widened by hand; starting at x 10 they end at 550,
    // inside the width of 560 asked for above.
    for (QCheckBox *c : {CheckBoxValorAdic, CheckBoxFatorConv, cbNaoGerarValorICMS})
        c->resize(540, c->height());
    Naturezas = std::make_unique<ListaNaturezas>(g);
    Naturezas->chbxMarcarDesmarcar->setGeometry(10, 250, 250, 20);
    Naturezas->chbOperacoes->setGeometry(10, 272, 540, 138);
    for (QRadioButton *b : {rdbCredICMS, rdbItemPorItem})
        connect(b, &QRadioButton::clicked, this, [this] { AplicaLeiaute(); });
    // The setChecked calls above emit no clicked signal, so the boxes are matched to the starting
    // layout by hand.
    AplicaLeiaute();
    MontaRelCompras(*frxReportPrincipal);
}

// Defined here, where ListaNaturezas is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete the object.
TformRelComprasFast::~TformRelComprasFast() = default;

// The base runs first so that the period from 30 days back to today stands. The natures are
// queried here and not in the constructor, whose connection argument may be null.
void TformRelComprasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
    Naturezas->Preenche(
        NaturezasVenda(Conexao(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

// A box the layout does not use is unticked as well as disabled, because Opcoes reads isChecked
// and does not look at the enabled state. With CheckBoxFatorConv ticked under Item por Item,
// switching to Crédito de ICMS makes fatorConversao false; switching back enables the box but does
// not bring the tick back.
void TformRelComprasFast::AplicaLeiaute()
{
    const bool itens = rdbItemPorItem->isChecked();
    CheckBoxValorAdic->setEnabled(itens);
    cbNaoGerarValorICMS->setEnabled(!itens);
    CheckBoxFatorConv->setEnabled(itens);
    if (!itens) {
        CheckBoxValorAdic->setChecked(false);
        CheckBoxFatorConv->setChecked(false);
    } else {
        cbNaoGerarValorICMS->setChecked(false);
    }
}

TOpcoesRelCompras TformRelComprasFast::Opcoes() const
{
    TOpcoesRelCompras o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.itemPorItem = rdbItemPorItem->isChecked();
    o.porEmissao = RadioButtonDt_Emissao->isChecked();
    o.valoresAdicionais = CheckBoxValorAdic->isChecked();
    o.fatorConversao = CheckBoxFatorConv->isChecked();
    o.semIcmsST = cbNaoGerarValorICMS->isChecked();
    o.naturezas = Naturezas->Marcadas();
    return o;
}

void TformRelComprasFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // The inner block destroys aguarde before the empty check runs.
        TAguardeRelatorio aguarde;
        m_dados = CarregaRelCompras(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.vazio());
}

void TformRelComprasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelCompras(*frxReportPrincipal, Opcoes(), m_dados, OpcoesRelatorio.mascaraQuant,
                        OpcoesRelatorio.mascaraPreco);
}

TformRelResumoComprasFast::TformRelResumoComprasFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("formRelResumoComprasFast"));
    setWindowTitle(QStringLiteral("Resumo das Compras"));
    AmpliaCaixaFiltros(*this, 560, 340);
    QWidget *g = GroupBoxPrincipal1;
    CheckBoxValorAdic =
        CaixaFiltro(g, "CheckBoxValorAdic", QStringLiteral("Incluir valores adicionais no Custo"), 10, 126);
    CheckBoxValorAdic->setToolTip(
        QStringLiteral("Adicionais: Frete, Seguro, Outras Despesas, IPI, ST , ICMS Desonerado e FCP ST"));
    CheckBoxValorAdic->resize(400, CheckBoxValorAdic->height());
    CheckBoxUnConversao =
        CaixaFiltro(g, "CheckBoxUnConversao", QStringLiteral("Considerar Unidade de Conversão"), 10, 150);
    Naturezas = std::make_unique<ListaNaturezas>(g);
    Naturezas->chbxMarcarDesmarcar->setGeometry(10, 178, 250, 20);
    Naturezas->chbOperacoes->setGeometry(10, 200, 540, 130);
    MontaRelResumoCompras(*frxReportPrincipal);
}

TformRelResumoComprasFast::~TformRelResumoComprasFast() = default;

void TformRelResumoComprasFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    dtpFinal->setDate(QDate::currentDate());
    Naturezas->Preenche(
        NaturezasVenda(Conexao(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // bProdutosGrid is a property, set once the form exists, so the constructor would see only its
    // default of false; the button's visibility is settled at show time.
    btnInfo->setVisible(bProdutosGrid);
}

// The ids travel beside the flag even when it is false. Both come from the form's properties and
// not from its controls.
TOpcoesResumoCompras TformRelResumoComprasFast::Opcoes() const
{
    TOpcoesResumoCompras o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.valoresAdicionais = CheckBoxValorAdic->isChecked();
    o.unidadeConversao = CheckBoxUnConversao->isChecked();
    o.naturezas = Naturezas->Marcadas();
    o.produtosGrid = bProdutosGrid;
    o.ids = IdentificadoresDe(m_identificadores);
    return o;
}

void TformRelResumoComprasFast::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        TAguardeRelatorio aguarde;
        m_resumo = CarregaResumoCompras(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_resumo.linhas->rowCount() == 0);
}

// m_filtro is handed over only here and takes no part in Opcoes, so changing the text does not
// change which rows are loaded.
void TformRelResumoComprasFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelResumoCompras(*frxReportPrincipal, Opcoes(), m_resumo, m_filtro,
                              OpcoesRelatorio.mascaraPreco);
}

} // namespace tavil::backoffice
