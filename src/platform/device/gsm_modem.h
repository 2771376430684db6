#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

#include "platform/device/device.h"

// A GSM modem on a serial port spoken to in AT commands, text mode: "AT" to see it answer, "AT+CMGF=1" to
// choose text mode and "AT+CMGS" with the number, then the text ended by Ctrl-Z, to send one message.
namespace tavil::platform::device {

// The results of the modem's calls.
inline constexpr int kModemOK = 1;
inline constexpr int kModemSemResposta = -1; // nothing came in time (or the port did not open)
inline constexpr int kModemErro = -2;        // the modem answered ERROR (or +CMS/+CME ERROR)
inline constexpr int kModemIlegivel = -3;    // an answer came that holds neither OK, ERROR nor the prompt

class TModemGSM
{
public:
    // `porta`: the port text of TFscDevice ("COM1", "/dev/ttyUSB0", ...); `velocidade` its speed.
    TModemGSM(const QString &porta, int velocidade, int timeoutMilissegundos = 10000);
    ~TModemGSM();

    // "AT": kModemOK when the modem answers OK.
    int Responde();
    // Re-initialisation: "ATZ", echo off ("ATE0") and text mode ("AT+CMGF=1").
    int Inicializa();
    // One message to `numero` (digits, "55" in front) in text mode; the text as bytes of the modem's
    // character set, its control characters but line breaks removed (a Ctrl-Z inside would end it early).
    int EnviaSMS(const QByteArray &numero, const QByteArray &texto);

    void setClock(DeviceClock relogio);

private:
    enum class Espera { Ok, Prompt };
    int comando(const QByteArray &linha, Espera espera = Espera::Ok);
    int aguarda(Espera espera);
    bool abre();

    TFscDevice m_porta;
    int m_timeout;
};

} // namespace tavil::platform::device
