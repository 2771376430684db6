#pragma once

#include <functional>

#include <QDate>
#include <QDialog>
#include <QImage>
#include <QTime>

#include "platform/core/currency.h"
#include "pos/payments/pix/ui/qr_printout.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTimer;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::pos::pix {

// "QrCode para Pix": the charge's QR code, its printout ("Imprimir QR", also exported to PDF/QrCodePIX.pdf
// under the program folder) and the confirmation. With `idbank` 0 or less the cashier checks the account and
// presses "Confirmar"; above 0 the charge service is asked every 5 s (TimerPix, a 5-second countdown on
// screen by Timer1) and a paid charge confirms by itself. OK: the payment is confirmed.
//
// The opener sets the properties (`idbank` last), shows it modally and frees it; opened by name
// ("TFapresentaQRCodePix") they are set through the Qt properties of the same names.
class TFapresentaQRCodePix : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString qrcodeTxt MEMBER qrcodeTxt)
    Q_PROPERTY(QString NomeImpressora MEMBER NomeImpressora)
    Q_PROPERTY(QString Cliente MEMBER Cliente)
    Q_PROPERTY(QDate DataVencimento MEMBER DataVencimento)
    Q_PROPERTY(double valor READ valorDouble WRITE setValorDouble)
    Q_PROPERTY(QString chave MEMBER chave)
    Q_PROPERTY(QString txId MEMBER txId)
    Q_PROPERTY(int idbankAcount MEMBER idbankAcount)
    Q_PROPERTY(QString descBanco MEMBER descBanco)
    Q_PROPERTY(int idbank MEMBER idbank)
public:
    explicit TFapresentaQRCodePix(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QString qrcodeTxt;
    QString NomeImpressora;
    QString Cliente;
    QDate DataVencimento;
    QString chave;
    QString txId;
    int idbankAcount = 0;
    QString descBanco;
    int idbank = 0;

    platform::Currency valor() const { return m_valor; }
    void setValor(platform::Currency v);
    double valorDouble() const { return m_valor.toDouble(); }
    void setValorDouble(double v) { setValor(platform::Currency::fromDouble(v)); }

    // The printer of "Imprimir QR" (by default the report is printed on `NomeImpressora`).
    ImpressaoQr imprime;

    QLabel *Imageqr;
    QLabel *LabelAviso;
    QLabel *lblValor;
    QPushButton *btnOK;
    QPushButton *btnimprimir;
    QPushButton *btnCancela;
    QTimer *TimerPix;
    QTimer *Timer1;

    void TimerPixTimer();
    void Timer1Timer();
    void btnOKClick();
    void btnimprimirClick();
    void btnCancelaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void GeraQRCode(const QString &texto, bool imprimir);
    void mostraAviso(const QString &texto);

    platform::db::Connection *m_conexao;
    platform::Currency m_valor;
    QTime maxtime;
    bool m_mostrado = false;
};

} // namespace tavil::pos::pix
