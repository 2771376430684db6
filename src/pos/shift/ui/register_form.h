#pragma once

#include <QList>

#include "pos/shift/cashier_login.h"
#include "shared/routines/ui/padrao_cfe.h"

class QComboBox;
class QLabel;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// "Novo Caixa" / "Alterar Caixa": the number (lbNumCaixa, three digits), the responsible employee
// (dblFuncionario, the login's list) and the status (cbxStatus "Ativo"/"Inativo"; fixed for register 1
// and for a new register). F3 ("F3 - Gravar") saves and closes whatever the outcome; Esc, "ESC - Cancelar"
// and the title's "X" close without saving. A new register takes the highest number plus one when saved; when
// another station took the number shown meanwhile, the user is told the number it got.
class TFormCadCaixa : public shared::TFormPadraoCFe
{
public:
    TFormCadCaixa(platform::db::Connection &conexao, int pIDCaixa, QWidget *parent = nullptr);

    const int iIDCaixa;
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    platform::db::Connection &m_conexao;
    int m_numeroProposto = 0;
    QList<TFuncionarioCaixa> m_funcionarios;
    QLabel *lbNumCaixa = nullptr;
    QComboBox *dblFuncionario = nullptr;
    QComboBox *cbxStatus = nullptr;
};

} // namespace tavil::pos
