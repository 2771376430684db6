#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>

#include "standins/device_printer.h"

namespace tavil::test {

// A GSM modem at the far end of a pseudo-terminal, scripted: it answers the AT commands of text mode
// ("AT", "ATZ", "ATE0", "AT+CMGF=1", "AT+CMGS" with its prompt, the text ended by Ctrl-Z) and keeps every
// command and every message it took.
class GsmModemStandIn
{
public:
    enum class Modo {
        Aceita,   // every command OK, every message sent
        Erro,     // every message answered ERROR
        Silencio, // nothing answered at all
        Ilegivel, // every command answered with bytes that are no answer
    };
    struct Mensagem
    {
        QByteArray numero;
        QByteArray texto;
    };

    explicit GsmModemStandIn(Modo modo = Modo::Aceita);

    bool isOpen() const { return m_pty->isOpen(); }
    QString devicePath() const { return m_pty->devicePath(); }
    void defineModo(Modo modo);

    std::vector<QByteArray> comandos() const; // command lines without their CR (texts excluded)
    std::vector<Mensagem> mensagens() const;  // every text sent after a prompt (also when refused)

private:
    QByteArray responde(const QByteArray &bloco);

    mutable std::mutex m_mutex;
    Modo m_modo;
    QByteArray m_buffer;
    QByteArray m_numero;
    bool m_texto = false;
    std::vector<QByteArray> m_comandos;
    std::vector<Mensagem> m_mensagens;
    std::unique_ptr<PtyPrinter> m_pty;
};

} // namespace tavil::test
