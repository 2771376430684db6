// The roll-label form: its construction, the model panel and the layouts with their previews. The print
// options are in roll_label_options.cpp, the sources in roll_label_sources.cpp, the run in
// roll_label_print.cpp.
#include "backoffice/labels/ui/roll_label_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "backoffice/labels/epl2/epl2_table.h"
#include "backoffice/labels/label_models.h"
#include "platform/core/format.h"
#include "platform/report/report_definition.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::labels {

namespace {

// The preview of a layout: the roll with its labels across (or one under the other) and the label's
// size, drawn by the form itself.
class TPreviewEtiqueta : public QWidget
{
public:
    // The layout is kept by reference and read at each paint, so it must outlive the widget;
    // montaLayouts passes elements of LayoutsForm().
    TPreviewEtiqueta(const TLayoutForm &layout, QWidget *parent) : QWidget(parent), m_layout(layout)
    {
        setFixedSize(230, 150);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(236, 236, 236));
        const QString &id = m_layout.id;
        // The number of labels across comes from the layout id: "1x3b" and "33x25" give 3, "1x2"
        // gives 2 and "1x1" gives 1.
        const int colunas = id.startsWith(QLatin1String("1x3")) || id == QLatin1String("33x25") ? 3
                            : id.startsWith(QLatin1String("1x2"))                               ? 2
                                                                                                : 1;
        const int linhas = id == QLatin1String("1x1a") ? 2 : 1;
        const QRect rolo(10, 8, width() - 20, height() - 36);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(rolo);
        // Shares out the roll's width after an 8 pixel gap before, between and after the labels.
        // The widget is 230 wide, so the roll is 210 and two columns get (210 - 24) / 2 = 93 each;
        // the height works the same way, with (114 - 16) / 1 = 98 for one row.
        const int larg = (rolo.width() - 8 * (colunas + 1)) / colunas;
        const int alt = (rolo.height() - 8 * (linhas + 1)) / linhas;
        for (int c = 0; c < colunas; ++c)
            for (int l = 0; l < linhas; ++l) {
                // Each step is one label plus one gap: in the two-column case the second label
                // starts at 10 + 8 + 101 = 119.
                const QRect e(rolo.left() + 8 + c * (larg + 8), rolo.top() + 8 + l * (alt + 8), larg, alt);
                p.setBrush(Qt::white);
                p.setPen(QPen(QColor(60, 60, 60), 1));
                p.drawRoundedRect(e, 4, 4);
                p.setPen(QPen(QColor(30, 30, 30), 1));
                // Draws a mock barcode in the lower third, one line every 3 pixels over about half
                // the label's width; a label 93 wide gets 14 lines, at offsets 0 to 39.
                for (int b = 0; b < e.width() / 2 - 6; b += 3)
                    p.drawLine(e.left() + 6 + b, e.bottom() - alt / 3, e.left() + 6 + b, e.bottom() - 6);
                p.fillRect(QRect(e.left() + 6, e.top() + 6, e.width() - 12, 4), QColor(90, 90, 90));
                p.fillRect(QRect(e.left() + 6, e.top() + 14, (e.width() - 12) * 2 / 3, 3),
                           QColor(150, 150, 150));
            }
        p.setPen(Qt::black);
        p.drawText(QRect(0, height() - 26, width(), 22), Qt::AlignCenter, m_layout.legenda);
    }

private:
    const TLayoutForm &m_layout;
};

QLineEdit *edit(QWidget *pai, const char *nome, const QString &texto, int maximo)
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(maximo);
    e->setFixedWidth(60);
    return e;
}

QCheckBox *check(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

} // namespace

// Builds the whole form in an order the parts depend on: PageControl1 must exist before the pages
// are added, and montaBotoes must have created PanelBarra before it joins the layout. Without a
// connection the form uses the main one.
TFormEtiquetasBobina::TFormEtiquetasBobina(QWidget *parent, platform::db::Connection *conexao,
                                           TModoEtiquetas modo, int idNFe)
    : shared::TFPadraoFormGeral(parent, conexao), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal),
      m_modo(modo), m_idNFe(idNFe)
{
    setObjectName(QStringLiteral("FormEtiquetasBobina"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    pastaEtiquetas = shared::PastaLocal;
    arquivoIniLocal = shared::ArquivoIniLocal;
    btngravar->hide();
    auto *raiz = new QVBoxLayout(Conteudo());
    raiz->setContentsMargins(4, 4, 4, 4);
    montaModelos();
    raiz->addWidget(pnlmodelo);
    PageControl1 = new QTabWidget(Conteudo());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    montaLayouts();
    tsFastReport = new QWidget;
    tsFastReport->setObjectName(QStringLiteral("tsFastReport"));
    montaModelosFast();
    PageControl1->addTab(tsFastReport, QStringLiteral("Etiquetas - Fast Report"));
    montaOpcoes();
    montaRelacionar();
    montaNotas();
    montaBotoes();
    raiz->addWidget(PanelBarra);
    // The first state of the form: layout 1x2 checked, then the 1x1 rules.
    radios.at(QStringLiteral("1x2"))->setChecked(true);
    // LayoutClick touches controls made by montaOpcoes, so it can only run after all parts are
    // built. Checking 1x2 has just run the rules of 1x2 through its toggled signal; this direct
    // call replaces them with those of 1x1 while 1x2 stays checked.
    LayoutClick(QStringLiteral("1x1"));
    radios.at(QStringLiteral("1x2"))->setChecked(true);
    for (auto &[id, imagem] : imagens)
        imagem->setVisible(id == QLatin1String("1x1"));
    installEventFilter(this);
    resize(298, 478);
}

// Splits the status bar between its two panels, 61% and 39%, with 8 pixels taken off the second: a
// width of 500 gives 305 and 187. A bar without a width yet is left alone.
void TFormEtiquetasBobina::FormConstrainedResize()
{
    setMinimumSize(298, 420);
    const int largura = StatusBar1->width();
    if (largura > 0) {
        PainelStatus(0)->setFixedWidth(int(largura * 0.61));
        PainelStatus(1)->setFixedWidth(int(largura * 0.39) - 8);
    }
}

TFormEtiquetasBobina::~TFormEtiquetasBobina()
{
    // Destroying a QThread that is still running aborts the program, so the destructor blocks
    // until the print thread has ended.
    if (m_trabalho) {
        m_trabalho->wait();
        delete m_trabalho;
    }
}

TFormEtiquetasBobina *TFormEtiquetasBobina::CreateCustomizedProduct(QWidget *dono,
                                                                    platform::db::Connection *conexao)
{
    return new TFormEtiquetasBobina(dono, conexao, TModoEtiquetas::CustomizadaProduto);
}

// The invoice id is only passed in this mode; the form keeps it in m_idNFe.
TFormEtiquetasBobina *TFormEtiquetasBobina::CreateCustomizedAddressing(QWidget *dono, int idNFe,
                                                                       platform::db::Connection *conexao)
{
    return new TFormEtiquetasBobina(dono, conexao, TModoEtiquetas::CustomizadaEnderecamento, idNFe);
}

// Gives the mode as text, in the same words that setModoTexto accepts, so a value read here can be
// written back unchanged.
QString TFormEtiquetasBobina::modoTexto() const
{
    switch (m_modo) {
    case TModoEtiquetas::CustomizadaProduto:
        return QStringLiteral("CustomizadaProduto");
    case TModoEtiquetas::CustomizadaEnderecamento:
        return QStringLiteral("CustomizadaEnderecamento");
    default:
        return QStringLiteral("Bobina");
    }
}

// Any text other than the two customized names, including an empty one, selects Bobina. Only the
// member changes here; the pages follow when AtivaModoFastReport next runs.
void TFormEtiquetasBobina::setModoTexto(const QString &modo)
{
    m_modo = modo == QLatin1String("CustomizadaProduto")         ? TModoEtiquetas::CustomizadaProduto
             : modo == QLatin1String("CustomizadaEnderecamento") ? TModoEtiquetas::CustomizadaEnderecamento
                                                                 : TModoEtiquetas::Bobina;
}

QVariantList TFormEtiquetasBobina::identificadoresVariant() const
{
    QVariantList r;
    for (int id : m_identificadores)
        r << id;
    return r;
}

// Replaces the whole product list; a value that cannot be converted to a number becomes 0.
void TFormEtiquetasBobina::setIdentificadoresVariant(const QVariantList &ids)
{
    m_identificadores.clear();
    for (const QVariant &v : ids)
        m_identificadores << v.toInt();
    // The stock already loaded belongs to the previous ids; clearing the flag makes the next
    // FormShow load it again.
    m_estoqueCarregado = false;
}

// Creates the first panel the user sees, with one button for each printer model. The buttons go
// into botoesModelo under the model's name, the same name that EscolheModelo receives.
void TFormEtiquetasBobina::montaModelos()
{
    pnlmodelo = new QWidget(Conteudo());
    pnlmodelo->setObjectName(QStringLiteral("pnlmodelo"));
    auto *l = new QVBoxLayout(pnlmodelo);
    l->addWidget(new QLabel(QStringLiteral("Escolha o modelo da impressora"), pnlmodelo));
    for (const TModeloImpressora &m : ModelosImpressora()) {
        auto *b = new QPushButton(m.nome + QStringLiteral("   "), pnlmodelo);
        b->setObjectName(m.botao);
        b->setMinimumHeight(48);
        // The name is copied into the lambda, so the click does not depend on the loop variable.
        connect(b, &QPushButton::clicked, this, [this, nome = m.nome] { EscolheModelo(nome); });
        botoesModelo[m.nome] = b;
        l->addWidget(b);
    }
    rdbargox = new QRadioButton(pnlmodelo);
    rdbargox->setObjectName(QStringLiteral("rdbargox"));
    rdbzebra = new QRadioButton(pnlmodelo);
    rdbzebra->setObjectName(QStringLiteral("rdbzebra"));
    for (QRadioButton *r : {rdbargox, rdbzebra}) {
        // Radio buttons with the same parent normally exclude each other; turning this off lets
        // the code set or clear each of the two hidden buttons independently.
        r->setAutoExclusive(false);
        r->hide();
    }
    l->addStretch();
}

// Creates a radio button and a preview for each layout and stores them in radios and imagens under
// the layout id, which is how LayoutClick and EscolheModelo find them later.
void TFormEtiquetasBobina::montaLayouts()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *l = new QHBoxLayout(TabSheet2);
    auto *coluna = new QVBoxLayout;
    Label2 = new QLabel(QStringLiteral("Selecione o modelo de etiqueta desejado."), TabSheet2);
    Label2->setObjectName(QStringLiteral("Label2"));
    coluna->addWidget(Label2);
    // The group keeps at most one layout checked, which layoutSelecionado relies on.
    grupoLayouts = new QButtonGroup(this);
    // shown top to bottom in the order of their tops (33x25 last)
    for (const TLayoutForm &lf : LayoutsForm()) {
        auto *r = new QRadioButton(lf.legenda, TabSheet2);
        r->setObjectName(lf.botao);
        grupoLayouts->addButton(r);
        radios[lf.id] = r;
        // Changing the layout emits toggled twice, once for the button that goes off and once for
        // the one that goes on; only the second may apply its rules.
        connect(r, &QRadioButton::toggled, this, [this, id = lf.id](bool marcado) {
            if (marcado)
                LayoutClick(id);
        });
    }
    std::vector<const TLayoutForm *> ordem;
    for (const TLayoutForm &lf : LayoutsForm())
        ordem.push_back(&lf);
    // Sorts pointers by topo just for the position on the page; the group and the maps were
    // already filled in the order of LayoutsForm().
    std::sort(ordem.begin(), ordem.end(), [](auto *a, auto *b) { return a->topo < b->topo; });
    for (const TLayoutForm *lf : ordem)
        coluna->addWidget(radios.at(lf->id));
    coluna->addStretch();
    l->addLayout(coluna);
    auto *figuras = new QVBoxLayout;
    // All previews share one column. A hidden widget takes no room in the layout, so the one that
    // LayoutClick shows moves to the top.
    for (const TLayoutForm &lf : LayoutsForm()) {
        auto *img = new TPreviewEtiqueta(lf, TabSheet2);
        img->setObjectName(lf.imagem);
        imagens[lf.id] = img;
        figuras->addWidget(img);
    }
    figuras->addStretch();
    l->addLayout(figuras);
    PageControl1->addTab(TabSheet2, QStringLiteral("Etiquetas"));
}

// Builds the options page: the source of the products, the quantity, the instalments and the print
// options. LayoutClick later shows, hides or enables several of these controls to suit the layout.
void TFormEtiquetasBobina::montaOpcoes()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *l = new QGridLayout(TabSheet1);
    auto *fontes = new QGroupBox(QStringLiteral("Produtos"), TabSheet1);
    auto *lf = new QVBoxLayout(fontes);
    RadioButtonEmEstoque = new QRadioButton(QStringLiteral("Em estoque"), fontes);
    RadioButtonEmEstoque->setObjectName(QStringLiteral("RadioButtonEmEstoque"));
    RadioRelacionarProdutos = new QRadioButton(QStringLiteral("Relacionar produtos"), fontes);
    RadioRelacionarProdutos->setObjectName(QStringLiteral("RadioRelacionarProdutos"));
    RadioNFCompra = new QRadioButton(QStringLiteral("Nota de Compra"), fontes);
    RadioNFCompra->setObjectName(QStringLiteral("RadioNFCompra"));
    for (QRadioButton *r : {RadioButtonEmEstoque, RadioRelacionarProdutos, RadioNFCompra})
        lf->addWidget(r);
    RadioButtonEmEstoque->setChecked(true);
    // clicked is emitted for the user's action but not for setChecked, so code that selects this
    // source must call the handler itself, as FormShow does.
    connect(RadioButtonEmEstoque, &QRadioButton::clicked, this,
            &TFormEtiquetasBobina::RadioButtonEmEstoqueClick);
    connect(RadioRelacionarProdutos, &QRadioButton::clicked, this,
            &TFormEtiquetasBobina::RadioRelacionarProdutosClick);
    connect(RadioNFCompra, &QRadioButton::clicked, this, &TFormEtiquetasBobina::RadioNFCompraClick);
    l->addWidget(fontes, 0, 0);

    auto *qtd = new QGroupBox(QStringLiteral("Quantidade"), TabSheet1);
    auto *lq = new QGridLayout(qtd);
    RadioButton1ParaCada = new QRadioButton(QStringLiteral("1 para cada produto"), qtd);
    RadioButton1ParaCada->setObjectName(QStringLiteral("RadioButton1ParaCada"));
    SpinEdit1 = new QSpinBox(qtd);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 9999);
    Label18 = new QLabel(QStringLiteral("para cada produto"), qtd);
    Label18->setObjectName(QStringLiteral("Label18"));
    RadioButtonQtdEmEstoque = new QRadioButton(QStringLiteral("Quantidade em estoque"), qtd);
    RadioButtonQtdEmEstoque->setObjectName(QStringLiteral("RadioButtonQtdEmEstoque"));
    RadioButton1ParaCada->setChecked(true);
    lq->addWidget(RadioButton1ParaCada, 0, 0, 1, 2);
    lq->addWidget(SpinEdit1, 1, 0);
    lq->addWidget(Label18, 1, 1);
    lq->addWidget(RadioButtonQtdEmEstoque, 2, 0, 1, 2);
    // Keeps the radio button's text in step with the number: choosing 3 makes it read "3 para cada
    // produto".
    connect(SpinEdit1, &QSpinBox::valueChanged, this,
            [this](int n) { RadioButton1ParaCada->setText(QStringLiteral("%1 para cada produto").arg(n)); });
    // With the stock quantity chosen, the fixed number has no use, so it is disabled along with
    // its label and comes back when the choice is undone.
    connect(RadioButtonQtdEmEstoque, &QRadioButton::toggled, this, [this](bool marcado) {
        SpinEdit1->setEnabled(!marcado);
        Label18->setEnabled(!marcado);
    });
    l->addWidget(qtd, 1, 0);

    auto *parcelado = new QGroupBox(QStringLiteral(" Venda parcelada "), TabSheet1);
    auto *lp = new QGridLayout(parcelado);
    CheckBoxPrazo = check(parcelado, "CheckBoxPrazo", QStringLiteral("Imprimir parcelamento"));
    // The last argument limits the characters typed, so the number of instalments has at most two
    // digits, up to 99.
    EditParcelas = edit(parcelado, "EditParcelas", QStringLiteral("1"), 2);
    EditJuro = edit(parcelado, "EditJuro", QStringLiteral("0"), 5);
    EditParcelas->setEnabled(false);
    EditJuro->setEnabled(false);
    lp->addWidget(CheckBoxPrazo, 0, 0, 1, 2);
    lp->addWidget(new QLabel(QStringLiteral("Parcelas:"), parcelado), 1, 0);
    lp->addWidget(EditParcelas, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("% Juro:"), parcelado), 2, 0);
    lp->addWidget(EditJuro, 2, 1);
    connect(CheckBoxPrazo, &QCheckBox::clicked, this, &TFormEtiquetasBobina::CheckBoxPrazoClick);
    l->addWidget(parcelado, 0, 1);

    GroupBoxOpcoesImpressao = new QGroupBox(QStringLiteral("Opções de impressão"), TabSheet1);
    GroupBoxOpcoesImpressao->setObjectName(QStringLiteral("GroupBoxOpcoesImpressao"));
    auto *lo = new QGridLayout(GroupBoxOpcoesImpressao);
    EditMargem = edit(GroupBoxOpcoesImpressao, "EditMargem", QStringLiteral("0"), 3);
    lblSuperior = new QLabel(QStringLiteral("Recuo Superior:"), GroupBoxOpcoesImpressao);
    lblSuperior->setObjectName(QStringLiteral("lblSuperior"));
    edtRecuoSup = edit(GroupBoxOpcoesImpressao, "edtRecuoSup", QStringLiteral("0"), 3);
    cckPreco = check(GroupBoxOpcoesImpressao, "cckPreco", QStringLiteral("Imprimir o preço"));
    chbxPrecoPromo = check(GroupBoxOpcoesImpressao, "chbxPrecoPromo", QStringLiteral("Preço Promocional"));
    cckReferencia =
        check(GroupBoxOpcoesImpressao, "cckReferencia", QStringLiteral("Utilizar a referência do produto"));
    chbxRef_barras = check(GroupBoxOpcoesImpressao, "chbxRef_barras",
                           QStringLiteral("Imprimir a referência em formato de barras"));
    chbxRef_barras->setToolTip(QStringLiteral("Somente se o campo referência possuir apenas números"));
    chbxTamanhoDescricao = check(GroupBoxOpcoesImpressao, "chbxTamanhoDescricao",
                                 QStringLiteral("Imprimir a descrição com tamanho maior"));
    chbxPresente = check(GroupBoxOpcoesImpressao, "chbxPresente", QStringLiteral("Ocultar preço (presente)"));
    lo->addWidget(new QLabel(QStringLiteral("Margem para impressão (pixel):"), GroupBoxOpcoesImpressao), 0,
                  0);
    lo->addWidget(EditMargem, 0, 1);
    lo->addWidget(lblSuperior, 1, 0);
    lo->addWidget(edtRecuoSup, 1, 1);
    int linha = 2;
    for (QCheckBox *c :
         {cckPreco, chbxPrecoPromo, cckReferencia, chbxRef_barras, chbxTamanhoDescricao, chbxPresente})
        lo->addWidget(c, linha++, 0, 1, 2);
    // These three start hidden because they depend on the layout or on other choices; LayoutClick
    // decides on chbxTamanhoDescricao and chbxPresente.
    chbxRef_barras->hide();
    chbxTamanhoDescricao->hide();
    chbxPresente->hide();
    // Unlike the clicked connections below, toggled also reacts when code changes the box, for
    // instance when LayoutClick checks it again.
    connect(cckPreco, &QCheckBox::toggled, this, [this] { cckPrecoClick(); });
    connect(cckReferencia, &QCheckBox::clicked, this, &TFormEtiquetasBobina::cckReferenciaClick);
    connect(chbxTamanhoDescricao, &QCheckBox::clicked, this,
            &TFormEtiquetasBobina::chbxTamanhoDescricaoClick);
    l->addWidget(GroupBoxOpcoesImpressao, 1, 1);
    CheckBoxRegistroAtual =
        check(TabSheet1, "CheckBoxRegistroAtual", QStringLiteral("Imprimir a partir do registro atual"));
    CheckBoxRegistroAtual->hide();
    for (QLineEdit *e : {EditParcelas, EditJuro, EditMargem, edtRecuoSup})
        e->installEventFilter(this);
    PageControl1->addTab(TabSheet1, QStringLiteral("Opções de impressão"));
    // On entering the options page with this printer model, the top offset is hidden for layouts
    // 1x2 and 1x3b. The test runs on each page change because the layout may have been switched on
    // the other page since the last visit.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet1 &&
            sModelo_Imp == QLatin1String("Zebra Modelo GC420T")) {
            const QString l = layoutSelecionado();
            const bool ocultar = l == QLatin1String("1x2") || l == QLatin1String("1x3b");
            lblSuperior->setVisible(!ocultar);
            edtRecuoSup->setVisible(!ocultar);
        }
    });
}

// Adds the bottom row, with one print button for each printer model, of which EscolheModelo shows
// one, and the progress panel. The row is added to the layout here and PanelBarra afterwards by
// the constructor, so the progress appears below the buttons.
void TFormEtiquetasBobina::montaBotoes()
{
    auto *linha = new QHBoxLayout;
    btnvoltar = new QPushButton(QStringLiteral("Voltar"), this);
    btnvoltar->setObjectName(QStringLiteral("btnvoltar"));
    btnSobre = new QPushButton(QStringLiteral("?"), this);
    btnSobre->setObjectName(QStringLiteral("btnSobre"));
    btnSobre->setFixedWidth(32);
    linha->addWidget(btnvoltar);
    linha->addWidget(btnSobre);
    linha->addStretch();
    const QStringList registrados = ModelosEtiquetaRegistrados();
    for (const TModeloImpressora &m : ModelosImpressora()) {
        auto *b = new QPushButton(QStringLiteral("Imprimir"), this);
        b->setObjectName(m.botaoImprimir);
        b->hide();
        // Only models with a registered label table get a click handler and a place in
        // m_disponiveis. The methods that enable buttons later go through that set, so the others
        // stay disabled.
        if (registrados.contains(m.nome)) {
            connect(b, &QPushButton::clicked, this, [this, nome = m.nome] { btnImprimirClick(nome); });
            m_disponiveis.insert(b);
        } else {
            // the model's table is not built yet
            b->setEnabled(false);
            b->setToolTip(shared::kTextoNaoDisponivel);
        }
        // The key is the button's object name, not the model's name; HabilitaBotoesImpressao looks
        // the buttons up by it.
        botoesImprimir[m.botaoImprimir] = b;
        linha->addWidget(b);
    }
    bImprimirFast = new QPushButton(QStringLiteral("Imprimir"), this);
    bImprimirFast->setObjectName(QStringLiteral("bImprimirFast"));
    bImprimirFast->hide();
    connect(bImprimirFast, &QPushButton::clicked, this, &TFormEtiquetasBobina::bImprimirFastClick);
    linha->addWidget(bImprimirFast);
    // the base's Cancel closes the form without saving the options
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->show();
    // Removes the connections made by the base class; otherwise its own handler would run as well
    // as btnCancelarClick.
    disconnect(btnCancelar, nullptr, nullptr, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &TFormEtiquetasBobina::btnCancelarClick);
    // The cast relies on the constructor having already given Conteudo() a QVBoxLayout.
    static_cast<QVBoxLayout *>(Conteudo()->layout())->addLayout(linha);
    connect(btnvoltar, &QPushButton::clicked, this, &TFormEtiquetasBobina::btnvoltarClick);
    connect(btnSobre, &QPushButton::clicked, this, &TFormEtiquetasBobina::btnSobreClick);
    PanelBarra = new QWidget(Conteudo());
    PanelBarra->setObjectName(QStringLiteral("PanelBarra"));
    auto *lb = new QVBoxLayout(PanelBarra);
    lb->addWidget(new QLabel(QStringLiteral("Imprimindo etiquetas..."), PanelBarra));
    Barra = new QProgressBar(PanelBarra);
    Barra->setObjectName(QStringLiteral("Barra"));
    lb->addWidget(Barra);
    PanelBarra->hide();
}

// Centres the form in the screen area left free by taskbars: 577 pixels wide on an area of 1920,
// it starts 671 from the left. It is called after a resize because it uses the current size, and
// with no screen at all the form stays where it is.
void TFormEtiquetasBobina::centraliza()
{
    if (const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
}

void TFormEtiquetasBobina::showEvent(QShowEvent *event)
{
    shared::TFPadraoFormGeral::showEvent(event);
    // activation: "1 para cada produto", the "Etiquetas" page, the buttons enabled, the report mode
    CheckBoxRegistroAtual->setChecked(false);
    RadioButton1ParaCada->setChecked(true);
    PageControl1->setCurrentWidget(TabSheet2);
    // Showing the form again during a print run must not enable the buttons, or a second run could
    // be started.
    if (!m_imprimindo)
        habilitaBotoesModelo(true);
    btnCancelar->setFocus();
    // Runs last because in the customized modes it replaces the page chosen above and hides the
    // printer model panel.
    AtivaModoFastReport();
}

// Returns the form to its first step, with the model panel alone on view and the pages, previews
// and print buttons hidden. btnvoltarClick calls it too, so it must work on a form that has
// already been used.
void TFormEtiquetasBobina::FormShow()
{
    shared::TFPadraoFormGeral::FormShow();
    resize(298, 478);
    pnlmodelo->show();
    PageControl1->hide();
    Label2->hide();
    for (auto &[id, img] : imagens)
        img->hide();
    for (auto &[nome, b] : botoesImprimir)
        b->hide();
    btnvoltar->hide();
    btnSobre->hide();
    // When products are being related, the source and quantity options are kept, so going back
    // does not undo that choice; otherwise they return to products in stock.
    if (!RadioRelacionarProdutos->isChecked()) {
        RadioButton1ParaCada->setEnabled(true);
        RadioButtonQtdEmEstoque->setEnabled(true);
        RadioButtonEmEstoque->setChecked(true);
        RadioButtonEmEstoqueClick();
    }
    // The pages are hidden rather than removed, so indexOf still finds them when they have to be
    // shown again.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    PageControl1->setTabVisible(PageControl1->indexOf(tsFastReport), false);
    // The query runs once for each list of ids; returning from a layout to the model panel reuses
    // m_estoque.
    if (!m_estoqueCarregado) {
        m_estoque = ProdutosEstoque(m_conexao, m_identificadores);
        m_estoqueCarregado = true;
    }
}

// Turns the form into its template version for the two customized modes: the template page
// replaces the layouts page and one print button serves all cases. In Bobina mode it changes
// nothing.
void TFormEtiquetasBobina::AtivaModoFastReport()
{
    if (m_modo == TModoEtiquetas::Bobina)
        return;
    PageControl1->show();
    // Address labels have no product source or quantity, so the options page goes as well.
    if (m_modo == TModoEtiquetas::CustomizadaEnderecamento)
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
    PageControl1->setTabVisible(PageControl1->indexOf(tsFastReport), true);
    GroupBoxOpcoesImpressao->hide();
    bImprimirFast->show();
    pnlmodelo->hide();
    resize(577, 478);
    centraliza();
    sModelo_Imp = kModeloFastReport;
    // The page was made visible above; it has to be available before it can become the current
    // one.
    PageControl1->setCurrentWidget(tsFastReport);
    CarregaModelosFast(modeloFastSelecionado());
}

// Supplies the instalment settings as text for the template report; for address labels the map is
// empty, as they have no sale values.
QMap<QString, QString> TFormEtiquetasBobina::SetFastReportVariables() const
{
    if (m_modo == TModoEtiquetas::CustomizadaEnderecamento)
        return {};
    return VariaveisRelatorioEtiqueta(CheckBoxPrazo->isChecked(), EditParcelas->text(), EditJuro->text());
}

// Moves from the model panel to the layouts of the chosen printer. It hides the layouts the model
// does not offer, shows the print button that belongs to it and then loads the model's saved
// settings. An unknown name leaves the form as it is.
void TFormEtiquetasBobina::EscolheModelo(const QString &modelo)
{
    const TModeloImpressora *m = ModeloImpressora(modelo);
    if (!m)
        return;
    PageControl1->show();
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), true);
    for (auto &[id, r] : radios)
        r->setVisible(!m->ocultos.contains(id));
    for (auto &[nome, b] : botoesImprimir)
        b->setVisible(nome == m->botaoImprimir);
    bImprimirFast->hide();
    // This must come before LayoutClick, which shows no preview while the model panel is visible.
    pnlmodelo->hide();
    btnvoltar->show();
    btnSobre->show();
    radios.at(QStringLiteral("1x1"))->setChecked(true);
    // If 1x1 was already checked, setChecked emits no signal, so the rules are applied by a direct
    // call.
    LayoutClick(QStringLiteral("1x1"));
    Label2->show();
    resize(577, 478);
    centraliza();
    sModelo_Imp = modelo;
    // Comes after the defaults of layout 1x1, so that the saved settings are not overwritten by
    // them.
    pCarrega_Config_Salva(modelo);
}

void TFormEtiquetasBobina::btnvoltarClick()
{
    FormShow();
    centraliza();
}

void TFormEtiquetasBobina::btnSobreClick()
{
    shared::MostraMensagem(
        QStringLiteral("Para imprimir na USB, compartilhe a impressora na rede (utilize um nome "
                       "curto e sem espaço).\r\rApós o compartilhamento, acesse o menu "
                       "configurações/parâmetros/impressões e selecione a impressora na opção "
                       "correspondente."),
        platform::MessageKind::Information);
}

// Returns the id of the checked layout, or an empty string when none is checked.
QString TFormEtiquetasBobina::layoutSelecionado() const
{
    for (const auto &[id, r] : radios)
        if (r->isChecked())
            return id;
    return QString();
}

// Applies the rules of one layout to the preview, the print options and the instalment fields. It
// may be called for a layout whose button is not checked, as the constructor does; an unknown id
// changes nothing.
void TFormEtiquetasBobina::LayoutClick(const QString &id)
{
    const TLayoutForm *lf = LayoutForm(id);
    if (!lf)
        return;
    // At most one preview shows, and only in Bobina mode once the model panel has gone.
    for (auto &[outro, img] : imagens)
        img->setVisible(outro == id && m_modo == TModoEtiquetas::Bobina && !pnlmodelo->isVisible());
    lblSuperior->setVisible(lf->recuoSuperior);
    edtRecuoSup->setVisible(lf->recuoSuperior);
    chbxTamanhoDescricao->setVisible(
        lf->descricaoMaior ||
        (lf->descricaoMaiorGC420 && sModelo_Imp == QLatin1String("Zebra Modelo GC420T")));
    chbxPresente->setVisible(lf->presente);
    switch (lf->parcelamento) {
    case TParcelamentoLayout::Liga:
        // Makes the instalment fields available without ticking the box; that stays the user's
        // choice.
        CheckBoxPrazo->setEnabled(true);
        EditParcelas->setEnabled(true);
        EditJuro->setEnabled(true);
        break;
    case TParcelamentoLayout::Desliga:
        // Unticked as well as disabled, because SetFastReportVariables reads the tick even when
        // the box is disabled.
        CheckBoxPrazo->setChecked(false);
        CheckBoxPrazo->setEnabled(false);
        EditParcelas->setEnabled(false);
        EditJuro->setEnabled(false);
        break;
    case TParcelamentoLayout::DesligaSe:
        // Switches the instalments off only if this layout is really the checked one; a direct
        // call for another layout leaves them as they were.
        if (radios.at(id)->isChecked()) {
            CheckBoxPrazo->setChecked(false);
            CheckBoxPrazo->setEnabled(false);
            EditParcelas->setEnabled(false);
            EditJuro->setEnabled(false);
        }
        break;
    }
    cckPreco->setChecked(true);
    // setChecked emits toggled only when the state changes, so this call updates the dependent
    // options when the price was already ticked.
    cckPrecoClick();
}

// Handles the keys of the two product grids before the base class sees them: Ctrl+Delete removes a
// related product and Enter in the search grid adds one. The focus test leaves both keys with
// their usual meaning elsewhere in the form.
void TFormEtiquetasBobina::FormKeyDown(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Delete) && (event->modifiers() & Qt::ControlModifier) &&
        focusWidget() == DBGridRelacionar) {
        RemoveRelacionado();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == DBGridProcura) {
        RelacionaProduto();
        return;
    }
    shared::TFPadraoFormGeral::FormKeyDown(event);
}

// Puts the source back to products in stock and clears the instalments before closing, so if the
// same object is shown again, FormShow finds "Relacionar produtos" unchecked and resets the
// remaining options.
void TFormEtiquetasBobina::btnCancelarClick()
{
    RadioButton1ParaCada->setEnabled(true);
    RadioButtonQtdEmEstoque->setEnabled(true);
    RadioButtonEmEstoque->setChecked(true);
    CheckBoxPrazo->setChecked(false);
    reject();
}

// Switches printing on or off according to whether there is something to print, touching only
// buttons that are on view and have a label table.
void TFormEtiquetasBobina::HabilitaBotoesImpressao(bool habilitado)
{
    // at() throws for a missing key, so these five names must remain among the botaoImprimir
    // values of ModelosImpressora().
    for (const char *nome : {"btnImprimirArgox", "btnImprimirArgoxPlus", "btnImprimirZebra",
                             "btnImprimirGC420", "btnImprimirElgin"})
        if (QPushButton *b = botoesImprimir.at(QLatin1String(nome));
            !b->isHidden() && m_disponiveis.contains(b))
            b->setEnabled(habilitado);
    // the template mode's button, which also needs a template to print
    if (!bImprimirFast->isHidden()) {
        // Remembered apart from the button's state, because the button also depends on the
        // template list: with a printable source but no template it stays disabled.
        m_fonteImprimivel = habilitado;
        bImprimirFast->setEnabled(habilitado && !m_modelosFast.empty());
    }
}

// Unlike HabilitaBotoesImpressao, this covers the available print buttons even while hidden, and
// Cancel too, so the whole row can be locked and released together.
void TFormEtiquetasBobina::habilitaBotoesModelo(bool habilitado)
{
    for (QPushButton *b : m_disponiveis)
        b->setEnabled(habilitado);
    btnCancelar->setEnabled(habilitado);
}

// Registers the form by name with a factory that passes just the owner; the constructor's defaults
// supply the rest.
void InstalaEtiquetasBobina()
{
    shared::RegistraFormulario(QStringLiteral("TFormEtiquetasBobina"),
                               [](QWidget *dono) -> QWidget * { return new TFormEtiquetasBobina(dono); });
}

} // namespace tavil::backoffice::labels
