#pragma once

namespace tavil::platform::ui {

// Results of a modal form, with the numbers openers compare against (QDialog::exec returns them).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8
};

} // namespace tavil::platform::ui
