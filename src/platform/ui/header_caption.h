#pragma once

#include <QString>

class QAbstractItemView;
class QHeaderView;

namespace tavil::platform::ui {

// The width a column needs to show its caption whole in the header's font, its margins included.
int HeaderCaptionWidth(const QHeaderView *header, const QString &caption);

// From now on, the columns of `view` (a table or a tree) are never narrower than their captions and the
// values of their rows: each time the view shows and whenever its rows or captions change, a column that
// would cut them is widened (never narrowed, so a width the user gave stays); a stretched column takes the
// room left, and stops stretching to get its width where that room would cut it.
void FitColumnsToContents(QAbstractItemView *view);

} // namespace tavil::platform::ui
