/*
 * Runs a small SMTP server on one background thread and records what clients send. The constructor
 * makes the certificate, the TLS context and the listening socket, in that order, and only then
 * starts the thread; a failed step leaves the server not running. The thread accepts one
 * connection at a time and walks it through greeting, TLS, login, envelope and data. Tests steer
 * it and read the results through methods that share one mutex with the thread.
 */
#include "standins/smtp_sink.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "standins/loopback.h"
#include "standins/self_signed.h"

namespace tavil::test {

// The mode, socket, port and TLS context are set before the thread starts and released after it is
// joined, so they need no lock. The members from the mutex down are shared with the test's thread
// and do need it.
struct SmtpSink::Impl
{
    Modo modo = Modo::StartTls;
    int escuta = -1;
    int porta = 0;
    SSL_CTX *ctx = nullptr;
    std::thread linha;
    std::atomic<bool> parar{false};

    mutable std::mutex mutex;
    QByteArray usuario = "usuario";
    QByteArray senha = "segredo";
    QByteArray mecanismos = "PLAIN LOGIN";
    std::vector<QByteArray> recusados;
    bool derruba = false;
    std::vector<Mensagem> mensagens;
    std::vector<QByteArray> comandos;

    // One connection.
    struct Conexao
    {
        int fd = -1;
        SSL *ssl = nullptr;
        QByteArray buffer;

        // The TLS closing alert needs the socket still open, and SSL_free does not close a
        // descriptor given by SSL_set_fd, hence this order.
        ~Conexao()
        {
            if (ssl) {
                SSL_shutdown(ssl);
                SSL_free(ssl);
            }
            if (fd >= 0)
                ::close(fd);
        }
        // Adds the CR LF and picks TLS or plain by whether ssl is set; a partial write counts as
        // failure.
        bool escreve(const QByteArray &texto)
        {
            const QByteArray linha = texto + "\r\n";
            if (ssl)
                return SSL_write(ssl, linha.constData(), int(linha.size())) == int(linha.size());
            // MSG_NOSIGNAL turns a write to a departed peer into an error instead of a SIGPIPE
            // that would end the process.
            return ::send(fd, linha.constData(), size_t(linha.size()), MSG_NOSIGNAL) == linha.size();
        }
        // A line without its CR LF; false when the peer went away.
        bool le(QByteArray &linha)
        {
            for (;;) {
                // Bytes after the first CR LF stay buffered, so two commands arriving in one read
                // come out in two calls.
                const qsizetype fim = buffer.indexOf("\r\n");
                if (fim >= 0) {
                    linha = buffer.left(fim);
                    buffer.remove(0, fim + 2);
                    return true;
                }
                char bloco[4096];
                const int n =
                    ssl ? SSL_read(ssl, bloco, sizeof bloco) : int(::recv(fd, bloco, sizeof bloco, 0));
                // Covers a closed connection, an error and the receive timeout alike.
                if (n <= 0)
                    return false;
                buffer.append(bloco, n);
                // Bounds one unfinished line, not a whole message, since complete lines leave the
                // buffer.
                if (buffer.size() > 64 * 1024 * 1024)
                    return false;
            }
        }
        bool iniciaTls(SSL_CTX *contexto)
        {
            ssl = SSL_new(contexto);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) != 1) {
                SSL_free(ssl);
                // Cleared so that the destructor does not shut down and free the handle again.
                ssl = nullptr;
                return false;
            }
            return true;
        }
    };

    void registra(const QByteArray &comando)
    {
        std::lock_guard t(mutex);
        comandos.push_back(comando);
    }

    void atende(int fd)
    {
        Conexao c;
        c.fd = fd;
        // A silent peer ends its session after ten seconds; otherwise it would block the only
        // thread, and with it the destructor's join.
        timeval espera{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
        // With implicit TLS the handshake comes before the greeting, which then already travels
        // encrypted.
        if (modo == Modo::Implicita && !c.iniciaTls(ctx))
            return;
        if (!c.escreve("220 sink.test ESMTP pronto"))
            return;
        bool autenticado = false;
        QByteArray usuarioUsado, mecanismoUsado, de;
        std::vector<QByteArray> para;
        QByteArray linha;
        while (!parar.load() && c.le(linha)) {
            const QByteArray verbo =
                linha.left(linha.indexOf(' ') < 0 ? linha.size() : linha.indexOf(' ')).toUpper();
            // Only the mechanism of an AUTH line is kept: "AUTH PLAIN abc" is recorded as "AUTH
            // PLAIN ***".
            registra(verbo == "AUTH" ? "AUTH " + linha.mid(5).split(' ').value(0) + " ***" : linha);
            if (verbo == "EHLO") {
                // Guards mecanismos. registra locks the same non-recursive mutex, so it must not
                // be called inside this branch.
                std::lock_guard t(mutex);
                c.escreve("250-sink.test");
                if (modo == Modo::StartTls && !c.ssl)
                    c.escreve("250-STARTTLS");
                c.escreve("250-AUTH " + mecanismos);
                c.escreve("250 8BITMIME");
            } else if (verbo == "HELO") {
                c.escreve("250 sink.test");
            } else if (verbo == "STARTTLS" && modo == Modo::StartTls && !c.ssl) {
                // This reply must go out before the handshake, because escreve switches to TLS
                // once ssl is set.
                c.escreve("220 2.0.0 pronto para TLS");
                if (!c.iniciaTls(ctx))
                    return;
                // Login and envelope from the plain phase do not carry over; the client has to log
                // in again.
                autenticado = false;
                de.clear();
                para.clear();
            } else if (verbo == "AUTH") {
                const QList<QByteArray> partes = linha.split(' ');
                const QByteArray mecanismo = partes.value(1).toUpper();
                QByteArray u, s;
                if (mecanismo == "PLAIN") {
                    QByteArray inicial = partes.value(2);
                    // Without an initial response on the AUTH line, an empty challenge asks for
                    // it. Its answer is recorded only as "***".
                    if (inicial.isEmpty()) {
                        c.escreve("334 ");
                        if (!c.le(inicial))
                            return;
                        registra("***");
                    }
                    // The decoded text has three fields parted by NUL: an authorization identity,
                    // which is ignored, then user and password. A missing field reads as empty.
                    const QList<QByteArray> campos = QByteArray::fromBase64(inicial).split('\0');
                    u = campos.value(1);
                    s = campos.value(2);
                } else if (mecanismo == "LOGIN") {
                    // The user name may come on the AUTH line or after a first 334; the password
                    // always follows a second one.
                    QByteArray resposta = partes.value(2);
                    if (resposta.isEmpty()) {
                        c.escreve("334 VXNlcm5hbWU6");
                        if (!c.le(resposta))
                            return;
                        registra("***");
                    }
                    u = QByteArray::fromBase64(resposta);
                    c.escreve("334 UGFzc3dvcmQ6");
                    if (!c.le(resposta))
                        return;
                    registra("***");
                    s = QByteArray::fromBase64(resposta);
                } else {
                    c.escreve("504 5.5.4 mecanismo desconhecido");
                    continue;
                }
                bool confere = false;
                {
                    std::lock_guard t(mutex);
                    confere = u == usuario && s == senha;
                }
                if (confere) {
                    autenticado = true;
                    usuarioUsado = u;
                    mecanismoUsado = mecanismo;
                    c.escreve("235 2.7.0 autenticado");
                } else {
                    c.escreve("535 5.7.8 Credenciais recusadas");
                }
            } else if (verbo == "MAIL") {
                if (!autenticado) {
                    c.escreve("530 5.7.0 autenticacao exigida");
                    continue;
                }
                const qsizetype a = linha.indexOf('<'), b = linha.indexOf('>');
                de = a >= 0 && b > a ? linha.mid(a + 1, b - a - 1) : QByteArray();
                // A new MAIL starts a new envelope, so earlier recipients are forgotten.
                para.clear();
                c.escreve("250 2.1.0 ok");
            } else if (verbo == "RCPT") {
                const qsizetype a = linha.indexOf('<'), b = linha.indexOf('>');
                const QByteArray endereco = a >= 0 && b > a ? linha.mid(a + 1, b - a - 1) : QByteArray();
                bool recusa = false;
                {
                    std::lock_guard t(mutex);
                    for (const QByteArray &r : recusados)
                        recusa = recusa || r.compare(endereco, Qt::CaseInsensitive) == 0;
                }
                // A refusal leaves the envelope standing: the other recipients still get the
                // message, and DATA answers 503 only if none was accepted.
                if (recusa) {
                    c.escreve("550 5.1.1 <" + endereco + "> destinatario recusado");
                } else {
                    para.push_back(endereco);
                    c.escreve("250 2.1.5 ok");
                }
            } else if (verbo == "DATA") {
                if (para.empty()) {
                    c.escreve("503 5.5.1 sem destinatarios");
                    continue;
                }
                c.escreve("354 termine com <CRLF>.<CRLF>");
                QByteArray dados;
                QByteArray l;
                // Data lines are not passed to registra, so comandos holds no message text. A lone
                // dot ends the data; otherwise one leading dot is removed, so "..x" is stored as
                // ".x".
                for (;;) {
                    if (!c.le(l))
                        return;
                    if (l == ".")
                        break;
                    if (l.startsWith('.'))
                        l.remove(0, 1);
                    dados += l + "\r\n";
                }
                bool derrubar = false;
                {
                    std::lock_guard t(mutex);
                    derrubar = derruba;
                }
                // Returning closes the connection with the full data read but neither stored nor
                // answered, so the client cannot tell whether it was accepted.
                if (derrubar)
                    return;
                {
                    std::lock_guard t(mutex);
                    // Stored before the 250 goes out, so a client that has seen the reply finds
                    // the message in mensagens().
                    mensagens.push_back({de, para, dados, usuarioUsado, mecanismoUsado, c.ssl != nullptr});
                }
                c.escreve("250 2.0.0 aceita");
                // The login stays valid for further messages on this connection, but each needs
                // its own recipients.
                de.clear();
                para.clear();
            } else if (verbo == "RSET") {
                de.clear();
                para.clear();
                c.escreve("250 2.0.0 ok");
            } else if (verbo == "NOOP") {
                c.escreve("250 2.0.0 ok");
            } else if (verbo == "QUIT") {
                c.escreve("221 2.0.0 ate logo");
                return;
            } else {
                c.escreve("502 5.5.2 comando desconhecido");
            }
        }
    }

    void executa()
    {
        while (!parar.load()) {
            pollfd p{escuta, POLLIN, 0};
            // The 100 ms limit lets the loop notice parar while no client connects.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int fd = ::accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0)
                atende(fd);
        }
    }
};

SmtpSink::SmtpSink(Modo modo) : m_impl(std::make_unique<Impl>())
{
    m_impl->modo = modo;
    if (!m_dir.isValid() || !writeSelfSignedCertificate(m_dir.path()))
        return;
    m_impl->ctx = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_chain_file(m_impl->ctx,
                                           QFile::encodeName(m_dir.filePath("cert.pem")).constData()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_impl->ctx, QFile::encodeName(m_dir.filePath("key.pem")).constData(),
                                    SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(m_impl->ctx);
        // Cleared so that the destructor does not free the context a second time.
        m_impl->ctx = nullptr;
        return;
    }
    m_impl->escuta = listenLoopback(8, m_impl->porta);
    if (m_impl->escuta < 0)
        return;
    // The thread uses the raw pointer, which stays valid because the destructor joins it before
    // m_impl goes.
    m_impl->linha = std::thread([impl = m_impl.get()] { impl->executa(); });
}

SmtpSink::~SmtpSink()
{
    // The flag is set before the join, or the loop would not end; socket and context go only
    // afterwards, as the thread uses both.
    m_impl->parar.store(true);
    if (m_impl->linha.joinable())
        m_impl->linha.join();
    if (m_impl->escuta >= 0)
        ::close(m_impl->escuta);
    if (m_impl->ctx)
        SSL_CTX_free(m_impl->ctx);
}

bool SmtpSink::isRunning() const
{
    return m_impl->linha.joinable();
}

int SmtpSink::port() const
{
    return m_impl->porta;
}

QString SmtpSink::caBundle() const
{
    // Being self-signed, the server's certificate is also the one to trust. It lies in the
    // temporary folder and disappears with this object.
    return m_dir.filePath(QStringLiteral("cert.pem"));
}

void SmtpSink::defineCredenciais(const QByteArray &usuario, const QByteArray &senha)
{
    // One lock covers both values, so a login is never checked against a new user with an old
    // password.
    std::lock_guard t(m_impl->mutex);
    m_impl->usuario = usuario;
    m_impl->senha = senha;
}

void SmtpSink::defineMecanismos(const QByteArray &mecanismos)
{
    std::lock_guard t(m_impl->mutex);
    // Changes only what EHLO announces; PLAIN and LOGIN are accepted even when not offered.
    m_impl->mecanismos = mecanismos;
}

void SmtpSink::recusaDestinatario(const QByteArray &endereco)
{
    std::lock_guard t(m_impl->mutex);
    // Refusals add up and last as long as the object.
    m_impl->recusados.push_back(endereco);
}

void SmtpSink::derrubaAposDados(bool derruba)
{
    std::lock_guard t(m_impl->mutex);
    m_impl->derruba = derruba;
}

std::vector<SmtpSink::Mensagem> SmtpSink::mensagens() const
{
    std::lock_guard t(m_impl->mutex);
    // Returns a copy taken under the lock, so the caller can read it while more mail arrives.
    return m_impl->mensagens;
}

std::vector<QByteArray> SmtpSink::comandos() const
{
    std::lock_guard t(m_impl->mutex);
    return m_impl->comandos;
}

} // namespace tavil::test
