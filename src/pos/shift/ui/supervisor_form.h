#pragma once

#include "shared/routines/ui/padrao_cfe.h"

class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The supervisor/manager consent of the point of sale: the caller shows it modally and reads senhaValida()
// (true: a valid password of the supervisor or of an active role-5 employee was typed; false: cancelled).
// A wrong password keeps the form open with its text selected. Enter in the password and F3 confirm; Esc and
// "ESC - Cancelar" (or the title's "X") cancel. A point-of-sale dialog (TFormPadraoCFe).
class TFormSenhaSupervisor : public shared::TFormPadraoCFe
{
public:
    explicit TFormSenhaSupervisor(platform::db::Connection &conexao, QWidget *parent = nullptr);

    bool senhaValida() const { return FsenhaValida; }
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    bool FsenhaValida = false;
    QLineEdit *EditSenha = nullptr;
};

} // namespace tavil::pos
