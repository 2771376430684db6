#pragma once

#include <functional>

#include "shared/routines/ui/padrao_cfe.h"

namespace tavil::pos::sat {

// What the SAT set-up dialogs share: the close label and Esc run btnSair; a device call runs under the
// wait window with its text and a raised component or station error is shown.
class TFormSatDialogo : public shared::TFormPadraoCFe
{
public:
    using shared::TFormPadraoCFe::TFormPadraoCFe;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void lbFecharClick() override;
    // False when the call raised (the error already shown; the wait window closed either way).
    static bool ChamaSat(const QString &sAguarde, const std::function<void()> &chamada);
};

} // namespace tavil::pos::sat
