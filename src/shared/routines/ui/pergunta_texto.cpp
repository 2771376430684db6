#include "shared/routines/ui/pergunta_texto.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/modal_result.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::shared {

namespace {

// The prompt's dialog: Esc and the window's close button only work when cancelling is allowed.
class DialogoPergunta : public QDialog
{
public:
    DialogoPergunta(bool permiteCancelar)
        : QDialog(QApplication::activeWindow()), m_permiteCancelar(permiteCancelar)
    {
    }

    void reject() override
    {
        if (m_permiteCancelar)
            QDialog::reject();
    }

private:
    bool m_permiteCancelar;
};

} // namespace

QString PerguntaTexto(QString &variavel, const QString &titulo, const QString &pergunta, bool permiteCancelar,
                      int topoLabel, int topoEdit, bool mascarado)
{
    DialogoPergunta dialogo(permiteCancelar);
    dialogo.setObjectName(QStringLiteral("FormPerguntaTexto"));
    dialogo.setWindowTitle(titulo);
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (permiteCancelar)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialogo.setWindowFlags(flags);
    auto *label = new QLabel(pergunta, &dialogo);
    label->setObjectName(QStringLiteral("lblPergunta"));
    label->move(10, topoLabel);
    label->adjustSize();
    // A prompt of more lines than the space above the edit pushes the edit and the buttons down, and a wider
    // one widens the dialog: every line is shown.
    const int abaixo = std::max(0, label->geometry().bottom() + 6 - topoEdit);
    dialogo.setFixedSize(std::max(320, label->width() + 20), 150 + abaixo);
    topoEdit += abaixo;
    auto *edit = new QLineEdit(&dialogo);
    edit->setObjectName(QStringLiteral("edtResposta"));
    edit->setGeometry(10, topoEdit, dialogo.width() - 20, edit->sizeHint().height());
    if (mascarado)
        MascaraSenha(edit);

    auto *ok = new QPushButton(QStringLiteral("OK"), &dialogo);
    ok->setObjectName(QStringLiteral("btnOK"));
    const int direita = dialogo.width() - 320;
    ok->setGeometry((permiteCancelar ? 230 : 120) + direita, 85 + abaixo, 80, 28);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialogo, [&dialogo] { dialogo.done(platform::ui::mrOk); });
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setGeometry(150 + direita, 85 + abaixo, 76, 28);
    cancelar->setVisible(permiteCancelar);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo,
                     [&dialogo] { dialogo.done(platform::ui::mrCancel); });

    edit->setFocus();
    if (dialogo.exec() == platform::ui::mrOk)
        variavel = edit->text();
    return variavel;
}

} // namespace tavil::shared
