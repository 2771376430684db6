/*
 * Builds the receiving window in code: a document bar, the grid of listed accounts, the edits for
 * the current row, the total panel and the closing buttons. The panels are made from top to bottom
 * and the lower buttons are connected at the end. The grid mirrors the dataset in m_lista:
 * choosing a row moves the dataset cursor, and the edits then show that record. The total panel
 * and the Processar and Adiar buttons start out of reach, and mostraTotal opens them once
 * something has been received.
 */
#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "backoffice/finance/receivables/ui/form_receber_contas_comum.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/contas_tela_controles.h"
#include "shared/routines/messages/messages.h"

// The controls of "Recebimento de contas" and their connections.
namespace tavil::backoffice {

// Has to run once for a window, before other methods touch the widget members, since the members
// are set here. A second run would build a second set of widgets, and Qt would refuse another top
// layout. Widgets are given a parent, so Qt frees them with the window and nothing here is deleted
// by hand.
void TFormReceberContas::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    PanelDadosDocumento = PainelTelaContas(this, "PanelDadosDocumento");
    auto *dados = new QHBoxLayout(PanelDadosDocumento);
    PanelDocumento = PainelTelaContas(PanelDadosDocumento, "PanelDocumento");
    auto *doc = new QHBoxLayout(PanelDocumento);
    doc->addWidget(new QLabel(QStringLiteral("Documento:"), PanelDocumento));
    EditDocumento = CampoTelaContas(PanelDocumento, "EditDocumento", 220);
    // The marker SELECIONADOS, 12 characters, is written into this edit as well and must fit the
    // limit, because PanelDocumentoExit compares the whole text.
    EditDocumento->setMaxLength(25);
    // The form's eventFilter gets the events of this edit before the edit does. The value edits,
    // the card fee, the total, the partial amount and the change are hooked the same way; an edit
    // without this line would be invisible to that filter.
    EditDocumento->installEventFilter(this);
    doc->addWidget(EditDocumento);
    lbBuscaCliente = new QLabel(QStringLiteral("Pressione F2 para buscar por cliente"), PanelDocumento);
    lbBuscaCliente->setObjectName(QStringLiteral("lbBuscaCliente"));
    lbBuscaCliente->hide();
    doc->addWidget(lbBuscaCliente);
    dados->addWidget(PanelDocumento);
    BitBtnArquivo = BotaoTelaContas(PanelDadosDocumento, "BitBtnArquivo", QStringLiteral("I&mportar"));
    // reached by the mouse or Alt+M: Enter in the document edit goes on to the list, as before
    BitBtnArquivo->setFocusPolicy(Qt::ClickFocus);
    BitBtnArquivo->setToolTip(QStringLiteral("Importar arquivo de retorno do banco e operadora Cielo e Rede."));
    dados->addWidget(BitBtnArquivo);
    connect(BitBtnArquivo, &QPushButton::clicked, this, &TFormReceberContas::BitBtnArquivoClick);
    BitBtnImportarAPI =
        BotaoTelaContas(PanelDadosDocumento, "BitBtnImportarAPI", QStringLiteral("Importar Ret. API"));
    BitBtnImportarAPI->setToolTip(QStringLiteral("Importar títulos pagos via API"));
    BitBtnImportarAPI->setFocusPolicy(Qt::ClickFocus);
    connect(BitBtnImportarAPI, &QPushButton::clicked, this, &TFormReceberContas::BitBtnImportarAPIClick);
    BitBtnMaquininha = BotaoTelaContas(PanelDadosDocumento, "BitBtnMaquininha", QStringLiteral("Maquininha"));
    BitBtnqrCode = BotaoTelaContas(PanelDadosDocumento, "BitBtnqrCode", QStringLiteral("QRCode PIX"));
    BitBtnqrCode->setToolTip(QStringLiteral("Consultar pagamentos PIX"));
    BitBtnqrCode->setFocusPolicy(Qt::ClickFocus);
    connect(BitBtnqrCode, &QPushButton::clicked, this, &TFormReceberContas::BitBtnqrCodeClick);
    BitBtn1 = BotaoTelaContas(PanelDadosDocumento, "BitBtn1", QStringLiteral("Exportar"));
    BitBtn1->setToolTip(QStringLiteral("Exportar a relação acima para conferência"));
    // The order of these calls, not the order of creation above, decides where the buttons stand
    // on the bar.
    dados->addWidget(BitBtnqrCode);
    dados->addWidget(BitBtnImportarAPI);
    // Starts both disabled and hidden, so showing it is not enough: it must be enabled as well
    // before a click reaches the handler.
    BitBtnMaquininha->setEnabled(false);
    BitBtnMaquininha->setFocusPolicy(Qt::ClickFocus);
    connect(BitBtnMaquininha, &QPushButton::clicked, this, &TFormReceberContas::BitBtnMaquininhaClick);
    dados->addWidget(BitBtnMaquininha);
    dados->addWidget(BitBtn1);
    BitBtnImportarAPI->hide();
    BitBtnMaquininha->hide();
    lblZoop = new QLabel(PanelDadosDocumento);
    lblZoop->setObjectName(QStringLiteral("lblZoop"));
    lblPravelo = new QLabel(PanelDadosDocumento);
    lblPravelo->setObjectName(QStringLiteral("lblPravelo"));
    auto *zoop = new QVBoxLayout;
    zoop->addWidget(lblZoop);
    zoop->addWidget(lblPravelo);
    dados->addLayout(zoop);
    lblZoop->hide();
    lblPravelo->hide();
    dados->addStretch();
    raiz->addWidget(PanelDadosDocumento);

    // The titles go by position, so they must stay in step with kColunasGrade and with the fixed
    // indexes used below: 0 is the document, 1 the customer, 9 the instalments and 10 the card
    // fee. A column inserted in the middle shifts them all.
    DBGridContas = new QTableWidget(0, recebimento_ui::kColunasGrade, this);
    DBGridContas->setObjectName(QStringLiteral("DBGridContas"));
    DBGridContas->setHorizontalHeaderLabels(
        {QStringLiteral("Documento"), QStringLiteral("Cliente"), QStringLiteral("Vencimento"),
         QStringLiteral("Vlr. Conta"), QStringLiteral("Juros"), QStringLiteral("Desconto"),
         QStringLiteral("Acréscimo"), QStringLiteral("Vlr. Recebido"), QStringLiteral("Dt. Receb."),
         QStringLiteral("Parcelas"), QStringLiteral("Taxa Cartão"), QStringLiteral("CV C. Crédito")});
    DBGridContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridContas->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells only display. Values are changed in the edits of PanelValores, which write to the
    // dataset, and the grid is then refreshed from it.
    DBGridContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridContas->verticalHeader()->hide();
    // The customer column gets 190. The others get their title's width, but at least 100 for the
    // document and 84 for the rest: a title that needs 96 gives max(84, 96) = 96, one that needs
    // 60 gives 84.
    for (int c = 0; c < recebimento_ui::kColunasGrade; ++c)
        DBGridContas->setColumnWidth(
            c, c == 1 ? 190 : std::max(c == 0 ? 100 : 84, DBGridContas->horizontalHeader()->sectionSizeHint(c)));
    // These two replace the width from the loop. The columns are hidden right after, so the widths
    // matter only when something shows them again.
    DBGridContas->setColumnWidth(9, 45);
    DBGridContas->setColumnWidth(10, 64);
    DBGridContas->setColumnHidden(9, true);
    DBGridContas->setColumnHidden(10, true);
    // a click on a title orders the list by that column, a second one the other way round
    connect(DBGridContas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { OrdenaListaPelaColuna(coluna); });
    DBGridContas->setMinimumHeight(170);
    raiz->addWidget(DBGridContas);
    // Grid rows count from 0 and dataset records from 1, so row 0 is record 1; this holds only
    // while both are in the same order. m_atualizando keeps changes of the current cell from
    // moving the cursor while the flag is set, and a negative row means that no cell is current. A
    // pending edit is settled before the cursor leaves its record.
    connect(DBGridContas, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
        if (m_atualizando || linha < 0)
            return;
        m_lista.contas().checkBrowseMode();
        m_lista.contas().setRecNo(linha + 1);
        mostraLinha();
    });
    // The first click has already made the row current, so the dataset stands on the record that
    // was double-clicked. A blank document means there is nothing to edit. The panel is enabled
    // before the focus call because a disabled widget cannot take the focus.
    connect(DBGridContas, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (m_lista.contas().fieldByName(QStringLiteral("DOCUMENTO")).asString().trimmed().isEmpty())
            return;
        PanelFicha->setEnabled(true);
        KvDBEditDataRecebimento->setFocus();
    });

    PanelFicha = PainelTelaContas(this, "PanelFicha");
    auto *ficha = new QGridLayout(PanelFicha);
    PanelValores = PainelTelaContas(PanelFicha, "PanelValores");
    auto *valores = new QGridLayout(PanelValores);
    KvDBEditDataRecebimento = CampoTelaContas(PanelValores, "KvDBEditDataRecebimento");
    // The mask asks for eight digits and keeps its slashes even when nothing is typed, so the text
    // is never empty. That is why aplicaValor tests whether the text parses as a date instead of
    // testing for an empty string.
    KvDBEditDataRecebimento->setInputMask(QStringLiteral("99/99/9999; "));
    KvDBEditVALORATUAL = CampoTelaContas(PanelValores, "KvDBEditVALORATUAL");
    KvDBEditVALORATUAL->setReadOnly(true);
    KvDBEditJURO = CampoTelaContas(PanelValores, "KvDBEditJURO");
    btnHabilitarJuros = BotaoTelaContas(PanelValores, "btnHabilitarJuros", QStringLiteral(":"));
    btnHabilitarJuros->setToolTip(QStringLiteral("Habilitar edição dos juros"));
    btnHabilitarJuros->setFixedWidth(24);
    KvDBEditDESC = CampoTelaContas(PanelValores, "KvDBEditDESC");
    KvDBEditACRESC = CampoTelaContas(PanelValores, "KvDBEditACRESC");
    KvDBEditVALORRECEBIDO = CampoTelaContas(PanelValores, "KvDBEditVALORRECEBIDO");
    const QStringList rotulos{QStringLiteral("Data do recebimento"),
                              QStringLiteral("Valor atual R$"),
                              QStringLiteral("Juros R$"),
                              QStringLiteral("Desconto R$"),
                              QStringLiteral("Acréscimo R$"),
                              QStringLiteral("Valor recebido R$")};
    // Labels and edits are paired by index: i = 3 puts "Desconto R$" over KvDBEditDESC in grid
    // column 3. A new edit needs an entry at the same place in both lists, a higher loop limit and
    // new columns for the two items placed after the loop in columns 6 and 7.
    QWidget *campos[] = {KvDBEditDataRecebimento, KvDBEditVALORATUAL,   KvDBEditJURO, KvDBEditDESC,
                         KvDBEditACRESC,          KvDBEditVALORRECEBIDO};
    for (int i = 0; i < 6; ++i) {
        valores->addWidget(new QLabel(rotulos[i], PanelValores), 0, i);
        valores->addWidget(campos[i], 1, i);
        campos[i]->installEventFilter(this);
    }
    valores->addWidget(btnHabilitarJuros, 1, 6);
    // Kept out of the paired lists because the label and the edit are hidden and shown together,
    // and because the fee has its own exit handler, editTaxaCartaoExit, instead of going through
    // aplicaValor.
    labelFieldTaxaCartao = new QLabel(QStringLiteral("Taxa Cartão R$"), PanelValores);
    labelFieldTaxaCartao->setObjectName(QStringLiteral("labelFieldTaxaCartao"));
    editTaxaCartao = CampoTelaContas(PanelValores, "editTaxaCartao");
    editTaxaCartao->installEventFilter(this);
    valores->addWidget(labelFieldTaxaCartao, 0, 7);
    valores->addWidget(editTaxaCartao, 1, 7);
    labelFieldTaxaCartao->hide();
    editTaxaCartao->hide();
    ficha->addWidget(PanelValores, 0, 0, 1, 4);
    dblSTATUS = new QComboBox(PanelFicha);
    dblSTATUS->setObjectName(QStringLiteral("dblSTATUS"));
    dbedtDT_STATUS = CampoTelaContas(PanelFicha, "dbedtDT_STATUS");
    dbedtDT_STATUS->setInputMask(QStringLiteral("99/99/9999; "));
    ficha->addWidget(new QLabel(QStringLiteral("Status:"), PanelFicha), 1, 0);
    ficha->addWidget(dblSTATUS, 1, 1);
    ficha->addWidget(dbedtDT_STATUS, 1, 2);
    auto *botoes = new QHBoxLayout;
    BitBtnOK = BotaoTelaContas(PanelFicha, "BitBtnOK", QStringLiteral("OK"));
    BitBtnNovo = BotaoTelaContas(PanelFicha, "BitBtnNovo", QStringLiteral("&Incluir"));
    BitBtnExcluir = BotaoTelaContas(PanelFicha, "BitBtnExcluir", QStringLiteral("&Excluir"));
    BitBtnCancelar = BotaoTelaContas(PanelFicha, "BitBtnCancelar", QStringLiteral("Cancelar"));
    BitBtnCancelar->hide();
    lblParcial = new QLabel(QStringLiteral("Recebimento parcial R$:"), PanelFicha);
    lblParcial->setObjectName(QStringLiteral("lblParcial"));
    edtParcial = CampoTelaContas(PanelFicha, "edtParcial");
    edtParcial->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtnOK, BitBtnNovo, BitBtnExcluir, BitBtnCancelar,
                                                       lblParcial, edtParcial})
        botoes->addWidget(w);
    // The stretch keeps the buttons at the left and pushes the two total labels to the right edge.
    botoes->addStretch();
    LabelTotalItens = new QLabel(PanelFicha);
    LabelTotalItens->setObjectName(QStringLiteral("LabelTotalItens"));
    LabelTotalRecebido = new QLabel(PanelFicha);
    LabelTotalRecebido->setObjectName(QStringLiteral("LabelTotalRecebido"));
    botoes->addWidget(LabelTotalItens);
    botoes->addWidget(LabelTotalRecebido);
    ficha->addLayout(botoes, 2, 0, 1, 4);
    raiz->addWidget(PanelFicha);

    PanelTotal = PainelTelaContas(this, "PanelTotal");
    auto *total = new QGridLayout(PanelTotal);
    KvDBEditTOTAL = CampoTelaContas(PanelTotal, "KvDBEditTOTAL", 110);
    KvDBEditTOTAL->installEventFilter(this);
    ComboBoxFormaPgto = new QComboBox(PanelTotal);
    ComboBoxFormaPgto->setObjectName(QStringLiteral("ComboBoxFormaPgto"));
    ComboBoxFormaPgto->setMinimumWidth(260);
    // Never seen by the user: item i here holds the code of item i in ComboBoxFormaPgto. Items
    // must be added to, removed from or reordered in both combos together, or a payment form would
    // be paired with another one's code.
    ComboBoxCodigoFormaPgto = new QComboBox(PanelTotal);
    ComboBoxCodigoFormaPgto->setObjectName(QStringLiteral("ComboBoxCodigoFormaPgto"));
    ComboBoxCodigoFormaPgto->hide();
    PanelCheques = PainelTelaContas(PanelTotal, "PanelCheques");
    auto *cheques = new QHBoxLayout(PanelCheques);
    cheques->addWidget(new QLabel(QStringLiteral("Nº de cheques:"), PanelCheques));
    SpinEditNumeroDeCheques = new QSpinBox(PanelCheques);
    SpinEditNumeroDeCheques->setObjectName(QStringLiteral("SpinEditNumeroDeCheques"));
    // At least one cheque, so the count can never be read as zero.
    SpinEditNumeroDeCheques->setRange(1, 30);
    cheques->addWidget(SpinEditNumeroDeCheques);
    PanelCheques->hide();
    EditHistorico = CampoTelaContas(PanelTotal, "EditHistorico", 420);
    // BitBtnOKClick cuts the history it proposes to the same 100 characters; change both together.
    EditHistorico->setMaxLength(100);
    total->addWidget(new QLabel(QStringLiteral("Total R$"), PanelTotal), 0, 0);
    total->addWidget(KvDBEditTOTAL, 1, 0);
    total->addWidget(new QLabel(QStringLiteral("Forma de pagamento"), PanelTotal), 0, 1);
    total->addWidget(ComboBoxFormaPgto, 1, 1);
    total->addWidget(PanelCheques, 1, 2);
    total->addWidget(new QLabel(QStringLiteral("Histórico"), PanelTotal), 2, 0);
    total->addWidget(EditHistorico, 3, 0, 1, 3);
    // HabilitaDiferenca switches this part on when the total typed differs from the list in a way
    // that needs an account, as KvDBEditTOTALExit decides.
    PanelDiferenca = PainelTelaContas(PanelTotal, "PanelDiferenca");
    auto *dif = new QGridLayout(PanelDiferenca);
    LabelContaDiferenca = new QLabel(QStringLiteral("Conta da diferença"), PanelDiferenca);
    LabelContaDiferenca->setObjectName(QStringLiteral("LabelContaDiferenca"));
    DBLookupComboBoxContaDiferenca = new QComboBox(PanelDiferenca);
    DBLookupComboBoxContaDiferenca->setObjectName(QStringLiteral("DBLookupComboBoxContaDiferenca"));
    DBLookupComboBoxContaDiferenca->setMinimumWidth(300);
    DBTextDescConta = new QLabel(PanelDiferenca);
    DBTextDescConta->setObjectName(QStringLiteral("DBTextDescConta"));
    LabelHistoricoDiferenca = new QLabel(QStringLiteral("Histórico da diferença"), PanelDiferenca);
    LabelHistoricoDiferenca->setObjectName(QStringLiteral("LabelHistoricoDiferenca"));
    EditHistoricoDiferenca = CampoTelaContas(PanelDiferenca, "EditHistoricoDiferenca", 300);
    dif->addWidget(LabelContaDiferenca, 0, 0);
    dif->addWidget(DBLookupComboBoxContaDiferenca, 1, 0);
    dif->addWidget(DBTextDescConta, 1, 1);
    dif->addWidget(LabelHistoricoDiferenca, 0, 2);
    dif->addWidget(EditHistoricoDiferenca, 1, 2);
    total->addWidget(PanelDiferenca, 4, 0, 1, 3);
    btnTroco = BotaoTelaContas(PanelTotal, "btnTroco", QStringLiteral("Troco"));
    btnTroco->setToolTip(QStringLiteral("Calcular troco"));
    mskEdtTroco = CampoTelaContas(PanelTotal, "mskEdtTroco", 160);
    mskEdtTroco->installEventFilter(this);
    lblTroco = new QLabel(QStringLiteral("Troco:"), PanelTotal);
    lblTroco->setObjectName(QStringLiteral("lblTroco"));
    // The change edit and its label appear when btnTroco is clicked and are hidden again when
    // KvDBEditTOTALExit takes a new total.
    mskEdtTroco->hide();
    lblTroco->hide();
    total->addWidget(btnTroco, 0, 3);
    total->addWidget(mskEdtTroco, 1, 3);
    total->addWidget(lblTroco, 2, 3);
    raiz->addWidget(PanelTotal);
    // Hidden as a whole until BitBtnOKClick finds a received amount other than zero; its children
    // need no hiding of their own for this.
    PanelTotal->hide();

    auto *fim = new QHBoxLayout;
    CheckBoxImprimirRecibo = new QCheckBox(QStringLiteral("Imprimir recibo"), this);
    CheckBoxImprimirRecibo->setObjectName(QStringLiteral("CheckBoxImprimirRecibo"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    fim->addWidget(CheckBoxImprimirRecibo);
    fim->addWidget(ProgressBar);
    fim->addStretch();
    BitBtnProcessar = BotaoTelaContas(this, "BitBtnProcessar", QStringLiteral("Processar"));
    BitBtnRenegociar = BotaoTelaContas(this, "BitBtnRenegociar", QStringLiteral("Renegociar"));
    BitBtnAdiar = BotaoTelaContas(this, "BitBtnAdiar", QStringLiteral("Adiar"));
    BitBtnDesistir = BotaoTelaContas(this, "BitBtnDesistir", QStringLiteral("Cancelar"));
    fim->addWidget(BitBtnProcessar);
    fim->addWidget(BitBtnRenegociar);
    fim->addWidget(BitBtnAdiar);
    fim->addWidget(BitBtnDesistir);
    raiz->addLayout(fim);
    // Enabled by mostraTotal together with the total panel, so neither can be clicked before OK
    // has worked out a total.
    BitBtnProcessar->setEnabled(false);
    BitBtnAdiar->setEnabled(false);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormReceberContas::BitBtnOKClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormReceberContas::BitBtn1Click);
    // Adds nothing by itself: it empties the document edit and goes there. The account enters the
    // list when the typed document is handled by PanelDocumentoExit.
    connect(BitBtnNovo, &QPushButton::clicked, this, [this] {
        EditDocumento->clear();
        EditDocumento->setFocus();
    });
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFormReceberContas::BitBtnExcluirClick);
    connect(BitBtnAdiar, &QPushButton::clicked, this, &TFormReceberContas::BitBtnAdiarClick);
    connect(BitBtnDesistir, &QPushButton::clicked, this, &TFormReceberContas::BitBtnDesistirClick);
    connect(BitBtnProcessar, &QPushButton::clicked, this, &TFormReceberContas::BitBtnProcessarClick);
    // Connected straight to the worker method, which makes its own checks of permission, customer
    // and empty list, so the button needs no state of its own.
    connect(BitBtnRenegociar, &QPushButton::clicked, this, &TFormReceberContas::LancaDadosFinanceiro);
    // The prompt is put in as real text, not as a placeholder, and selected so that the first key
    // typed replaces it.
    connect(btnTroco, &QPushButton::clicked, this, [this] {
        mskEdtTroco->show();
        lblTroco->show();
        mskEdtTroco->setText(QStringLiteral("Digite o valor bruto"));
        mskEdtTroco->setFocus();
        mskEdtTroco->selectAll();
    });
    // Unlocks the interest edit. Once it is enabled the click does nothing, so the question is not
    // repeated for the same document.
    connect(btnHabilitarJuros, &QPushButton::clicked, this, [this] {
        if (KvDBEditJURO->isEnabled())
            return;
        // Outside bInstalacaoInterna a supervisor has to agree, and a supervisor callback that is
        // not set counts as a refusal.
        if (!bInstalacaoInterna && !(m_lista.supervisor && m_lista.supervisor()))
            return;
        // The edit is unlocked now whatever the answer; the answer decides about later documents.
        // Yes means this document only and stores false, so PanelDocumentoExit locks the edit
        // again at the next one. Any other answer stores true and it stays open.
        bAlteraValorJuro =
            shared::CaixaMensagem(QStringLiteral("Deseja permitir alteração do valor de juros somente "
                                                 "para esse documento"),
                                  QStringLiteral("Atenção"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes;
        KvDBEditJURO->setEnabled(true);
    });
    // Keeps the hidden code combo on the same index whether the user or the code changes the
    // payment form. The number of cheques is shown by the start of the item's text, so renaming
    // that item would hide the panel.
    connect(ComboBoxFormaPgto, &QComboBox::currentIndexChanged, this, [this](int i) {
        ComboBoxCodigoFormaPgto->setCurrentIndex(i);
        PanelCheques->setVisible(ComboBoxFormaPgto->currentText().startsWith(QStringLiteral("<Cheque Pré")));
    });
    connect(DBLookupComboBoxContaDiferenca, &QComboBox::currentIndexChanged, this, [this](int) {
        DBTextDescConta->setText(DBLookupComboBoxContaDiferenca->currentData(Qt::UserRole + 1).toString());
    });
    resize(1040, 640);
}

} // namespace tavil::backoffice
