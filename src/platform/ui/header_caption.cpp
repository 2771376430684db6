#include "platform/ui/header_caption.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace tavil::platform::ui {

int HeaderCaptionWidth(const QHeaderView *header, const QString &caption)
{
    if (caption.isEmpty())
        return 0;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2;
}

} // namespace tavil::platform::ui
