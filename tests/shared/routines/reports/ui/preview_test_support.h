#pragma once

#include <functional>

namespace tavil::platform::report {
class ReportPreview;
}

namespace tavil::test {

// Runs `acao` on the report preview as soon as it shows (polled every 20 ms, a failure after 10 s), then
// closes it. Call it before the click that opens the preview.
void naPrevisualizacao(std::function<void(platform::report::ReportPreview *)> acao);

} // namespace tavil::test
