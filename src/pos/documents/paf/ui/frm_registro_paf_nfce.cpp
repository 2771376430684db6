/*
 * Builds a dialog that asks for a period and, when a partial stock is chosen, collects a list of
 * products. Typed text goes through pesquisa() into the result grid dbgProduto, escolheResultado()
 * brings the chosen description back to edtProduto, and btInserirClick() hands it to m_itens,
 * which mostraLista() then redraws. Keyboard control of the three product widgets passes through
 * eventFilter(). The dialog writes no file itself: the caller reads the dates, the stock choice
 * and the items through the getters.
 */
#include "pos/documents/paf/ui/frm_registro_paf_nfce.h"

#include "platform/core/message_hook.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavil::pos {

namespace {

// Builds a read-only grid with one column per title and no rows, where a click selects a whole row
// and only one row at a time. The grid belongs to `pai`, which deletes it.
QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

} // namespace

// Builds the widgets, lays them out and connects them last, so nothing done while building runs a
// handler. Only the title bar hint is given, without a close button, so the user leaves by
// Cancelar, OK or Esc.
TfrmRegistroPAFNFCe::TfrmRegistroPAFNFCe(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmRegistroPAFNFCe"));
    setWindowTitle(QStringLiteral("Registro PAF NFC-e"));
    pgPrincipal = new QTabWidget(this);
    pgPrincipal->setObjectName(QStringLiteral("pgPrincipal"));
    auto *tsEstoque = new QWidget(pgPrincipal);
    tsEstoque->setObjectName(QStringLiteral("tsEstoque"));
    pgPrincipal->addTab(tsEstoque, QStringLiteral("Dados"));

    const QDateTime agora = QDateTime::currentDateTime();
    // Both date fields come from this lambda and belong to the tab page. The quoted 'de' is
    // literal text in the format, and the Brazilian locale supplies the names, as in
    // "segunda-feira, 5 de maio de 2025".
    auto data = [&](const char *nome, const QDateTime &valor) {
        auto *d = new QDateEdit(valor.date(), tsEstoque);
        d->setObjectName(QLatin1String(nome));
        d->setDisplayFormat(QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
        d->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        d->setCalendarPopup(true);
        return d;
    };
    // The period starts as the last 30 days up to today, both taken from the same `agora`, so a
    // midnight passing in between cannot shift one against the other.
    dtpInicial = data("dtpInicial", agora.addDays(-30));
    dtpFinal = data("dtpFinal", agora);
    auto *lbDtInicial = new QLabel(QStringLiteral("Data inicial:"), tsEstoque);
    lbDtInicial->setObjectName(QStringLiteral("lbDtInicial"));
    auto *lbDtFinal = new QLabel(QStringLiteral("Data final:"), tsEstoque);
    lbDtFinal->setObjectName(QStringLiteral("lbDtFinal"));

    GroupBox1 = new QGroupBox(QStringLiteral("Registros do Estoque - E2"), tsEstoque);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The two radio buttons share GroupBox1 as parent, which makes Qt treat them as exclusive:
    // checking one unchecks the other. EstoqueTotal() can therefore read just one of them.
    rbEstoqueTotal = new QRadioButton(QStringLiteral("Estoque Total"), GroupBox1);
    rbEstoqueTotal->setObjectName(QStringLiteral("rbEstoqueTotal"));
    rbEstoqueTotal->setChecked(true);
    rbEstoqueParcial = new QRadioButton(QStringLiteral("Estoque Parcial"), GroupBox1);
    rbEstoqueParcial->setObjectName(QStringLiteral("rbEstoqueParcial"));
    auto *radios = new QHBoxLayout(GroupBox1);
    radios->addWidget(rbEstoqueTotal);
    radios->addWidget(rbEstoqueParcial);

    pnEstoque = new QFrame(tsEstoque);
    pnEstoque->setObjectName(QStringLiteral("pnEstoque"));
    // A plain QFrame doesn't paint its own background; without this flag the white palette set
    // below would not show.
    pnEstoque->setAutoFillBackground(true);
    QPalette branco = pnEstoque->palette();
    branco.setColor(QPalette::Window, Qt::white);
    pnEstoque->setPalette(branco);
    Label1 = new QLabel(QStringLiteral("Informe a descrição do produto desejado. Em seguida clique no botão "
                                       "\"Inserir\" para acrescentá-lo no relatório."),
                        pnEstoque);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    edtProduto = new QLineEdit(pnEstoque);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setMaxLength(14);
    btInserir = new QPushButton(QStringLiteral("Inserir"), pnEstoque);
    btInserir->setObjectName(QStringLiteral("btInserir"));
    dbgProduto = grade(pnEstoque, "dbgProduto", {QStringLiteral("DESCRIÇÃO")});
    // The result grid stays hidden until a search finds something, and a hidden widget takes no
    // room in the layout.
    dbgProduto->hide();
    dbgListaProdutos =
        grade(pnEstoque, "dbgListaProdutos", {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO")});
    Label4 = new QLabel(QStringLiteral("* Utilize CTRL+DEL para eliminar um item da lista"), pnEstoque);
    Label4->setObjectName(QStringLiteral("Label4"));
    auto *painel = new QGridLayout(pnEstoque);
    painel->addWidget(Label1, 0, 0, 1, 2);
    painel->addWidget(edtProduto, 1, 0);
    painel->addWidget(btInserir, 1, 1);
    painel->addWidget(dbgProduto, 2, 0, 1, 2);
    painel->addWidget(dbgListaProdutos, 3, 0, 1, 2);
    painel->addWidget(Label4, 4, 0, 1, 2);
    // Matches the initial "Estoque Total" choice by hand, because the radio handlers run on
    // clicked, which setChecked() does not emit. Disabling the panel also disables edtProduto, its
    // child. The widgets in the next loop are disabled on their own account too, so enabling the
    // panel alone would not bring them back.
    pnEstoque->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, btInserir, dbgListaProdutos, Label4})
        w->setEnabled(false);

    auto *dados = new QGridLayout(tsEstoque);
    dados->addWidget(lbDtInicial, 0, 0);
    dados->addWidget(dtpInicial, 0, 1);
    dados->addWidget(lbDtFinal, 1, 0);
    dados->addWidget(dtpFinal, 1, 1);
    dados->addWidget(GroupBox1, 2, 0, 1, 2);
    dados->addWidget(pnEstoque, 3, 0, 1, 2);

    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btCancelar);
    botoes->addWidget(btOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgPrincipal);
    layout->addLayout(botoes);

    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btInserir, &QPushButton::clicked, this, &TfrmRegistroPAFNFCe::btInserirClick);
    connect(rbEstoqueParcial, &QRadioButton::clicked, this, &TfrmRegistroPAFNFCe::rbEstoqueParcialClick);
    connect(rbEstoqueTotal, &QRadioButton::clicked, this, &TfrmRegistroPAFNFCe::rbEstoqueTotalClick);
    // A double click on a result does the same as Enter on it.
    connect(dbgProduto, &QTableWidget::cellDoubleClicked, this, [this] { escolheResultado(); });
    // The filters let eventFilter() see the keys before the widgets do; without them Enter would
    // reach the dialog and could press one of its buttons.
    edtProduto->installEventFilter(this);
    dbgProduto->installEventFilter(this);
    dbgListaProdutos->installEventFilter(this);
}

// Hides the stock choice and the product panel instead of deleting them, so the getters keep
// working: rbEstoqueTotal keeps its state, which is checked unless changed before, and the item
// list stays readable. The fixed heights shrink the window to what remains.
void TfrmRegistroPAFNFCe::ModoControleDAV()
{
    setWindowTitle(QStringLiteral("Controle dos DAVs"));
    pnEstoque->hide();
    GroupBox1->hide();
    pgPrincipal->setFixedHeight(120);
    setFixedHeight(200);
}

QDate TfrmRegistroPAFNFCe::DataInicial() const
{
    return dtpInicial->date();
}

QDate TfrmRegistroPAFNFCe::DataFinal() const
{
    return dtpFinal->date();
}

bool TfrmRegistroPAFNFCe::EstoqueTotal() const
{
    return rbEstoqueTotal->isChecked();
}

// Takes the state from rbEstoqueTotal, which the exclusive group has already updated when clicked
// arrives. Label1, btInserir, dbgListaProdutos and Label4 are listed beside the panel because the
// constructor disabled each one explicitly; edtProduto follows the panel and needs no entry.
void TfrmRegistroPAFNFCe::rbEstoqueParcialClick()
{
    const bool ligado = !rbEstoqueTotal->isChecked();
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label1, btInserir, pnEstoque, dbgListaProdutos, Label4})
        w->setEnabled(ligado);
}

// Disabling pnEstoque is enough to block the product list and Label4 as well, since they are its
// children. The items already chosen stay in m_itens, so going back to the partial stock finds
// them again.
void TfrmRegistroPAFNFCe::rbEstoqueTotalClick()
{
    const bool ligado = !rbEstoqueTotal->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, btInserir, pnEstoque})
        w->setEnabled(ligado);
}

// With `caixa` the text goes through ask() with a single OK button and `tipo` is ignored;
// otherwise `tipo` is turned back into a MessageKind for showMessage().
void TfrmRegistroPAFNFCe::avisa(const QString &texto, int tipo, bool caixa)
{
    if (caixa)
        platform::messageHook().ask(texto, QStringLiteral("Atenção"),
                                    platform::MbOk | platform::MbIconInformation);
    else
        platform::messageHook().showMessage(texto, platform::MessageKind(tipo), QStringLiteral("Atenção"));
}

// Fills the result grid with the products found for the typed text. With no match the focus goes
// to btInserir; otherwise the grid opens on its first row, so a second Enter takes that result.
void TfrmRegistroPAFNFCe::pesquisa()
{
    const QList<TProdutoPAF> achados = BuscaProdutosPAF(m_conexao, edtProduto->text());
    dbgProduto->setRowCount(0);
    for (const TProdutoPAF &p : achados) {
        const int linha = dbgProduto->rowCount();
        dbgProduto->insertRow(linha);
        dbgProduto->setItem(linha, 0, new QTableWidgetItem(p.DESCRICAO));
    }
    if (achados.isEmpty()) {
        btInserir->setFocus();
        return;
    }
    // The grid must be visible before it is given the focus, because a hidden widget cannot hold
    // it.
    dbgProduto->show();
    dbgProduto->setCurrentCell(0, 0);
    dbgProduto->setFocus();
}

// Copies the current description into edtProduto and closes the results. Nothing is inserted yet:
// that waits for btInserirClick().
void TfrmRegistroPAFNFCe::escolheResultado()
{
    // The text is read before the focus moves, since leaving the grid makes eventFilter() hide it.
    // With no current row, item() returns null and the typed text stays.
    if (QTableWidgetItem *item = dbgProduto->item(dbgProduto->currentRow(), 0))
        edtProduto->setText(item->text());
    edtProduto->setFocus();
    edtProduto->selectAll();
    dbgProduto->hide();
}

// Adds the typed product to m_itens. A refusal shows the reason carried in the answer and keeps
// the text selected for retyping; a success redraws the list and clears the field for the next
// product.
void TfrmRegistroPAFNFCe::btInserirClick()
{
    if (edtProduto->text().isEmpty()) {
        avisa(QStringLiteral("Favor informar um produto."), 0, true);
        edtProduto->setFocus();
        return;
    }
    const TRespostaInsercao r = m_itens.Insere(m_conexao, edtProduto->text());
    if (!r.adicionado()) {
        avisa(r.mensagem, int(r.tipo), false);
        edtProduto->setFocus();
        edtProduto->selectAll();
        return;
    }
    mostraLista();
    edtProduto->clear();
    edtProduto->setFocus();
}

// Rebuilds the whole grid from m_itens in the same order. Grid row n is thus item n, which the
// removal in dbgListaProdutosKeyDown() relies on; sorting the grid would break that.
void TfrmRegistroPAFNFCe::mostraLista()
{
    dbgListaProdutos->setRowCount(0);
    for (const TProdutoPAF &p : m_itens.Itens()) {
        const int linha = dbgListaProdutos->rowCount();
        dbgListaProdutos->insertRow(linha);
        dbgListaProdutos->setItem(linha, 0, new QTableWidgetItem(QString::number(p.CODIGO)));
        dbgListaProdutos->setItem(linha, 1, new QTableWidgetItem(p.DESCRICAO));
    }
}

// Handles the keys eventFilter() passes on: Enter moves the focus to the next widget, and Delete
// removes an item after a confirmation. Any answer but Yes keeps it.
void TfrmRegistroPAFNFCe::dbgListaProdutosKeyDown(int tecla)
{
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (m_itens.Itens().isEmpty()) {
        avisa(QStringLiteral("Nenhum item selecionado!"), 0, true);
        return;
    }
    if (platform::messageHook().ask(QStringLiteral("Deseja deletar o item?"), QStringLiteral("Atenção"),
                                    platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // currentRow() is -1 when no cell is current; max() turns that into 0, the first item. The
    // empty list has already been turned away above, so index 0 exists.
    m_itens.Remove(std::max(0, dbgListaProdutos->currentRow()));
    mostraLista();
}

// Gives the product widgets their own keys: Enter searches in edtProduto and chooses in
// dbgProduto, while Enter and Delete go to the handler of the chosen list. Returning true consumes
// the key, so Enter does not also press a dialog button.
bool TfrmRegistroPAFNFCe::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && objeto == dbgProduto) {
        // The results close as soon as they lose the focus. Returning false lets the grid still
        // process the event itself.
        dbgProduto->hide();
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == edtProduto && enter) {
        pesquisa();
        return true;
    }
    if (objeto == dbgProduto && enter) {
        escolheResultado();
        return true;
    }
    if (objeto == dbgListaProdutos && (enter || tecla == Qt::Key_Delete)) {
        dbgListaProdutosKeyDown(tecla);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::pos
