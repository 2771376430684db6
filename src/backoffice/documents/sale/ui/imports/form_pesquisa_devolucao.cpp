/*
 * Runs the dialog that finds a purchase invoice and sets, line by line, how much of it is returned
 * or, in import mode, brought over, together with the small serial picker it opens. A search fills
 * m_compras; choosing one of its rows loads that purchase's lines into m_linhas through
 * CarregaCompra. m_linhas holds the real quantities and the grid is a view of it: code changes the
 * vector and then calls MostraLinhas, while a typed cell comes back through QuantidadeEditada.
 * Grid rows are used directly as indexes into the two vectors, so neither grid may be sorted or
 * lose rows on its own. In a line, QTD_DISPONIVEL is the quantity to take now and Disponivel the
 * amount a whole return puts back. The two check boxes overwrite those quantities and lock the
 * grid.
 */
#include "form_pesquisa_devolucao.h"

#include "backoffice/documents/sale/imports/documentos_importaveis.h"
#include "platform/db/query.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavil::backoffice::sale_imports {

using platform::Currency;

namespace {
// Columns of grdItens. The order has to match the header labels set in the constructor and the
// list of texts built in MostraLinhas, which fills the cells by position.
enum Coluna { cIdent, cDescricao, cComprada, cDevolvida, cDevolver };

// The program's quantity display mask (decimals of CASAS_DEC_QTDE).
QString Quantidade(Currency c)
{
    return shared::FormataQuantidade(c);
}
} // namespace

TfrmSeriais_devolucao::TfrmSeriais_devolucao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSeriais_devolucao"));
    setWindowTitle(QStringLiteral("Seriais"));
    resize(320, 360);
    auto *v = new QVBoxLayout(this);
    CheckListBoxSerial = new QListWidget(this);
    CheckListBoxSerial->setObjectName(QStringLiteral("CheckListBoxSerial"));
    v->addWidget(CheckListBoxSerial, 1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    v->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the list from the available serials and ticks those already chosen for the line. List and
// m_ids are emptied and filled together, because Marcados finds the id of a row by its position.
void TfrmSeriais_devolucao::addSeriais(const std::vector<TSerialDevolucao> &seriais,
                                       const std::vector<int> &escolhidos)
{
    CheckListBoxSerial->clear();
    m_ids.clear();
    for (const TSerialDevolucao &s : seriais) {
        auto *item = new QListWidgetItem(s.NUM_SERIAL, CheckListBoxSerial);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool marcado = std::find(escolhidos.begin(), escolhidos.end(), s.ID_SERIAL) != escolhidos.end();
        // Both branches set a state on purpose: a list item without a check state shows no check
        // box at all.
        item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
        m_ids.push_back(s.ID_SERIAL);
    }
}

// Returns the ids of the ticked rows in list order, not in the order they were ticked: with ids
// 11, 12 and 15 and the first and last rows ticked, the result is 11, 15.
std::vector<int> TfrmSeriais_devolucao::Marcados() const
{
    std::vector<int> r;
    for (int i = 0; i < CheckListBoxSerial->count(); ++i)
        if (CheckListBoxSerial->item(i)->checkState() == Qt::Checked)
            r.push_back(m_ids[size_t(i)]);
    return r;
}

// Builds the whole window in code and connects it. bItensNFC is kept as m_importacao; here it
// changes the captions and hides the retorno box and the second tab, and later it changes how an
// exhausted purchase is treated.
TFormNFVenda_Pesquisa_Devolucao::TFormNFVenda_Pesquisa_Devolucao(platform::db::Connection &conexao,
                                                                 bool bItensNFC, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_importacao(bItensNFC)
{
    setObjectName(QStringLiteral("TFormNFVenda_Pesquisa_Devolucao"));
    setWindowTitle(bItensNFC ? QStringLiteral("Importação de itens da NF de compra")
                             : QStringLiteral("Pesquisa do documento fiscal de origem da compra"));
    resize(820, 520);
    auto *raiz = new QVBoxLayout(this);
    pgcPesquisa = new QTabWidget(this);
    pgcPesquisa->setObjectName(QStringLiteral("pgcPesquisa"));
    raiz->addWidget(pgcPesquisa, 1);
    auto *banco = new QWidget(pgcPesquisa);
    pgcPesquisa->addTab(banco, QStringLiteral("Pesquisar no banco de dados"));
    auto *v = new QVBoxLayout(banco);
    auto *busca = new QHBoxLayout;
    const auto edit = [this, &busca](const char *rotulo, const char *nome, int largura) {
        busca->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaximumWidth(largura);
        busca->addWidget(e);
        return e;
    };
    edtNumero = edit("Número:", "maskPesquisa", 120);
    // The pattern also accepts an empty text, so a missing number is dealt with on Enter and in
    // PesquisaNotaCompra, not by the validator.
    edtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNumero));
    edtSerie = edit("Série:", "edtSerie", 50);
    edtCNPJ = edit("CNPJ:", "edtCNPJ", 160);
    // With a mask set, text() drops the blanks but keeps the separators: an empty field reaches
    // the search as "../-", not as an empty string.
    edtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Push buttons in a QDialog are auto-default, so Enter in an edit would press one of them. The
    // dialog turns this off and handles Enter in keyPressEvent.
    btnPesquisar->setAutoDefault(false);
    busca->addWidget(btnPesquisar);
    busca->addStretch();
    v->addLayout(busca);
    DBGridOrigem = new QTableWidget(0, 6, this);
    DBGridOrigem->setObjectName(QStringLiteral("DBGridOrigem"));
    DBGridOrigem->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Série"),
                                             QStringLiteral("Mod."), QStringLiteral("Data"),
                                             QStringLiteral("Total"), QStringLiteral("Fornecedor")});
    DBGridOrigem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridOrigem->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridOrigem->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridOrigem->verticalHeader()->hide();
    DBGridOrigem->horizontalHeader()->setStretchLastSection(true);
    // Five widths for six columns: the last one, the supplier, stretches over what is left.
    for (auto [c, w] : {std::pair{0, 60}, {1, 40}, {2, 40}, {3, 85}, {4, 80}})
        DBGridOrigem->setColumnWidth(c, w);
    DBGridOrigem->setMaximumHeight(140);
    v->addWidget(DBGridOrigem);
    auto *linhaSel = new QHBoxLayout;
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setAutoDefault(false);
    // Stays disabled until MostraCompras has rows to choose from; FechaListas disables it again.
    btnSelecionar->setEnabled(false);
    linhaSel->addWidget(btnSelecionar);
    linhaSel->addStretch();
    chbxDevolucaoTotal = new QCheckBox(
        bItensNFC ? QStringLiteral("Importação Total") : QStringLiteral("Devolução/Retorno total"), this);
    chbxDevolucaoTotal->setObjectName(QStringLiteral("chbxDevolucaoTotal"));
    linhaSel->addWidget(chbxDevolucaoTotal);
    chbxRetorno = new QCheckBox(QStringLiteral("Retorno - referenciar"), this);
    chbxRetorno->setObjectName(QStringLiteral("chbxRetorno"));
    linhaSel->addWidget(chbxRetorno);
    if (bItensNFC)
        chbxRetorno->hide();
    v->addLayout(linhaSel);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(
        new QLabel(QStringLiteral("Pesquisa por código, descrição, código de barras ou referência"), this));
    edtPesquisaItem = new QLineEdit(this);
    edtPesquisaItem->setObjectName(QStringLiteral("edtPesquisaItem"));
    filtro->addWidget(edtPesquisaItem, 1);
    btnPesquisaItem = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisaItem->setObjectName(QStringLiteral("btnPesquisaItem"));
    btnPesquisaItem->setAutoDefault(false);
    filtro->addWidget(btnPesquisaItem);
    v->addLayout(filtro);
    lblItens = new QLabel(bItensNFC ? QStringLiteral("Informe as quantidades a importar:")
                                    : QStringLiteral("Informe as quantidades a devolver:"),
                          this);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    v->addWidget(lblItens);
    grdItens = new QTableWidget(0, 5, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels(
        {QStringLiteral("Ident."), QStringLiteral("Descrição"), QStringLiteral("Qtd. Comprada"),
         bItensNFC ? QStringLiteral("Qtd Importada") : QStringLiteral("Qtd Devolvida"),
         bItensNFC ? QStringLiteral("Qtd Importar") : QStringLiteral("Qtd. Devolver")});
    grdItens->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    grdItens->verticalHeader()->hide();
    grdItens->setColumnWidth(cIdent, 60);
    v->addWidget(grdItens, 1);
    auto *zerar = new QHBoxLayout;
    btnZerarTodos = new QPushButton(QStringLiteral("Zerar todos"), this);
    btnZerarTodos->setObjectName(QStringLiteral("btnZerarTodos"));
    btnZerarTodos->setAutoDefault(false);
    zerar->addWidget(btnZerarTodos);
    zerar->addStretch();
    v->addLayout(zerar);

    // "Documentos sem vínculo"
    auto *semVinculo = new QWidget(pgcPesquisa);
    // This has to be the second tab: the code hides it by index 1, and btnOKClick takes index 0 to
    // be the database search.
    semVinculo->setObjectName(QStringLiteral("tsSemVinculo"));
    pgcPesquisa->addTab(semVinculo, QStringLiteral("Documentos sem vínculo"));
    auto *sv = new QVBoxLayout(semVinculo);
    auto *form = new QFormLayout;
    m_formVinculo = form;
    rgTipoDocumento = new QComboBox(semVinculo);
    rgTipoDocumento->setObjectName(QStringLiteral("rgTipoDocumento"));
    rgTipoDocumento->addItems({QStringLiteral("NFe/NFCe/SAT "), QStringLiteral("Nota modelo 1/1A "),
                               QStringLiteral("Cupom Fiscal")});
    form->addRow(QStringLiteral("Tipo de documento"), rgTipoDocumento);
    const QRegularExpression digitos(QStringLiteral("[0-9]*"));
    // Adds a labelled edit as the next row of the form, so the order of the calls is the order on
    // screen. The validator captures nothing from here by reference; it gets its own copy of the
    // expression.
    const auto campo = [&](const char *rotulo, const char *nome, bool soDigitos) {
        auto *e = new QLineEdit(semVinculo);
        e->setObjectName(QLatin1String(nome));
        if (soDigitos)
            e->setValidator(new QRegularExpressionValidator(digitos, e));
        form->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    edtChave = campo("Chave de Acesso:", "edtChave", true);
    // The length is an upper bound and not a requirement: a shorter key can still be typed, so its
    // completeness has to be checked by whoever reads the field.
    edtChave->setMaxLength(44);
    edtDataVinculo = new QDateEdit(QDate::currentDate(), semVinculo);
    edtDataVinculo->setObjectName(QStringLiteral("edtDataVinculo"));
    edtDataVinculo->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data de Emissão:"), edtDataVinculo);
    edtModelo = campo("Modelo:", "edtModelo", true);
    edtModelo->setMaxLength(2);
    edtSerieVinculo = campo("Série:", "edtSerieVinculo", true);
    edtSerieVinculo->setMaxLength(3);
    edtNumeroVinculo = campo("Número:", "edtNumeroVinculo", true);
    edtNumeroVinculo->setMaxLength(9);
    cbxUF = new QComboBox(semVinculo);
    cbxUF->setObjectName(QStringLiteral("cbxUF"));
    // An empty first entry, so that the state starts unset instead of on the first one of the
    // list.
    cbxUF->addItem(QString());
    cbxUF->addItems(shared::EstadosBrasileiros());
    form->addRow(QStringLiteral("UF:"), cbxUF);
    edtCNPJVinculo = campo("CNPJ:", "edtCNPJVinculo", true);
    edtCNPJVinculo->setMaxLength(14);
    sv->addLayout(form);
    auto *bv = new QHBoxLayout;
    btnIncluirVinculo = new QPushButton(QStringLiteral("Incluir"), semVinculo);
    btnIncluirVinculo->setObjectName(QStringLiteral("btnIncluirVinculo"));
    btnExcluirVinculo = new QPushButton(QStringLiteral("Excluir"), semVinculo);
    btnExcluirVinculo->setObjectName(QStringLiteral("btnExcluirVinculo"));
    btnTipoDocumentoAlterar = new QPushButton(QStringLiteral("Alterar"), semVinculo);
    btnTipoDocumentoAlterar->setObjectName(QStringLiteral("btnTipoDocumentoAlterar"));
    btnSemVinculoOK = new QPushButton(QStringLiteral("OK"), semVinculo);
    btnSemVinculoOK->setObjectName(QStringLiteral("btnSemVinculoOK"));
    for (QPushButton *b : {btnIncluirVinculo, btnExcluirVinculo, btnTipoDocumentoAlterar, btnSemVinculoOK}) {
        b->setAutoDefault(false);
        bv->addWidget(b);
    }
    bv->addStretch();
    sv->addLayout(bv);
    grdVinculos = new QTableWidget(0, 7, semVinculo);
    grdVinculos->setObjectName(QStringLiteral("grdVinculos"));
    grdVinculos->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Chave"), QStringLiteral("Emissão"),
                                            QStringLiteral("Modelo"), QStringLiteral("Série"),
                                            QStringLiteral("Número"), QStringLiteral("CNPJ/CPF")});
    grdVinculos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVinculos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVinculos->verticalHeader()->hide();
    grdVinculos->horizontalHeader()->setStretchLastSection(true);
    sv->addWidget(grdVinculos, 1);
    if (bItensNFC)
        pgcPesquisa->setTabVisible(1, false);

    auto *base = new QHBoxLayout;
    btnSeriais = new QPushButton(QStringLiteral("Seriais"), this);
    btnSeriais->setObjectName(QStringLiteral("btnSeriais"));
    btnSeriais->setAutoDefault(false);
    // Hidden until AjustaBotaoSeriais finds a current line with serials available.
    btnSeriais->hide();
    base->addWidget(btnSeriais);
    base->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    base->addWidget(btnOK);
    base->addWidget(btnCancelar);
    raiz->addLayout(base);

    for (QPushButton *b : {btnOK, btnCancelar})
        b->setAutoDefault(false);
    // The filter sees the focus entering these edits, which closes the previous result, and the
    // keys pressed on the item grid.
    for (QLineEdit *e : {edtNumero, edtSerie, edtCNPJ})
        e->installEventFilter(this);
    grdItens->installEventFilter(this);
    // a quantity typed and confirmed with Enter: on to the next line (from the last one to OK)
    connect(grdItens->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint dica) {
                // The delegate gives this hint when the editor is closed with Enter; Tab, Escape
                // and loss of focus give other hints and do not advance. The move waits for the
                // next turn of the event loop so that the view first finishes closing its editor
                // and takes the focus back.
                if (dica == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, [this] { ProximaLinha(); });
            });
    connect(btnOK, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Devolucao::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *e : {edtNumero, edtSerie, edtCNPJ})
        connect(e, &QLineEdit::returnPressed, this, [this] {
            // With the number blank, Enter just takes the user to that field. The Pesquisar button
            // has no such test and goes straight to the search.
            if (edtNumero->text().trimmed().isEmpty())
                edtNumero->setFocus();
            else
                PesquisaNotaCompra();
        });
    connect(btnPesquisar, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Devolucao::PesquisaNotaCompra);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Devolucao::btnSelecionarClick);
    connect(DBGridOrigem, &QTableWidget::cellDoubleClicked, this,
            &TFormNFVenda_Pesquisa_Devolucao::btnSelecionarClick);
    connect(btnIncluirVinculo, &QPushButton::clicked, this,
            &TFormNFVenda_Pesquisa_Devolucao::btnIncluirVinculoClick);
    connect(btnExcluirVinculo, &QPushButton::clicked, this,
            &TFormNFVenda_Pesquisa_Devolucao::btnExcluirVinculoClick);
    connect(btnSemVinculoOK, &QPushButton::clicked, this,
            &TFormNFVenda_Pesquisa_Devolucao::btnSemVinculoOKClick);
    connect(btnTipoDocumentoAlterar, &QPushButton::clicked, this,
            [this] { rgTipoDocumento->setEnabled(true); });
    // a type chosen by the user is kept for the reference being typed
    connect(rgTipoDocumento, &QComboBox::activated, this, [this] { rgTipoDocumento->setEnabled(false); });
    connect(grdVinculos, &QTableWidget::currentCellChanged, this,
            [this](int linha) { CarregaVinculo(linha); });
    // Unlike activated, this signal also fires when code changes the index, so the form follows
    // the type in both cases.
    connect(rgTipoDocumento, &QComboBox::currentIndexChanged, this,
            &TFormNFVenda_Pesquisa_Devolucao::AjustaTipoVinculo);
    // Needed once by hand: the combo got its first index when the items were added, before the
    // signal was connected.
    AjustaTipoVinculo();
    connect(btnSeriais, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Devolucao::btnSeriaisClick);
    connect(grdItens, &QTableWidget::currentCellChanged, this,
            &TFormNFVenda_Pesquisa_Devolucao::AjustaBotaoSeriais);
    connect(chbxDevolucaoTotal, &QCheckBox::toggled, this,
            &TFormNFVenda_Pesquisa_Devolucao::AjustaBotaoSeriais);
    // Also fires for cells written by MostraLinhas; m_preenchendo tells those apart from typing.
    connect(grdItens, &QTableWidget::cellChanged, this, &TFormNFVenda_Pesquisa_Devolucao::QuantidadeEditada);
    connect(chbxDevolucaoTotal, &QCheckBox::toggled, this,
            &TFormNFVenda_Pesquisa_Devolucao::chbxDevolucaoTotalClick);
    connect(chbxRetorno, &QCheckBox::toggled, this, &TFormNFVenda_Pesquisa_Devolucao::chbxRetornoClick);
    connect(btnZerarTodos, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Devolucao::btnZerarTodosClick);
    connect(btnPesquisaItem, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Devolucao::FiltraItens);
    connect(edtPesquisaItem, &QLineEdit::returnPressed, this, &TFormNFVenda_Pesquisa_Devolucao::FiltraItens);
}

// The whole return puts every available quantity back and locks the grid; unticked, the grid is typed.
void TFormNFVenda_Pesquisa_Devolucao::chbxDevolucaoTotalClick(bool total)
{
    // Runs on the box's toggled signal and is also called directly by btnSelecionarClick.
    // Unticking unlocks the grid but leaves the quantities as they stand.
    for (QWidget *w : std::initializer_list<QWidget *>{lblItens, grdItens, btnZerarTodos})
        w->setEnabled(!total);
    grdItens->setStyleSheet(total ? QStringLiteral("QTableWidget { background-color: #818181; }") : QString());
    if (!total) {
        grdItens->setFocus();
        return;
    }
    // Restores the full available amount over anything typed: a line with 5 available and 2 typed
    // goes back to 5.
    for (TLinhaDevolucao &l : m_linhas)
        l.QTD_DISPONIVEL = l.Disponivel;
    MostraLinhas();
    // setCurrentCell also fires currentCellChanged, which updates the serials button; with no
    // lines there is no cell to go to.
    if (!m_linhas.empty())
        grdItens->setCurrentCell(0, cDevolver);
    btnOK->setFocus();
}

// "Retorno - referenciar": the purchase only referenced, so nothing is returned and the grid is locked.
void TFormNFVenda_Pesquisa_Devolucao::chbxRetornoClick(bool retorno)
{
    if (retorno) {
        // Goes first, because unticking runs chbxDevolucaoTotalClick(false), which enables the
        // grid and puts the focus there. Disabling the grid before this step would be undone by
        // it.
        chbxDevolucaoTotal->setChecked(false);
        chbxDevolucaoTotal->setEnabled(false);
        for (TLinhaDevolucao &l : m_linhas)
            l.QTD_DISPONIVEL = Currency();
        MostraLinhas();
        grdItens->setEnabled(false);
    } else {
        // Ticking the whole return again makes its slot fill in the available quantities and lock
        // the grid, so the enabling here lasts only until that slot runs.
        grdItens->setEnabled(true);
        chbxDevolucaoTotal->setEnabled(true);
        chbxDevolucaoTotal->setChecked(true);
    }
}

void TFormNFVenda_Pesquisa_Devolucao::btnZerarTodosClick()
{
    for (TLinhaDevolucao &l : m_linhas)
        l.QTD_DISPONIVEL = Currency();
    MostraLinhas();
    btnOK->setFocus();
}

// Hides the lines that do not match without removing them, so row r is still m_linhas[r] and
// hidden lines keep their quantities. The text is kept in m_filtro for MostraLinhas to apply on
// each redraw.
void TFormNFVenda_Pesquisa_Devolucao::FiltraItens()
{
    m_filtro = edtPesquisaItem->text();
    for (int r = 0; r < int(m_linhas.size()); ++r)
        grdItens->setRowHidden(r, !LinhaAtendeFiltro(m_linhas[size_t(r)], m_filtro));
    edtPesquisaItem->setFocus();
}

// Makes a purchase the current one and replaces all its lines, dropping the quantities and serials
// chosen before.
void TFormNFVenda_Pesquisa_Devolucao::CarregaCompra(int idNFCompra)
{
    // Set before the grid is redrawn: a change of current cell there makes AjustaBotaoSeriais look
    // up serials with this id and the new lines.
    m_idNFCompra = idNFCompra;
    m_linhas = LinhasDevolucao(m_conexao, idNFCompra, m_importacao);
    if (const TNumeroCompra compra = TDocumentosImportaveis(m_conexao).NumeroCompra(idNFCompra);
        compra.lido) {
        // Shows the number and series as stored, without emitting change signals. When the
        // purchase could not be read, the edits keep their text.
        const QSignalBlocker bn(edtNumero), bs(edtSerie);
        edtNumero->setText(compra.numero);
        edtSerie->setText(compra.serie);
    }
    MostraLinhas();
}

// Prepares the dialog for the partial return of one known purchase. The flag stays on, so later
// searches also take a single hit by themselves and selections leave the whole return unticked.
void TFormNFVenda_Pesquisa_Devolucao::DefineDevolucaoParcial(int idNFCompra)
{
    m_devolucaoParcial = true;
    chbxDevolucaoTotal->setChecked(false);
    // the purchase searched by its number, series and supplier's CNPJ, and taken when found
    FechaListas();
    if (const TNumeroCompra compra = TDocumentosImportaveis(m_conexao).NumeroCompra(idNFCompra);
        compra.lido) {
        edtNumero->setText(compra.numero);
        edtSerie->setText(compra.serie);
        edtCNPJ->setText(compra.cnpjFornecedor);
        // When the stored number is not valid the search is skipped; m_compras is then still empty
        // from FechaListas and the purchase is loaded directly by its id below.
        if (NumeroNotaValido(edtNumero->text()))
            m_compras = sale_imports::PesquisaNotaCompra(m_conexao, edtNumero->text(), edtSerie->text(),
                                                         edtCNPJ->text());
    }
    MostraCompras();
    // Number, series and CNPJ may match more than one purchase, so the row is picked by id and not
    // by position.
    int linha = -1;
    for (int r = 0; r < int(m_compras.size()); ++r)
        if (m_compras[size_t(r)].ID_NFCOMPRA == idNFCompra)
            linha = r;
    if (linha >= 0)
        SelecionaCompra(linha);
    else
        CarregaCompra(
            idNFCompra); // a purchase the search does not list (not issued) is still the one returned
    chbxDevolucaoTotal->setChecked(false);
    // Clears the quantities the lines were loaded with, so that a partial return starts from 0 on
    // each line.
    for (TLinhaDevolucao &l : m_linhas)
        l.QTD_DISPONIVEL = Currency();
    MostraLinhas();
}

// Forgets the search result and the loaded purchase but leaves the search edits alone. The vectors
// are emptied before the grids, so a slot fired by the disappearing rows finds no line; the id
// goes to 0, which btnOKClick reads as no purchase selected.
void TFormNFVenda_Pesquisa_Devolucao::FechaListas()
{
    m_compras.clear();
    m_linhas.clear();
    m_idNFCompra = 0;
    MostraLinhas();
    DBGridOrigem->setRowCount(0);
    btnSelecionar->setEnabled(false);
}

// btnSelecionarClick reads the current row and not the selection, so the current cell has to be
// set before it is called.
void TFormNFVenda_Pesquisa_Devolucao::SelecionaCompra(int linha)
{
    DBGridOrigem->selectRow(linha);
    DBGridOrigem->setCurrentCell(linha, 0);
    btnSelecionarClick();
}

bool TFormNFVenda_Pesquisa_Devolucao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering a search edit closes the previous result, so old lines do not stay beside a new
    // number being typed. This includes focus set by code, as after some of the messages.
    if (evento->type() == QEvent::FocusIn &&
        (objeto == edtNumero || objeto == edtSerie || objeto == edtCNPJ)) {
        if (!m_compras.empty() || !m_linhas.empty())
            FechaListas();
    } else if (evento->type() == QEvent::KeyPress && objeto == grdItens) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Reached when no cell editor is open, since an open editor receives the key itself and
        // advances through closeEditor. Returning true keeps the grid and the dialog from acting
        // on it again.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ProximaLinha();
            return true;
        }
        // The bitwise test binds tighter than &&, so Insert is swallowed with or without
        // modifiers, but Delete only together with Ctrl.
        if (tecla == Qt::Key_Insert ||
            (tecla == Qt::Key_Delete && static_cast<QKeyEvent *>(evento)->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Goes to the next line the filter shows, or to OK after the last one. With five rows and rows 2
// and 3 hidden, row 1 leads to row 4, and row 4 to OK. Without a current row, currentRow() is -1
// and the walk starts at row 0.
void TFormNFVenda_Pesquisa_Devolucao::ProximaLinha()
{
    int proxima = grdItens->currentRow() + 1;
    while (proxima < grdItens->rowCount() && grdItens->isRowHidden(proxima))
        ++proxima;
    if (proxima < grdItens->rowCount())
        grdItens->setCurrentCell(proxima, cDevolver);
    else
        btnOK->setFocus();
}

void TFormNFVenda_Pesquisa_Devolucao::keyPressEvent(QKeyEvent *evento)
{
    const int tecla = evento->key();
    // Ctrl+G confirms. The modifiers are compared for equality, so Ctrl+Shift+G does not count,
    // and click() does nothing while the button is disabled.
    if (tecla == Qt::Key_G && evento->modifiers() == Qt::ControlModifier) {
        btnOK->click();
        return;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) {
        QDialog::keyPressEvent(evento);
        return;
    }
    // Enter never presses OK by itself: the search edits search, the line filter filters, a focused button
    // is pressed, any other control hands the focus on
    QWidget *foco = focusWidget();
    // A line edit passes Enter on to the dialog even after emitting returnPressed, so the key
    // arrives here as well; acting on it would add a second move of the focus.
    if (foco == edtNumero || foco == edtSerie || foco == edtCNPJ || foco == edtPesquisaItem)
        return;
    // With auto-default off, a focused button does not take Enter itself, so it is pressed here.
    if (auto *botao = qobject_cast<QPushButton *>(foco)) {
        if (botao->isEnabled())
            botao->click();
        return;
    }
    focusNextChild();
}

// The tab for unlinked documents shows only when both conditions allow it; testing m_importacao
// keeps it hidden in import mode whatever the caller passes.
void TFormNFVenda_Pesquisa_Devolucao::DefineBuscaDeRetorno(bool retorno)
{
    pgcPesquisa->setTabVisible(1, !retorno && !m_importacao);
}

// The old result is closed first, so an invalid number or a search without hits leaves both lists
// empty instead of showing the previous purchase.
void TFormNFVenda_Pesquisa_Devolucao::PesquisaNotaCompra()
{
    FechaListas();
    if (!NumeroNotaValido(edtNumero->text())) {
        edtNumero->setFocus();
        shared::MostraMensagem(QStringLiteral("Número inválido."), platform::MessageKind::Error);
        return;
    }
    // The qualified name is needed: inside the class, PesquisaNotaCompra alone means this method,
    // which hides the free function of the same name.
    m_compras = sale_imports::PesquisaNotaCompra(m_conexao, edtNumero->text(), edtSerie->text(),
                                                 edtCNPJ->text());
    if (m_compras.empty()) {
        shared::MostraMensagem(QStringLiteral("Nota fiscal não encontrada."), platform::MessageKind::Error);
        return;
    }
    MostraCompras();
    // the partial return of one purchase: a single hit is taken, every quantity at 0 for the user to type
    if (m_devolucaoParcial && m_compras.size() == 1) {
        SelecionaCompra(0);
        btnZerarTodosClick();
    }
}

void TFormNFVenda_Pesquisa_Devolucao::MostraCompras()
{
    DBGridOrigem->setRowCount(0);
    btnSelecionar->setEnabled(!m_compras.empty());
    if (m_compras.empty())
        return;
    // Brazilian separators whatever the system locale: 1234.5 is shown as 1.234,50. The conversion
    // to double serves this text alone.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    DBGridOrigem->setRowCount(int(m_compras.size()));
    for (int r = 0; r < int(m_compras.size()); ++r) {
        const TCompraEncontrada &c = m_compras[size_t(r)];
        const QStringList textos{c.NF_NUMERO, c.NF_SERIE, c.NF_MODELO, c.DT_EMISSAO.toString(QStringLiteral("dd/MM/yyyy")),
                                 br.toString(c.VLR_TOTAL.toDouble(), 'f', 2), c.NOME};
        for (int k = 0; k < textos.size(); ++k) {
            auto *item = new QTableWidgetItem(textos[k]);
            if (k == 0 || k == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridOrigem->setItem(r, k, item);
        }
    }
    // Preselects the first hit, so Selecionar works without a click on the grid.
    DBGridOrigem->selectRow(0);
}

// Loads the chosen purchase and then brings quantities, check boxes and focus into line with the
// mode. The order matters: loading brings fresh quantities, which the boxes then overwrite.
void TFormNFVenda_Pesquisa_Devolucao::btnSelecionarClick()
{
    const int r = DBGridOrigem->currentRow();
    if (r < 0 || r >= int(m_compras.size()))
        return;
    CarregaCompra(m_compras[size_t(r)].ID_NFCOMPRA);
    // The test for empty is needed because none_of is true for an empty range, and a purchase
    // without lines would otherwise be reported as used up.
    const auto semSaldo = [this] {
        return !m_linhas.empty() && std::none_of(m_linhas.begin(), m_linhas.end(), [](const TLinhaDevolucao &l) {
                   return l.QTD_DISPONIVEL > Currency();
               });
    };
    // Importing a purchase whose lines all went to sales already: on Yes its lines come again with their
    // whole purchased quantity.
    if (m_importacao && semSaldo()) {
        if (shared::CaixaMensagem(
                QStringLiteral("Todos os itens da Nota Fiscal já foram importados. Deseja continuar?"),
                QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            for (TLinhaDevolucao &l : m_linhas) {
                l.QTD_DEVOLVIDA = Currency();
                // Disponivel must change too: MostraLinhas lets a cell be typed only when it is
                // above 0, and the whole return below copies it back over QTD_DISPONIVEL. A line
                // of 10 with 10 already imported becomes 0 imported and 10 to import.
                l.QTD_DISPONIVEL = l.Disponivel = l.QTD_ITEM;
            }
            MostraLinhas();
        } else {
            edtNumero->selectAll();
            edtNumero->setFocus();
        }
    }
    const bool retorno = chbxRetorno->isChecked();
    if (m_devolucaoParcial) {
        chbxDevolucaoTotal->setChecked(false);
    } else if (!retorno) {
        chbxDevolucaoTotal->setChecked(true);
        // Called directly because setChecked emits toggled only on a change: for a second purchase
        // with the box still ticked, the slot would not run. When it did run, the repetition gives
        // the same result.
        chbxDevolucaoTotalClick(true);
    }
    // Puts the cursor on the first line with something to take: with quantities 0, 0 and 3 it
    // lands on row 2.
    for (int i = 0; i < int(m_linhas.size()); ++i)
        if (m_linhas[size_t(i)].QTD_DISPONIVEL > Currency()) {
            grdItens->setCurrentCell(i, cDevolver);
            break;
        }
    // Not shown in import mode, which has asked its own question above, nor for a reference, which
    // returns no quantity anyway.
    if (!m_importacao && !retorno && semSaldo()) {
        shared::MostraMensagem(QStringLiteral("Todos os itens da Nota Fiscal já foram devolvidos."),
                               platform::MessageKind::Warning);
        // When the edit gains the focus, eventFilter closes both lists, so the exhausted purchase
        // does not stay loaded.
        edtNumero->selectAll();
        edtNumero->setFocus();
    }
    // The box was already ticked, so no signal comes; the call zeroes the freshly loaded
    // quantities and locks the grid again.
    if (retorno)
        chbxRetornoClick(true);
    chbxDevolucaoTotal->setEnabled(!retorno);
}

// Rebuilds the item grid from m_linhas. Call it after each change to the vector made by code, or
// the cells keep showing the old quantities.
void TFormNFVenda_Pesquisa_Devolucao::MostraLinhas()
{
    // Each setItem fires cellChanged; without the flag, QuantidadeEditada would parse the
    // formatted text back and could overwrite the stored quantity.
    m_preenchendo = true;
    grdItens->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const TLinhaDevolucao &l = m_linhas[size_t(r)];
        const QStringList textos{QString::number(l.ID_IDENTIFICADOR), l.DESCRICAO, Quantidade(l.QTD_ITEM),
                                 Quantidade(l.QTD_DEVOLVIDA), Quantidade(l.QTD_DISPONIVEL)};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // only the quantity to return is typed, and only on a line with something available
            const bool editavel = c == cDevolver && l.Disponivel > Currency();
            if (!editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c != cDescricao)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // White marks a line that takes part. An available line at 0 is therefore silver
            // although it can be typed.
            const bool branco = c == cDevolver && l.QTD_DISPONIVEL != Currency();
            item->setBackground(branco ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
            item->setForeground(QColor(Qt::black)); // readable on silver, also while the grid is locked
            grdItens->setItem(r, c, item);
        }
        grdItens->setRowHidden(r, !LinhaAtendeFiltro(l, m_filtro));
    }
    m_preenchendo = false;
}

// Copies a typed quantity into its line. Text that does not parse counts as 0, and no limit is
// applied here: the quantities are checked together on OK.
void TFormNFVenda_Pesquisa_Devolucao::QuantidadeEditada(int linha, int coluna)
{
    if (m_preenchendo || coluna != cDevolver || linha < 0 || linha >= int(m_linhas.size()))
        return;
    Currency q;
    if (!Currency::tryParse(grdItens->item(linha, coluna)->text().trimmed(), &q))
        q = Currency();
    m_linhas[size_t(linha)].QTD_DISPONIVEL = q.rounded(4);
}

void TFormNFVenda_Pesquisa_Devolucao::btnOKClick()
{
    // Removes the line filter before confirming, so all lines are visible if the check below
    // refuses and the dialog stays open.
    if (pgcPesquisa->currentIndex() == 0) {
        edtPesquisaItem->clear();
        FiltraItens();
    }
    // A reference needs a loaded purchase but no quantities, so it accepts before the quantity
    // check. bRetReferenciar marks this outcome apart from an ordinary return.
    if (chbxRetorno->isChecked() && pgcPesquisa->currentIndex() == 0) {
        if (m_idNFCompra > 0 && !m_linhas.empty()) {
            bRetReferenciar = true;
            accept();
            return;
        }
        shared::MostraMensagem(QStringLiteral("Informe o número da nota fiscal, selecione a nota no grid, em "
                                              "seguida, clique no botão selecionar."),
                               platform::MessageKind::Information);
        edtNumero->setFocus();
        return;
    }
    const QString aviso = ConfereQuantidadesDevolucao(m_linhas);
    if (!aviso.isEmpty()) {
        shared::MostraMensagem(aviso, platform::MessageKind::Warning);
        return;
    }
    // a whole return takes every serial still available back with its line
    if (chbxDevolucaoTotal->isChecked())
        for (TLinhaDevolucao &l : m_linhas) {
            // Cleared first so that serials picked by hand earlier are not listed twice. Lines
            // with nothing to return end up with none; in a partial return this loop is skipped
            // and the picked serials stand.
            l.seriais.clear();
            if (l.QTD_DISPONIVEL <= Currency())
                continue;
            for (const TSerialDevolucao &s :
                 SeriaisDisponiveisItem(m_conexao, m_idNFCompra, l.ID_NFCITEM, l.ID_IDENTIFICADOR))
                l.seriais.push_back(s.ID_SERIAL);
        }
    accept();
}

// Runs whenever the current cell changes or the whole return is toggled, and queries the database
// for the current line each time. The row test comes first, so without a valid line nothing is
// indexed or queried.
void TFormNFVenda_Pesquisa_Devolucao::AjustaBotaoSeriais()
{
    const int r = grdItens->currentRow();
    const bool serial = r >= 0 && r < int(m_linhas.size()) &&
                        !SeriaisDisponiveisItem(m_conexao, m_idNFCompra, m_linhas[size_t(r)].ID_NFCITEM,
                                                m_linhas[size_t(r)].ID_IDENTIFICADOR)
                             .empty();
    btnSeriais->setVisible(serial);
    // In a whole return btnOKClick takes the serials by itself, so there is nothing to pick.
    btnSeriais->setEnabled(!chbxDevolucaoTotal->isChecked());
}

void TFormNFVenda_Pesquisa_Devolucao::btnSeriaisClick()
{
    const int r = grdItens->currentRow();
    if (r < 0 || r >= int(m_linhas.size()))
        return;
    TLinhaDevolucao &l = m_linhas[size_t(r)];
    TfrmSeriais_devolucao d(this);
    d.addSeriais(SeriaisDisponiveisItem(m_conexao, m_idNFCompra, l.ID_NFCITEM, l.ID_IDENTIFICADOR), l.seriais);
    // executaDialogo, when set, takes the place of the modal exec(). Any result but Accepted
    // leaves the line's serials and quantity untouched.
    if ((executaDialogo ? executaDialogo(d) : d.exec()) != QDialog::Accepted)
        return;
    l.seriais = d.Marcados();
    // The quantity follows the number of serials ticked and replaces what was typed: three serials
    // make 3, none makes 0.
    l.QTD_DISPONIVEL = Currency(qint64(l.seriais.size()));
    MostraLinhas();
    grdItens->setCurrentCell(r, cDevolver);
}

} // namespace tavil::backoffice::sale_imports
