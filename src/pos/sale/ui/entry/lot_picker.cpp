/*
 * Asks how much to take from each lot of a product and hands the answer back in the caller's
 * dataset. Showing the window copies the dataset into m_linhas and draws the grid from it; each
 * edited quantity passes through the cellChanged handler, which checks it and stores it in
 * m_linhas. The dataset's quantities are written only when btnOkClick accepts the total. Options
 * such as cQtd and bApenasComSaldo must therefore be set before the window is shown. Keys pressed
 * in the grid and in its open editor meet in one eventFilter.
 */
#include "pos/sale/ui/entry/lot_picker.h"

#include "pos/sale/ui/entry/dialog_keys.h"

#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/entry/grid_line.h"
#include "pos/sale/entry/product_stock_controls.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

using platform::Currency;

namespace {

// The quantity's editor: digits and the decimal separators only (the minus key does nothing); Enter, Tab on
// the last row and Esc are the dialog's.
class EditorQuantidadeLote : public QStyledItemDelegate
{
public:
    using Teclas = std::function<bool(QObject *, QEvent *)>;
    EditorQuantidadeLote(Teclas teclas, QObject *parent)
        : QStyledItemDelegate(parent), m_teclas(std::move(teclas))
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, opcao, indice);
        // The pattern limits the characters and not their arrangement, so a text such as 1,,2 can
        // still be typed; the cellChanged handler judges the finished text. The validator belongs
        // to the editor and goes away with it.
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
        return w;
    }

protected:
    // The dialog's keys come before the editor's own handling of Enter, Tab and Esc.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // True from the dialog ends the event here. False leaves it to the delegate, which is how
        // Tab still moves on from a row that is not the last.
        return m_teclas(objeto, evento) || QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    Teclas m_teclas;
};

} // namespace

// The dataset is held by reference, is read again at each showing and is written on OK, so it must
// outlive the window. The open sale's items are kept as the window's own copy.
TfrmBaixaLote::TfrmBaixaLote(platform::db::Connection &conexao, platform::dataset::ClientDataSet &cdsLotes,
                             TItensVendaAberta lotesVenda, int iID_Identificador, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_lotes(cdsLotes), m_lotesVenda(std::move(lotesVenda))
{
    setObjectName(QStringLiteral("frmBaixaLote"));
    setWindowTitle(QStringLiteral("Controle de Lotes"));
    resize(640, 460);
    lblInforme = new QLabel(QStringLiteral("Informe as quantidades dos lotes que deseja baixar"), this);
    lblInforme->setObjectName(QStringLiteral("lblInforme"));
    lblInforme->setGeometry(20, 50, 600, 24);
    lblDocImportado = new QLabel(this);
    lblDocImportado->setObjectName(QStringLiteral("lblDocImportado"));
    lblDocImportado->setGeometry(20, 42, 600, 18);
    lblDocImportado->hide();
    lblDescImportado = new QLabel(this);
    lblDescImportado->setObjectName(QStringLiteral("lblDescImportado"));
    lblDescImportado->setGeometry(20, 60, 600, 18);
    lblDescImportado->hide();
    auto *pesquisa = new QLabel(QStringLiteral("Pesquisar lote:"), this);
    pesquisa->setGeometry(20, 80, 110, 28);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setGeometry(130, 80, 330, 28);
    auto *botao = new QPushButton(QStringLiteral("Pesquisar"), this);
    botao->setObjectName(QStringLiteral("btnPesquisar"));
    botao->setGeometry(470, 80, 100, 28);
    auto *f2 = new QLabel(QStringLiteral("F2 - Posicionar na pesquisa"), this);
    f2->setGeometry(20, 110, 300, 20);
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(20, 134, 600, 230);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Número do lote"), QStringLiteral("Validade"),
                                        QStringLiteral("Quantidade atual"),
                                        QStringLiteral("Quantidade a baixar")});
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as a quantity cell becomes current, so the cashier
    // can type without pressing a key to start editing.
    DBGrid1->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
    // The grid does not take ownership of a column's delegate, so it is given the grid as parent.
    // The lambda brings the editor's keys to this window's own filter.
    DBGrid1->setItemDelegateForColumn(
        3, new EditorQuantidadeLote([this](QObject *o, QEvent *e) { return eventFilter(o, e); }, DBGrid1));
    DBGrid1->installEventFilter(this);
    // The quantity is the only column the cashier works in: another cell chosen brings the selection back.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna) {
        // This call emits the signal again, now with column 3, and the handler stops there.
        if (linha >= 0 && coluna != 3)
            DBGrid1->setCurrentCell(linha, 3);
    });
    auto *informada = new QLabel(QStringLiteral("Quantidade informada:"), this);
    informada->setGeometry(20, 370, 170, 24);
    lblQtde = new QLabel(QStringLiteral("0"), this);
    lblQtde->setObjectName(QStringLiteral("lblQtde"));
    lblQtde->setGeometry(190, 370, 150, 24);
    BotoesNoRodape(*this, btnOk, btnSair);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(botao, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { btnPesquisarClick(); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna != 3 || linha >= m_linhas.size())
            return;
        Currency valor;
        const QString texto = DBGrid1->item(linha, 3)->text().trimmed();
        // Empty text, more than 10 characters, text that is not a number and a negative value all
        // end the same way: a warning, and the row's quantity becomes zero.
        if (texto.isEmpty() || texto.size() > 10 || !platform::TryStrToCurr(texto, &valor) ||
            valor < Currency()) {
            shared::MostraMensagem(QStringLiteral("Valor inválido."), platform::MessageKind::Warning);
            valor = Currency();
        }
        m_linhas[linha].baixa = valor;
        // Rewriting the cell would emit cellChanged and run this handler on its own output. The
        // row keeps the full value while the cell shows two decimals: 1.2345 is stored, and 1.23
        // is displayed.
        const QSignalBlocker bloqueio(DBGrid1);
        DBGrid1->item(linha, 3)->setText(platform::FormatFloat(QStringLiteral(",0.00"), valor));
        lblQtde->setText(platform::FormatFloat(QStringLiteral(",#0.00"), Total()));
    });
    // With no lots at all, a product that has an active composition gets its message here. A
    // constructor cannot close its own window, so it sets fechaSozinho, and the caller must test
    // that before showing the window.
    if (m_lotes.isEmpty() && iID_Identificador > 0) {
        if (TemComposicaoAtiva(conexao, iID_Identificador)) {
            shared::MostraMensagem(QStringLiteral("Produto composto controlado por lote, efetue a composição "
                                                  "através do módulo Composição."),
                                   platform::MessageKind::Information);
            fechaSozinho = true;
        }
    }
}

void TfrmBaixaLote::MostraImportacao(Currency quantidade, const QString &descricao)
{
    // The two import lines occupy the same strip as the usual heading, so it has to be hidden.
    lblInforme->hide();
    lblDocImportado->setText(QStringLiteral("Quantidade sendo importada: ") +
                             platform::FormatFloat(QStringLiteral("0.00"), quantidade));
    lblDescImportado->setText(descricao);
    lblDocImportado->show();
    lblDescImportado->show();
}

void TfrmBaixaLote::preenche()
{
    m_linhas.clear();
    for (int r = 1; r <= m_lotes.recordCount(); ++r) {
        m_lotes.setRecNo(r);
        Lote l;
        // Rows left out below break the match between grid row and record, so each row keeps its
        // 1-based record number for writing back. With record 2 left out, grid row 1 is record 3.
        l.recNo = r;
        l.numero = m_lotes.fieldByName(QStringLiteral("NUM_LOTE")).asString();
        l.validade = m_lotes.fieldByName(QStringLiteral("DT_VALIDAD")).asString();
        l.atual = m_lotes.fieldByName(QStringLiteral("QTD_ATUAL")).asCurrency();
        const int id = int(m_lotes.fieldByName(QStringLiteral("ID_LOTE")).asInteger());
        // What the open sale already takes from this lot lowers the balance offered: 10 in stock
        // with 4 in the sale leaves 6.
        l.atual -= m_lotesVenda.QuantidadeDoLote(id);
        // Quantities marked by the caller become the starting values; if a lot is marked twice,
        // the last one stands.
        for (const shared::TLoteBaixaItem &marcado : m_marcados)
            if (marcado.idLote == id)
                l.baixa = marcado.qtdBaixa;
        // Tested after the subtraction, so a lot used up by the open sale is left out as well.
        if (bApenasComSaldo && l.atual <= Currency())
            continue;
        m_linhas << l;
    }
    // Filling the cells would otherwise run the cellChanged handler as if the cashier had typed
    // each quantity.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        const Lote &l = m_linhas[i];
        const QStringList textos{l.numero, l.validade,
                                 platform::FormatFloat(QStringLiteral(",0.00"), l.atual),
                                 platform::FormatFloat(QStringLiteral(",0.00"), l.baixa)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c != 3)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setTextAlignment(c == 0   ? Qt::AlignLeft | Qt::AlignVCenter
                                   : c == 1 ? Qt::AlignCenter
                                            : Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, item);
        }
    }
    lblQtde->setText(Total().isZero() ? QStringLiteral("0")
                                      : platform::FormatFloat(QStringLiteral(",#0.00"), Total()));
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 3);
}

void TfrmBaixaLote::avancaLinha()
{
    const int linha = DBGrid1->currentRow();
    // Enter walks down the quantities, and after the last row the focus goes to OK, so a second
    // Enter does not start the list again.
    if (linha + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha + 1, 3);
    else
        btnOk->setFocus();
}

bool TfrmBaixaLote::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // The same filter serves the grid and the quantity editor; an object other than the grid is
    // taken to be the editor.
    const bool editor = objeto != DBGrid1;
    const bool ultima = DBGrid1->currentRow() == DBGrid1->rowCount() - 1;
    switch (tecla->key()) {
    case Qt::Key_Minus:
        return true;
    case Qt::Key_Delete:
        // Ctrl+Delete is swallowed, while plain Delete goes on and erases text as usual.
        return (tecla->modifiers() & Qt::ControlModifier) != 0;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The typed quantity is stored (the editor loses the focus), then the next row.
        DBGrid1->setFocus();
        avancaLinha();
        return true;
    case Qt::Key_Tab:
        // Within the list, Tab keeps its normal move; only on the last row is it turned into a
        // jump to OK.
        if (!ultima)
            return false;
        DBGrid1->setFocus();
        btnOk->setFocus();
        return true;
    case Qt::Key_Escape:
        // With no editor open there is nothing to revert, so the key goes on its normal way.
        if (!editor)
            return false;
        // What was being typed is dropped.
        Q_EMIT DBGrid1->itemDelegateForColumn(3)->closeEditor(static_cast<QWidget *>(objeto),
                                                              QAbstractItemDelegate::RevertModelCache);
        reject();
        return true;
    default:
        return shared::TFormPadraoCFe::eventFilter(objeto, evento);
    }
}

void TfrmBaixaLote::showEvent(QShowEvent *evento)
{
    shared::TFormPadraoCFe::showEvent(evento);
    // Filling waits until here because the caller sets the options and marks after construction.
    // Each showing rebuilds the rows from the dataset and the marks.
    preenche();
}

Currency TfrmBaixaLote::quantidadeDaLinha(int linha) const
{
    // A row out of range gives the quantity of a default Lote, without an indexing failure.
    return m_linhas.value(linha).baixa;
}

void TfrmBaixaLote::DefineQuantidade(int linha, Currency quantidade)
{
    // Writing the cell's text sends the value through the cellChanged handler, so it is checked,
    // stored and added to the total just like typed input. The row must already exist, which means
    // after preenche.
    DBGrid1->item(linha, 3)->setText(platform::FormatFloat(QStringLiteral("0.00##"), quantidade));
}

Currency TfrmBaixaLote::Total() const
{
    Currency soma;
    for (const Lote &l : m_linhas)
        soma += l.baixa;
    return soma;
}

void TfrmBaixaLote::btnPesquisarClick()
{
    const QString texto = edtPesquisa->text().trimmed().toUpper();
    // Stops at the first lot, from the top, whose number contains the text, ignoring case: 12
    // finds A123 if it stands above B12. Empty text skips the search.
    for (int i = 0; !texto.isEmpty() && i < m_linhas.size(); ++i)
        if (m_linhas[i].numero.toUpper().contains(texto)) {
            DBGrid1->setCurrentCell(i, 3);
            DBGrid1->setFocus();
            return;
        }
    // With nothing found, the selection returns to the first row and the text is selected for
    // retyping; an empty search just goes to the grid.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 3);
    if (texto.isEmpty())
        DBGrid1->setFocus();
    else
        edtPesquisa->selectAll();
}

void TfrmBaixaLote::btnOkClick()
{
    // A quantity still being typed is stored first.
    if (QWidget *foco = QApplication::focusWidget(); foco && foco != DBGrid1 && DBGrid1->isAncestorOf(foco))
        btnOk->setFocus();
    const Currency total = Total();
    // A positive cQtd demands an exact total: for 10, lots of 6 and 4 pass, while 6 and 3 are
    // refused. When cQtd is zero, a total above zero is enough.
    if (cQtd > Currency() && total != cQtd) {
        shared::MostraMensagem(QStringLiteral("É necessário informar ") + platform::CurrToStr(cQtd) +
                                   QStringLiteral(" lote(s) para baixar."),
                               platform::MessageKind::Information);
        DBGrid1->setFocus();
        return;
    }
    if (total.isZero()) {
        shared::MostraMensagem(QStringLiteral("Informe os lotes a serem baixados."),
                               platform::MessageKind::Warning);
        if (!m_linhas.isEmpty())
            DBGrid1->setCurrentCell(0, 3);
        edtPesquisa->selectAll();
        return;
    }
    // Clears every record first, because lots left out of the grid have no row in m_linhas and
    // would keep an old quantity to write off.
    for (int r = 1; r <= m_lotes.recordCount(); ++r) {
        m_lotes.setRecNo(r);
        m_lotes.edit();
        m_lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(Currency());
        m_lotes.post();
    }
    // The record number kept by preenche leads back to the right lot. QTD_ATUAL is stored with the
    // open sale's quantities already taken off, so the caller reads the reduced balance.
    for (const Lote &l : m_linhas) {
        m_lotes.setRecNo(l.recNo);
        m_lotes.edit();
        m_lotes.fieldByName(QStringLiteral("QTD_ATUAL")).setAsCurrency(l.atual);
        m_lotes.fieldByName(QStringLiteral("QTD_BAIXA")).setAsCurrency(l.baixa);
        m_lotes.post();
    }
    accept();
}

void TfrmBaixaLote::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F2) {
        edtPesquisa->setFocus();
        edtPesquisa->selectAll();
        return;
    }
    // The base form gets the key only when it was neither F3 nor ESC.
    if (!TeclaDeBotoes(
            evento, [this] { btnOkClick(); }, [this] { reject(); }))
        shared::TFormPadraoCFe::keyPressEvent(evento);
}

} // namespace tavil::pos
