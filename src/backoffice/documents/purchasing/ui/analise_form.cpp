/*
 * Shows a purchase quotation as a grid of items by suppliers, where prices can be edited, winners
 * and ties are coloured, and orders are issued for the selected rows. FormShow loads everything
 * into m_analise, and montaGrade draws the grid from it; from then on a grid row is an index into
 * m_analise.linhas and a price column, less kPrimeiraColunaFornecedor, an index into the
 * suppliers. Edits go through celulaMudou into m_analise and repaint their row, but reach the
 * database only when btnOKClick saves them. m_montando marks changes made by the code itself, so
 * that they aren't taken for the user's typing.
 */
#include "backoffice/documents/purchasing/ui/analise_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/documents/purchasing/ordem_dados.h"
#include "backoffice/documents/purchasing/ui/compras_widgets.h"
#include "backoffice/documents/purchasing/ui/ordem_form.h"
#include "platform/core/format.h"
#include "platform/report/report_objects.h"
#include "platform/ui/header_caption.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::purchasing {

namespace {

// The winner and tie colours are used both for the cells and for the legend panels at the top, so
// changing them here keeps the two in step.
const QColor kCorFixa = platform::report::colorFromInt(14281196);
const QColor kCorVencedor = QColor(Qt::green);
const QColor kCorEmpate = platform::report::colorFromInt(33023);
const QString kPesquisa = QStringLiteral("Pesquisa");

// A supplier without a price shows an empty cell, which differs from a price of zero. celulaMudou
// reads an empty cell back as no price.
QString textoPreco(const Preco &p)
{
    return p ? platform::FormatFloat(shared::sFormatoPreco, *p) : QString();
}

} // namespace

TFormCompra_Analise::TFormCompra_Analise(platform::db::Connection &conexao, int idFuncionario, int iorcamento,
                                         QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_idFuncionario(idFuncionario), m_iorcamento(iorcamento)
{
    setObjectName(QStringLiteral("FormCompra_Analise"));
    setWindowTitle(QStringLiteral("Análise de Cotação de Compra"));
    // Running the order dialog goes through a replaceable function, so that a caller can put
    // something else in place of the modal exec.
    ExecutaOrdem = [](TFormCompra_Ordem &f) { return f.exec(); };
    auto *v = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    lblCotacao = rotulo("lblCotacao");
    lblData = rotulo("lblData");
    lblHora = rotulo("lblHora");
    lblDescricao = rotulo("lblDescricao");
    lblCotacao->setMinimumWidth(60);
    lblData->setMinimumWidth(80);
    lblHora->setMinimumWidth(50);
    cab->addWidget(new QLabel(QStringLiteral("Cotação"), this), 0, 0);
    cab->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Hora"), this), 0, 2);
    cab->addWidget(new QLabel(QStringLiteral("Título/Observação da cotação"), this), 0, 3);
    cab->addWidget(lblCotacao, 1, 0);
    cab->addWidget(lblData, 1, 1);
    cab->addWidget(lblHora, 1, 2);
    cab->addWidget(lblDescricao, 1, 3);
    cab->setColumnStretch(3, 1);
    pnlVencedor = rotulo("pnlVencedor");
    pnlVencedor->setText(QStringLiteral("Vencedor"));
    pnlEmpate = rotulo("pnlEmpate");
    pnlEmpate->setText(QStringLiteral("Empate"));
    cab->addWidget(pnlVencedor, 1, 4);
    cab->addWidget(pnlEmpate, 1, 5);
    v->addLayout(cab);

    auto *barra = new QHBoxLayout;
    edtPesquisa = CriaCampo(this, "edtPesquisa");
    edtPesquisa->setPlaceholderText(kPesquisa);
    dblFornecedor = new QComboBox(this);
    dblFornecedor->setObjectName(QStringLiteral("dblFornecedor"));
    barra->addWidget(edtPesquisa, 1);
    barra->addWidget(new QLabel(QStringLiteral("Fornecedor"), this));
    barra->addWidget(dblFornecedor, 1);
    v->addLayout(barra);

    gridAnalise = new QTableWidget(this);
    gridAnalise->setObjectName(QStringLiteral("gridAnalise"));
    platform::ui::FitColumnsToContents(gridAnalise);
    gridAnalise->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Clicking a row switches its selection without affecting the others. The selected rows are
    // the items of the next order, so moving the cursor and selecting are kept apart throughout
    // the form.
    gridAnalise->setSelectionMode(QAbstractItemView::MultiSelection);
    // Typing over a cell starts the editing at once. This affects the price columns only, because
    // montaGrade takes the editable flag away from the fixed ones.
    gridAnalise->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    gridAnalise->verticalHeader()->setDefaultSectionSize(20);
    gridAnalise->setTabKeyNavigation(false); // Tab goes on to the next control
    gridAnalise->installEventFilter(this);
    v->addWidget(gridAnalise, 1);

    auto *botoes = new QHBoxLayout;
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnSelecionarTodos = botao("btnSelecionarTodos", QStringLiteral("Selecionar todos os Itens"));
    btnSelecionarVencidos = botao("btnSelecionarVencidos", QStringLiteral("Selecionar itens vencidos"));
    btnEmitirOrdem = botao("btnEmitirOrdem", QStringLiteral("Emitir ordem"));
    btnEmitirVencedores = botao("btnEmitirVencedores", QStringLiteral("Emitir ordens para vencedores"));
    btnEmitirVencedores->setEnabled(false);
    btnEmitirVencedores->setToolTip(shared::kTextoNaoDisponivel);
    btnOK = botao("btnOK", QStringLiteral("OK"));
    for (QPushButton *b : {btnSelecionarTodos, btnSelecionarVencidos, btnEmitirOrdem, btnEmitirVencedores})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnOK);
    v->addLayout(botoes);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    pnlStatus0 = new QLabel(StatusBar1);
    pnlStatus0->setObjectName(QStringLiteral("pnlStatus0"));
    pnlStatus1 = new QLabel(StatusBar1);
    pnlStatus1->setObjectName(QStringLiteral("pnlStatus1"));
    StatusBar1->addWidget(pnlStatus0, 1);
    StatusBar1->addWidget(pnlStatus1);
    v->addWidget(StatusBar1);

    connect(btnSelecionarTodos, &QPushButton::clicked, this, &TFormCompra_Analise::btnSelecionarTodosClick);
    connect(btnSelecionarVencidos, &QPushButton::clicked, this,
            &TFormCompra_Analise::btnSelecionarVencidosClick);
    connect(btnEmitirOrdem, &QPushButton::clicked, this, &TFormCompra_Analise::btnEmitirOrdemClick);
    connect(btnOK, &QPushButton::clicked, this, &TFormCompra_Analise::btnOKClick);
    connect(gridAnalise, &QTableWidget::cellChanged, this, &TFormCompra_Analise::celulaMudou);
    // Shows the supplier's id for the column under the cursor. Fixed columns give a negative index
    // and clear the text, and the upper check keeps the index inside the supplier list.
    connect(gridAnalise, &QTableWidget::currentCellChanged, this, [this](int, int coluna) {
        const int j = coluna - kPrimeiraColunaFornecedor;
        pnlStatus1->setText(j >= 0 && j < int(m_analise.fornecedores.size())
                                ? QString::number(m_analise.fornecedores[std::size_t(j)].idFornecedor)
                                : QString());
    });
    // textEdited is emitted for the user's typing but not for setText, so writing the upper-case
    // text back doesn't call this again.
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) {
        edtPesquisa->setText(t.toUpper());
        Pesquisa(t.toUpper());
    });
    resize(1100, 620);
}

// A dialog can be shown more than once. Loading on the first time only keeps a later show from
// reading the quotation again and dropping prices that weren't saved.
void TFormCompra_Analise::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCompra_Analise::FormShow()
{
    pnlVencedor->setStyleSheet(QStringLiteral("background-color: %1;").arg(kCorVencedor.name()));
    pnlEmpate->setStyleSheet(QStringLiteral("background-color: %1;").arg(kCorEmpate.name()));
    m_analise = CarregaAnaliseCotacao(m_conexao, m_iorcamento);
    lblCotacao->setText(QString::number(m_analise.idCotacao));
    lblData->setText(m_analise.dtCotacao.toString(QStringLiteral("dd/MM/yyyy")));
    lblHora->setText(m_analise.hrCotacao.toString(QStringLiteral("HH:mm")));
    lblDescricao->setText(m_analise.descricao);
    dblFornecedor->clear();
    // The list holds the active suppliers in general, not those of this quotation, so one without
    // a column here can be chosen; btnSelecionarVencidosClick checks for that. The id travels as
    // the item's data.
    for (const TFornecedorAtivo &f : FornecedoresAtivos(m_conexao))
        dblFornecedor->addItem(f.nome, f.id);
    // A combo box selects its first entry when it's filled. Clearing that makes the user choose,
    // so an order isn't issued to whichever supplier comes first.
    dblFornecedor->setCurrentIndex(-1);
    montaGrade();
}

// Redraws the whole grid from m_analise. Sorting isn't turned on, and must not be while rows serve
// as indexes into m_analise.linhas.
void TFormCompra_Analise::montaGrade()
{
    // Each setItem and colour change below emits cellChanged. Without this flag celulaMudou would
    // treat them as edits and write half-built rows back into m_analise.
    m_montando = true;
    const int colunas = kPrimeiraColunaFornecedor + int(m_analise.fornecedores.size());
    gridAnalise->clear();
    gridAnalise->setColumnCount(colunas);
    gridAnalise->setRowCount(int(m_analise.linhas.size()));
    // Six titles come before the suppliers, so kPrimeiraColunaFornecedor has to stand for 6.
    // Adding a fixed column means changing the constant, this list and the fixed cells below
    // together.
    QStringList titulos = {QString(),
                           QStringLiteral("Ident."),
                           QStringLiteral("Quant."),
                           QStringLiteral("Marca"),
                           QStringLiteral("Produto/Serviço"),
                           QString()};
    for (const TFornecedorAnalise &f : m_analise.fornecedores)
        titulos << f.titulo();
    gridAnalise->setHorizontalHeaderLabels(titulos);
    // Columns 0 and 5 carry the item's id and the winner's column and are of no use to the reader,
    // so they are hidden.
    gridAnalise->setColumnHidden(0, true);
    gridAnalise->setColumnHidden(5, true);
    // the grid's column widths, wide enough for the system fonts
    for (auto [coluna, largura] : {std::pair{1, 50}, {2, 60}, {3, 100}, {4, 300}})
        gridAnalise->setColumnWidth(coluna, largura);
    for (int j = kPrimeiraColunaFornecedor; j < colunas; ++j) {
        gridAnalise->setColumnWidth(j, 110);
        // The header items exist only once setHorizontalHeaderLabels has created them; asking for
        // one earlier gives null. The tooltip shows the supplier's name, as the title may be a
        // different text.
        gridAnalise->horizontalHeaderItem(j)->setToolTip(
            m_analise.fornecedores[std::size_t(j - kPrimeiraColunaFornecedor)].nome);
    }
    for (int i = 0; i < int(m_analise.linhas.size()); ++i) {
        const TLinhaAnalise &l = m_analise.linhas[std::size_t(i)];
        const QStringList fixos = {QString::number(l.idItem),
                                   QString::number(l.idIdentificador),
                                   platform::FormatFloat(shared::sFormatoQtde, l.qtdItem),
                                   l.marca,
                                   l.descricao,
                                   QString::number(-1)};
        for (int c = 0; c < int(fixos.size()); ++c) {
            auto *item = new QTableWidgetItem(fixos[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            gridAnalise->setItem(i, c, item);
        }
        // Prices stand in the order of the suppliers, so price j belongs in the same column as
        // title j.
        for (std::size_t j = 0; j < l.precos.size(); ++j) {
            auto *item = new QTableWidgetItem(textoPreco(l.precos[j]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridAnalise->setItem(i, kPrimeiraColunaFornecedor + int(j), item);
        }
        PintaLinha(i);
    }
    // Places the cursor in the first visible column. NoUpdate moves it without selecting the row,
    // which would otherwise end up in an order the user never marked.
    if (gridAnalise->rowCount() > 0)
        gridAnalise->setCurrentCell(0, 1, QItemSelectionModel::NoUpdate);
    gridAnalise->clearSelection();
    m_montando = false;
}

// Works out the winner and the ties of a row again from its prices and colours the cells. It runs
// for each row while the grid is built and again after each edit, since one new price can change
// the state of the other columns.
void TFormCompra_Analise::PintaLinha(int linha)
{
    const TLinhaAnalise &l = m_analise.linhas[std::size_t(linha)];
    const int vencedor = VencedorLinha(l.precos);
    const std::vector<int> empates = EmpatesLinha(l.precos);
    // Restores the previous value instead of setting false: when called from montaGrade the flag
    // must stay on for the remaining rows, and after an edit it must go back to off.
    const bool antes = m_montando;
    m_montando = true;
    // The hidden cell holds the grid column of the winner, not its supplier index. Index 1 is
    // stored as 6 + 1 = 7, and 0 means that the row has no winner.
    if (QTableWidgetItem *v = gridAnalise->item(linha, 5))
        v->setText(QString::number(vencedor >= 0 ? kPrimeiraColunaFornecedor + vencedor : 0));
    for (int c = 0; c < kPrimeiraColunaFornecedor; ++c)
        if (QTableWidgetItem *it = gridAnalise->item(linha, c))
            it->setBackground(kCorFixa);
    for (int j = 0; j < int(l.precos.size()); ++j) {
        QTableWidgetItem *it = gridAnalise->item(linha, kPrimeiraColunaFornecedor + j);
        if (!it)
            continue;
        // The winner is tested before the ties, so a column found in both takes the winner's
        // colour.
        if (j == vencedor) {
            it->setBackground(kCorVencedor);
            it->setForeground(QColor(Qt::black));
        } else if (std::find(empates.begin(), empates.end(), j) != empates.end()) {
            it->setBackground(kCorEmpate);
        } else {
            // Clears the colour left from an earlier state, as when a former winner is outbid by
            // an edit.
            it->setBackground(QBrush());
        }
    }
    m_montando = antes;
}

// Takes a typed price into m_analise. Changes to the fixed columns, and those made while
// m_montando is on, are ignored.
void TFormCompra_Analise::celulaMudou(int linha, int coluna)
{
    const int j = coluna - kPrimeiraColunaFornecedor;
    if (m_montando || j < 0 || linha < 0 || linha >= int(m_analise.linhas.size()))
        return;
    QTableWidgetItem *it = gridAnalise->item(linha, coluna);
    TLinhaAnalise &l = m_analise.linhas[std::size_t(linha)];
    Currency valor;
    const QString texto = it ? it->text().trimmed() : QString();
    // Empty text removes the price. Text that can't be read as a number, or a negative one such as
    // -3, matches neither branch and leaves the stored price as it was.
    if (texto.isEmpty())
        l.precos[std::size_t(j)] = Preco();
    else if (LeValor(texto, &valor) && valor >= Currency())
        l.precos[std::size_t(j)] = valor;
    // Writes the stored price back in the standard format, which also puts the old value back
    // after a refused entry. The flag stops this setText from calling the slot again.
    m_montando = true;
    if (it)
        it->setText(textoPreco(l.precos[std::size_t(j)]));
    m_montando = false;
    PintaLinha(linha);
}

// Moves the cursor to the first row that begins with the text; with no match it stays where it is.
// The selection isn't touched.
void TFormCompra_Analise::Pesquisa(const QString &texto)
{
    if (texto.isEmpty() || texto == kPesquisa)
        return;
    // A single digit anywhere makes it a search by identifier instead of description. Typing 12
    // stops at the first row whose identifier begins with 12, which may be 12 or 120.
    const bool numero = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
    for (int i = 0; i < int(m_analise.linhas.size()); ++i) {
        const TLinhaAnalise &l = m_analise.linhas[std::size_t(i)];
        const QString alvo = numero ? QString::number(l.idIdentificador) : l.descricao.toUpper();
        if (alvo.startsWith(texto)) {
            gridAnalise->setCurrentCell(i, 1, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

void TFormCompra_Analise::btnSelecionarTodosClick()
{
    gridAnalise->selectAll();
}

// The selection model doesn't promise row order, so the rows are sorted to make the order's lines
// follow the grid.
std::vector<int> TFormCompra_Analise::linhasSelecionadas() const
{
    std::vector<int> linhas;
    for (const QModelIndex &i : gridAnalise->selectionModel()->selectedRows())
        linhas.push_back(i.row());
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Replaces the selection with the rows LinhasVencidas returns for the chosen supplier and shows
// their total in the status bar, ready for btnEmitirOrdemClick.
void TFormCompra_Analise::btnSelecionarVencidosClick()
{
    const int idFornecedor = IdDoCombo(dblFornecedor);
    const int coluna = m_analise.ColunaFornecedor(idFornecedor);
    // Covers a supplier that isn't part of this quotation. Nothing has been changed yet, so the
    // current selection survives.
    if (coluna < 0) {
        shared::MostraMensagem(QStringLiteral("O fornecedor informado não encontra-se na cotação"),
                               shared::MessageKind::Information);
        return;
    }
    Currency total;
    const std::vector<int> vencidas = m_analise.LinhasVencidas(coluna, &total);
    // In this selection mode selecting a row leaves the others selected, so rows chosen earlier
    // have to be cleared first.
    gridAnalise->clearSelection();
    for (int l : vencidas)
        gridAnalise->selectRow(l);
    pnlStatus0->setText(TextoTotalVencidos(idFornecedor, total));
    // Lines without a winner belong to no supplier's selection, so the user is told about them.
    // The warning comes last and doesn't undo the selection.
    const QStringList semVencedor = m_analise.LinhasSemVencedor();
    if (!semVencedor.isEmpty())
        shared::MostraMensagem(AvisoLinhasSemVencedor(semVencedor), shared::MessageKind::Warning);
}

// Opens the order form for one supplier and the selected rows. The supplier need not be the winner
// of those rows.
void TFormCompra_Analise::btnEmitirOrdemClick()
{
    const int idFornecedor = IdDoCombo(dblFornecedor);
    if (idFornecedor <= 0) {
        shared::MostraMensagem(QStringLiteral("Selecione um fornecedor"), shared::MessageKind::Information);
        dblFornecedor->setFocus();
        return;
    }
    // With nothing selected the user may take all items; any answer other than yes ends here
    // without an order. The selection is read again below, so it includes what selectAll has just
    // added.
    if (linhasSelecionadas().empty()) {
        if (shared::CaixaMensagem(QStringLiteral("Selecionar todos os itens?"),
                                  QStringLiteral("Nenhum item está selecionado"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return;
        gridAnalise->selectAll();
    }
    TFormCompra_Ordem ordem(m_conexao, m_idFuncionario, this);
    ordem.icodigo = 0;
    // The lines come from m_analise in memory, where edits arrive before btnOK saves them.
    ordem.DefineOrdemAnalise(idFornecedor, m_analise.LinhasOrdem(idFornecedor, linhasSelecionadas()));
    // The form is a local object, so ExecutaOrdem must be finished with it by the time it returns.
    ExecutaOrdem(ordem);
}

// Saves the prices held in m_analise. The dialog stays open either way, and after a failure the
// edits are still in memory, so the user can try again.
void TFormCompra_Analise::btnOKClick()
{
    QString erro;
    if (!GravaOfertas(m_conexao, m_analise, qint16(m_idFuncionario), shared::VersaoBuildAtual(), &erro)) {
        shared::MostraMensagem(MensagemFalhaGravacao(erro), shared::MessageKind::Warning);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), shared::MessageKind::Information);
}

// Handles keys before the grid does. Returning true ends the event there, so neither the grid nor
// the dialog acts on it.
bool TFormCompra_Analise::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == gridAnalise && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Ctrl+Delete is swallowed and does nothing in the grid.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
        // Enter moves right through the fixed columns and then down within a supplier's column, so
        // one supplier's prices can be typed in a run. It stays put on the last row, and min keeps
        // it inside the grid when the quotation has no suppliers. Taking the key here also keeps
        // it from pressing the dialog's default button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const int linha = gridAnalise->currentRow(), coluna = gridAnalise->currentColumn();
            if (coluna < kPrimeiraColunaFornecedor)
                gridAnalise->setCurrentCell(linha, std::min(coluna + 1, gridAnalise->columnCount() - 1),
                                            QItemSelectionModel::NoUpdate);
            else if (linha + 1 < gridAnalise->rowCount())
                gridAnalise->setCurrentCell(linha + 1, coluna, QItemSelectionModel::NoUpdate);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavil::backoffice::purchasing
