/*
 * Measures header captions and widens the columns of table and tree views until captions and
 * values fit. FitColumnsToContents gives a view one ColumnFitter, which fits at once and then
 * watches the view's events and its model's signals. Model changes are gathered by later() into
 * one queued pass. A pass only widens columns, and only the queued one may touch stretched
 * columns.
 */
#include "platform/ui/header_caption.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

namespace tavil::platform::ui {

int HeaderCaptionWidth(const QHeaderView *header, const QString &caption)
{
    // A column without a caption asks for no width.
    if (caption.isEmpty())
        return 0;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A caption of 80 pixels with a margin of 4 needs 80 + 8 + 2 = 90.
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2;
}

namespace {

QHeaderView *ColumnHeader(QAbstractItemView *view)
{
    if (auto *t = qobject_cast<QTableView *>(view))
        return t->horizontalHeader();
    if (auto *t = qobject_cast<QTreeView *>(view))
        return t->header();
    // Other kinds of view have no column header, and fit() then does nothing to them.
    return nullptr;
}

// Widens the columns of its view to their captions and values, at the view's show and, once the events
// in hand are done, after each change of its model (a table filled cell by cell is measured once).
class ColumnFitter : public QObject
{
public:
    // The view is the parent and deletes the fitter, so the plain pointer m_view stays valid.
    explicit ColumnFitter(QAbstractItemView *view) : QObject(view), m_view(view)
    {
        view->installEventFilter(this);
        watch(view->model());
    }

    // `stretched`: a stretched column that the room left cuts stops stretching and gets its width too
    // (only once the view is shown, its room given).
    void fit(bool stretched = false)
    {
        // Cleared at the start, so a model change during this pass can queue another one.
        m_pending = false;
        QHeaderView *header = ColumnHeader(m_view);
        QAbstractItemModel *model = m_view->model();
        // A view sends no signal when it is given another model, so the swap is noticed here, at
        // the next pass.
        if (model != m_model)
            watch(model);
        if (!header || !model)
            return;
        const int sortMark = m_view->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                             m_view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int s = 0; s < header->count(); ++s) {
            // s is the logical index. The last section is found by its visual place, because
            // columns can be moved.
            const bool stretches =
                header->sectionResizeMode(s) == QHeaderView::Stretch ||
                (header->stretchLastSection() && header->visualIndex(s) == header->count() - 1);
            if (header->isSectionHidden(s) || (stretches && !(stretched && m_view->isVisible())))
                continue;
            int needs = HeaderCaptionWidth(header, model->headerData(s, Qt::Horizontal).toString());
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == s)
                needs += sortMark;
            // A caption of 90 plus a sort marker of 14 needs 104. If the widest value needs 120, a
            // column of 100 grows to 120.
            needs = std::max(needs, m_view->sizeHintForColumn(s));
            if (header->sectionSize(s) >= needs)
                continue;
            // A stretched section does not take a size from resizeSection, so its stretching has
            // to end first. It is not switched on again here.
            if (stretches) {
                if (header->sectionResizeMode(s) == QHeaderView::Stretch)
                    header->setSectionResizeMode(s, QHeaderView::Interactive);
                else
                    header->setStretchLastSection(false);
            }
            header->resizeSection(s, needs);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && (event->type() == QEvent::Show || event->type() == QEvent::FontChange)) {
            // The filter runs before the view handles the event. Fixed columns are fitted right
            // away; stretched ones wait for the queued pass, when the view has its room.
            fit();
            later();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void later()
    {
        if (m_pending)
            return;
        // Filling 200 cells sends 200 dataChanged signals but queues one pass. The queued call is
        // dropped if the fitter is deleted first.
        m_pending = true;
        QMetaObject::invokeMethod(
            this, [this] { fit(true); }, Qt::QueuedConnection);
    }

    void watch(QAbstractItemModel *model)
    {
        // The old model must no longer trigger passes; if it was deleted, the QPointer is null and
        // there is nothing to disconnect.
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, [this] { later(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { later(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { later(); });
        connect(model, &QAbstractItemModel::columnsInserted, this, [this] { later(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { later(); });
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { later(); });
    }

    QAbstractItemView *m_view;
    QPointer<QAbstractItemModel> m_model;
    bool m_pending = false;
};

} // namespace

void FitColumnsToContents(QAbstractItemView *view)
{
    static const char *const kFitted = "tavilColumnsFitted";
    // The mark is kept on the view itself, so a second call does not attach a second fitter.
    if (!view || view->property(kFitted).toBool())
        return;
    view->setProperty(kFitted, true);
    (new ColumnFitter(view))->fit();
}

} // namespace tavil::platform::ui
