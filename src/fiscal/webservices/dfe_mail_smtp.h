#pragma once

#include "fiscal/nfe/nfe_componente.h"
#include "platform/net/smtp_client.h"

namespace tavil::fiscal {

// The fiscal components' mail (their MAIL) over the system's SMTP client: the addresses of Para (";"
// between several) and CC, the subject, the lines of the text, the files attached and the document's XML
// attached from memory under its name. The SMTP client writes no blind copies and no reply address: those
// of a message are not sent. A server that refuses raises EFscException "Falha ao enviar o e-mail: " and the
// server's reason.
class TDFeMailSMTP : public TNFeMail
{
public:
    platform::net::SmtpOptions Opcoes;
    QString Remetente;
    QString NomeRemetente;

    // The message as it goes to the server.
    platform::net::SmtpMessage Mensagem(const TNFeEmail &mensagem) const;
    void Enviar(const TNFeEmail &mensagem) override;
};

} // namespace tavil::fiscal
