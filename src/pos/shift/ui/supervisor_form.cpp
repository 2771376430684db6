/*
 * Asks for the supervisor's password and keeps the answer for the caller to read after the dialog
 * closes. The button, Enter and F3 all end in btnOkClick, which checks the text against the
 * database and either accepts or lets the user try again. The answer starts as false and is set
 * only on a match, so every way of cancelling leaves it false. The connection is used at each
 * attempt and has to outlive the dialog.
 */
#include "pos/shift/ui/supervisor_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pos/shift/supervisor_check.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::pos {

TFormSenhaSupervisor::TFormSenhaSupervisor(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormSenhaSupervisor"));
    setWindowTitle(QStringLiteral("Supervisor/Gerente"));
    setFixedSize(369, 213);

    auto *texto = new QLabel(
        QStringLiteral(
            "É necessário informar a senha do supervisor/gerente para poder dar sequência à essa tarefa."),
        this);
    texto->setWordWrap(true);
    texto->setGeometry(16, 50, 337, 44);
    auto *rotulo = new QLabel(QStringLiteral("Senha:"), this);
    rotulo->setGeometry(16, 100, 337, 20);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    shared::MascaraSenha(EditSenha);
    EditSenha->setGeometry(16, 122, 337, 26);
    // The buddy ties the label to the edit, for mnemonics and accessibility tools.
    rotulo->setBuddy(EditSenha);
    btnSair->setText(QStringLiteral("ESC - Cancelar"));
    btnSair->move(width() - 2 * 105 - 24, height() - 29 - 14);
    btnOk->move(width() - 105 - 16, height() - 29 - 14);

    setTabOrder(EditSenha, btnSair);
    setTabOrder(btnSair, btnOk);
    EditSenha->setFocus();
    // Enter goes through the button's click, so the check itself is connected in one place only.
    connect(EditSenha, &QLineEdit::returnPressed, btnOk, &QPushButton::click);
    connect(btnOk, &QPushButton::clicked, this, &TFormSenhaSupervisor::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSenhaSupervisor::btnOkClick()
{
    // The text is passed exactly as typed, with no trimming, so a leading or trailing space
    // counts.
    if (SenhaSupervisorGerenteConfere(m_conexao, EditSenha->text())) {
        // Set before accept(), so the flag is already right when the caller's modal loop ends.
        FsenhaValida = true;
        accept();
        return;
    }
    shared::MostraMensagem(QStringLiteral("A senha informada não confere.\rFavor tentar novamente."),
                           platform::MessageKind::Information);
    EditSenha->setFocus();
    // With the wrong text selected, the next key typed replaces it.
    EditSenha->selectAll();
}

void TFormSenhaSupervisor::keyPressEvent(QKeyEvent *evento)
{
    // F3 calls the check directly and is not passed on to the base class.
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    shared::TFormPadraoCFe::keyPressEvent(evento); // Esc cancels
}

} // namespace tavil::pos
