#pragma once

#include <functional>

#include <QString>

#include "shared/routines/messaging/sms_thread.h"

// The maker's SMS gateway: one message or the credit query over verified TLS. The gateway's address, its
// certificate authorities and the token's prefix are installation settings ([SMS] of tavil.ini, shipped in
// config/padrao.ini). The other route is a GSM modem on the station's serial port (platform/device's
// TModemGSM): its port and speed are local settings ([SMS] PortaModem and VelocidadeModem of
// tavil_local.ini; defaults "COM1" and 115200).
namespace tavil::shared {

struct TConfiguracaoGatewaySMS
{
    QString endereco;     // base address, e.g. "https://sms.example" (empty: the gateway is not set)
    QString caBundle;     // trusted authorities (PEM); empty: the system's bundle
    QString prefixoToken; // the fixed two characters that begin the token's digest
    int tentativas = 6;
    int timeoutSegundos = 60;
    // The modem.
    QString portaModem = QStringLiteral("COM1");
    int velocidadeModem = 115200;
    int timeoutModemMilissegundos = 10000;
};

// [SMS] GATEWAY, CA_GATEWAY and PREFIXO_TOKEN of the installation settings, and the modem's port and speed
// of the local settings.
TConfiguracaoGatewaySMS LeConfiguracaoGatewaySMS();

// The answer of one call and the notice for the user (empty: none). Callers show the notice themselves, so
// a worker thread never opens a dialog.
struct TRespostaSMS
{
    QString resposta;
    QString aviso;
};

// The token of a request: lower-case hexadecimal MD5 of the prefix, the serial and the CNPJ.
QString TokenGatewaySMS(const QString &prefixo, const QString &serial, const QString &cnpj);
// The XML body of one message.
QByteArray CorpoMensagemSMS(const QString &origem, const QString &destino, const QString &mensagem);

// Sends `mensagem` from `origem` to `destino` ("55" and the digits) or, with an empty message, asks the
// credit. `servidor` 0 is the gateway; any other value the modem. Answers "OK..." for a message accepted,
// the balance (or "SEM SALDO") for the credit query, "-3" after a communication failure, "00" when the
// reply held no usable element. The modem answers "0" to the credit query without a call; a message gets
// three tries (the modem re-initialised before the third) and after three failures the last one's text:
// "[-3] - Modem retornou caractere(s) inválido(s)", "[-2] - Modem retornou erro" or "[-1] - Erro de
// comunicação serial".
TRespostaSMS DisparaSMS(const QString &origem, const QString &destino, const QString &mensagem,
                        const QString &serial, const QString &cnpj, int servidor,
                        const TConfiguracaoGatewaySMS &configuracao);
TRespostaSMS DisparaSMS(const QString &origem, const QString &destino, const QString &mensagem,
                        const QString &serial, const QString &cnpj, int servidor);

// The sender of the SMS queue's thread over DisparaSMS (its notices are dropped: the thread records the
// outcome in TB_SMS).
class TDisparadorSMSGateway : public TDisparadorSMS
{
public:
    explicit TDisparadorSMSGateway(TConfiguracaoGatewaySMS configuracao)
        : m_configuracao(std::move(configuracao))
    {
    }
    QString DisparaSMS(const QString &remetente, const QString &destino, const QString &mensagem, int rota,
                       const QString &cnpj, const QString &serial) override;

private:
    TConfiguracaoGatewaySMS m_configuracao;
};

// Prepares the modem of the local settings: 1 when its port answers "AT" with OK, 0 otherwise.
int LeConfiguracaoModem();

} // namespace tavil::shared
