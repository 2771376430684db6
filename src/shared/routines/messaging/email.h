#pragma once

#include <functional>
#include <future>

#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/net/smtp_client.h"

// The one entry point of every e-mail the programs send (TEmail) and the SMTP sending behind the "Novo
// e-mail" form (TEnvioEmailSMTP, the form's widget-free side). The channel comes from the general
// parameters: the program's own SMTP sending, or the desktop's mail client.
namespace tavil::shared {

struct TEmailData
{
    QString EMail;   // main address, or several joined by ";"
    QString EMailCC; // further addresses joined by ";" (may be empty)
    QString Subject;
    QString Body;           // plain text
    QStringList Attachment; // full paths of files (none: empty)
};

enum class TCanalEmail { SMTP, ClientePadrao };

// EMAIL_OUTLOOK "S" chooses the SMTP sending here (there is no Outlook on this platform); otherwise
// SMTP_ENVIO other than "N" (empty included) or a background send choose SMTP; "N" the mail client.
TCanalEmail CanalEmail(const QString &emailOutlook, const QString &smtpEnvio, bool segundoPlano);

// The SMTP settings of the general parameters, the password unscrambled in memory only. A sender address
// given by the caller replaces both the user and the sender. The server's authorities come from the
// installation setting [SMTP] CA (empty: the system's).
struct TConfiguracaoSMTP
{
    QString host;
    int porta = 25;
    QString usuario;
    QString senha;
    bool ssl = false;
    bool tls = false;
    bool confirmaLeitura = false;
    QString remetente;
    QString nomeRemetente; // the issuer's trade name, or its name
    QString copia;         // SMTP_EMAIL_COPY
    QString caBundle;
};
TConfiguracaoSMTP LeConfiguracaoSMTP(platform::db::Connection &conexao, const QString &emailRemetente = {});
// The transport's options (implicit TLS when SSL is on, else STARTTLS when TLS is on, else plain).
platform::net::SmtpOptions OpcoesSMTP(const TConfiguracaoSMTP &configuracao);

// The dialog text of a failed SMTP send ("Não é possível fazer o login..." for a refused login, "Não foi
// possível enviar o e-mail." otherwise, then the advice and the server's reply).
QString MensagemFalhaSMTP(const platform::net::SmtpError &erro);

struct TResultadoEnvioEmail
{
    bool enviado = false;
    QString mensagem; // empty when sent
};

// What the "Novo e-mail" form holds and sends: the recipients (the addresses of the record and of the
// customer's active other contacts, each trimmed, valid and listed once), subject, body and attachments.
class TEnvioEmailSMTP
{
public:
    TEnvioEmailSMTP(platform::db::Connection &conexao, const TEmailData &dados, int idCliente,
                    const QString &emailRemetente = {}, bool segundoPlano = false);

    QStringList destinatarios;
    QString assunto;
    QString corpo;
    QStringList anexos;

    int idCliente() const { return m_idCliente; }
    bool segundoPlano() const { return m_segundoPlano; }
    const TConfiguracaoSMTP &configuracao() const { return m_configuracao; }
    TConfiguracaoSMTP &configuracao() { return m_configuracao; }

    // Adds a trimmed valid address not listed yet; false for an invalid one.
    bool AdicionaDestinatario(const QString &endereco);

    // Checks the recipients ("Não foi informado nenhum destinatário.", "Destinatário %s inválido."), sends
    // in the calling thread and, once the server accepted the message, writes its TB_EMAIL_ENVIADO row on
    // the form's connection. Shows nothing: the caller shows `mensagem`.
    TResultadoEnvioEmail enviar();
    // The same on a thread of its own, the row written from that thread on a connection of its own.
    std::future<TResultadoEnvioEmail> enviarSegundoPlano();

    // The message as it goes to the server.
    platform::net::SmtpMessage Mensagem() const;

private:
    TResultadoEnvioEmail confere() const;
    static TResultadoEnvioEmail envia(platform::db::Connection &conexao,
                                      const TConfiguracaoSMTP &configuracao,
                                      const platform::net::SmtpMessage &mensagem, int idCliente,
                                      const QStringList &destinatarios, const QStringList &anexos);

    platform::db::Connection &m_conexao;
    int m_idCliente = -1;
    bool m_segundoPlano = false;
    TConfiguracaoSMTP m_configuracao;
};

// The "Novo e-mail" form, installed by the programs' user interface: shows the form modally over the
// sending (the user edits and sends, or closes it). Without one, a foreground send goes at once and its
// failure is shown as a message.
using FormularioEmailSMTP = std::function<void(TEnvioEmailSMTP &envio)>;
FormularioEmailSMTP InstalaFormularioEmailSMTP(FormularioEmailSMTP formulario);

// Sends an e-mail by the configured channel. The list of `EMail` is cleaned of doubled, leading and
// trailing ";" first. The mail client's failure raises "Não foi possível abrir o gerenciador de e-mail
// padrão." (std::runtime_error); the SMTP channel shows its own failures. With `enviaThread` the send
// starts at once without the form and its outcome is `envio()`.
class TEmail
{
public:
    TEmail(platform::db::Connection &conexao, TEmailData dados, int idCliente,
           const QString &emailRemetente = {}, bool enviaThread = false);
    TEmail(platform::db::Connection &conexao, const QString &email, int idCliente);

    std::future<TResultadoEnvioEmail> &envio() { return m_envio; }

private:
    std::future<TResultadoEnvioEmail> m_envio;
};

// Makes TEmail the e-mail sender of the messaging routines (InstalaRemetenteEmail).
void InstalaRemetenteTEmail();

} // namespace tavil::shared
