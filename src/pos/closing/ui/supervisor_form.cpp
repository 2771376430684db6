/*
 * Asks for the supervisor or manager password in a modal dialog of fixed size. Enter in the field,
 * the OK button and F3 all lead to btnOkClick, which checks the text against the database. A match
 * sets FsenhaValida and accepts the dialog; a mismatch keeps it open for another try.
 */
#include "pos/closing/ui/supervisor_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/closing/supervisor_check.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

TFormSenhaSupervisor::TFormSenhaSupervisor(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormSenhaSupervisor"));
    setWindowTitle(QStringLiteral("Supervisor/Gerente"));
    setModal(true);
    setFixedSize(369, 213);

    auto *texto = new QLabel(
        QStringLiteral(
            "É necessário informar a senha do supervisor/gerente para poder dar sequência à essa tarefa."),
        this);
    texto->setWordWrap(true);
    auto *rotulo = new QLabel(QStringLiteral("Senha:"), this);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    rotulo->setBuddy(EditSenha);
    btnSair = new QPushButton(QStringLiteral("ESC - Cancelar"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Enter in a line edit also travels on to the dialog, which would press an auto-default
    // button, and this one comes first in the tab order. With the property off on both buttons,
    // Enter acts only through returnPressed below.
    btnSair->setAutoDefault(false);
    btnOk = new QPushButton(QStringLiteral("F3 - OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSair);
    botoes->addWidget(btnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(rotulo);
    layout->addWidget(EditSenha);
    layout->addStretch();
    layout->addLayout(botoes);

    setTabOrder(EditSenha, btnSair);
    setTabOrder(btnSair, btnOk);
    EditSenha->setFocus();
    connect(EditSenha, &QLineEdit::returnPressed, btnOk, &QPushButton::click);
    connect(btnOk, &QPushButton::clicked, this, &TFormSenhaSupervisor::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSenhaSupervisor::btnOkClick()
{
    if (SenhaSupervisorGerenteConfere(m_conexao, EditSenha->text())) {
        // Set before accept(), which ends the dialog, so the caller finds it in place.
        FsenhaValida = true;
        accept();
        return;
    }
    shared::MostraMensagem(QStringLiteral("A senha informada não confere.\rFavor tentar novamente."),
                           platform::MessageKind::Information);
    // Selecting the refused text lets the next keystroke replace it.
    EditSenha->setFocus();
    EditSenha->selectAll();
}

void TFormSenhaSupervisor::keyPressEvent(QKeyEvent *evento)
{
    // The line edit doesn't use F3, so the key reaches the dialog even while the field has the
    // focus.
    if (evento->key() == Qt::Key_F3) {
        btnOkClick();
        return;
    }
    QDialog::keyPressEvent(evento); // Esc cancels
}

} // namespace tavil::pos
