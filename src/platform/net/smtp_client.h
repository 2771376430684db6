#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Sending one e-mail to an SMTP server over libcurl: plain, STARTTLS that must succeed, or implicit TLS,
// with the server's certificate and host name always verified, and the MIME message it carries.
namespace tavil::platform::net {

enum class SmtpSeguranca {
    Nenhuma,  // plain SMTP (no TLS at all)
    StartTls, // plain connection upgraded by STARTTLS; a server without it is refused (no fallback)
    Implicita // TLS from the first byte ("smtps")
};

struct SmtpOptions
{
    QString host;
    int port = 25;
    QString user;     // empty: no login
    QString password; // kept in memory only, never logged
    SmtpSeguranca seguranca = SmtpSeguranca::Nenhuma;
    QString caBundle; // trusted authorities (PEM); empty: the system's bundle
    int connectTimeoutSeconds = 15;
    int timeoutSeconds = 120; // whole exchange
};

struct SmtpMessage
{
    QString fromAddress;
    QString fromName;       // display name of the sender (line breaks removed)
    QStringList to;         // every recipient's address
    QString subject;        // line breaks removed
    QString body;           // plain text
    QStringList anexos;     // files attached by their names; what is not an existing regular file is skipped
    QString descricaoAnexo; // Content-Description of every attachment (empty: none)
    bool confirmaLeitura = false; // asks for a read receipt (Disposition-Notification-To: the sender)
    QStringList cc;               // copy recipients (a "Cc" header; they receive it like the others)
    QStringList bcc;              // blind copies: they receive it, and no header names them
    QStringList replyTo;          // where answers go (a "Reply-To" header; empty: none)
    QString bodyHtml;             // when given, the HTML body, with `body` as its plain-text alternative
    // attachments from memory: the name they travel under and their bytes (after the files)
    std::vector<std::pair<QString, QByteArray>> anexosDados;
};

// A send that did not end with the server's acceptance. `texto` joins libcurl's description with the
// server's last reply (never a line of the login exchange); `loginRecusado` tells a refused login.
class SmtpError : public std::runtime_error
{
public:
    SmtpError(const QString &texto, int codigo, bool loginRecusado);
    const QString &texto() const { return m_texto; }
    int codigo() const { return m_codigo; }
    bool loginRecusado() const { return m_loginRecusado; }

private:
    QString m_texto;
    int m_codigo = 0;
    bool m_loginRecusado = false;
};

// The message as it travels: headers (UTF-8 words encoded where needed), a text part and one part per
// attachment, all in base64. `momento` and `separador` are given by tests (defaults: now, a random one).
QByteArray MontaMensagemMime(const SmtpMessage &mensagem, const QDateTime &momento = {},
                             const QByteArray &separador = {});

// A header phrase without line breaks (CR, LF and the other line separators become blanks).
QString SemQuebrasDeLinha(const QString &texto);

// The code of the SmtpError of a login asked over plain SMTP: the password is never sent without SSL or TLS,
// and nothing is sent at all.
inline constexpr int kSmtpLoginSemCriptografia = -1;

// Sends the message; raises SmtpError unless the server accepted it. A login (a user given) over plain SMTP
// is refused before connecting (kSmtpLoginSemCriptografia).
void EnviaSmtp(const SmtpOptions &opcoes, const SmtpMessage &mensagem);

} // namespace tavil::platform::net
