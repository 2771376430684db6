#pragma once

#include <QByteArray>
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace tavil::pos::qr {

// What both QR payment dialogs show: the status line `lbMSG`, the QR image `APicture`, "CANCELAR"
// (`btnCancelar`, mrCancel, nothing sent), the hidden confirmation group (`shapOK`, `imok`, `lbok`) and
// the 5-second poll timer `tmBuscaPagamento` (off at first).
class TfrmQrBase : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmQrBase(const QString &titulo, QWidget *parent = nullptr);

protected:
    void Status(const QString &texto);
    // The QR picture; a text in its place when the bytes are no image.
    void MostraImagem(const QByteArray &imagem);
    // Shows the confirmation group and disables "CANCELAR" (the payment's Confirmar then says "OK").
    void MostraConfirmacao();
    // An error of the library or service: shown in the status line and in a message box that does not
    // block the dialog.
    void MostraErro(const QString &texto);

    QVBoxLayout *m_layout;
    QLabel *m_lbMsg;
    QLabel *m_picture;
    QFrame *m_shapOk;
    QLabel *m_lbOk;
    QPushButton *m_cancelar;
    QTimer *m_tmBusca;
};

} // namespace tavil::pos::qr
