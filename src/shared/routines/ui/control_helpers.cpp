/*
 * Helpers that act on controls owned by the caller: focus, a combo tied to a dataset field, the
 * widths of status bar panels and the Tab key of a typing grid. The panel routine first measures
 * what the bar's layout spends on other things, then divides the rest. The grid routine installs
 * an event filter that stays with the grid. Nothing is kept between calls except that filter.
 */
#include "shared/routines/ui/control_helpers.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QWidget>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "shared/routines/system/desktop_helpers.h"

namespace tavil::shared {

bool FocaControle(QWidget *controle)
{
    if (!controle || !controle->isVisible() || !controle->isEnabled() || !controle->window()->isVisible())
        return false;
    // A control that refuses the focus by policy is left alone here, since setFocus itself does
    // not look at the policy.
    if (controle->focusPolicy() == Qt::NoFocus)
        return false;
    controle->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SelecionaItemComboBanco(QComboBox *combo, const QString &texto, platform::dataset::DataSource *fonte,
                             const QString &campo)
{
    if (!combo)
        return false;
    // Both sides are normalised only for the comparison: " caixa " finds the item "Caixa", and
    // "Caixa" is what gets stored and shown.
    const QString procurado = texto.trimmed().toUpper();
    int indice = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed().toUpper() == procurado) {
            indice = i;
            break;
        }
    }
    const QString escolhido = indice >= 0 ? combo->itemText(indice) : QString();

    // The field is written before the index changes, so a slot run by the combo's change signal
    // already finds the new value in the dataset. In any other dataset state the field is left as
    // it is and only the combo changes.
    if (fonte && fonte->dataSet() && !campo.isEmpty()) {
        platform::dataset::ClientDataSet &dados = *fonte->dataSet();
        const auto estado = dados.state();
        if (estado == platform::dataset::DataSetState::Edit ||
            estado == platform::dataset::DataSetState::Insert)
            dados.fieldByName(campo).setAsString(escolhido);
    }

    combo->setCurrentIndex(indice);
    if (combo->isEditable())
        combo->setEditText(escolhido);
    return indice >= 0;
}

namespace {

// The width a layout spends on its fixed spaces and on the gaps between the widgets of its rows.
int LarguraFixa(QLayout *layout)
{
    // Expanding spacers count nothing because they can shrink. Gaps are counted only between
    // visible widgets of a horizontal box: three widgets with spacing 6 and side margins of 2 give
    // 12 + 4 = 16. Nested layouts add their own total.
    int fixa = 0, widgets = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QSpacerItem *espaco = item->spacerItem();
            espaco && !(espaco->expandingDirections() & Qt::Horizontal))
            fixa += espaco->sizeHint().width();
        else if (item->layout())
            fixa += LarguraFixa(item->layout());
        else if (item->widget() && !item->widget()->isHidden())
            ++widgets;
    }
    const auto *caixa = qobject_cast<QBoxLayout *>(layout);
    if (caixa && widgets > 1 &&
        (caixa->direction() == QBoxLayout::LeftToRight || caixa->direction() == QBoxLayout::RightToLeft))
        fixa += caixa->spacing() * (widgets - 1);
    return fixa + layout->contentsMargins().left() + layout->contentsMargins().right();
}

// The width the bar's other widgets (a warning, a button beside the panels) take.
int LarguraOutrosWidgets(QLayout *layout, const QList<QLabel *> &paineis)
{
    // The panels are skipped because they share what is left. The others count with their minimum
    // width, not their present one, as that is what the layout has to grant them.
    int largura = 0;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->layout())
            largura += LarguraOutrosWidgets(item->layout(), paineis);
        else if (QWidget *w = item->widget();
                 w && !w->isHidden() && !paineis.contains(qobject_cast<QLabel *>(w)))
            largura += std::max(w->minimumSizeHint().width(), w->minimumWidth());
    }
    return largura;
}

} // namespace

void AjustaPaineisProporcionais(QStatusBar *barra, const QList<QLabel *> &paineis)
{
    if (!barra || paineis.isEmpty())
        return;
    // the panels share what the bar's spaces and its other widgets leave: never more, or the bar (and its
    // window) would grow with each share
    const int livre = qMax(0, barra->contentsRect().width() -
                                  (barra->layout() ? LarguraFixa(barra->layout()) +
                                                         LarguraOutrosWidgets(barra->layout(), paineis)
                                                   : 0));
    // The present widths are the weights of the division, so they are all read before any panel is
    // resized.
    QList<int> atuais;
    for (const QLabel *p : paineis)
        atuais << p->width();
    QList<int> novas = LargurasProporcionaisPaineis(atuais, livre);
    if (novas.size() != paineis.size())
        return;
    // each width rounded on its own: the excess comes off the last panels
    int soma = 0;
    for (int l : novas)
        soma += l;
    // If 101 free pixels over two equal panels were rounded to 51 and 51, the sum of 102 would
    // take one pixel from the last, leaving 51 and 50. A panel gives up at most its whole width
    // before the one to its left is touched.
    for (int i = int(novas.size()) - 1; i >= 0 && soma > livre; --i) {
        const int tira = qMin(novas[i], soma - livre);
        novas[i] -= tira;
        soma -= tira;
    }
    for (int i = 0; i < paineis.size(); ++i)
        paineis[i]->setFixedWidth(qMax(0, novas[i]));
}

namespace {

// Turns Ctrl+Tab on the grid into a plain Tab that the grid does not use for its cells. The grid
// is its parent, so the filter is destroyed with it.
class SaidaDaGrade : public QObject
{
public:
    explicit SaidaDaGrade(QAbstractItemView *grade) : QObject(grade), m_grade(grade) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto != m_grade || evento->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(evento);
        if (!(k->modifiers() & Qt::ControlModifier) ||
            (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab))
            return false;
        // Shift+Tab can arrive as Backtab or as Tab with Shift, so either one means going back.
        const bool volta = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        // the plain key with the cells' navigation off: the window's own Tab order takes it
        m_grade->setTabKeyNavigation(false);
        QKeyEvent tecla(QEvent::KeyPress, volta ? Qt::Key_Backtab : Qt::Key_Tab,
                        volta ? Qt::ShiftModifier : Qt::NoModifier);
        // sendEvent returns only after the key was handled, so the cell navigation can be switched
        // on again right below. The new key passes through this filter too, but carries no Ctrl
        // and is let through, which prevents a loop.
        QCoreApplication::sendEvent(m_grade, &tecla);
        m_grade->setTabKeyNavigation(true);
        return true;
    }

private:
    QAbstractItemView *m_grade;
};

} // namespace

void GradeDeDigitacao(QAbstractItemView *grade)
{
    grade->setTabKeyNavigation(true);
    grade->installEventFilter(new SaidaDaGrade(grade));
}

} // namespace tavil::shared
