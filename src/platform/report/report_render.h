#pragma once

class QPainter;

namespace tavil::platform::report {

struct PreparedPage;

// Paints a laid-out page on a painter whose device has `deviceDpi` dots per inch, the paper's top-left
// corner at the painter's origin (the caller's transform, e.g. a preview's offset, is kept).
void renderPage(QPainter &painter, const PreparedPage &page, double deviceDpi);

} // namespace tavil::platform::report
