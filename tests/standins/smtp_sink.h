#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tavil::test {

// An SMTP server on 127.0.0.1 (a free port) that keeps every message it accepts: EHLO, STARTTLS or TLS from
// the first byte with a certificate made for this run, AUTH PLAIN and LOGIN, MAIL, RCPT, DATA, RSET, QUIT.
// It can refuse the login, refuse one recipient or drop the connection when a message's data arrived.
class SmtpSink
{
public:
    enum class Modo {
        StartTls,    // plain greeting, STARTTLS offered
        Implicita,   // TLS from the first byte
        SemStartTls, // plain only, STARTTLS never offered
    };
    struct Mensagem
    {
        QByteArray de;                // MAIL FROM address (without <>)
        std::vector<QByteArray> para; // accepted RCPT TO addresses, in order
        QByteArray dados;             // the DATA with the dots unstuffed, CR LF line ends
        QByteArray usuario;           // login used (empty: none)
        QByteArray mecanismo;         // "PLAIN" or "LOGIN"
        bool tls = false;             // whether the message came over TLS
    };

    explicit SmtpSink(Modo modo);
    ~SmtpSink();

    bool isRunning() const;
    int port() const;
    QString caBundle() const; // the certificate to trust (PEM)

    // The login accepted (default "usuario" / "segredo"); a refused login answers 535.
    void defineCredenciais(const QByteArray &usuario, const QByteArray &senha);
    // Mechanisms offered in EHLO (default "PLAIN LOGIN").
    void defineMecanismos(const QByteArray &mecanismos);
    void recusaDestinatario(const QByteArray &endereco);
    // Closes the connection after a message's data arrived, without answering it.
    void derrubaAposDados(bool derruba);

    std::vector<Mensagem> mensagens() const;
    // Every command line received, with the arguments of AUTH and the login lines replaced by "***".
    std::vector<QByteArray> comandos() const;

private:
    struct Impl;
    QTemporaryDir m_dir;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tavil::test
