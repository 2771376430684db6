#include "platform/device/gsm_modem.h"

namespace tavil::platform::device {

TModemGSM::TModemGSM(const QString &porta, int velocidade, int timeoutMilissegundos)
    : m_timeout(timeoutMilissegundos)
{
    m_porta.Name = QStringLiteral("ModemGSM");
    m_porta.SetPorta(porta);
    m_porta.Baud = velocidade;
    m_porta.TimeOutMilissegundos = timeoutMilissegundos;
}

TModemGSM::~TModemGSM()
{
    try {
        m_porta.Desativar();
    } catch (const EFscDevice &) {
    }
}

void TModemGSM::setClock(DeviceClock relogio)
{
    m_porta.setClock(std::move(relogio));
}

bool TModemGSM::abre()
{
    if (m_porta.Ativo())
        return true;
    if (!m_porta.IsSerialPort())
        return false;
    try {
        m_porta.Ativar();
        return true;
    } catch (const EFscDevice &) {
        return false;
    }
}

int TModemGSM::aguarda(Espera espera)
{
    QByteArray resposta;
    for (;;) {
        try {
            resposta += m_porta.LeString(m_timeout, 1);
        } catch (const EFscDevice &) {
            return resposta.trimmed().isEmpty() ? kModemSemResposta : kModemIlegivel;
        }
        if (resposta.contains("ERROR"))
            return kModemErro;
        if (espera == Espera::Prompt && resposta.contains('>'))
            return kModemOK;
        if (resposta.endsWith("OK\r\n") || resposta.endsWith("OK\r"))
            return kModemOK;
        if (resposta.size() > 4096)
            return kModemIlegivel;
    }
}

int TModemGSM::comando(const QByteArray &linha, Espera espera)
{
    if (!abre())
        return kModemSemResposta;
    try {
        m_porta.Limpar();
        m_porta.EnviaString(linha);
    } catch (const EFscDevice &) {
        return kModemSemResposta;
    }
    return aguarda(espera);
}

int TModemGSM::Responde()
{
    return comando("AT\r");
}

int TModemGSM::Inicializa()
{
    int r = comando("ATZ\r");
    if (r == kModemOK)
        r = comando("ATE0\r");
    if (r == kModemOK)
        r = comando("AT+CMGF=1\r");
    return r;
}

int TModemGSM::EnviaSMS(const QByteArray &numero, const QByteArray &texto)
{
    QByteArray digitos;
    for (const char c : numero)
        if (c >= '0' && c <= '9')
            digitos += c;
    QByteArray corpo;
    for (const char c : texto)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\n')
            corpo += c;
    int r = comando("AT+CMGF=1\r");
    if (r != kModemOK)
        return r;
    r = comando("AT+CMGS=\"" + digitos + "\"\r", Espera::Prompt);
    if (r != kModemOK) {
        if (r == kModemIlegivel || r == kModemSemResposta) {
            try {
                m_porta.EnviaString(QByteArray(1, '\x1b')); // leaves the prompt, nothing sent
            } catch (const EFscDevice &) {
            }
        }
        return r;
    }
    try {
        m_porta.EnviaString(corpo + '\x1a');
    } catch (const EFscDevice &) {
        return kModemSemResposta;
    }
    return aguarda(Espera::Ok);
}

} // namespace tavil::platform::device
