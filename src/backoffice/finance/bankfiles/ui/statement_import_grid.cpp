// The import grid of the statement window: its columns and pick lists, the colours, the marks and the
// filters of the entries shown.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "backoffice/finance/bankfiles/ui/statement_import_form.h"
#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Shows the imported entries in the grid and carries the user's edits, marks and filters back to
// them. The data stays in m_lancamentos. mostraImportados rebuilds m_visiveis, the entry index
// behind each grid row, and draws the rows from it, so a row number must go through m_visiveis
// before it touches an entry. Edits come back through itemChanged and marks through alternaMarca,
// while the hide and show actions change the filter state and then refill. m_mostrando is set
// while the code writes cells, so that those writes are not taken for user edits.
const QStringList kTipos{QStringLiteral("Cheque"), QStringLiteral("Depósito"),
                         QStringLiteral("Transferência"), QStringLiteral("Saque")};

// Gives the first name in kTipos that starts with the stored letter, so "D" gives "Depósito"; the
// names must keep distinct initials. The empty check matters because every string starts with an
// empty one, which would turn a blank kind into "Cheque".
QString NomeDoTipo(const QString &letra)
{
    for (const QString &t : kTipos)
        if (!letra.isEmpty() && t.startsWith(letra))
            return t;
    return {};
}

// A pick list that opens at once; `textos` gives its items when the editor is made.
class DelegadoLista : public QStyledItemDelegate
{
public:
    DelegadoLista(std::function<QStringList()> textos, bool editavel, QObject *pai)
        : QStyledItemDelegate(pai), m_textos(std::move(textos)), m_editavel(editavel)
    {
    }
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(pai);
        combo->setObjectName(QStringLiteral("cboListaImportados"));
        combo->setEditable(m_editavel);
        combo->addItems(m_textos());
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        const QString atual = indice.data().toString();
        const int i = combo->findText(atual);
        // A value not in the list is kept as typed text when the list is editable; otherwise
        // nothing is selected, so the first item is not taken by accident.
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(atual);
        else
            combo->setCurrentIndex(-1);
        combo->showPopup();
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        modelo->setData(indice, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    std::function<QStringList()> m_textos;
    bool m_editavel;
};

} // namespace

// Meant to run once, after the grid exists: a second call would connect the signals again, and one
// click would then toggle a mark twice.
void TFormConciliacao_Importar::configuraImportacao()
{
    grdImportados->setColumnCount(6);
    grdImportados->setHorizontalHeaderLabels(
        {QStringLiteral("X"), QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Data"),
         QStringLiteral("Tipo Lacto"), QStringLiteral("Conta origem/destino")});
    const int largura = grdImportados->fontMetrics().averageCharWidth();
    const int caracteres[] = {2, 36, 15, 12, 14, 22};
    // Two spare characters per column: the description gets 36 + 2 = 38 average widths. The last
    // column stretches over the space left.
    for (int c = 0; c < 6; ++c)
        grdImportados->setColumnWidth(c, (caracteres[c] + 2) * largura);
    grdImportados->verticalHeader()->hide();
    grdImportados->horizontalHeader()->setStretchLastSection(true);
    grdImportados->setItemDelegateForColumn(ColTipo,
                                            new DelegadoLista([] { return kTipos; }, false, grdImportados));
    // The view does not own its delegates, so the grid is passed as parent to delete them.
    grdImportados->setItemDelegateForColumn(ColContaDestino, new DelegadoLista(
                                                                 [this] {
                                                                     // Read from m_plano each time an editor opens, so a
                                                                     // reloaded plan shows up without a new delegate.
                                                                     QStringList d;
                                                                     for (const TContaOferecida &c : m_plano)
                                                                         d << c.descricao;
                                                                     return d;
                                                                 },
                                                                 true, grdImportados));
    grdImportados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    grdImportados->installEventFilter(this);
    grdImportados->viewport()->installEventFilter(this);
    connect(grdImportados, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // itemChanged also fires for writes made by the code, hence the flag. With entry 1 of four
        // hidden, m_visiveis is {0, 2, 3} and an edit on row 1 goes to entry 2.
        if (m_mostrando || item->row() >= int(m_visiveis.size()))
            return;
        TLancamentoImportado &l = m_lancamentos[size_t(m_visiveis[size_t(item->row())])];
        switch (item->column()) {
        case ColDescricao:
            // Only the entry is cut to 40 characters; the cell keeps the longer text until the
            // grid is refilled.
            l.Descricao = item->text().left(40);
            break;
        case ColTipo:
            // Stores just the initial, "Saque" as "S", which NomeDoTipo turns back into the name
            // when the row is drawn.
            l.Tipo_Lcto = item->text().left(1);
            break;
        case ColContaDestino:
            l.CTA_DEST = item->text().left(40);
            break;
        default:
            break;
        }
    });
    // a click on the kind or the account opens its pick list at once
    connect(grdImportados, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        if (coluna == ColX)
            alternaMarca(linha);
        else if (coluna == ColTipo || coluna == ColContaDestino)
            grdImportados->editItem(grdImportados->item(linha, coluna));
    });
}

// Either filter is enough to hide an entry. Hand-hidden ones are known by NumReg, not by row, so
// they stay hidden when a refill moves the rows.
bool TFormConciliacao_Importar::visivel(const TLancamentoImportado &l) const
{
    return !(m_ocultaEncontrados && l.Encontrado) && !m_ocultos.count(l.NumReg);
}

// Needs a valid row of m_visiveis, the row count already set and m_mostrando on, as
// mostraImportados arranges. The texts follow the order of ColunaImportado, because the loop index
// serves as both text index and column.
void TFormConciliacao_Importar::mostraImportado(int linha)
{
    const TLancamentoImportado &l = m_lancamentos[size_t(m_visiveis[size_t(linha)])];
    const QStringList textos{QString(),
                             l.Descricao,
                             platform::FormatFloat(QStringLiteral("##,###,##0.00"), l.Valor),
                             l.Data.toString(QStringLiteral("dd/MM/yyyy")),
                             NomeDoTipo(l.Tipo_Lcto),
                             l.CTA_DEST};
    QColor cor = Qt::black;
    switch (CorDoLancamento(l)) {
    case TCorLancamento::Laranja:
        cor = QColor(0xFF, 0x7D, 0x3E); // 4095231 in the grid's colour numbers (0x003E7DFF as BGR)
        break;
    case TCorLancamento::Azul:
        cor = Qt::blue;
        break;
    case TCorLancamento::Verde:
        cor = QColor(0, 128, 0);
        break;
    case TCorLancamento::Normal:
        break;
    }
    for (int c = 0; c < textos.size(); ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        item->setForeground(cor);
        item->setBackground(Qt::white);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (c == ColX) {
            item->setCheckState(l.X ? Qt::Checked : Qt::Unchecked); // toggled by a click or the space bar
        } else if (c == ColDescricao || c == ColTipo || c == ColContaDestino) {
            f |= Qt::ItemIsEditable;
        }
        if (c == ColValorImp)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // No column gets ItemIsUserCheckable, so Qt draws the box but does not toggle it;
        // otherwise a click would flip it once in Qt and again in alternaMarca.
        item->setFlags(f);
        grdImportados->setItem(linha, c, item);
    }
}

void TFormConciliacao_Importar::mostraImportados()
{
    m_mostrando = true;
    // Holds positions in m_lancamentos, so it goes stale when entries are added, removed or
    // reordered; call this method after such a change.
    m_visiveis.clear();
    for (int i = 0; i < int(m_lancamentos.size()); ++i)
        if (visivel(m_lancamentos[size_t(i)]))
            m_visiveis.push_back(i);
    grdImportados->setRowCount(int(m_visiveis.size()));
    for (int linha = 0; linha < int(m_visiveis.size()); ++linha)
        mostraImportado(linha);
    m_mostrando = false;
}

void TFormConciliacao_Importar::alternaMarca(int linha)
{
    // The space bar passes currentRow, which is -1 when no cell is current.
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return;
    TLancamentoImportado &l = m_lancamentos[size_t(m_visiveis[size_t(linha)])];
    l.X = !l.X;
    m_mostrando = true;
    grdImportados->item(linha, ColX)->setCheckState(l.X ? Qt::Checked : Qt::Unchecked);
    m_mostrando = false;
}

void TFormConciliacao_Importar::OcultaEncontrados()
{
    // Asks first when a filter is already active. Anything but yes leaves both filters as they
    // were; yes drops the hand-hidden set, so those entries come back unless they count as found.
    if (m_ocultaEncontrados || !m_ocultos.empty()) {
        if (shared::CaixaMensagem(
                QStringLiteral("Os registros ocultados manualmente voltarão a ser exibidos. "
                               "\rDeseja Continuar?"),
                QStringLiteral("Confirmar"),
                platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) != platform::AnswerYes)
            return;
        m_ocultos.clear();
    }
    m_ocultaEncontrados = true;
    mostraImportados();
}

void TFormConciliacao_Importar::OcultaAtual()
{
    const int linha = grdImportados->currentRow();
    if (linha < 0 || linha >= int(m_visiveis.size()))
        return;
    m_ocultos.insert(m_lancamentos[size_t(m_visiveis[size_t(linha)])].NumReg);
    mostraImportados();
}

// Clears both filters without asking. Marks and edits survive the refill because they live in the
// entries, not in the cells.
void TFormConciliacao_Importar::MostraTodos()
{
    m_ocultaEncontrados = false;
    m_ocultos.clear();
    mostraImportados();
}

bool TFormConciliacao_Importar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblMarque && event->type() == QEvent::MouseButtonRelease) {
        chkMarcarTodos->click(); // the caption does what the box does
        return true;
    }
    if (watched == grdImportados && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Returning true consumes the key, so neither of these reaches the grid, whatever the
        // column.
        if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Control)
            return true;
        // Keys without text, such as the arrows, pass on so the user can leave the column. Tab is
        // excluded by name because it does carry text.
        if (grdImportados->currentColumn() == ColX && k->key() != Qt::Key_Tab &&
            k->key() != Qt::Key_Backtab && !k->text().isEmpty()) {
            // typed on the mark: only the space bar, which toggles it
            if (k->key() == Qt::Key_Space)
                alternaMarca(grdImportados->currentRow());
            return true;
        }
    }
    return TFormConciliacao::eventFilter(watched, event);
}

} // namespace tavil::backoffice
