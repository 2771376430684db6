/*
 * Creates the payment window's controls from top to bottom, places them in nested layouts and
 * connects their signals. It has to run once per window and before any other step, because the
 * public widget pointers of the class have no value until then and a dialog takes only one top
 * layout. The grid and the step methods meet in m_lista.atual, which the mouse handlers set to the
 * clicked row before mostraLinha runs. Keys and focus take another path: the entry fields and the
 * grid report to the window's event filter, while the buttons call the step methods directly.
 */
#include "backoffice/finance/payables/ui/form_pagar_contas.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/contas_tela_controles.h"

// The controls of "Pagamento de contas" and their connections.
namespace tavil::backoffice {

void TFormPagarContas::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    // The panels, fields and buttons made by the helpers receive their object name as an argument;
    // controls created with new need setObjectName, or findChild cannot reach them by name.
    PanelDocumento = PainelTelaContas(this, "PanelDocumento");
    auto *doc = new QHBoxLayout(PanelDocumento);
    doc->addWidget(new QLabel(QStringLiteral("Documento:"), PanelDocumento));
    EditDocumento = CampoTelaContas(PanelDocumento, "EditDocumento", 220);
    // setMaxLength also cuts text set from code, so a longer document assigned with setText keeps
    // its first 25 characters.
    EditDocumento->setMaxLength(25);
    doc->addWidget(EditDocumento);
    BitBtnNovo = BotaoTelaContas(PanelDocumento, "BitBtnNovo", QStringLiteral("Incluir"));
    BitBtnExcluir = BotaoTelaContas(PanelDocumento, "BitBtnExcluir", QStringLiteral("Excluir"));
    doc->addWidget(BitBtnNovo);
    doc->addWidget(BitBtnExcluir);
    doc->addStretch();
    raiz->addWidget(PanelDocumento);

    // Starts with no rows. Row n of the grid must stay entry n of m_lista.contas, since the click
    // handlers copy the row number straight into m_lista.atual.
    DBGridContas = new QTableWidget(0, 5, this);
    DBGridContas->setObjectName(QStringLiteral("DBGridContas"));
    DBGridContas->setHorizontalHeaderLabels({QStringLiteral("Documento"),
                                             QStringLiteral("Nome do Fornecedor"), QStringLiteral("Data"),
                                             QStringLiteral("Valor Pago"), QStringLiteral("Histórico")});
    DBGridContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridContas->setSelectionMode(QAbstractItemView::SingleSelection);
    // the rows are chosen with the arrows; Tab goes on to the next field
    DBGridContas->setTabKeyNavigation(false);
    // The last column has no fixed width: the first four take 150 + 260 + 90 + 100 = 600 pixels,
    // so in the 1000 pixel window "Histórico" gets somewhat less than 400.
    DBGridContas->horizontalHeader()->setStretchLastSection(true);
    DBGridContas->setColumnWidth(0, 150);
    DBGridContas->setColumnWidth(1, 260);
    DBGridContas->setColumnWidth(2, 90);
    DBGridContas->setColumnWidth(3, 100);
    DBGridContas->setMinimumHeight(180);
    raiz->addWidget(DBGridContas);

    PanelValores = PainelTelaContas(this, "PanelValores");
    auto *valores = new QHBoxLayout(PanelValores);
    // Puts a label and its field side by side. The fields are created beforehand in the order they
    // are shown, because Qt's default Tab order follows creation, not layout position.
    const auto campo = [&](const QString &rotulo, QLineEdit *e) {
        valores->addWidget(new QLabel(rotulo, PanelValores));
        valores->addWidget(e);
    };
    KvDBEditDataPagamento = CampoTelaContas(PanelValores, "KvDBEditDataPagamento", 90);
    // Takes digits only and shows blanks as underscores. With a mask the separators stay in the
    // text, so an unfilled date reads "//" and a test with isEmpty() does not find it blank.
    KvDBEditDataPagamento->setInputMask(QStringLiteral("99/99/9999;_"));
    KvDBEditValorPago = CampoTelaContas(PanelValores, "KvDBEditValorPago", 100);
    KvDBEditDESC = CampoTelaContas(PanelValores, "KvDBEditDESC", 90);
    KvDBEditACRESC = CampoTelaContas(PanelValores, "KvDBEditACRESC", 90);
    campo(QStringLiteral("Data do Pagamento"), KvDBEditDataPagamento);
    campo(QStringLiteral("Valor Pago R$"), KvDBEditValorPago);
    campo(QStringLiteral("Desconto"), KvDBEditDESC);
    campo(QStringLiteral("Acréscimos"), KvDBEditACRESC);
    BitBtnOK = BotaoTelaContas(PanelValores, "BitBtnOK", QStringLiteral("OK"));
    valores->addWidget(BitBtnOK);
    valores->addStretch();
    raiz->addWidget(PanelValores);

    // Created without a parent; raiz->addLayout below gives it one, and until then nothing owns
    // it.
    auto *totais = new QHBoxLayout;
    LabelTotalItens = new QLabel(this);
    LabelTotalItens->setObjectName(QStringLiteral("LabelTotalItens"));
    LabelTotalPago = new QLabel(this);
    LabelTotalPago->setObjectName(QStringLiteral("LabelTotalPago"));
    totais->addWidget(LabelTotalItens);
    totais->addStretch();
    totais->addWidget(LabelTotalPago);
    raiz->addLayout(totais);

    PanelTotal = PainelTelaContas(this, "PanelTotal");
    auto *total = new QGridLayout(PanelTotal);
    KvDBEditTOTAL = CampoTelaContas(PanelTotal, "KvDBEditTOTAL", 120);
    ComboBoxFormaPgto = new QComboBox(PanelTotal);
    ComboBoxFormaPgto->setObjectName(QStringLiteral("ComboBoxFormaPgto"));
    ComboBoxFormaPgto->setEditable(true);
    ComboBoxFormaPgto->setMinimumWidth(260);
    // Never shown: it runs parallel to ComboBoxFormaPgto, and the connection further down keeps
    // both on the same index. Both lists must therefore be filled in the same order and with the
    // same number of entries.
    ComboBoxCodigoFormaPgto = new QComboBox(PanelTotal);
    ComboBoxCodigoFormaPgto->setObjectName(QStringLiteral("ComboBoxCodigoFormaPgto"));
    ComboBoxCodigoFormaPgto->hide();
    EditHistorico = CampoTelaContas(PanelTotal, "EditHistorico", 420);
    total->addWidget(new QLabel(QStringLiteral("Total Pago R$:"), PanelTotal), 0, 0);
    total->addWidget(KvDBEditTOTAL, 0, 1);
    total->addWidget(new QLabel(QStringLiteral("Forma de Pagamento:"), PanelTotal), 0, 2);
    total->addWidget(ComboBoxFormaPgto, 0, 3);
    total->addWidget(new QLabel(QStringLiteral("Histórico:"), PanelTotal), 1, 0);
    // Spans columns 1 to 3, so the field ends under the payment method in column 3.
    total->addWidget(EditHistorico, 1, 1, 1, 3);
    // A child of PanelTotal, so hiding or disabling PanelTotal takes the difference fields with
    // it.
    PanelDiferenca = PainelTelaContas(PanelTotal, "PanelDiferenca");
    auto *dif = new QGridLayout(PanelDiferenca);
    LabelContaDiferenca = new QLabel(QStringLiteral("Diferença Conta:"), PanelDiferenca);
    DBLookupComboBoxContaDiferenca = new QComboBox(PanelDiferenca);
    DBLookupComboBoxContaDiferenca->setObjectName(QStringLiteral("DBLookupComboBoxContaDiferenca"));
    DBLookupComboBoxContaDiferenca->setMinimumWidth(260);
    DBTextDescConta = new QLabel(PanelDiferenca);
    DBTextDescConta->setObjectName(QStringLiteral("DBTextDescConta"));
    LabelHistoricoDiferenca = new QLabel(QStringLiteral("Histórico:"), PanelDiferenca);
    EditHistoricoDiferenca = CampoTelaContas(PanelDiferenca, "EditHistoricoDiferenca", 420);
    EditHistoricoDiferenca->setMaxLength(40);
    dif->addWidget(LabelContaDiferenca, 0, 0);
    dif->addWidget(DBLookupComboBoxContaDiferenca, 0, 1);
    dif->addWidget(DBTextDescConta, 0, 2);
    dif->addWidget(LabelHistoricoDiferenca, 1, 0);
    dif->addWidget(EditHistoricoDiferenca, 1, 1, 1, 2);
    total->addWidget(PanelDiferenca, 2, 0, 1, 5);
    // Column 4 holds no control of its own, only the end of PanelDiferenca, which spans columns 0
    // to 4. It absorbs the spare width and keeps the labels next to their fields; column 3 does
    // the same inside PanelDiferenca.
    total->setColumnStretch(4, 1);
    dif->setColumnStretch(3, 1);
    raiz->addWidget(PanelTotal);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // A hidden widget takes no room in the layout, so the buttons move down only while the bar is
    // shown.
    ProgressBar->hide();
    raiz->addWidget(ProgressBar);

    auto *botoes = new QHBoxLayout;
    BitBtnProcessar = BotaoTelaContas(this, "BitBtnProcessar", QStringLiteral("Processar"));
    BitBtnRenegociar = BotaoTelaContas(this, "BitBtnRenegociar", QStringLiteral("Renegociar"));
    BitBtnAdiar = BotaoTelaContas(this, "BitBtnAdiar", QStringLiteral("Adiar"));
    BitBtnDesistir = BotaoTelaContas(this, "BitBtnDesistir", QStringLiteral("Cancelar"));
    // Starts disabled because the list is still empty; btnRenegociarClick tests for an empty list
    // again on its own.
    BitBtnRenegociar->setEnabled(false);
    botoes->addStretch();
    for (QPushButton *b : {BitBtnProcessar, BitBtnRenegociar, BitBtnAdiar, BitBtnDesistir})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // A new entry field has to be added here as well, otherwise eventFilter does not see its keys
    // and focus changes.
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditDocumento, KvDBEditDataPagamento, KvDBEditValorPago, KvDBEditDESC, KvDBEditACRESC,
             KvDBEditTOTAL, ComboBoxFormaPgto, EditHistorico, DBLookupComboBoxContaDiferenca,
             EditHistoricoDiferenca, DBGridContas})
        w->installEventFilter(this);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormPagarContas::BitBtnOKClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFormPagarContas::BitBtnExcluirClick);
    // Adds nothing to the list: it only empties the document field and puts the cursor there for
    // the next number.
    connect(BitBtnNovo, &QPushButton::clicked, this, [this] {
        EditDocumento->clear();
        EditDocumento->setFocus();
    });
    connect(BitBtnProcessar, &QPushButton::clicked, this, &TFormPagarContas::BitBtnProcessarClick);
    connect(BitBtnAdiar, &QPushButton::clicked, this, &TFormPagarContas::BitBtnAdiarClick);
    connect(BitBtnRenegociar, &QPushButton::clicked, this, &TFormPagarContas::btnRenegociarClick);
    connect(BitBtnDesistir, &QPushButton::clicked, this, &TFormPagarContas::BitBtnDesistirClick);
    // Passes on -1 too, so clearing the selection of the visible list clears the hidden one.
    connect(ComboBoxFormaPgto, &QComboBox::currentIndexChanged, this,
            [this](int i) { ComboBoxCodigoFormaPgto->setCurrentIndex(i); });
    // The description travels with each entry under Qt::UserRole + 1, so whoever fills the list
    // must store it there. Index -1, as after clear(), blanks the label.
    connect(DBLookupComboBoxContaDiferenca, &QComboBox::currentIndexChanged, this, [this](int i) {
        DBTextDescConta->setText(
            i < 0 ? QString() : DBLookupComboBoxContaDiferenca->itemData(i, Qt::UserRole + 1).toString());
    });
    // cellClicked comes from the mouse only; moving with the arrow keys does not pass through
    // here. The current entry is set first because mostraLinha receives no row.
    connect(DBGridContas, &QTableWidget::cellClicked, this, [this](int linha, int) {
        m_lista.atual = linha;
        mostraLinha();
    });
    connect(DBGridContas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        m_lista.atual = linha;
        mostraLinha();
        // Both fields are enabled before the focus is set, since Qt does not give the focus to a
        // disabled widget.
        KvDBEditDataPagamento->setEnabled(true);
        KvDBEditValorPago->setEnabled(true);
        KvDBEditDataPagamento->setFocus();
    });
    resize(1000, 640);
}

} // namespace tavil::backoffice
