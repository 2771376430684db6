// The line-item editor's screen: the product panel, the values row and the tabs.
#include <utility>

#include <QApplication>
#include <QTimer>

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

namespace {

// A tab of the editor's tab set with its form layout.
QFormLayout *NovaAba(QTabWidget *abas, QWidget *&aba, const char *nome, const char *titulo)
{
    // The reference parameter receives the new page, so a caller that passes a member such as tsST
    // finds it filled when the call returns. The object name goes through fromLatin1 because it is
    // plain ASCII. The title goes through fromUtf8 because some titles carry accents, as
    // "Exportação" does. Tabs take their index from the order of the calls. The returned layout is
    // already installed on the page, which owns it.
    aba = new QWidget(abas);
    aba->setObjectName(QString::fromLatin1(nome));
    abas->addTab(aba, QString::fromUtf8(titulo));
    return new QFormLayout(aba);
}

} // namespace

// Builds the column list for the product search grid, with field name, title and width for each
// column. With the cost there are 8 columns and the widths add up to 60 + 250 + 70 + 5 × 70 = 730.
// Without it there are 7, adding up to 60 + 350 + 5 × 70 = 760, since the description gains 100
// while the cost column gives up 70.
QVector<platform::dataset::GridColumn> ColunasPesquisaProduto(bool comCusto)
{
    // without the cost the description takes its width
    QVector<platform::dataset::GridColumn> c{
        {QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Ident."), 60},
        {QStringLiteral("DESC_COM_NIVEL"), QStringLiteral("Produto/Serviço"), comCusto ? 250 : 350}};
    // The cost is pushed before the remaining columns are appended, which puts it between the
    // description and the stock. Pushed after them, it would end up at the far right.
    if (comCusto)
        c.push_back({QStringLiteral("PRC_CUSTO"), QStringLiteral("Custo"), 70});
    c += {{QStringLiteral("QTD_ATUAL"), QStringLiteral("Estoque"), 70},
          {QStringLiteral("QTD_RESERV"), QStringLiteral("Reserva"), 70},
          {QStringLiteral("PRC_PROMOCIONAL"), QStringLiteral("Promoção"), 70},
          {QStringLiteral("PRC_ATACADO"), QStringLiteral("Atacado"), 70},
          {QStringLiteral("PRC_VAREJO"), QStringLiteral("R$ Normal"), 70}};
    return c;
}

// Builds the whole widget tree and then wires it. The order matters: the search-mode actions must
// exist before MarcaModoPesquisa, PageControl1 before the MontaAba calls, and the tab pages and st
// before focus changes are handled, because those steps dereference the pointers directly.
void TFormCadItem::MontaTela()
{
    // The fields scroll inside the window (it fits a 768-pixel screen); OK and Cancelar stay below them.
    auto *externo = new QVBoxLayout(this);
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("ScrollBoxCampos"));
    // Lets the body follow the width of the scroll area. Without it the body would stay at its own
    // size and the fields would not stretch with the window.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto *corpo = new QWidget(rolagem);
    corpo->setObjectName(QStringLiteral("PanelCampos"));
    auto *raiz = new QVBoxLayout(corpo);
    rolagem->setWidget(corpo);
    // The stretch of 1 gives spare height to the scroll area. The footer is added to this same
    // outer layout at the end, not to raiz, and that is what keeps the buttons out of the
    // scrolling part.
    externo->addWidget(rolagem, 1);
    // Created with the form as parent, like most widgets below. Adding it to raiz later moves it
    // under corpo, so parentWidget() is not the form once the screen is built.
    PanelProduto = new QWidget(this);
    PanelProduto->setObjectName(QStringLiteral("PanelProduto"));
    auto *lp = new QVBoxLayout(PanelProduto);
    lp->addWidget(new QLabel(
        QStringLiteral("Informe o Código, Identificador, Código de Barras, Referência ou Descrição"),
        PanelProduto));
    EditProduto = new QLineEdit(PanelProduto);
    EditProduto->setObjectName(QStringLiteral("EditProduto"));
    EditProduto->installEventFilter(this);
    auto *linhaProduto = new QHBoxLayout;
    linhaProduto->addWidget(EditProduto);
    SpeedButtonProcuraProduto = new QToolButton(PanelProduto);
    SpeedButtonProcuraProduto->setObjectName(QStringLiteral("SpeedButtonProcuraProduto"));
    SpeedButtonProcuraProduto->setText(QStringLiteral("..."));
    SpeedButtonProcuraProduto->setToolTip(QStringLiteral("Forma de pesquisa"));
    SpeedButtonProcuraProduto->setPopupMode(QToolButton::InstantPopup);
    PopupMenuPesquisaProduto = new QMenu(this);
    PopupMenuPesquisaProduto->setObjectName(QStringLiteral("PopupMenuPesquisaProduto"));
    // The group is exclusive by default, so one search mode at a time stays checked. "Novo..." is
    // added to the menu without joining the group and remains a plain command.
    auto *modos = new QActionGroup(this);
    // Creates one checkable search-mode entry. The outer lambda may capture by reference because
    // it is called only while MontaTela runs. The handler it connects lives on after that, so it
    // captures the mode by value.
    auto modo = [&](const QString &texto, const char *nome, TModoPesquisa m) {
        QAction *a = PopupMenuPesquisaProduto->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setCheckable(true);
        modos->addAction(a);
        // the mode taken and, with a text typed, the search run again in it
        connect(a, &QAction::triggered, this, [this, m] {
            modoPesquisa = m;
            MarcaModoPesquisa();
            // A text of blanks counts as nothing typed, and a disabled product panel keeps its
            // product: in both cases the mode changes but no search runs.
            if (!EditProduto->text().trimmed().isEmpty() && PanelProduto->isEnabled())
                EditProdutoKeyPress(Qt::Key_Return);
        });
        return a;
    };
    PesquisarCampoInteiro =
        modo(QStringLiteral("Campo inteiro"), "PesquisarCampoInteiro", TModoPesquisa::CampoInteiro);
    PesquisarComecandoCom =
        modo(QStringLiteral("Começando com"), "PesquisarComecandoCom", TModoPesquisa::ComecandoCom);
    PesquisarContendo = modo(QStringLiteral("Contendo"), "PesquisarContendo", TModoPesquisa::Contendo);
    QAction *novo = PopupMenuPesquisaProduto->addAction(QStringLiteral("Novo..."));
    novo->setObjectName(QStringLiteral("Novo1"));
    novo->setShortcut(Qt::Key_Insert);
    // The same handler serves the "+" button beside the edit, so a change to Novo1Click affects
    // both ways of adding a product.
    connect(novo, &QAction::triggered, this, [this] { Novo1Click(); });
    SpeedButtonProcuraProduto->setMenu(PopupMenuPesquisaProduto);
    // Checks the entry that matches the current modoPesquisa. It has to follow the three calls
    // above, since it uses the action pointers they return.
    MarcaModoPesquisa();
    linhaProduto->addWidget(SpeedButtonProcuraProduto);
    spdbtnAlterar = new QPushButton(QStringLiteral("..."), PanelProduto);
    spdbtnAlterar->setObjectName(QStringLiteral("spdbtnAlterar"));
    spdbtnAlterar->setToolTip(QStringLiteral("Alterar cadastro do produto"));
    spdbtnIncluir = new QPushButton(QStringLiteral("+"), PanelProduto);
    spdbtnIncluir->setObjectName(QStringLiteral("spdbtnIncluir"));
    spdbtnIncluir->setToolTip(QStringLiteral("Incluir produto no cadastro"));
    linhaProduto->addWidget(spdbtnAlterar);
    linhaProduto->addWidget(spdbtnIncluir);
    lp->addLayout(linhaProduto);
    connect(spdbtnAlterar, &QPushButton::clicked, this, [this] { spdbtnAlterarClick(); });
    connect(spdbtnIncluir, &QPushButton::clicked, this, [this] { Novo1Click(); });
    // The form owns this data source through a unique_ptr, outside Qt's parent tree, and the grid
    // is handed only the raw pointer. Whoever replaces dsEstoque must also give the grid the new
    // one.
    dsEstoque = std::make_unique<platform::dataset::DataSource>();
    dsEstoque->setDataSet(&cdsEstoque);
    DBGridProdutos = new platform::ui::DBGrid(PanelProduto);
    DBGridProdutos->setObjectName(QStringLiteral("DBGridProdutos"));
    DBGridProdutos->setDataSource(dsEstoque.get());
    DBGridProdutos->setColumns(ColunasPesquisaProduto(true));
    DBGridProdutos->setVisible(false);
    connect(DBGridProdutos, &platform::ui::DBGrid::dblClick, this, [this] { EscolheProdutoDaLista(); });
    // in the list: Enter takes the row, Esc goes back to the search, Ctrl and Delete do nothing; the
    // search shows the row reached (upper-cased) or clicked
    DBGridProdutos->onKeyDown = [this](QKeyEvent *e) {
        // Qt reports the main Enter as Key_Return and the keypad one as Key_Enter, so both are
        // tested. Other keys return false and take no row.
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        EscolheProdutoDaLista();
        return true;
    };
    shared::VoltaParaPesquisaComEsc(DBGridProdutos, EditProduto);
    DBGridProdutos->installEventFilter(this);
    connect(DBGridProdutos, &QAbstractItemView::clicked, this, [this] {
        // Without an open dataset that has rows there is no current record to read the description
        // from. Setting the text from code does not raise returnPressed, so the click shows the
        // product without starting a new search.
        if (cdsEstoque.active() && !cdsEstoque.isEmpty())
            EditProduto->setText(CampoProduto("DESC_COM_NIVEL").trimmed());
    });
    lp->addWidget(DBGridProdutos);
    LabelEmbalagem = new QLabel(QStringLiteral("Embalagem"), PanelProduto);
    LabelEmbalagem->setObjectName(QStringLiteral("LabelEmbalagem"));
    LabelEmbalagem->setVisible(false);
    lp->addWidget(LabelEmbalagem);
    lblSimilares = new QLabel(QStringLiteral("Ver produtos similares - F6"), PanelProduto);
    lblSimilares->setObjectName(QStringLiteral("lblSimilares"));
    lblSimilares->setVisible(false);
    lblSimilares->setCursor(Qt::PointingHandCursor);
    lblSimilares->installEventFilter(this);
    lp->addWidget(lblSimilares);
    cdsEstoque.afterScroll = [this](ClientDataSet &) { dsEstoqueDataChange(); };
    raiz->addWidget(PanelProduto);

    auto *linha = new QFormLayout;
    // Kept in a member so that the rows of this form can still be reached after MontaTela returns.
    FormCampos = linha;
    KvDBEditQuantidade = NovoEdit(this, QStringLiteral("KvDBEditQuantidade"));
    KvDBEditUnitario = NovoEdit(this, QStringLiteral("KvDBEditUnitario"));
    KvDBEditTotalItem = NovoEdit(this, QStringLiteral("KvDBEditTotalItem"));
    KvDBEditDesc = NovoEdit(this, QStringLiteral("KvDBEditDesc"));
    cbUnidade = new QComboBox(this);
    // The object name differs from the member name: a findChild lookup for this combo must ask for
    // "dblUni_medida", not "cbUnidade".
    cbUnidade->setObjectName(QStringLiteral("dblUni_medida"));
    dblCFOP = new QComboBox(this);
    dblCFOP->setObjectName(QStringLiteral("dblCFOP"));
    dblCST = new QComboBox(this);
    dblCST->setObjectName(QStringLiteral("dblCST"));
    dblCSOSN = new QComboBox(this);
    dblCSOSN->setObjectName(QStringLiteral("dblCSOSN"));
    LabelQuantidade = new QLabel(QStringLiteral("Quantidade"), this);
    LabelQuantidade->setObjectName(QStringLiteral("LabelQuantidade"));
    linha->addRow(LabelQuantidade, KvDBEditQuantidade);
    auto *linhaUnidade = new QHBoxLayout;
    linhaUnidade->addWidget(cbUnidade, 1);
    btnUni_medidaIncluir = new QPushButton(QStringLiteral("..."), this);
    btnUni_medidaIncluir->setObjectName(QStringLiteral("btnUni_medidaIncluir"));
    btnUni_medidaIncluir->setToolTip(QStringLiteral("Abrir Fatores de Conversão"));
    btnUni_medidaIncluir->setVisible(false);
    linhaUnidade->addWidget(btnUni_medidaIncluir);
    LabelUnidade = new QLabel(QStringLiteral("Unidade"), this);
    LabelUnidade->setObjectName(QStringLiteral("LabelUnidade"));
    linha->addRow(LabelUnidade, linhaUnidade);
    connect(btnUni_medidaIncluir, &QPushButton::clicked, this, [this] { btnUni_medidaIncluirClick(); });
    linha->addRow(QStringLiteral("Valor Unitário - R$"), KvDBEditUnitario);
    linha->addRow(QStringLiteral("Desconto - R$"), KvDBEditDesc);
    linha->addRow(QStringLiteral("Total - R$"), KvDBEditTotalItem);
    linha->addRow(QStringLiteral("CFOP"), dblCFOP);
    dblCFOP->installEventFilter(this);
    // activated is raised by a choice of the user, even when the same entry is picked again, and
    // not by a change made in code. Filling or positioning the combo therefore does not run
    // dblCFOPExit.
    connect(dblCFOP, &QComboBox::activated, this, [this] { dblCFOPExit(); });
    linha->addRow(QStringLiteral("CST"), dblCST);
    linha->addRow(QStringLiteral("CSOSN"), dblCSOSN);
    dbedtPOR_FCP = Liga(this, "dbedtPOR_FCP", "POR_FCP_UF_DEST", 2);
    linha->addRow(QStringLiteral("% FCP DEST"), dbedtPOR_FCP);
    raiz->addLayout(linha);
    // Both combos share one handler that differs only in the field written. The init captures copy
    // the combo pointer and the field name, because the loop's bindings are gone when the signal
    // arrives. The field name points to a string literal and stays valid.
    for (const auto &[combo, campo] : {std::pair{dblCST, "CST"}, std::pair{dblCSOSN, "CSOSN"}})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo = combo, campo = campo] {
            // currentIndexChanged also fires when code fills or positions the combo. The guard
            // keeps showing a line from writing back into it. It also returns before st is touched
            // while the form is still opening, which matters because st is created further down.
            if (m_mostrandoLinha || !bTerminou_OnShow)
                return;
            // Written before the two st calls, so that both run with the new code already on the
            // line.
            DefineCampo(m_hospede.Linhas(), QString::fromLatin1(campo), combo->currentText());
            // the CST or CSOSN chosen decides the ST tab and the ICMS-substitute edit
            st->ExibeAbaST();
            st->ExibeICMSSubstituto();
        });
    lblAtacadoQtd = new QLabel(this);
    lblAtacadoQtd->setObjectName(QStringLiteral("lblAtacadoQtd"));
    raiz->addWidget(lblAtacadoQtd);
    // on a transfer out the line is priced at cost: the selling price is shown beside it
    lblPrecoVenda = new QLabel(this);
    lblPrecoVenda->setObjectName(QStringLiteral("lblPrecoVenda"));
    lblPrecoVenda->setVisible(false);
    raiz->addWidget(lblPrecoVenda);

    // Must exist before the MontaAba calls, which add their pages to it. Their order fixes the tab
    // indexes: Seriais is 0, ST 1, Venda 2, and so on to Locais at 11.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    MontaAbaSeriais();
    MontaAbaST();
    MontaAbaVenda();
    MontaAbaDI();
    MontaAbaCompra();
    MontaAbaDesoneracao();
    MontaAbaObservacao();
    MontaAbaExportacao();
    MontaAbaLote();
    MontaAbaControles();
    MontaAbaPlanoContas();
    MontaAbaLocais();
    // Hiding a tab keeps its index and its page, so the fields inside still exist. To show one,
    // both the tab and PageControl1, hidden just below, must be made visible.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, false);
    PageControl1->setVisible(false);
    raiz->addWidget(PageControl1);

    auto *rodape = new QHBoxLayout;
    LabelTotal = new QLabel(QStringLiteral("Total NF - R$"), this);
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    rodape->addWidget(LabelTotal);
    rodape->addStretch();
    BitBtnGravar = new QPushButton(QStringLiteral("OK"), this);
    BitBtnGravar->setObjectName(QStringLiteral("BitBtnGravar"));
    rodape->addWidget(BitBtnGravar);
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    rodape->addWidget(BitBtnCancelar);
    // Cancelar goes straight to reject with no step in between, while OK passes through
    // BitBtnGravarClick.
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    externo->addLayout(rodape);
    // Sized after everything is in the body, so that its size hint is complete; widgets hidden at
    // this point do not count in it. A hint of 700 × 600 asks for 740 × 670, while one of 600 ×
    // 400 gives 640 × 470 and is raised to the minimum of 736 × 520.
    shared::DimensionaNaTela(
        this, QSize(qMax(736, corpo->sizeHint().width() + 40), qMax(520, corpo->sizeHint().height() + 70)));
    shared::AlargaAoConteudoAoMostrar(this, rolagem);

    // leaving the product panel for another field of the editor (OK takes the listed row itself)
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        // focusChanged covers the whole application, and either pointer is null when focus comes
        // from or goes to nowhere, such as another program. Moving from EditProduto to the
        // quantity runs PanelProdutoExit. Moving from EditProduto to the product grid does not,
        // nor does moving to Cancelar or to another window.
        if (antes && agora && agora->window() == this && PanelProduto->isAncestorOf(antes) &&
            !PanelProduto->isAncestorOf(agora) && agora != BitBtnCancelar && agora != BitBtnGravar)
            PanelProdutoExit();
        // Below this point agora is a widget of this editor other than the two buttons. Going to
        // OK or Cancelar is therefore never redirected by the tab rules that follow.
        if (!agora || agora->window() != this || agora == BitBtnCancelar || agora == BitBtnGravar)
            return;
        // True only when the focus crosses into the page: moving between two fields of the same
        // tab is not an entry. With no previous widget it counts as one.
        const auto entra = [&](QWidget *aba) {
            return aba->isAncestorOf(agora) && !(antes && aba->isAncestorOf(antes));
        };
        // The reverse crossing, which needs a known previous widget. Focus arriving from nowhere
        // never counts as leaving a tab.
        const auto sai = [&](QWidget *aba) {
            return antes && aba->isAncestorOf(antes) && !aba->isAncestorOf(agora);
        };
        // entering the ST tab starts on its base, unless on the last purchase's ST button; leaving it on a
        // sale goes to OK; leaving the serials goes to the unit price
        auto *btnST = findChild<QPushButton *>(QStringLiteral("btnSTCompra"));
        // The zero timer moves the focus after the current change has finished, instead of
        // starting another one inside it. The target is also the timer's context, so nothing runs
        // if it is destroyed first. The later change from another ST field to the base stays
        // within the tab, so it does not trigger this again. Only one branch runs: going from the
        // serials into the ST tab, with the base enabled, lands on the base and not on the unit
        // price.
        if (entra(tsST) && agora != btnST && st->KvDBEditVLR_BC_ICMS_ST->isEnabled())
            QTimer::singleShot(0, st->KvDBEditVLR_BC_ICMS_ST,
                               [e = st->KvDBEditVLR_BC_ICMS_ST] { e->setFocus(); });
        else if (sai(tsST) && Tag == kModoVenda && BitBtnGravar->isEnabled())
            QTimer::singleShot(0, BitBtnGravar, [b = BitBtnGravar] { b->setFocus(); });
        else if (sai(tsSeriais) && KvDBEditUnitario->isEnabled())
            QTimer::singleShot(0, KvDBEditUnitario, [e = KvDBEditUnitario] { e->setFocus(); });
    });
    connect(EditProduto, &QLineEdit::returnPressed, this, [this] { EditProdutoKeyPress(Qt::Key_Return); });
    LigaEnter();
    // editingFinished comes on Enter and on losing the focus, so the exit step runs when the edit
    // is done. The textEdited connection below runs at each change the user types, but not when
    // code sets the text, so a refresh of the edit does not set off a recalculation.
    connect(KvDBEditQuantidade, &QLineEdit::editingFinished, this, [this] { KvDBEditQuantidadeExit(); });
    connect(KvDBEditQuantidade, &QLineEdit::textEdited, this, [this] { KvDBEditQuantidadeChange(); });
    KvDBEditQuantidade->installEventFilter(this);
    KvDBEditUnitario->installEventFilter(this);
    // On Enter, QLineEdit raises returnPressed before editingFinished. The flag set here is thus
    // ready when the next handler runs and tells Enter from a plain loss of focus.
    connect(KvDBEditUnitario, &QLineEdit::returnPressed, this, [this] { m_enterNoUnitario = true; });
    connect(KvDBEditUnitario, &QLineEdit::editingFinished, this, [this] {
        // Reads and clears the flag in one step, ahead of the early return, so an Enter cannot be
        // counted again when the focus leaves later. After Enter, enter is true and the flag
        // false; after Tab, enter is false and only the exit step runs.
        const bool enter = std::exchange(m_enterNoUnitario, false);
        if (result() == QDialog::Accepted)
            return; // the focus leaving the closing editor: its line is already accepted
        // The exit step runs in both cases, and EnterNoUnitario follows only when it returned true
        // and Enter was the cause.
        if (KvDBEditUnitarioExit() && enter)
            EnterNoUnitario();
    });
    // Reacts to typing only. A total written by code does not come back through
    // KvDBEditTotalItemChange.
    connect(KvDBEditTotalItem, &QLineEdit::textEdited, this, [this] { KvDBEditTotalItemChange(); });
    connect(BitBtnGravar, &QPushButton::clicked, this, [this] { BitBtnGravarClick(); });
    KvDBEditDesc->installEventFilter(this);
    connect(KvDBEditDesc, &QLineEdit::editingFinished, this, [this] { KvDBEditDescExit(); });
}

void TFormCadItem::MarcaModoPesquisa()
{
    // setChecked raises toggled but not triggered, so marking the entries here does not re-enter
    // the handler that called this method and does not start a search.
    PesquisarCampoInteiro->setChecked(modoPesquisa == TModoPesquisa::CampoInteiro);
    PesquisarComecandoCom->setChecked(modoPesquisa == TModoPesquisa::ComecandoCom);
    PesquisarContendo->setChecked(modoPesquisa == TModoPesquisa::Contendo);
}

// NovaAba has to run first, because it assigns tsSeriais, which the helper then receives. The same
// order holds in the other tab builders.
void TFormCadItem::MontaAbaSeriais()
{
    auto *fSer = NovaAba(PageControl1, tsSeriais, "tsSeriais", "Seriais");
    seriais = new TAbaSeriaisCadItem(*this, tsSeriais, fSer);
    // Held as a callable, so the way of asking can be replaced without touching the code that uses
    // the answer.
    PerguntaNovoSerial = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Inclusão de serial para o produto"),
                                                QStringLiteral("Digite o número do serial:"),
                                                QLineEdit::Normal, QString(), &ok);
        // Cancel gives nullopt, while OK with nothing typed gives an empty string. A caller has to
        // treat the two separately.
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
}

// st is used directly by the CST and CSOSN handler and by the focus handler in MontaTela, so this
// tab must be built even for lines that never show it.
void TFormCadItem::MontaAbaST()
{
    auto *fST = NovaAba(PageControl1, tsST, "tsST", "ST");
    st = new TAbaSTCadItem(*this, tsST, fST);
}

void TFormCadItem::MontaAbaVenda()
{
    // The page is called tsPedidoCompra but its title is "Venda". It holds the purchase-order
    // group, the tax group and the sale options together.
    auto *fVenda = NovaAba(PageControl1, tsPedidoCompra, "tsPedidoCompra", "Venda");
    const int cp = shared::CasasDecimaisPreco;
    auto *gbPedido = new QGroupBox(QStringLiteral("Pedido de Compra"), tsPedidoCompra);
    auto *fPedido = new QFormLayout(gbPedido);
    auto *dbedtNPED_COMPRA = Liga(gbPedido, "dbedtNPED_COMPRA", "NPED_COMPRA", kTexto, 15);
    auto *dbedtItem_Compra = Liga(gbPedido, "dbedtItem_Compra", "ITEM_COMPRA", kInteiro, 6);
    // Accepts digits only, and also an empty text, so the item can be left blank. The edit owns
    // the validator.
    dbedtItem_Compra->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), dbedtItem_Compra));
    fPedido->addRow(QStringLiteral("Número"), dbedtNPED_COMPRA);
    fPedido->addRow(QStringLiteral("Item"), dbedtItem_Compra);
    fVenda->addRow(gbPedido);
    dbedtFCI = Liga(tsPedidoCompra, "dbedtFCI", "FCI", kTexto, 36);
    fVenda->addRow(QStringLiteral("Ficha de Conteúdo de Importação"), dbedtFCI);
    // Enter walks from the order number to the item and then to the FCI. The item edit is a local
    // pointer, so it is captured by value and also serves as the context of the connection.
    connect(dbedtNPED_COMPRA, &QLineEdit::returnPressed, dbedtItem_Compra,
            [dbedtItem_Compra] { dbedtItem_Compra->setFocus(); });
    connect(dbedtItem_Compra, &QLineEdit::returnPressed, this, [this] { dbedtFCI->setFocus(); });
    auto *gbImpostos = new QGroupBox(QStringLiteral("Impostos"), tsPedidoCompra);
    auto *fImpostos = new QFormLayout(gbImpostos);
    // One list of codes serves both the PIS and the COFINS combo, so a code added here appears in
    // both.
    const QStringList cstPisVenda{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                  QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                  QStringLiteral("49"), QStringLiteral("99")};
    // One row per tax. The widget names are spelled out because they do not follow the field
    // names: dbedtPOR_BC_PIS_NFV edits POR_BC_PIS. The last column points to the member that
    // receives the rate edit, which lets the loop fill dbedtPOR_PIS and dbedtPOR_COFINS.
    const struct
    {
        const char *imposto, *base, *cst, *por;
        QLineEdit **aliquota;
    } impostosVenda[] = {
        {"PIS", "dbedtPOR_BC_PIS_NFV", "dbcbxCST_PIS", "dbedtPOR_PIS", &dbedtPOR_PIS},
        {"COFINS", "dbedtPOR_BC_COFINS_NFV", "dbcbxCST_COFINS", "dbedtPOR_COFINS", &dbedtPOR_COFINS}};
    for (const auto &i : impostosVenda) {
        const QString imposto = QString::fromLatin1(i.imposto);
        // Field names are put together from the tax: "PIS" gives POR_BC_PIS, CST_PIS and POR_PIS.
        // They are kept in named variables so that the constData pointers stay valid through the
        // calls below.
        const QByteArray campoBase = "POR_BC_" + QByteArray(i.imposto),
                         campoCst = "CST_" + QByteArray(i.imposto), campoPor = "POR_" + QByteArray(i.imposto);
        fImpostos->addRow(QStringLiteral("% Base ") + imposto,
                          Liga(gbImpostos, i.base, campoBase.constData(), cp));
        fImpostos->addRow(QStringLiteral("CST ") + imposto,
                          LigaCombo(gbImpostos, i.cst, campoCst.constData(), cstPisVenda));
        *i.aliquota = Liga(gbImpostos, i.por, campoPor.constData(), cp);
        fImpostos->addRow(QStringLiteral("% ") + imposto, *i.aliquota);
    }
    fVenda->addRow(gbImpostos);
    btnComposicao = new QPushButton(QStringLiteral("Composição"), tsPedidoCompra);
    btnComposicao->setObjectName(QStringLiteral("btnComposicao"));
    btnComposicao->setVisible(false);
    fVenda->addRow(btnComposicao);
    chbxIncluirFatura = new QCheckBox(QStringLiteral("Incluir valor na fatura"), tsPedidoCompra);
    chbxIncluirFatura->setObjectName(QStringLiteral("chbxIncluirFatura"));
    // Starts checked, so the value goes into the invoice unless the user or other code clears it.
    chbxIncluirFatura->setChecked(true);
    fVenda->addRow(chbxIncluirFatura);
    impostosManuais = new TImpostosManuaisCadItem(*this, tsPedidoCompra, fVenda);
    btnIndicadorTrib = new QPushButton(QStringLiteral("Indicador de Tributação"), tsPedidoCompra);
    btnIndicadorTrib->setObjectName(QStringLiteral("btnIndicadorTrib"));
    fVenda->addRow(btnIndicadorTrib);
    connect(btnIndicadorTrib, &QPushButton::clicked, this, [this] { btnIndicadorTribClick(); });
    connect(btnComposicao, &QPushButton::clicked, this, [this] { btnComposicaoClick(); });
    // The default runs the composition dialog modally and returns its result code. Being a
    // callable, it can be replaced by one that answers without opening the dialog.
    ExecutaComposicao = [](TFComposicao &d) { return d.exec(); };
}

// This tab has no edits bound to the line, just a button that leads to its click handler.
void TFormCadItem::MontaAbaDI()
{
    auto *fDI = NovaAba(PageControl1, tsDI, "tsDI", "DI");
    BitBtnDeclaracaoImportacao = new QPushButton(QStringLiteral("Declaração de Importação"), tsDI);
    BitBtnDeclaracaoImportacao->setObjectName(QStringLiteral("BitBtnDeclaracaoImportacao"));
    fDI->addRow(BitBtnDeclaracaoImportacao);
    connect(BitBtnDeclaracaoImportacao, &QPushButton::clicked, this,
            [this] { BitBtnDeclaracaoImportacaoClick(); });
}

void TFormCadItem::MontaAbaCompra()
{
    auto *fCompra = NovaAba(PageControl1, tsNFCompra, "tsNFCompra", "Compra");
    compra = new TAbaCompraCadItem(*this, tsNFCompra, fCompra);
}

// The helper takes the editor itself, the page and its layout, so it works on this form's state
// and must not be used after the form is gone.
void TFormCadItem::MontaAbaDesoneracao()
{
    auto *fDeso = NovaAba(PageControl1, tsDesoneracao, "tsDesoneracao", "Desoneração");
    desoneracao = new TAbaDesoneracaoCadItem(*this, tsDesoneracao, fDeso);
}

void TFormCadItem::MontaAbaObservacao()
{
    auto *fObs = NovaAba(PageControl1, tsObservacao, "tsObservacao", "Obs.");
    observacao = new TAbaObservacaoCadItem(*this, tsObservacao, fObs);
}

// The export fields are bound directly with Liga and need no helper class. Quantities follow
// CasasDecimaisQtde, while the taxable unit value has its own setting of 10.
void TFormCadItem::MontaAbaExportacao()
{
    auto *fExp = NovaAba(PageControl1, tsNFVExportacao, "tsNFVExportacao", "Exportação");
    fExp->addRow(QStringLiteral("Chave NF-e"), Liga(tsNFVExportacao, "dbedtCHNFE", "CHNFE", kTexto, 44));
    fExp->addRow(QStringLiteral("Quantidade exportada"),
                 Liga(tsNFVExportacao, "dbedtQEXPORT", "QEXPORT", shared::CasasDecimaisQtde));
    fExp->addRow(QStringLiteral("Drawback"), Liga(tsNFVExportacao, "dbedtNDRAW", "NDRAW", kTexto, 11));
    fExp->addRow(QStringLiteral("Registro de exportação"),
                 Liga(tsNFVExportacao, "dbedtNRE", "NRE", kTexto, 12));
    auto *qtdTrib =
        Liga(tsNFVExportacao, "DBEditQTD_TRIBUTAVEL", "QTD_TRIBUTAVEL", shared::CasasDecimaisQtde);
    auto *unitTrib = Liga(tsNFVExportacao, "DBEditVLR_UNIT_TRIBUTAVEL", "VLR_UNIT_TRIBUTAVEL", 10, 30);
    // The pattern limits the characters and allows at most one comma, so "1.234,56" and an empty
    // text pass, while "-5" and "1,2,3" do not. It does not check grouping: "1.2.3" passes too.
    // Each edit gets its own validator and owns it.
    for (QLineEdit *e : {qtdTrib, unitTrib})
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .]*,?[0-9 .]*")), e));
    fExp->addRow(QStringLiteral("Quantidade tributável"), qtdTrib);
    fExp->addRow(QStringLiteral("Valor unitário tributável"), unitTrib);
    // This is the last field of the tab, so Enter moves on to OK. It only moves the focus; the
    // line is not saved until OK is pressed.
    connect(unitTrib, &QLineEdit::returnPressed, this, [this] { BitBtnGravar->setFocus(); });
}

void TFormCadItem::MontaAbaLote()
{
    auto *fLote = NovaAba(PageControl1, tsLote, "tsLote", "Lote");
    lote = new TAbaLoteCadItem(*this, tsLote, fLote);
}

void TFormCadItem::MontaAbaControles()
{
    auto *fCtrl = NovaAba(PageControl1, tbControles, "tbControles", "Controles Especiais");
    controles = new TAbaControlesCadItem(*this, tbControles, fCtrl);
}

void TFormCadItem::MontaAbaPlanoContas()
{
    auto *fPlano = NovaAba(PageControl1, tsPlanoContas, "tsPlanoContas", "Plano de Contas");
    planoContas = new TAbaPlanoContasCadItem(*this, tsPlanoContas, fPlano);
}

// Called last from MontaTela, so this is the rightmost tab. A new tab added after it leaves the
// existing indexes as they are.
void TFormCadItem::MontaAbaLocais()
{
    auto *fLocais = NovaAba(PageControl1, tbLocais, "tbLocais", "Locais");
    locais = new TAbaLocaisCadItem(*this, tbLocais, fLocais);
}

} // namespace tavil::backoffice::items
