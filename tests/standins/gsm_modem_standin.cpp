/*
 * Plays the modem's side of a serial dialogue: the pseudo-terminal hands each block of bytes to
 * responde(), which returns the bytes to send back. Blocks may cut commands anywhere, so
 * unfinished input waits in m_buffer, and m_texto tells whether a command line or a message text
 * comes next. The mutex covers this state and the mode, so a test can read or change them between
 * blocks.
 */
#include "standins/gsm_modem_standin.h"

namespace tavil::test {

GsmModemStandIn::GsmModemStandIn(Modo modo) : m_modo(modo)
{
    m_pty = std::make_unique<PtyPrinter>([this](const QByteArray &bloco) { return responde(bloco); });
}

void GsmModemStandIn::defineModo(Modo modo)
{
    std::lock_guard t(m_mutex);
    m_modo = modo;
}

std::vector<QByteArray> GsmModemStandIn::comandos() const
{
    std::lock_guard t(m_mutex);
    return m_comandos;
}

std::vector<GsmModemStandIn::Mensagem> GsmModemStandIn::mensagens() const
{
    std::lock_guard t(m_mutex);
    return m_mensagens;
}

QByteArray GsmModemStandIn::responde(const QByteArray &bloco)
{
    std::lock_guard t(m_mutex);
    m_buffer += bloco;
    QByteArray resposta;
    for (;;) {
        if (m_texto) {
            const qsizetype fim = m_buffer.indexOf('\x1a');
            const qsizetype escape = m_buffer.indexOf('\x1b');
            // An ESC ahead of any Ctrl-Z cancels the message: its text is dropped unrecorded and
            // command lines are expected again.
            if (escape >= 0 && (fim < 0 || escape < fim)) {
                m_buffer.remove(0, escape + 1);
                m_texto = false;
                continue;
            }
            if (fim < 0)
                break;
            m_mensagens.push_back({m_numero, m_buffer.left(fim)});
            m_buffer.remove(0, fim + 1);
            m_texto = false;
            // The other two modes send nothing here, which matters when the mode changes after the
            // prompt.
            if (m_modo == Modo::Aceita)
                resposta += "\r\n+CMGS: 7\r\n\r\nOK\r\n";
            else if (m_modo == Modo::Erro)
                resposta += "\r\n+CMS ERROR: 500\r\n";
            continue;
        }
        const qsizetype fim = m_buffer.indexOf('\r');
        if (fim < 0)
            break;
        const QByteArray comando = m_buffer.left(fim).trimmed();
        m_buffer.remove(0, fim + 1);
        if (comando.isEmpty())
            continue;
        // Recorded before the mode is looked at, so silent and unreadable modes log commands too.
        m_comandos.push_back(comando);
        if (m_modo == Modo::Silencio)
            continue;
        if (m_modo == Modo::Ilegivel) {
            resposta += "\r\n\x7f\x01??\r\n";
            continue;
        }
        if (comando.startsWith("AT+CMGS=")) {
            // For AT+CMGS="123" the quotes are at 8 and 12, so mid(9, 3) gives 123.
            const qsizetype a = comando.indexOf('"'), b = comando.lastIndexOf('"');
            m_numero = a >= 0 && b > a ? comando.mid(a + 1, b - a - 1) : QByteArray();
            m_texto = true;
            resposta += "\r\n> ";
        } else if (comando == "AT" || comando == "ATZ" || comando == "ATE0" || comando == "AT+CMGF=1") {
            resposta += "\r\nOK\r\n";
        } else {
            resposta += "\r\nERROR\r\n";
        }
    }
    return resposta;
}

} // namespace tavil::test
