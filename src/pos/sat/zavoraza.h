#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/net/smtp_client.h"

namespace tavil::shared {
struct TConfiguracaoSMTP;
}

// The SAT component's mail sender: the least a CF-e e-mail needs (one message being built: recipients,
// subject, HTML body with its plain-text alternative, attachments from files or memory, copies) sent by
// the system's SMTP transport.
namespace tavil::pos::sat {

class TZAVoRaza
{
public:
    // The server and the sender, from the general SMTP settings.
    void Configurar(const shared::TConfiguracaoSMTP &configuracao);
    platform::net::SmtpOptions Servidor;
    QString De;
    QString NomeDe;

    void Clear();
    void AddAddress(const QString &endereco);
    void AddCC(const QString &endereco);
    QString Subject;
    QString Body;
    QString AltBody;
    void AddAttachment(const QString &arquivo);
    void AddAttachment(const QByteArray &dados, const QString &nome);
    // Raises the transport's error (platform::net::SmtpError) unless the server accepted the message;
    // an address that is not an e-mail address is refused first.
    void Send();

    const platform::net::SmtpMessage &Mensagem() const { return m_mensagem; }

private:
    platform::net::SmtpMessage m_mensagem;
};

} // namespace tavil::pos::sat
