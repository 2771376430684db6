#pragma once

#include <QString>

class QHeaderView;

namespace tavil::platform::ui {

// The width a column needs to show its caption whole in the header's font, its margins included.
int HeaderCaptionWidth(const QHeaderView *header, const QString &caption);

} // namespace tavil::platform::ui
