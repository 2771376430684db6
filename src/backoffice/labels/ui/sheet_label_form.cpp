/*
 * Builds and runs the dialog that prints product labels on whole sheets. The products come from
 * stock, from a list the user picks, or from a purchase note. The model and the source decide
 * which options can be used, and both changes lead through mostraGarantia. Printing gathers the
 * options and products into a report, in the plain, custom or warranty layout, and shows its
 * preview. The caller hands over the stock ids and the custom columns and rows as dynamic
 * properties, which must be set before printing. m_carregando silences change handlers while code
 * fills the controls.
 */
#include "backoffice/labels/ui/sheet_label_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/labels/ui/label_form_parts.h"
#include "backoffice/labels/ui/sheet_adjustments.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::labels {

namespace {

// The model selected when the form first opens. It is found by its exact text, so a change here
// that the model list does not share makes the form start on the first model instead.
const QString k30 = QStringLiteral("25,4mm x 66,7mm - 10 linhas e 3 colunas (30 etiquetas por folha)");

// Compares whole keys and minds the case. The empty key of an unknown model matches none of the
// names used in this file, so such a model gets the ordinary rules.
bool eh(const QString &chave, std::initializer_list<const char *> chaves)
{
    for (const char *c : chaves)
        if (chave == QLatin1String(c))
            return true;
    return false;
}

// Column 1 takes the spare width, so titulos needs at least two entries. Cells stay editable by
// default: callers with a read-only grid switch the edit triggers off themselves.
QTableWidget *grade(const char *nome, const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return g;
}

// For the grids: two decimals and a comma whatever the system locale, without a thousands
// separator, so 1234.5 becomes "1234,50". The decimals chosen in seCasasPreco do not apply here.
QString dinheiro(platform::Currency v)
{
    return QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// An empty nome is allowed when the caller sets the object name afterwards, as criaPersonalizar
// does for its numbered boxes.
QCheckBox *caixa(const char *nome, const QString &texto, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

} // namespace

// Reads nothing from the database: models, additional text and decimals are loaded by showEvent,
// so a form that is created but never shown costs no query here.
TFormEtiquetasPaginaFast::TFormEtiquetasPaginaFast(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormEtiquetasPaginaFast"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    resize(640, 560);
    auto *v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The order of the tabs matters: escolheFonte shows and selects "Relacionar Produtos" as index
    // 1 and "Notas de Compra" as index 2, and showEvent goes back to index 0.
    PageControl->addTab(criaImpressao(), QStringLiteral("Impressão"));
    PageControl->addTab(criaRelacionar(), QStringLiteral("Relacionar Produtos"));
    PageControl->addTab(criaNotas(), QStringLiteral("Notas de Compra"));
    PageControl->addTab(criaPersonalizar(), QStringLiteral("Personalizar"));
    v->addWidget(PageControl, 1);
    const TBotoesEtiqueta botoes = CriaBotoesEtiqueta(v, this, false);
    btnAjustes = botoes.btnAjustes;
    btnImprimir = botoes.btnImprimir;
    btnCancelar = botoes.btnCancelar;
    connect(btnAjustes, &QPushButton::clicked, this, [this] { btnAjustesClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    // Goes through close() so that closeEvent runs and stores the additional text.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
}

// Initial states are set before the signals are connected, so none of them runs a handler.
// Handlers on "clicked" answer the user alone, while those on "toggled" also run when code changes
// the box. The rules between the options depend on this difference, so swapping one signal for the
// other can start a chain of changes.
QWidget *TFormEtiquetasPaginaFast::criaImpressao()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    ComboBoxModelos = new QComboBox(w);
    ComboBoxModelos->setObjectName(QStringLiteral("ComboBoxModelos"));
    v->addWidget(ComboBoxModelos);
    auto *linha = new QHBoxLayout;
    auto *fontes = new QGroupBox(QStringLiteral("Produtos"), w);
    auto *f = new QVBoxLayout(fontes);
    RadioButtonEmEstoque = new QRadioButton(QStringLiteral("Em estoque"), fontes);
    RadioButtonEmEstoque->setObjectName(QStringLiteral("RadioButtonEmEstoque"));
    RadioButtonEmEstoque->setChecked(true);
    RadioRelacionarProdutos = new QRadioButton(QStringLiteral("Relacionar produtos"), fontes);
    RadioRelacionarProdutos->setObjectName(QStringLiteral("RadioRelacionarProdutos"));
    RadioNFCompra = new QRadioButton(QStringLiteral("Nota de Compra"), fontes);
    RadioNFCompra->setObjectName(QStringLiteral("RadioNFCompra"));
    f->addWidget(RadioButtonEmEstoque);
    f->addWidget(RadioRelacionarProdutos);
    f->addWidget(RadioNFCompra);
    linha->addWidget(fontes);
    // Radio buttons exclude each other within the same parent. The separate group box keeps the
    // quantity choice independent of the product source.
    auto *quantidade = new QGroupBox(QStringLiteral("Quantidade"), w);
    auto *q = new QGridLayout(quantidade);
    RadioButtonQtdEmEstoque = new QRadioButton(QStringLiteral("Quantidade em estoque"), quantidade);
    RadioButtonQtdEmEstoque->setObjectName(QStringLiteral("RadioButtonQtdEmEstoque"));
    RadioButton1ParaCada = new QRadioButton(QStringLiteral("1 para cada produto"), quantidade);
    RadioButton1ParaCada->setObjectName(QStringLiteral("RadioButton1ParaCada"));
    RadioButton1ParaCada->setChecked(true);
    SpinEditQtd = GiroEtiqueta("SpinEditQtd", 1, 9999, 1, quantidade);
    q->addWidget(RadioButtonQtdEmEstoque, 0, 0, 1, 2);
    q->addWidget(RadioButton1ParaCada, 1, 0);
    q->addWidget(SpinEditQtd, 1, 1);
    linha->addWidget(quantidade);
    v->addLayout(linha);
    auto *opcoes = new QGroupBox(QStringLiteral("Opções"), w);
    auto *o = new QGridLayout(opcoes);
    CheckBoxPrazo = caixa("CheckBoxPrazo", QStringLiteral("Imprimir informações de parcelamento"), opcoes);
    EditParcelas = new QLineEdit(QStringLiteral("1"), opcoes);
    EditParcelas->setObjectName(QStringLiteral("EditParcelas"));
    EditParcelas->setMaxLength(2);
    // With the limit of two characters this admits 0 to 99 and also an empty text. The report
    // options receive the text as it stands, not a number.
    EditParcelas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    EditJuro = new QLineEdit(QStringLiteral("0"), opcoes);
    EditJuro->setObjectName(QStringLiteral("EditJuro"));
    EditJuro->setMaxLength(5);
    // Both fields follow CheckBoxPrazo, which starts unticked.
    EditParcelas->setEnabled(false);
    EditJuro->setEnabled(false);
    auto *venda = new QHBoxLayout;
    venda->addWidget(new QLabel(QStringLiteral("Nº de parcelas:"), opcoes));
    venda->addWidget(EditParcelas);
    venda->addWidget(new QLabel(QStringLiteral("% Juro:"), opcoes));
    venda->addWidget(EditJuro);
    CheckBoxBarras = caixa("CheckBoxBarras", QStringLiteral("Imprimir etiqueta de código de barras"), opcoes);
    CheckBoxBarras->setChecked(true);
    CheckBoxPreco = caixa("CheckBoxPreco", QStringLiteral("Imprimir o preço"), opcoes);
    CheckBoxPreco->setChecked(true);
    CheckBoxReferencia =
        caixa("CheckBoxReferencia", QStringLiteral("Utilizar a referência do produto"), opcoes);
    chbxRef_barras =
        caixa("chbxRef_barras", QStringLiteral("Imprimir a referência em formato de barras"), opcoes);
    chbxRef_barras->setToolTip(QStringLiteral("Somente se o campo referência possuir apenas números"));
    // Appears when CheckBoxReferencia is ticked, on models that can print the reference as bars.
    chbxRef_barras->setVisible(false);
    chbxPrecoPromo = caixa("chbxPrecoPromo", QStringLiteral("Preço promocional"), opcoes);
    o->addWidget(CheckBoxPrazo, 0, 0);
    o->addLayout(venda, 0, 1);
    o->addWidget(CheckBoxBarras, 1, 0);
    o->addWidget(CheckBoxPreco, 1, 1);
    o->addWidget(CheckBoxReferencia, 2, 0);
    o->addWidget(chbxRef_barras, 2, 1);
    o->addWidget(chbxPrecoPromo, 3, 0);
    chbxGarantia =
        caixa("chbxGarantia", QStringLiteral("Imprimir nº da nota e código do fornecedor"), opcoes);
    // mostraGarantia decides when this box can be seen.
    chbxGarantia->setVisible(false);
    o->addWidget(chbxGarantia, 4, 0, 1, 2);
    v->addWidget(opcoes);
    auto *baixo = new QHBoxLayout;
    // These limits suit the 30-label model (10 rows, 3 columns). ComboBoxModelosChange sets the
    // limits of the model in use.
    baixo->addWidget(CriaPosicaoInicial(w, 10, 3, SpinEditLinha, SpinEditColuna));
    auto *casas = new QGroupBox(QStringLiteral("Casas Decimais"), w);
    auto *c = new QFormLayout(casas);
    seCasasPreco = GiroEtiqueta("seCasasPreco", 2, 4, 2, casas);
    c->addRow(QStringLiteral("Preço:"), seCasasPreco);
    seCasasQtd = GiroEtiqueta("seCasasQtd", 2, 4, 2, casas); // stored with the price's, printed nowhere
    seCasasQtd->hide();
    baixo->addWidget(casas);
    v->addLayout(baixo);
    v->addStretch(1);

    // Clearing and filling the list also changes the index. The flag keeps the model rules from
    // running for those passing states; whoever sets it calls ComboBoxModelosChange afterwards.
    connect(ComboBoxModelos, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            ComboBoxModelosChange();
    });
    // A change of source toggles two buttons, the one left and the one chosen. Acting on the
    // checked one runs escolheFonte once per change.
    for (QRadioButton *r : {RadioButtonEmEstoque, RadioRelacionarProdutos, RadioNFCompra})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                escolheFonte();
        });
    // The number of copies can be edited only for products from stock with a fixed count per
    // product. The other sources bring their own quantities.
    connect(RadioButtonQtdEmEstoque, &QRadioButton::toggled, this,
            [this](bool marcado) { SpinEditQtd->setEnabled(!marcado && RadioButtonEmEstoque->isChecked()); });
    // Keeps the caption true to the count: with 3 in the box it reads "3 para cada produto".
    connect(SpinEditQtd, &QSpinBox::valueChanged, this, [this](int n) {
        RadioButton1ParaCada->setText(QString::number(n) + QStringLiteral(" para cada produto"));
    });
    // Installments are printed with a price, so ticking this box ticks CheckBoxPreco too. The
    // handler of CheckBoxPreco does the reverse and drops the installments when the price goes.
    connect(CheckBoxPrazo, &QCheckBox::clicked, this, [this](bool marcado) {
        EditParcelas->setEnabled(marcado);
        EditJuro->setEnabled(marcado);
        if (marcado) {
            CheckBoxPreco->setChecked(true);
            EditParcelas->setFocus();
        }
    });
    // Without a price there are neither installments nor a promotional price. Hiding
    // chbxPrecoPromo is not enough, because printing reads its checked state even when it is
    // hidden, so it is unticked as well.
    connect(CheckBoxPreco, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!marcado) {
            CheckBoxPrazo->setChecked(false);
            EditParcelas->setEnabled(false);
            EditJuro->setEnabled(false);
        }
        chbxPrecoPromo->setVisible(!RadioNFCompra->isChecked() && marcado);
        if (!chbxPrecoPromo->isVisible())
            chbxPrecoPromo->setChecked(false);
    });
    // Barcode and reference exclude each other. This is the half for a click on the barcode;
    // CheckBoxReferenciaClick holds the other half.
    connect(CheckBoxBarras, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado) {
            CheckBoxReferencia->setChecked(false);
            chbxRef_barras->setChecked(false);
            chbxRef_barras->setVisible(false);
        }
    });
    connect(CheckBoxReferencia, &QCheckBox::clicked, this, [this] { CheckBoxReferenciaClick(); });
    // Uses "toggled" because mostraGarantia also unticks this box from code, and the two options
    // blocked here must be released then too. The warranty layout takes the place of barcode and
    // installments, so both are unticked and locked while it is on.
    connect(chbxGarantia, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) {
            CheckBoxBarras->setChecked(false);
            CheckBoxPrazo->setChecked(false);
        }
        CheckBoxBarras->setEnabled(!marcado);
        CheckBoxPrazo->setEnabled(!marcado);
        // When mostraGarantia unticked the box from within ComboBoxModelosChange, this is a nested
        // call. It ends there, since the box is already off and does not toggle again.
        if (!marcado)
            ComboBoxModelosChange(); // the format's own rules again
    });
    // EditJuro has no validator, so its text is filtered when the user presses Enter or leaves the
    // field.
    connect(EditJuro, &QLineEdit::editingFinished, this,
            [this] { EditJuro->setText(shared::ApenasNumerosSinal(EditJuro->text())); });
    // A change of either box writes both parameters at once, without waiting for the form to
    // close. The flag keeps carregaCasasDecimais from writing back what it has just read, or from
    // storing a system default as if the user had chosen it.
    for (QSpinBox *casasDecimais : {seCasasPreco, seCasasQtd})
        connect(casasDecimais, &QSpinBox::valueChanged, this, [this] {
            if (m_carregando)
                return;
            shared::GravaParametro(m_conexao, QStringLiteral("CASAS_DEC_PRECO_ETIQUETA"),
                                   QString::number(seCasasPreco->value()), QString());
            shared::GravaParametro(m_conexao, QStringLiteral("CASAS_DEC_QTDE_ETIQUETA"),
                                   QString::number(seCasasQtd->value()), QString());
        });
    return w;
}

// Two grids with the same five columns: search results above, products to print below. Column 4
// must stay the quantity, since the edit handler and mostraRelacionar address it by number. Row r
// of each grid stands for element r of m_procura or m_relacionar.
QWidget *TFormEtiquetasPaginaFast::criaRelacionar()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *procura = new QHBoxLayout;
    procura->addWidget(new QLabel(QStringLiteral("Procura:"), w));
    EditProcura = new QLineEdit(w);
    EditProcura->setObjectName(QStringLiteral("EditProcura"));
    procura->addWidget(EditProcura, 1);
    v->addLayout(procura);
    DBGridProcura = grade("DBGridProcura",
                          {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Preço"),
                           QStringLiteral("Cód. Barras"), QStringLiteral("Quantidade")},
                          w);
    DBGridProcura->setToolTip(QStringLiteral("2 cliques ou enter para relacionar o produto"));
    DBGridProcura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGridProcura, 1);
    v->addWidget(new QLabel(QStringLiteral("Produtos para impressão"), w));
    DBGridRelacionar = grade("DBGridRelacionar",
                             {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Preço"),
                              QStringLiteral("Cód. Barras"), QStringLiteral("Quantidade")},
                             w);
    v->addWidget(DBGridRelacionar, 1);
    // Lets eventFilter see Enter before the table and the dialog handle it.
    DBGridProcura->installEventFilter(this);
    connect(EditProcura, &QLineEdit::returnPressed, this, [this] { EditProcuraExit(); });
    connect(DBGridProcura, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { adicionaProcurado(linha); });
    // Copies an edited quantity into m_relacionar, which is what gets printed. Comma and dot both
    // work, so "2,5" gives 2.5. A text that is not a number leaves the stored quantity as it was.
    // The flag skips the changes made by mostraRelacionar itself.
    connect(DBGridRelacionar, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_carregando || item->column() != 4 || item->row() >= int(m_relacionar.size()))
            return;
        bool ok = false;
        const double q = QString(item->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            m_relacionar[size_t(item->row())].quantidade = q;
    });
    return w;
}

// The upper grid lists notes and the lower one the products of the current note. Both are
// read-only: labels from a note use the quantities of the note.
QWidget *TFormEtiquetasPaginaFast::criaNotas()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *numero = new QHBoxLayout;
    numero->addWidget(new QLabel(QStringLiteral("Nº da NF:"), w));
    EditNota = new QLineEdit(w);
    EditNota->setObjectName(QStringLiteral("EditNota"));
    numero->addWidget(EditNota, 1);
    v->addLayout(numero);
    v->addWidget(new QLabel(QStringLiteral("Notas de Compra"), w));
    DBGridNota = grade("DBGridNota",
                       {QStringLiteral("Nota"), QStringLiteral("Fornecedor"), QStringLiteral("Série"),
                        QStringLiteral("Modelo")},
                       w);
    DBGridNota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGridNota, 1);
    v->addWidget(new QLabel(QStringLiteral("Produtos"), w));
    DBGridProdutos =
        grade("DBGridProdutos",
              {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Quantidade")}, w);
    DBGridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(DBGridProdutos, 1);
    // Runs on Enter and also when the field loses the focus.
    connect(EditNota, &QLineEdit::editingFinished, this, [this] { EditNotaExit(); });
    // Passes on just the new current row. It is -1 when the grid has no current cell, which
    // escolheNota takes as no note chosen. Moving to another column of the same row also arrives
    // here and reads the products again.
    connect(DBGridNota, &QTableWidget::currentCellChanged, this, [this](int linha) { escolheNota(linha); });
    return w;
}

// Box i of each highlight row belongs to column i of the rows given in "linhasPersonalizar". The
// highlights are usable only while chbxPersonalizar is ticked. The additional text below them is a
// separate setting that the normal layouts receive too.
QWidget *TFormEtiquetasPaginaFast::criaPersonalizar()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *dados = new QGroupBox(QStringLiteral("Dados Filtrados"), w);
    auto *d = new QVBoxLayout(dados);
    chbxPersonalizar =
        caixa("chbxPersonalizar",
              QStringLiteral("Imprimir as etiquetas com os dados das primeiras 5 colunas listadas"), dados);
    auto *destaques = new QGridLayout;
    destaques->addWidget(new QLabel(QStringLiteral("Destacar campo com Negrito:"), dados), 0, 0);
    destaques->addWidget(new QLabel(QStringLiteral("Destacar campo com cor:"), dados), 1, 0);
    // Indexes run from 0 to 4 while captions and object names count from 1 to 5, so chbxCampo[0]
    // is "chbxCampo1". The first grid row holds the bold boxes, the second the colour boxes.
    for (int i = 0; i < 5; ++i) {
        chbxCampo[i] = caixa("", QStringLiteral("Coluna %1").arg(i + 1), dados);
        chbxCampo[i]->setObjectName(QStringLiteral("chbxCampo%1").arg(i + 1));
        chbxCor[i] = caixa("", QStringLiteral("Coluna %1").arg(i + 1), dados);
        chbxCor[i]->setObjectName(QStringLiteral("chbxCor%1").arg(i + 1));
        chbxCampo[i]->setEnabled(false);
        chbxCor[i]->setEnabled(false);
        destaques->addWidget(chbxCampo[i], 0, i + 1);
        destaques->addWidget(chbxCor[i], 1, i + 1);
    }
    ColorBoxCampo = new QComboBox(dados);
    ColorBoxCampo->setObjectName(QStringLiteral("ColorBoxCampo"));
    ColorBoxCampo->addItems(CoresPadraoEtiqueta());
    ColorBoxCampo->setEnabled(false);
    destaques->addWidget(ColorBoxCampo, 1, 6);
    // Uses "toggled" so that the highlights are also locked when escolheFonte unticks the box from
    // code.
    connect(chbxPersonalizar, &QCheckBox::toggled, this, [this](bool marcado) {
        for (int i = 0; i < 5; ++i) {
            chbxCampo[i]->setEnabled(marcado);
            chbxCor[i]->setEnabled(marcado);
        }
        ColorBoxCampo->setEnabled(marcado);
    });
    d->addWidget(chbxPersonalizar);
    d->addLayout(destaques);
    v->addWidget(dados);
    // Just a carrier for the pointers: the members are copied into the form because showEvent,
    // closeEvent and montaRelatorio use them long after this local is gone.
    TControlesTextoAdicional adicional;
    auto *texto = CriaGrupoTextoAdicional(w, adicional);
    edtObs = adicional.edtObs;
    SpinEditTamanho = adicional.SpinEditTamanho;
    cbxAlinhamento = adicional.cbxAlinhamento;
    ColorBoxAdicional = adicional.ColorBoxAdicional;
    auto *nota =
        new QLabel(QStringLiteral("Atenção: Devido ao espaço reduzido, alguns modelos de etiquetas não "
                                  "comportam a impressão do texto adicional. Outros modelos permitem a "
                                  "impressão somente se não forem impressos os dados de parcelamento."),
                   texto);
    nota->setWordWrap(true);
    // Relies on CriaGrupoTextoAdicional giving its group a QFormLayout. The cast is not checked,
    // so a different layout there would make this call undefined.
    static_cast<QFormLayout *>(texto->layout())->addRow(nota);
    v->addWidget(texto);
    v->addStretch(1);
    return w;
}

// Loads everything on the first show. Later shows return early and keep the choices the user made.
void TFormEtiquetasPaginaFast::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // The list is cleared, filled and positioned under the flag, so the model rules run once, by
    // the explicit call below, instead of at each step.
    m_carregando = true;
    ComboBoxModelos->clear();
    for (const TModeloEtiqueta &m : ModelosEtiqueta(m_conexao, TTipoFolha::Produto))
        ComboBoxModelos->addItem(m.modelo);
    // findText gives -1 when the model is not in the list, and max turns that into 0, the first
    // entry.
    ComboBoxModelos->setCurrentIndex(std::max(0, ComboBoxModelos->findText(k30, Qt::MatchExactly)));
    LeTextoAdicional(m_conexao, QStringLiteral("ETIQUETAS_"),
                     {edtObs, SpinEditTamanho, cbxAlinhamento, ColorBoxAdicional});
    // Cleared before the next call because carregaCasasDecimais sets and clears the same flag
    // itself. Nested inside this stretch, it would end the protection early.
    m_carregando = false;
    carregaCasasDecimais();
    ComboBoxModelosChange();
    // Brings tabs and options in line with the source that is checked, since checking it while
    // building the form ran no handler.
    escolheFonte();
    // escolheFonte moves to tab 1 or 2 when another source was already checked; the form still
    // opens on the first tab.
    PageControl->setCurrentIndex(0);
}

// Stores the additional text on each close, whether or not anything was printed. The prefix must
// equal the one showEvent reads with, or the text would not be found again.
void TFormEtiquetasPaginaFast::closeEvent(QCloseEvent *e)
{
    GravaTextoAdicional(m_conexao, QStringLiteral("ETIQUETAS_"), QString(),
                        {edtObs, SpinEditTamanho, cbxAlinhamento, ColorBoxAdicional});
    QDialog::closeEvent(e);
}

// QDialog would answer Enter by clicking its default button. Other keys, Escape among them, keep
// the behaviour of QDialog.
void TFormEtiquetasPaginaFast::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { // Enter moves to the next control
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter on a search result adds that product. Returning true consumes the key, otherwise it could
// travel on to keyPressEvent and move the focus. With no current row the index is -1, which
// adicionaProcurado ignores.
bool TFormEtiquetasPaginaFast::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGridProcura && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            adicionaProcurado(DBGridProcura->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Each parameter falls back by itself: one that is missing or not a number takes the system
// default, while the other keeps its stored value. The spin boxes pull a value outside their range
// to the nearest limit.
void TFormEtiquetasPaginaFast::carregaCasasDecimais()
{
    bool ok = false;
    const int casas = shared::LeParametro(m_conexao, QStringLiteral("CASAS_DEC_PRECO_ETIQUETA")).toInt(&ok);
    bool okQtd = false;
    const int casasQtd =
        shared::LeParametro(m_conexao, QStringLiteral("CASAS_DEC_QTDE_ETIQUETA")).toInt(&okQtd);
    m_carregando = true;
    seCasasPreco->setValue(ok ? casas : shared::CasasDecimaisPreco);
    seCasasQtd->setValue(okQtd ? casasQtd : shared::CasasDecimaisQtde);
    m_carregando = false;
}

// Applies the limits of the chosen model. OITENTA and CENTOEVINTESEIS print neither barcode nor
// installments, SESSENTA prints no installments, and other models allow both. An unknown model has
// an empty key and counts among the others.
void TFormEtiquetasPaginaFast::ComboBoxModelosChange()
{
    const QString modelo = ComboBoxModelos->currentText();
    const TFolhaEtiqueta *f = FolhaEtiqueta(TTipoFolha::Produto, modelo);
    const QString chave = f ? f->chave : QString();
    const bool semBarras = eh(chave, {"OITENTA", "CENTOEVINTESEIS"});
    const bool sessenta = chave == QLatin1String("SESSENTA");
    if (semBarras) {
        CheckBoxBarras->setChecked(false);
        CheckBoxBarras->setEnabled(false);
    } else if (!sessenta) {
        CheckBoxBarras->setEnabled(true);
    }
    if (semBarras || sessenta) {
        CheckBoxPrazo->setChecked(false);
        CheckBoxPrazo->setEnabled(false);
        EditParcelas->setEnabled(false);
        EditJuro->setEnabled(false);
    } else {
        CheckBoxPrazo->setEnabled(true);
    }
    // Formats that cannot carry the reference as bars. SESSENTAECINCO is here although it keeps
    // barcode and installments. CheckBoxReferenciaClick tests the same four keys, so a new format
    // of this kind must be added in both places.
    if (semBarras || sessenta || chave == QLatin1String("SESSENTAECINCO")) {
        chbxRef_barras->setChecked(false);
        chbxRef_barras->setVisible(false);
    }
    mostraGarantia();
    // A start position picked for the previous model means nothing on the new sheet, so printing
    // begins again at the first label.
    SpinEditLinha->setValue(1);
    SpinEditColuna->setValue(1);
    // At least 1, so that the boxes keep one valid position whatever count the model yields.
    SpinEditLinha->setMaximum(std::max(1, LinhasModelo(TTipoFolha::Produto, modelo)));
    SpinEditColuna->setMaximum(std::max(1, ColunasModelo(TTipoFolha::Produto, modelo)));
}

// The warranty data come from a purchase note and fit one format, so both conditions must hold. It
// is called when the model changes and when the source changes.
void TFormEtiquetasPaginaFast::mostraGarantia()
{
    const TFolhaEtiqueta *f = FolhaEtiqueta(TTipoFolha::Produto, ComboBoxModelos->currentText());
    const bool pode = RadioNFCompra->isChecked() && f && f->chave == QLatin1String("SESSENTAECINCO");
    chbxGarantia->setVisible(pode);
    // A hidden box would still be read when printing, so it is unticked too. That fires its
    // toggled handler, which frees the barcode and installment boxes and applies the model rules
    // again.
    if (!pode && chbxGarantia->isChecked())
        chbxGarantia->setChecked(false);
}

// The other half of the exclusion between barcode and reference. Unticking CheckBoxBarras from
// code emits no "clicked", so its handler does not answer back and clear the reference.
void TFormEtiquetasPaginaFast::CheckBoxReferenciaClick()
{
    if (CheckBoxReferencia->isChecked()) {
        shared::MostraMensagem(
            QStringLiteral("Com a opção marcada a etiqueta será impressa com a referência do produto."),
            platform::MessageKind::Information);
        CheckBoxBarras->setChecked(false);
        chbxRef_barras->setVisible(true);
    } else {
        chbxRef_barras->setChecked(false);
        chbxRef_barras->setVisible(false);
    }
    // Runs last so that the format overrules the box shown above.
    const TFolhaEtiqueta *f = FolhaEtiqueta(TTipoFolha::Produto, ComboBoxModelos->currentText());
    if (f && eh(f->chave, {"SESSENTA", "SESSENTAECINCO", "OITENTA", "CENTOEVINTESEIS"})) {
        chbxRef_barras->setChecked(false);
        chbxRef_barras->setVisible(false);
    }
}

// Applies the rules of the product source. Switching to a list or to notes starts that source
// afresh, so products picked earlier are dropped.
void TFormEtiquetasPaginaFast::escolheFonte()
{
    const bool estoque = RadioButtonEmEstoque->isChecked(), relacionar = RadioRelacionarProdutos->isChecked(),
               nota = RadioNFCompra->isChecked();
    RadioButtonQtdEmEstoque->setEnabled(estoque);
    RadioButton1ParaCada->setEnabled(estoque);
    SpinEditQtd->setEnabled(estoque && RadioButton1ParaCada->isChecked());
    // The custom layout prints rows prepared by the caller for the stock source, so other sources
    // switch it off.
    chbxPersonalizar->setEnabled(estoque);
    if (!estoque)
        chbxPersonalizar->setChecked(false);
    // A hidden tab keeps its index, so the fixed numbers stay right whichever tabs are showing.
    PageControl->setTabVisible(1, relacionar);
    PageControl->setTabVisible(2, nota);
    chbxPrecoPromo->setVisible(!nota && CheckBoxPreco->isChecked());
    // Purchase notes do not offer the promotional price, and the tick must go because
    // MontaEtiquetasImpressao reads it even when the box is hidden.
    if (nota)
        chbxPrecoPromo->setChecked(false);
    mostraGarantia();
    if (relacionar) {
        m_procura.clear();
        m_relacionar.clear();
        DBGridProcura->setRowCount(0);
        // m_relacionar is already empty here, so this clears the grid through the one place that
        // also sets m_carregando.
        mostraRelacionar();
        PageControl->setCurrentIndex(1);
        EditProcura->setFocus();
    } else if (nota) {
        m_notas = NotasCompra(m_conexao);
        mostraNotas();
        // Done after mostraNotas, since filling the grid may move the current cell and so load the
        // products of a note.
        m_produtosNota.clear();
        DBGridProdutos->setRowCount(0);
        PageControl->setCurrentIndex(2);
    }
}

// An empty search does nothing and leaves the earlier results in place. Otherwise the results are
// replaced, also by an empty list when nothing is found.
void TFormEtiquetasPaginaFast::EditProcuraExit()
{
    if (EditProcura->text().isEmpty())
        return;
    m_procura = ProcuraProdutosRelacionar(m_conexao, EditProcura->text());
    DBGridProcura->setRowCount(int(m_procura.size()));
    for (int r = 0; r < int(m_procura.size()); ++r) {
        const TProdutoFonte &p = m_procura[size_t(r)];
        const QStringList t = {QString::number(p.identificador), p.produto, dinheiro(p.prcVenda), p.codBarra,
                               QString::number(p.quantidade)};
        for (int c = 0; c < t.size(); ++c)
            DBGridProcura->setItem(r, c, new QTableWidgetItem(t[c]));
    }
    if (!m_procura.empty()) {
        // Enter in the grid needs a current row: without one, currentRow() is -1 and nothing is
        // added.
        DBGridProcura->setCurrentCell(0, 0);
        DBGridProcura->setFocus();
    }
}

void TFormEtiquetasPaginaFast::adicionaProcurado(int linha)
{
    if (linha < 0 || linha >= int(m_procura.size()))
        return;
    // Stores a copy, so editing the quantity in the lower grid does not change the search result.
    m_relacionar.push_back(m_procura[size_t(linha)]); // the same product may be added more than once
    mostraRelacionar();
    EditProcura->clear();
    EditProcura->setFocus();
}

// Redraws the whole lower grid from m_relacionar, which is the real list; the cells are only its
// picture.
void TFormEtiquetasPaginaFast::mostraRelacionar()
{
    // Filling cells fires itemChanged. Without the flag the quantities would be read back from
    // their shown text, which QString::number cuts to six digits: 1234.567 would return as
    // 1234.57.
    m_carregando = true;
    DBGridRelacionar->setRowCount(int(m_relacionar.size()));
    for (int r = 0; r < int(m_relacionar.size()); ++r) {
        const TProdutoFonte &p = m_relacionar[size_t(r)];
        const QStringList t = {QString::number(p.identificador), p.produto, dinheiro(p.prcVenda), p.codBarra,
                               QString::number(p.quantidade)};
        for (int c = 0; c < t.size(); ++c) {
            auto *item = new QTableWidgetItem(t[c]);
            if (c != 4) // only the quantity is edited
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the item and deletes the one that was in the cell
            // before.
            DBGridRelacionar->setItem(r, c, item);
        }
    }
    m_carregando = false;
}

// An empty number leaves the list as it is. Otherwise the notes found replace it and the first one
// is chosen, or none (-1) when the search finds nothing, which also empties the product grid.
void TFormEtiquetasPaginaFast::EditNotaExit()
{
    if (EditNota->text().isEmpty())
        return;
    m_notas = NotasCompra(m_conexao, EditNota->text());
    mostraNotas();
    escolheNota(m_notas.empty() ? -1 : 0);
}

// Row r must stay element r of m_notas, because escolheNota turns the grid row straight into an
// index.
void TFormEtiquetasPaginaFast::mostraNotas()
{
    DBGridNota->setRowCount(int(m_notas.size()));
    for (int r = 0; r < int(m_notas.size()); ++r) {
        const TNotaCompra &n = m_notas[size_t(r)];
        const QStringList t = {n.nota, n.fornecedor, n.serie, n.modelo};
        for (int c = 0; c < t.size(); ++c)
            DBGridNota->setItem(r, c, new QTableWidgetItem(t[c]));
    }
}

// Makes a row the current note and reads its products. A row outside the list sets m_notaAtual to
// -1 and empties the products, so those of another note do not stay behind.
void TFormEtiquetasPaginaFast::escolheNota(int linha)
{
    m_notaAtual = linha >= 0 && linha < int(m_notas.size()) ? linha : -1;
    m_produtosNota = linha >= 0 && linha < int(m_notas.size())
                         ? ProdutosNotaCompra(m_conexao, m_notas[size_t(linha)].idNfCompra)
                         : std::vector<TProdutoFonte>();
    DBGridProdutos->setRowCount(int(m_produtosNota.size()));
    for (int r = 0; r < int(m_produtosNota.size()); ++r) {
        const TProdutoFonte &p = m_produtosNota[size_t(r)];
        const QStringList t = {QString::number(p.identificador), p.produto, QString::number(p.quantidade)};
        for (int c = 0; c < t.size(); ++c)
            DBGridProdutos->setItem(r, c, new QTableWidgetItem(t[c]));
    }
}

// Stock is what remains when neither of the other two is checked.
TFonteFolha TFormEtiquetasPaginaFast::fonte() const
{
    return RadioRelacionarProdutos->isChecked() ? TFonteFolha::Relacionar
           : RadioNFCompra->isChecked()         ? TFonteFolha::Nota
                                                : TFonteFolha::Estoque;
}

// Turns the products of the chosen source into the labels of the sheet. It returns false, leaving
// etiquetas untouched, when the promotional price is asked for and the promotion check fails; the
// user has been told by then.
bool TFormEtiquetasPaginaFast::MontaEtiquetasImpressao(std::vector<TEtiquetaFolha> *etiquetas)
{
    std::vector<TProdutoFonte> fonteProdutos;
    if (RadioButtonEmEstoque->isChecked()) {
        QList<int> ids;
        // The stock ids come from the dynamic property "identificadores". If it was not set, the
        // list is empty.
        for (const QVariant &v : property("identificadores").toList())
            ids << v.toInt();
        fonteProdutos = ProdutosEstoque(m_conexao, ids);
    } else {
        fonteProdutos = RadioRelacionarProdutos->isChecked() ? m_relacionar : m_produtosNota;
    }
    const bool promocional = chbxPrecoPromo->isChecked();
    // Printing stops here whatever the user answers. For stock, a "yes" opens the help article set
    // in the installation settings, if there is one; the other sources just get a message.
    if (promocional && ProdutoForaDaPromocao(fonteProdutos)) {
        if (RadioButtonEmEstoque->isChecked()) {
            if (shared::CaixaMensagem(MensagemForaPromocaoEstoque(), QStringLiteral("Atenção"),
                                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
                const QString artigo = shared::LeConfiguracaoInstalacao(
                    QStringLiteral("ESTOQUE"), QStringLiteral("ARTIGO_ETIQUETA_PROMOCIONAL"));
                if (!artigo.isEmpty())
                    shared::AbreNavegador(artigo);
            }
        } else {
            shared::MostraMensagem(MensagemForaPromocaoRelacionar(), platform::MessageKind::Information);
        }
        return false;
    }
    std::vector<TProdutoFolha> produtos;
    for (const TProdutoFonte &p : fonteProdutos) {
        TProdutoFolha f;
        f.etiqueta.identificador = p.identificador;
        // Stock labels show descricao, the other two sources show produto.
        f.etiqueta.descricao = fonte() == TFonteFolha::Estoque ? p.descricao : p.produto;
        f.etiqueta.codBarra = p.codBarra;
        f.etiqueta.referencia = p.referencia;
        if (fonte() == TFonteFolha::Estoque)
            f.etiqueta.idEstoque = p.idEstoque;
        // Bars are possible with the digits 0 to 9 alone: "0123" stays, "A12" is cleared. The
        // cleared label is then counted by the missing-reference warning below. Only the label's
        // copy changes, not the product.
        if (chbxRef_barras->isChecked() &&
            !std::all_of(p.referencia.begin(), p.referencia.end(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            f.etiqueta.referencia.clear(); // a reference of other characters cannot be bars
        // A promotional price of zero counts as none. With a sale price of 10,00, a promotion of
        // 8,00 prints 8,00 and one of 0,00 prints 10,00.
        const platform::Currency preco =
            promocional && p.prcPromocional > platform::Currency() ? p.prcPromocional : p.prcVenda;
        f.etiqueta.preco = preco.toDouble();
        // All these products belong to the chosen note, so they share its number and supplier.
        if (fonte() == TFonteFolha::Nota && m_notaAtual >= 0) {
            f.etiqueta.nfNumero = m_notas[size_t(m_notaAtual)].nota;
            f.etiqueta.idFornecedor =
                FornecedorNotaCompra(m_conexao, m_notas[size_t(m_notaAtual)].idNfCompra);
        }
        // A fixed count replaces the product's own quantity for stock only: with 3 in SpinEditQtd,
        // a product with 50 in stock goes in with 3. A picked or note product uses its own
        // quantity, even though RadioButton1ParaCada may still be checked.
        f.quantidade = RadioButtonEmEstoque->isChecked() && RadioButton1ParaCada->isChecked()
                           ? SpinEditQtd->value()
                           : p.quantidade;
        produtos.push_back(f);
    }
    *etiquetas = EtiquetasFolha(
        produtos, std::max(1, ColunasModelo(TTipoFolha::Produto, ComboBoxModelos->currentText())),
        SpinEditLinha->value(), SpinEditColuna->value());
    const QString fim = QStringLiteral("\r\rVerifique antes de fazer a impressão.");
    // This check and the next one only warn. The labels are kept and printing goes on.
    if (CheckBoxBarras->isChecked() && !chbxGarantia->isChecked()) {
        const int n = EtiquetasSemCodigoBarras(*etiquetas);
        if (n > 0)
            shared::MostraMensagem(AvisoSemCodigoBarras(n), platform::MessageKind::Warning);
    }
    if (CheckBoxReferencia->isChecked()) {
        // Entries with identificador 0 belong to no product and are left out. A reference of
        // spaces counts as missing.
        const int n = int(std::count_if(etiquetas->begin(), etiquetas->end(), [](const TEtiquetaFolha &e) {
            return e.identificador != 0 && e.referencia.trimmed().isEmpty();
        }));
        if (n > 0)
            shared::MostraMensagem(
                QString::number(n) +
                    QStringLiteral(" etiqueta(s) encontrada(s) sem a referência cadastrada.") + fim,
                platform::MessageKind::Warning);
    }
    return true;
}

// Fills the report with one of three layouts. When it returns false, the user has already seen the
// reason and no preview must open.
bool TFormEtiquetasPaginaFast::montaRelatorio(platform::report::Report &relatorio)
{
    const QString modelo = ComboBoxModelos->currentText();
    const TFolhaEtiqueta *folha = FolhaEtiqueta(TTipoFolha::Produto, modelo);
    // Read from the database at each print, so margins and sizes just saved in the adjustments
    // dialog take effect. The model must be known both there and to FolhaEtiqueta.
    const std::optional<TModeloEtiqueta> linha = ModeloEtiqueta(m_conexao, TTipoFolha::Produto, modelo);
    if (!folha || !linha) {
        shared::MostraMensagem(QStringLiteral("O modelo de etiqueta escolhido não é conhecido."),
                               platform::MessageKind::Warning);
        return false;
    }
    TOpcoesFolha o;
    o.barras = CheckBoxBarras->isChecked();
    o.preco = CheckBoxPreco->isChecked();
    o.prazo = CheckBoxPrazo->isChecked();
    o.referencia = CheckBoxReferencia->isChecked();
    o.refBarras = chbxRef_barras->isChecked();
    o.parcelas = EditParcelas->text();
    o.juro = EditJuro->text();
    o.casasPreco = seCasasPreco->value();
    o.textoAdicional = edtObs->text();
    o.tamanhoAdicional = SpinEditTamanho->value();
    o.alinhamentoAdicional = cbxAlinhamento->currentIndex();
    o.corAdicional = ColorBoxAdicional->currentText();
    // The custom layout does not go through MontaEtiquetasImpressao, so the promotion check and
    // the missing-code warnings do not apply to it.
    if (chbxPersonalizar->isChecked() && RadioButtonEmEstoque->isChecked()) {
        TOpcoesPersonalizar p;
        p.campos = property("camposPersonalizar").toStringList();
        for (int i = 0; i < 5; ++i) {
            p.negrito[i] = chbxCampo[i]->isChecked();
            p.colorido[i] = chbxCor[i]->isChecked();
        }
        p.cor = ColorBoxCampo->currentText();
        p.folha = o;
        // Blank rows come first, to skip the labels before the chosen start position.
        std::vector<TLinhaPersonalizada> linhas(
            std::size_t(EtiquetasEmBranco(folha->colunas, SpinEditLinha->value(), SpinEditColuna->value())),
            TLinhaPersonalizada{{}, true});
        for (const QVariant &v : property("linhasPersonalizar").toList()) {
            const QStringList textos = v.toStringList();
            // Texts 0 to 4 of a row are printed and text 5 is its quantity, used when no fixed
            // count is chosen. "2,5" is read as 2.5 and then rounded by ArredondaQuantidade. A row
            // without a sixth text counts as 0.
            const int copias =
                RadioButton1ParaCada->isChecked()
                    ? SpinEditQtd->value()
                    : ArredondaQuantidade(
                          textos.value(5).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            // A count of zero or less adds no label for the row.
            for (int i = 0; i < copias; ++i)
                linhas.push_back({textos.mid(0, 5)});
        }
        MontaRelatorioPersonalizado(relatorio, *folha, *linha, p, linhas);
        return true;
    }
    std::vector<TEtiquetaFolha> etiquetas;
    if (!MontaEtiquetasImpressao(&etiquetas))
        return false;
    // mostraGarantia keeps this box ticked only for a purchase note on SESSENTAECINCO, so the
    // warranty layout needs no test of its own here.
    if (chbxGarantia->isChecked())
        MontaRelatorioGarantia(relatorio, *folha, *linha, o, etiquetas);
    else
        MontaRelatorioFolha(relatorio, *folha, *linha, fonte(), o, etiquetas);
    return true;
}

// The use is recorded before the report is built, so an attempt that is refused counts too.
void TFormEtiquetasPaginaFast::btnImprimirClick()
{
    shared::RegistraUsoRecurso(3, shared::trec112_Etiqueta_Pagina, 1);
    platform::report::Report relatorio;
    if (montaRelatorio(relatorio))
        platform::report::showReportPreview(relatorio, platform::report::ExportPdf, this);
}

// Cancelling changes nothing here. After OK the form takes over the model chosen in the dialog.
void TFormEtiquetasPaginaFast::btnAjustesClick()
{
    TFormEtiquetasPaginaFastAjustes d(m_conexao, QStringLiteral("FormEtiquetasPaginaFast"),
                                      ComboBoxModelos->currentText(), this);
    if (d.exec() != QDialog::Accepted)
        return;
    // setCurrentIndex signals only when the index really changes. Silencing it and calling the
    // handler afterwards runs the rules exactly once, for the same model as well, which also takes
    // the start position back to the first label.
    m_carregando = true;
    ComboBoxModelos->setCurrentIndex(ComboBoxModelos->findText(d.modeloEscolhido(), Qt::MatchExactly));
    m_carregando = false;
    ComboBoxModelosChange(); // the format rules of the model chosen in the dialog
}

// Must run before the form is asked for by name. The connection is looked up when the form is
// created, not here, so ConexaoPrincipal need only be set by then. The form keeps a reference to
// it, so the connection must outlive the form; dono becomes the parent that owns the form.
void InstalaEtiquetasPagina()
{
    shared::RegistraFormulario(QStringLiteral("TFormEtiquetasPaginaFast"), [](QWidget *dono) -> QWidget * {
        return new TFormEtiquetasPaginaFast(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::backoffice::labels
