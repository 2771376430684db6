/*
 * Runs a stock count: the operator searches for a product, picks it and records a quantity, or
 * fills the count from a text file or from the ids handed over by the opener. The two lists held
 * in memory, counted items and codes not found, are read back from the database by reabre after
 * each change, and the grids are redrawn from them. Price and counted quantity can also be edited
 * in the grid, but those edits reach only the list in memory and the report. The event filter
 * carries the Enter key through the controls, from the product edit to the preview button.
 */
#include "backoffice/labels/ui/stock_count_window.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/labels/stock_count_report.h"
#include "platform/db/db_error.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::labels {

namespace {

// The values are the grid's column numbers, so their order must match the header captions in the
// constructor and the text list in mostraItens. The numeric columns stay together at the end
// because mostraItens right-aligns from cPreco on.
enum ColunaGrade { cId, cCodBarra, cProduto, cUnidade, cPreco, cColetada, cEstoque, cDiferenca };

// The decimal number is 0xFFEEDD, with blue in the high byte; QColor takes red first, hence DD,
// EE, FF.
const QColor kSomenteLeitura = QColor(0xDD, 0xEE, 0xFF); // 16772829 as the grids store colours

// Brazilian format with thousands dots: 1234.5 becomes "1.234,5000". numero reads this format
// back, so the two must change together; decimals past the fourth are rounded away in the text.
QString quatro(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4);
}

// Each dot is taken as a thousands separator and dropped, then the comma becomes the decimal
// point: "1.234,50" turns into "1234.50" and gives 1234.5. Empty text or a second comma sets ok to
// false, so callers test ok before they use the result.
double numero(const QString &texto, bool *ok)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a QDialog are auto-default, so Enter in an edit could press one of them.
    // Here Enter is handled by eventFilter, which moves the focus or starts the search.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only builds and wires the controls; nothing is read from the database until the first showEvent.
// The object names are set by hand on the controls that other code may look up.
TFEstoque_conferencia::TFEstoque_conferencia(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FEstoque_conferencia"));
    setWindowTitle(QStringLiteral("Conferência de Estoque / Lista de Presentes"));
    resize(1000, 600);
    auto *v = new QVBoxLayout(this);

    auto *entrada = new QHBoxLayout;
    auto *produto = new QVBoxLayout;
    produto->addWidget(new QLabel(QStringLiteral("Informe o Produto"), this));
    auto *linhaProduto = new QHBoxLayout;
    edtCodigo = new QLineEdit(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(60);
    btnProcura = new QToolButton(this);
    btnProcura->setObjectName(QStringLiteral("btnProcura"));
    btnProcura->setText(QStringLiteral("..."));
    // A click on this button only opens the menu of search modes; the search itself starts with
    // Enter in edtCodigo.
    btnProcura->setPopupMode(QToolButton::InstantPopup);
    auto *modos = new QMenu(btnProcura);
    // An action group is exclusive by default, so checking one mode unchecks the others and
    // btnProcuraItemClick finds a single one checked.
    auto *grupoModos = new QActionGroup(modos);
    const auto modo = [&](const char *nome, const char *texto) {
        QAction *a = modos->addAction(QString::fromUtf8(texto));
        a->setObjectName(QLatin1String(nome));
        a->setCheckable(true);
        grupoModos->addAction(a);
        return a;
    };
    PesquisarCampoInteiroProduto = modo("PesquisarCampoInteiroProduto", "Campo inteiro");
    PesquisarComecandoComProduto = modo("PesquisarComecandoComProduto", "Começando com");
    PesquisarContendoProduto = modo("PesquisarContendoProduto", "Contendo");
    PesquisarComecandoComProduto->setChecked(true);
    btnProcura->setMenu(modos);
    linhaProduto->addWidget(edtCodigo, 1);
    linhaProduto->addWidget(btnProcura);
    produto->addLayout(linhaProduto);
    entrada->addLayout(produto, 3);
    auto *quantidade = new QVBoxLayout;
    quantidade->addWidget(new QLabel(QStringLiteral("Quantidade"), this));
    edtQuantidade = new QLineEdit(this);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setMaxLength(9);
    // Digits and commas only, so neither a sign nor a thousands dot can be typed. Text such as
    // "1,2,3" still passes here and is turned down later by numero.
    edtQuantidade->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
    quantidade->addWidget(edtQuantidade);
    entrada->addLayout(quantidade, 1);
    chbxSolicitaQuantidade = new QCheckBox(QStringLiteral("Não solicitar quantidade"), this);
    chbxSolicitaQuantidade->setObjectName(QStringLiteral("chbxSolicitaQuantidade"));
    entrada->addWidget(chbxSolicitaQuantidade, 0, Qt::AlignBottom);
    btnGravar = botao("btnGravar", QStringLiteral("Gravar"), this);
    entrada->addWidget(btnGravar, 0, Qt::AlignBottom);
    v->addLayout(entrada);

    dbgProcuraItem = new QTableWidget(0, 4, this);
    dbgProcuraItem->setObjectName(QStringLiteral("dbgProcuraItem"));
    dbgProcuraItem->setHorizontalHeaderLabels({QStringLiteral("Identificador"), QStringLiteral("Descrição"),
                                               QStringLiteral("Qtd Atual"), QStringLiteral("Preço")});
    dbgProcuraItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgProcuraItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgProcuraItem->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgProcuraItem->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    dbgProcuraItem->setFixedHeight(110);
    // Takes up room only during a search: btnProcuraItemClick shows it and escolheItem hides it
    // again.
    dbgProcuraItem->setVisible(false);
    v->addWidget(dbgProcuraItem);

    dbgProdutos = new QTableWidget(0, 8, this);
    dbgProdutos->setObjectName(QStringLiteral("dbgProdutos"));
    platform::ui::FitColumnsToContents(dbgProdutos);
    dbgProdutos->setHorizontalHeaderLabels(
        {QStringLiteral("Identificador"), QStringLiteral("Código de Barras"), QStringLiteral("Produto"),
         QStringLiteral("Und."), QStringLiteral("Preço Venda"), QStringLiteral("Qtd Coletada"),
         QStringLiteral("Qtd Estoque"), QStringLiteral("Qtd Diferença")});
    dbgProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgProdutos->horizontalHeader()->setSectionResizeMode(cProduto, QHeaderView::Stretch);
    dbgProdutos->verticalHeader()->hide();
    v->addWidget(dbgProdutos, 1);

    // The not-found list opens in its own place under the products' grid, not as a panel at the mouse
    // pointer, so that it covers no other control of the window.
    pnlNaoEncontrado = new QFrame(this);
    pnlNaoEncontrado->setObjectName(QStringLiteral("pnlNaoEncontrado"));
    pnlNaoEncontrado->setFrameShape(QFrame::StyledPanel);
    auto *pn = new QVBoxLayout(pnlNaoEncontrado);
    auto *tituloPn = new QHBoxLayout;
    tituloPn->addWidget(new QLabel(QStringLiteral("Produtos não encontrados no estoque:"), pnlNaoEncontrado),
                        1);
    auto *fechaPn = botao("btnFechaNaoEncontrado", QStringLiteral("X"), pnlNaoEncontrado);
    tituloPn->addWidget(fechaPn);
    pn->addLayout(tituloPn);
    dbgProdNaoEncontrado = new QTableWidget(0, 2, pnlNaoEncontrado);
    dbgProdNaoEncontrado->setObjectName(QStringLiteral("dbgProdNaoEncontrado"));
    dbgProdNaoEncontrado->setHorizontalHeaderLabels(
        {QStringLiteral("Código de Barras"), QStringLiteral("Qtd Coletada")});
    dbgProdNaoEncontrado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgProdNaoEncontrado->horizontalHeader()->setStretchLastSection(true);
    pn->addWidget(dbgProdNaoEncontrado);
    pnlNaoEncontrado->setVisible(false);
    v->addWidget(pnlNaoEncontrado);

    auto *rodape = new QHBoxLayout;
    btnExcluir = botao("btnExcluir", QStringLiteral("Excluir"), this);
    btnImportarArquivo = botao("btnImportarArquivo", QStringLiteral("Importar Arquivo"), this);
    btnLimpar = botao("btnLimpar", QStringLiteral("Limpar Lista"), this);
    btnFiltros = botao("btnFiltros", QStringLiteral("Carregar itens filtrados"), this);
    BitBtnNaoEncontrado = botao("BitBtnNaoEncontrado", QStringLiteral("Não Encontrados"), this);
    // reabre shows this button when there are codes that were not found, and hides it when there
    // are none.
    BitBtnNaoEncontrado->setVisible(false);
    for (QPushButton *b : {btnExcluir, btnImportarArquivo, btnLimpar, btnFiltros, BitBtnNaoEncontrado})
        rodape->addWidget(b);
    rodape->addStretch(1);
    auto *opcoes = new QGroupBox(QStringLiteral("Opções de relatório"), this);
    auto *op = new QHBoxLayout(opcoes);
    rbDiferenca = new QRadioButton(QStringLiteral("Diferença de Estoque"), opcoes);
    rbDiferenca->setObjectName(QStringLiteral("rbDiferenca"));
    rbLista = new QRadioButton(QStringLiteral("Lista de Presente"), opcoes);
    rbLista->setObjectName(QStringLiteral("rbLista"));
    // Checked before the toggled signal is connected further down, so rbDiferencaClick does not
    // run here; showEvent calls it to set the first state.
    rbDiferenca->setChecked(true);
    lblCliente = new QLabel(QStringLiteral("Cliente"), opcoes);
    dbcbCliente = new QComboBox(opcoes);
    dbcbCliente->setObjectName(QStringLiteral("dbcbCliente"));
    dbcbCliente->setMinimumWidth(220);
    op->addWidget(rbDiferenca);
    op->addWidget(rbLista);
    op->addWidget(lblCliente);
    op->addWidget(dbcbCliente);
    rodape->addWidget(opcoes);
    btnGerar = botao("btnGerar", QStringLiteral("&Visualizar"), this);
    rodape->addWidget(btnGerar);
    v->addLayout(rodape);

    edtCodigo->installEventFilter(this);
    edtQuantidade->installEventFilter(this);
    dbgProcuraItem->installEventFilter(this);
    // A double click picks the row just as Enter does through eventFilter.
    connect(dbgProcuraItem, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { escolheItem(linha); });
    connect(chbxSolicitaQuantidade, &QCheckBox::clicked, this, [this] { chbxSolicitaQuantidadeClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnImportarArquivo, &QPushButton::clicked, this, [this] { btnImportarArquivoClick(); });
    connect(btnFiltros, &QPushButton::clicked, this, [this] { btnFiltrosClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(BitBtnNaoEncontrado, &QPushButton::clicked, this, [this] { pnlNaoEncontrado->setVisible(true); });
    connect(fechaPn, &QPushButton::clicked, this, [this] { pnlNaoEncontrado->setVisible(false); });
    // The two radio buttons share a parent and exclude each other, so this one's toggled signal
    // covers a change in either direction and rbLista needs no connection.
    connect(rbDiferenca, &QRadioButton::toggled, this, [this] { rbDiferencaClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    // V or F7 (without Alt) runs "Visualizar" from anywhere but the product edit and the customer list (the
    // quantity edit, which takes digits only, gives them up too)
    for (const QKeySequence &tecla : {QKeySequence(Qt::Key_V), QKeySequence(Qt::Key_F7)}) {
        auto *atalho = new QShortcut(tecla, this);
        connect(atalho, &QShortcut::activated, this, [this] {
            QWidget *foco = QApplication::focusWidget();
            // F7 pressed in the product edit does reach this shortcut, as a line edit claims only
            // keys that type text; the test turns it into no action there.
            if (foco == edtCodigo || foco == dbcbCliente)
                return;
            // Moving the focus first makes an open cell editor in dbgProdutos commit its text, so
            // recalculaLinha has updated m_itens before the report is built from it.
            btnGerar->setFocus();
            btnGerarClick();
        });
    }
    dbcbCliente->installEventFilter(this);
    rbDiferenca->installEventFilter(this);
    rbLista->installEventFilter(this);
    connect(dbgProdNaoEncontrado->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { ordenaNaoEncontrados(coluna); });
    connect(dbgProdutos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { ordenaPorColuna(coluna); });
    // itemChanged also fires when the program itself writes a cell. m_preenchendo separates those
    // writes from the operator's edits, and only the two editable columns feed back into m_itens.
    connect(dbgProdutos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_preenchendo && (item->column() == cColetada || item->column() == cPreco))
            recalculaLinha(item->row());
    });
}

void TFEstoque_conferencia::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A show event comes again each time the window is hidden and reshown; the flag keeps the
    // customers from being reloaded and the edits in the grid from being overwritten.
    if (m_mostrado)
        return;
    m_mostrado = true;
    dbcbCliente->clear();
    // Index 0 is the blank "no customer" entry. Delete and Backspace in eventFilter jump back to
    // index 0, so it has to stay first.
    dbcbCliente->addItem(QString(), 0);
    for (const auto &[id, nome] : ClientesListaPresentes(m_conexao))
        dbcbCliente->addItem(nome, id);
    reabre();
    // Brings the customer controls and the difference column into line with the radio button
    // checked in the constructor.
    rbDiferencaClick();
    edtCodigo->setFocus();
}

// Every action that changes the count ends here. The products come back as ItensConferencia
// returns them, so prices and quantities typed in the grid and an order chosen by a header click
// are dropped; the order of the not-found list is applied again.
void TFEstoque_conferencia::reabre()
{
    m_itens = ItensConferencia(m_conexao);
    mostraItens();
    m_naoEncontrados = ItensNaoEncontrados(m_conexao);
    // A negative value means that no header of the not-found grid has been clicked yet, and the
    // rows stay in the order they were read. ordenaNaoEncontrados redraws the grid itself, hence
    // the either-or.
    if (m_ordemNaoEncontrados >= 0)
        ordenaNaoEncontrados(m_ordemNaoEncontrados);
    else
        mostraNaoEncontrados();
    BitBtnNaoEncontrado->setVisible(!m_naoEncontrados.empty());
    // Without this the panel could stay open and empty while the button that opens it is hidden.
    if (m_naoEncontrados.empty())
        pnlNaoEncontrado->setVisible(false);
}

// Draws m_naoEncontrados row by row. setItem hands the new item to the table, which deletes the
// one it replaces, so old rows need no clearing first.
void TFEstoque_conferencia::mostraNaoEncontrados()
{
    dbgProdNaoEncontrado->setRowCount(int(m_naoEncontrados.size()));
    for (int r = 0; r < int(m_naoEncontrados.size()); ++r) {
        const TNaoEncontrado &n = m_naoEncontrados[size_t(r)];
        dbgProdNaoEncontrado->setItem(r, 0, new QTableWidgetItem(n.codBarra));
        auto *qtd = new QTableWidgetItem(quatro(n.qtdColetada));
        qtd->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dbgProdNaoEncontrado->setItem(r, 1, qtd);
    }
}

void TFEstoque_conferencia::ordenaNaoEncontrados(int coluna)
{
    // Remembered so that reabre can sort freshly read rows the same way.
    m_ordemNaoEncontrados = coluna;
    // Ascending, and a second click on the same header does not reverse it. The sort is stable:
    // after a click on the code and then on the quantity, rows with equal quantities stay in code
    // order.
    std::stable_sort(m_naoEncontrados.begin(), m_naoEncontrados.end(),
                     [coluna](const TNaoEncontrado &a, const TNaoEncontrado &b) {
                         // Codes are compared as text, so "10" comes before "9"; quantities are
                         // compared as numbers.
                         return coluna == 0 ? a.codBarra < b.codBarra : a.qtdColetada < b.qtdColetada;
                     });
    mostraNaoEncontrados();
    // the title of the order in bold, the others normal
    for (int c = 0; c < dbgProdNaoEncontrado->columnCount(); ++c)
        if (QTableWidgetItem *titulo = dbgProdNaoEncontrado->horizontalHeaderItem(c)) {
            QFont fonte = titulo->font();
            fonte.setBold(c == coluna);
            titulo->setFont(fonte);
        }
}

// Rebuilds the grid so that row r shows m_itens[r]. recalculaLinha and btnExcluirClick use the row
// number as an index into m_itens, so the list must not be reordered or reloaded without calling
// this afterwards.
void TFEstoque_conferencia::mostraItens()
{
    // setItem raises itemChanged. Unmuted, filling column 4 (cPreco) of a new row would start
    // recalculaLinha while column 5 has no item yet, and it would dereference a null pointer.
    m_preenchendo = true;
    dbgProdutos->setRowCount(int(m_itens.size()));
    for (int r = 0; r < int(m_itens.size()); ++r) {
        const TItemConferencia &i = m_itens[size_t(r)];
        // One text per column, in the order of ColunaGrade.
        const QStringList textos = {QString::number(i.identificador),
                                    i.codBarra,
                                    i.produto,
                                    i.uniMedida,
                                    quatro(i.prcVenda),
                                    quatro(i.qtdColetada),
                                    quatro(i.qtdEstoque),
                                    quatro(i.diferenca())};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            const bool editavel = c == cPreco || c == cColetada; // edits stay on the screen and the printouts
            if (!editavel) {
                // Clearing the flag blocks editing cell by cell, since the table as a whole keeps
                // its normal edit triggers.
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(kSomenteLeitura);
            }
            if (c >= cPreco)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgProdutos->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
    btnExcluir->setEnabled(!m_itens.empty());
}

// Sorts m_itens rather than the table, because sorting the table alone would break the match
// between row number and list index.
void TFEstoque_conferencia::ordenaPorColuna(int coluna)
{
    // The key keeps its own type inside the QVariant, so identifiers and amounts sort as numbers
    // (9 before 10) and the other columns as text. The default branch is cDiferenca, which is
    // computed from the item and not stored in the grid's list of texts.
    const auto chave = [coluna](const TItemConferencia &i) -> QVariant {
        switch (coluna) {
        case cId:
            return i.identificador;
        case cCodBarra:
            return i.codBarra;
        case cProduto:
            return i.produto;
        case cUnidade:
            return i.uniMedida;
        case cPreco:
            return i.prcVenda;
        case cColetada:
            return i.qtdColetada;
        case cEstoque:
            return i.qtdEstoque;
        default:
            return i.diferenca();
        }
    };
    std::stable_sort(m_itens.begin(), m_itens.end(),
                     [&](const TItemConferencia &a, const TItemConferencia &b) {
                         // Only a strict "less" counts; equal keys give false both ways, which
                         // std::stable_sort requires and which keeps such rows in their previous
                         // order.
                         return QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Less;
                     });
    mostraItens(); // the edits of the rows move with them
}

// Takes both editable cells of the row into m_itens, whichever of them changed, then rewrites the
// difference. With "1.234,50" in the price cell, prcVenda becomes 1234.5. Text that numero cannot
// read leaves the stored value as it was.
void TFEstoque_conferencia::recalculaLinha(int linha)
{
    if (linha < 0 || linha >= int(m_itens.size()))
        return;
    TItemConferencia &i = m_itens[size_t(linha)];
    bool ok = false;
    const double coletada = numero(dbgProdutos->item(linha, cColetada)->text(), &ok);
    if (ok)
        i.qtdColetada = coletada;
    const double preco = numero(dbgProdutos->item(linha, cPreco)->text(), &ok);
    if (ok)
        i.prcVenda = preco;
    // The difference is written by the program, so the flag is raised around it and the
    // itemChanged handler takes no notice.
    m_preenchendo = true;
    dbgProdutos->item(linha, cDiferenca)->setText(quatro(i.diferenca()));
    m_preenchendo = false;
}

void TFEstoque_conferencia::btnProcuraItemClick()
{
    // "Começando com" is the fallback: it applies whenever neither of the other two modes is
    // checked.
    const TModoProcura modo = PesquisarCampoInteiroProduto->isChecked() ? TModoProcura::CampoInteiro
                              : PesquisarContendoProduto->isChecked()   ? TModoProcura::Contendo
                                                                        : TModoProcura::ComecandoCom;
    m_procura = ProcuraItensContagem(m_conexao, edtCodigo->text(), modo);
    // A new search cancels the earlier choice, so btnGravarClick refuses to save until a row of
    // the new result is picked.
    m_procuraAtual = -1;
    dbgProcuraItem->setRowCount(int(m_procura.size()));
    for (int r = 0; r < int(m_procura.size()); ++r) {
        const TItemProcura &p = m_procura[size_t(r)];
        dbgProcuraItem->setItem(r, 0, new QTableWidgetItem(QString::number(p.identificador)));
        dbgProcuraItem->setItem(r, 1, new QTableWidgetItem(p.descComNivel));
        dbgProcuraItem->setItem(r, 2, new QTableWidgetItem(quatro(p.qtdAtual)));
        dbgProcuraItem->setItem(r, 3, new QTableWidgetItem(quatro(p.preco)));
    }
    dbgProcuraItem->setVisible(true);
    // The first row is made current, so a second Enter picks it at once. With no result there is
    // no current row, and escolheItem ignores the -1 it then receives.
    if (!m_procura.empty())
        dbgProcuraItem->setCurrentCell(0, 0);
    dbgProcuraItem->setFocus();
}

// Takes over a row of the search result; the row number is also the index into m_procura. A row
// outside the list changes nothing and leaves the list open.
void TFEstoque_conferencia::escolheItem(int linha)
{
    if (linha < 0 || linha >= int(m_procura.size()))
        return;
    // This index, not the text put in the edit, is what btnGravarClick uses to find the product.
    m_procuraAtual = linha;
    edtCodigo->setText(m_procura[size_t(linha)].descComNivel.trimmed());
    dbgProcuraItem->setVisible(false);
    // Has to come after setText: the call looks at whether edtCodigo is empty to decide where the
    // focus goes.
    chbxSolicitaQuantidadeClick();
}

// Prepares the quantity both for a click on the check box and after a product is picked. When
// checked, the quantity is fixed at 1 and the focus skips to btnGravar; otherwise the edit is
// emptied and focused. With no product yet, the focus goes to edtCodigo in both cases.
void TFEstoque_conferencia::chbxSolicitaQuantidadeClick()
{
    const bool temProduto = !edtCodigo->text().isEmpty();
    if (chbxSolicitaQuantidade->isChecked()) {
        // The cast in the next statement is needed because a push button and a line edit pointer
        // have no common type for the conditional operator.
        edtQuantidade->setText(QStringLiteral("1"));
        (temProduto ? static_cast<QWidget *>(btnGravar) : edtCodigo)->setFocus();
    } else {
        edtQuantidade->clear();
        (temProduto ? static_cast<QWidget *>(edtQuantidade) : edtCodigo)->setFocus();
    }
}

void TFEstoque_conferencia::btnGravarClick()
{
    const bool semProduto = edtCodigo->text().isEmpty(), semQuantidade = edtQuantidade->text().isEmpty();
    if (semProduto || semQuantidade) {
        // The message names what is missing. The focus goes to the quantity only when that alone
        // is empty; if both are, it goes to the product first.
        shared::MostraMensagem(semProduto && semQuantidade ? QStringLiteral("Informe o Produto e Quantidade.")
                               : semQuantidade ? QStringLiteral("Informe a Quantidade do Produto.")
                                               : QStringLiteral("Informe o Produto."),
                               platform::MessageKind::Warning);
        (semQuantidade && !semProduto ? edtQuantidade : edtCodigo)->setFocus();
        return;
    }
    bool ok = false;
    const double qtd = numero(edtQuantidade->text(), &ok);
    try {
        // A quantity that cannot be read and a product typed but never picked from the list are
        // thrown into the same handler as a failed save, so all three end in one message. The
        // edits keep their text for another try.
        if (!ok || m_procuraAtual < 0 || m_procuraAtual >= int(m_procura.size()))
            throw std::invalid_argument("sem produto");
        SomaContagemProduto(m_conexao, m_procura[size_t(m_procuraAtual)].identificador, qtd);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Produto não localizado no estoque."),
                               platform::MessageKind::Warning);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), platform::MessageKind::Information);
    edtCodigo->clear();
    // Emptied even with the check box ticked; picking the next product puts the "1" back through
    // chbxSolicitaQuantidadeClick.
    edtQuantidade->clear();
    // The index goes back to -1 along with the emptied list. The search grid still holds its old
    // rows but is hidden by now, since an index is set only in escolheItem, which hides it.
    m_procura.clear();
    m_procuraAtual = -1;
    edtCodigo->setFocus();
    reabre();
}

// A file that cannot be opened, a false result from the import and a database error all lead to
// the same message about the expected structure. The whole file is read into memory before it is
// imported.
void TFEstoque_conferencia::importaArquivo(const QString &caminho)
{
    QFile f(caminho);
    bool certo = f.open(QIODevice::ReadOnly);
    if (certo) {
        try {
            certo = ImportaArquivoContagem(m_conexao, f.readAll());
        } catch (const platform::db::DbError &) {
            certo = false;
        }
    }
    // Done after a failure too, so the grids show what the database holds whatever the outcome,
    // and before the message, so the result is already visible behind it.
    reabre();
    shared::MostraMensagem(certo ? QStringLiteral("Arquivo importado com sucesso.")
                                 : MensagemEstruturaContagem(),
                           certo ? platform::MessageKind::Information : platform::MessageKind::Warning);
}

void TFEstoque_conferencia::btnImportarArquivoClick()
{
    const QString caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Importar Arquivo"), QString(),
                                                         QStringLiteral("txt (*.txt)"));
    // The path is empty when the file dialog was cancelled.
    if (!caminho.isEmpty())
        importaArquivo(caminho);
}

// Replaces the current count with the products of the opener's filter. The question is asked only
// when there are rows to lose, and any answer other than Yes leaves them alone.
void TFEstoque_conferencia::btnFiltrosClick()
{
    if (!m_itens.empty() &&
        shared::CaixaMensagem(
            QStringLiteral("Para carregar os dados filtrados será necessário excluir os itens já "
                           "relacionados. Deseja continuar?"),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    QList<int> ids;
    // The opener sets this dynamic property before the button is used. If it is absent, toList
    // gives an empty list and ids stays empty.
    for (const QVariant &id : property("identificadores").toList())
        ids << id.toInt();
    // Clearing comes first so that the loaded products do not mix with the earlier ones.
    try {
        LimpaContagem(m_conexao);
        CarregaItensContagem(m_conexao, ids);
    } catch (const platform::db::DbError &) {
        // The error may come after the list was already cleared, so the grid is read again before
        // the operator is told.
        reabre();
        shared::MostraMensagem(QStringLiteral("Não foi possível carregar os dados filtrados."),
                               platform::MessageKind::Warning);
        return;
    }
    reabre();
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), platform::MessageKind::Information);
}

// Deletes the current row after a question whose default button is the second one, so a stray
// Enter does not confirm it.
void TFEstoque_conferencia::btnExcluirClick()
{
    const int linha = dbgProdutos->currentRow();
    // currentRow is -1 when no row is current, for instance with an empty grid.
    if (linha < 0 || linha >= int(m_itens.size()))
        return;
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão ?"), QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
        platform::AnswerYes)
        return;
    // The barcode goes along with the identifier to tell the record apart; both come from m_itens,
    // so the row must still match the list at this point.
    ExcluiContagem(m_conexao, m_itens[size_t(linha)].identificador, m_itens[size_t(linha)].codBarra);
    reabre();
    shared::MostraMensagem(QStringLiteral("Registro excluído com sucesso."),
                           platform::MessageKind::Information);
}

// Empties the whole count, with the same cautious default button as the deletion of a single row.
void TFEstoque_conferencia::btnLimparClick()
{
    if (shared::CaixaMensagem(QStringLiteral("Deseja excluir toda a lista?"), QStringLiteral("Confirmação"),
                              platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
        platform::AnswerYes)
        return;
    LimpaContagem(m_conexao);
    reabre();
    shared::MostraMensagem(QStringLiteral("Registros excluídos com sucesso."),
                           platform::MessageKind::Information);
}

// Switches between the two reports: the gift list shows the customer and hides the difference
// column. Hiding a column leaves its cells in place, so mostraItens and recalculaLinha go on
// filling it in either mode.
void TFEstoque_conferencia::rbDiferencaClick()
{
    const bool lista = rbLista->isChecked();
    lblCliente->setVisible(lista);
    dbcbCliente->setVisible(lista);
    dbgProdutos->setColumnHidden(cDiferenca, lista);
}

// Hands over m_itens as it stands, with the prices and quantities edited in the grid and in the
// order last sorted. The customer's name is passed in both modes, together with the flag that
// tells which report is wanted.
void TFEstoque_conferencia::montaRelatorio(platform::report::Report &relatorio)
{
    PreparaRelatorioConferencia(m_conexao, relatorio, m_itens, rbLista->isChecked(),
                                dbcbCliente->currentText());
}

void TFEstoque_conferencia::btnGerarClick()
{
    platform::report::Report relatorio;
    montaRelatorio(relatorio);
    platform::report::showReportPreview(relatorio, platform::report::ExportAll, this);
}

void TFEstoque_conferencia::keyPressEvent(QKeyEvent *evento)
{
    // QDialog would close the window on Escape; here the key goes back to the previous control
    // instead.
    if (evento->key() == Qt::Key_Escape) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Sees the events of the controls it was installed on before they do. Returning true ends the
// handling of a key; everything not dealt with here goes on to QDialog.
bool TFEstoque_conferencia::eventFilter(QObject *objeto, QEvent *evento)
{
    // Qt sends ShortcutOverride to the focused control before it tries the shortcuts, and a line
    // edit would claim V as text. Alt combinations are left to the normal path.
    if (objeto == edtQuantidade && evento->type() == QEvent::ShortcutOverride) {
        // V and F7 go to the window's shortcut instead of the edit
        const auto *k = static_cast<QKeyEvent *>(evento);
        if ((k->key() == Qt::Key_V || k->key() == Qt::Key_F7) && !(k->modifiers() & Qt::AltModifier))
            return true;
        return QDialog::eventFilter(objeto, evento);
    }
    if (objeto == dbcbCliente && evento->type() == QEvent::ShortcutOverride) {
        // the customer list keeps V (its keyboard search) and F7 to itself
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Accepting the event tells Qt that the control wants the key, so it arrives as an
        // ordinary key press and the window's shortcut does not fire.
        if (tecla == Qt::Key_V || tecla == Qt::Key_F7)
            evento->accept();
        return QDialog::eventFilter(objeto, evento);
    }
    // Below this test the event is certain to be a key press, which the cast to QKeyEvent relies
    // on.
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *k = static_cast<QKeyEvent *>(evento);
    // Key_Return is the main key and Key_Enter the one on the numeric keypad.
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (objeto == dbcbCliente) {
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace) {
            dbcbCliente->setCurrentIndex(0); // no customer
            return true;
        }
        if (enter) {
            // Enter leads from the customer to the report options and from there to btnGerar.
            rbDiferenca->setFocus();
            return true;
        }
    }
    if ((objeto == rbDiferenca || objeto == rbLista) && enter) {
        btnGerar->setFocus();
        return true;
    }
    if (objeto == edtCodigo && enter) {
        btnProcuraItemClick();
        return true;
    }
    if (objeto == edtCodigo && k->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (objeto == edtQuantidade && enter) {
        // Enter only moves the focus here, so the quantity can still be checked; saving takes a
        // separate press of the button.
        btnGravar->setFocus();
        return true;
    }
    if (objeto == dbgProcuraItem && enter) {
        escolheItem(dbgProcuraItem->currentRow());
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Registers a factory under the form's name, and no window is created yet. The main connection is
// dereferenced each time the form is opened, so it must be set by then; the new window belongs to
// the given owner through Qt's parent relation.
void InstalaConferenciaEstoque()
{
    shared::RegistraFormulario(QStringLiteral("TFEstoque_conferencia"), [](QWidget *dono) -> QWidget * {
        return new TFEstoque_conferencia(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::backoffice::labels
