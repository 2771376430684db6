/*
 * Sorts list grids by the clicked title and turns key presses into a window's actions. The chosen
 * column and direction live as properties on the grid itself, so ReaplicaOrdemGradeLista can
 * restore the same order after a refill. Cells from ItemGradeLista may carry a sort key beside
 * their text. Sorting moves lines about, so the list index travels in column 0 and is read back
 * from there, not taken from the row number.
 */
#include "backoffice/finance/receivables/ui/teclas_cadastro.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace tavil::backoffice {

namespace {

// Kept apart from Qt::UserRole, which holds the list index in column 0; on one shared role the key
// and the index would overwrite each other.
constexpr int kChaveOrdem = Qt::UserRole + 1;
constexpr const char *kPropriedadeColuna = "colunaOrdemLista";
constexpr const char *kPropriedadeDescendente = "ordemListaDescendente";

class ItemOrdenavel : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    // The grid's sort calls this. Numeric keys compare by value, so 9 comes before 10, while the
    // texts "9" and "10" would sort the other way round.
    bool operator<(const QTableWidgetItem &outro) const override
    {
        const QVariant a = data(kChaveOrdem), b = outro.data(kChaveOrdem);
        if (a.isValid() && b.isValid())
            return QVariant::compare(a, b) == QPartialOrdering::Less;
        if (a.isValid() != b.isValid())
            return !a.isValid(); // empty cells first
        return text().localeAwareCompare(outro.text()) < 0;
    }
};

} // namespace

QTableWidgetItem *ItemGradeLista(const QString &texto, const QVariant &chave)
{
    auto *item = new ItemOrdenavel(texto);
    // A cell without a key is compared by its text with other cells that have none.
    if (chave.isValid() && !chave.isNull())
        item->setData(kChaveOrdem, chave);
    return item;
}

void OrdenaGradeListaPeloTitulo(QTableWidget *grade)
{
    QHeaderView *titulos = grade->horizontalHeader();
    titulos->setSectionsClickable(true);
    // No column is chosen yet, so lines keep the order they were filled in until the first title
    // click.
    grade->setProperty(kPropriedadeColuna, -1);
    QObject::connect(titulos, &QHeaderView::sectionClicked, grade, [grade](int coluna) {
        // First click on column 2: the stored column is -1, so ascending. Second: same column and
        // not descending, so it reverses. Third: already descending, so ascending again.
        const bool reverte = grade->property(kPropriedadeColuna).toInt() == coluna &&
                             !grade->property(kPropriedadeDescendente).toBool();
        grade->setProperty(kPropriedadeColuna, coluna);
        grade->setProperty(kPropriedadeDescendente, reverte);
        ReaplicaOrdemGradeLista(grade);
    });
}

void ReaplicaOrdemGradeLista(QTableWidget *grade)
{
    // A property that was never set would convert to 0 and sort by the first column, hence the
    // isValid test.
    const int coluna = grade->property(kPropriedadeColuna).isValid() ? grade->property(kPropriedadeColuna).toInt() : -1;
    if (coluna < 0)
        return;
    const Qt::SortOrder ordem =
        grade->property(kPropriedadeDescendente).toBool() ? Qt::DescendingOrder : Qt::AscendingOrder;
    grade->horizontalHeader()->setSortIndicatorShown(true);
    grade->horizontalHeader()->setSortIndicator(coluna, ordem);
    grade->sortItems(coluna, ordem);
}

void MarcaIndiceLinha(QTableWidget *grade, int linha, int indice)
{
    // Column 0 must already have its item; without one nothing is stored.
    if (QTableWidgetItem *item = grade->item(linha, 0))
        item->setData(Qt::UserRole, indice);
}

int IndiceLinhaAtual(const QTableWidget *grade)
{
    const QTableWidgetItem *item = grade->currentRow() >= 0 ? grade->item(grade->currentRow(), 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

bool EnterProximoControle(QDialog *janela, QKeyEvent *evento)
{
    // A focused button keeps Enter for itself, so the key can still press it.
    const bool botao = qobject_cast<QPushButton *>(QApplication::focusWidget()) != nullptr;
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !botao) {
        // A Tab sent to the window moves the focus along its tab order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(janela, &tab);
        return true;
    }
    return false;
}

bool TeclaGradeLista(QEvent *evento, const TTeclasGrade &teclas)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    // Points at the caller's function without copying it; it stays null for a key that isn't
    // listed.
    const std::function<void()> *acao = nullptr;
    switch (static_cast<QKeyEvent *>(evento)->key()) {
    case Qt::Key_Insert:
        acao = &teclas.incluir;
        break;
    case Qt::Key_Delete:
        acao = &teclas.excluir;
        break;
    case Qt::Key_F5:
        acao = &teclas.atualiza;
        break;
    case Qt::Key_F6:
        acao = &teclas.f6;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        acao = &teclas.alterar;
        break;
    default:
        break;
    }
    // An action left empty reports the key as not taken, so the caller can let the grid handle it.
    if (!acao || !*acao)
        return false;
    (*acao)();
    return true;
}

} // namespace tavil::backoffice
