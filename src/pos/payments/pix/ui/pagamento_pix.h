#pragma once

#include <QTime>

#include "shared/routines/ui/padrao_form_geral.h"

class QFrame;
class QLabel;
class QTimer;

namespace tavil::pos::pix {

// "Venda NFC-e": the QR code of one order of the Itaú connection. From its creation the dialog asks the
// service for the order every 4 s (TimerConsulta); once shown it counts five minutes down (TimerExpira).
// An approved order is stored and the confirmation panel shown, and the dialog ends with OK 3 s later
// (TimerOk). "ESC - Cancelar", Esc or the end of the countdown open the wait popup and end the dialog 3 s
// later, with OK when the approval came meanwhile, else Cancel.
//
// The opener sets lblValor and lblValor2 ("R$ 12,50") and puts the order's QR image into imgPIX before
// showing it. Opened by name ("TfrmPagamentoPIX") the order id is set through the property
// "id_order_envio".
class TfrmPagamentoPIX : public shared::TFPadraoFormGeral
{
    Q_OBJECT
    Q_PROPERTY(QString id_order_envio MEMBER id_order_envio)
public:
    explicit TfrmPagamentoPIX(QWidget *owner, const QString &idOrder = QString(),
                              platform::db::Connection *conexao = nullptr);

    QString id_order_envio;
    QTime maxtime;
    bool Aprovou = false;

    QFrame *pnlQrCode;
    QLabel *imgPIX;
    QLabel *lblValor;
    QLabel *lblExpira;
    QFrame *pnlOk;
    QLabel *imgOk;
    QLabel *lblValor2;
    QTimer *TimerConsulta;
    QTimer *TimerOk;
    QTimer *TimerExpira;

    void FormCreate() override;
    void FormShow() override;
    void btnCancelarClick() override;

    void TimerConsultaTimer();
    void TimerExpiraTimer();
    void TimerOkTimer();

private:
    platform::db::Connection &m_conexao;
};

} // namespace tavil::pos::pix
