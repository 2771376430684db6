/*
 * Builds a MIME message in memory and has libcurl deliver it over SMTP. EnviaSmtp first refuses a
 * login without encryption, then sets up one easy handle and renders the message with
 * MontaMensagemMime. During the transfer libcurl pulls the message through leUpload and passes the
 * server's replies to observa. A failure becomes an SmtpError that joins the words for libcurl's
 * code with the last refusal observa kept.
 */
#include "platform/net/smtp_client.h"

#include <memory>
#include <mutex>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QUrl>

#include <curl/curl.h>

#include "platform/net/transport_failure.h"

namespace tavil::platform::net {

namespace {

// Runs libcurl's global set-up once, at the first send; threads that arrive meanwhile wait until
// it has finished.
void iniciaCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// Tabs and line breaks count as not visible; an empty text passes.
bool soAsciiVisivel(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 2047 words of at most 75 characters, whole characters in each.
QByteArray palavraCodificada(const QString &texto)
{
    if (soAsciiVisivel(texto))
        return texto.toUtf8();
    QByteArray saida;
    QByteArray pedaco;
    auto fecha = [&] {
        if (pedaco.isEmpty())
            return;
        // Words are parted by a folded line. Readers drop the white space between neighbouring
        // encoded words, so the text joins up again without an added space.
        if (!saida.isEmpty())
            saida += "\r\n ";
        saida += "=?UTF-8?B?" + pedaco.toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QString caractere(texto.at(i));
        // A character outside the basic plane takes two UTF-16 units. Both must be converted
        // together, because half a pair has no UTF-8 form of its own.
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size())
            caractere += texto.at(++i);
        const QByteArray bytes = caractere.toUtf8();
        // 45 bytes become 60 base64 characters, and the 12 of the wrapper make 72. One byte more
        // would need 64 + 12 = 76, past the limit of 75.
        if (pedaco.size() + bytes.size() > 45)
            fecha();
        pedaco += bytes;
    }
    fecha();
    return saida;
}

// Line breaks in the name become spaces first, so a name cannot begin a header line of its own. A
// blank name leaves just the address in angle brackets.
QByteArray enderecoComNome(const QString &endereco, const QString &nome)
{
    const QString limpo = SemQuebrasDeLinha(nome).trimmed();
    if (limpo.isEmpty())
        return "<" + endereco.toUtf8() + ">";
    QByteArray frase;
    if (soAsciiVisivel(limpo)) {
        // Backslashes are doubled before quotes are escaped, or the backslashes added for the
        // quotes would be doubled too. Ana "Bia" becomes "Ana \"Bia\"".
        QString escapado = limpo;
        escapado.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        frase = "\"" + escapado.toUtf8() + "\"";
    } else {
        // An encoded word stays outside quotes, since readers do not decode it inside a quoted
        // string.
        frase = palavraCodificada(limpo);
    }
    return frase + " <" + endereco.toUtf8() + ">";
}

// Cuts the base64 text into lines of at most 76 characters, the MIME maximum. 100 bytes give 136
// characters: one line of 76 and one of 60. Empty data gives no line.
QByteArray base64EmLinhas(const QByteArray &dados)
{
    const QByteArray b64 = dados.toBase64();
    QByteArray saida;
    for (qsizetype i = 0; i < b64.size(); i += 76)
        saida += b64.mid(i, 76) + "\r\n";
    return saida;
}

// Goes by the extension alone, in either case; the content is not looked at.
QByteArray tipoDoArquivo(const QString &arquivo)
{
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return "application/pdf";
    if (ext == QLatin1String("xml"))
        return "application/xml";
    if (ext == QLatin1String("txt"))
        return "text/plain";
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    return "application/octet-stream";
}

QByteArray parametroNomeArquivo(const QString &nome)
{
    if (soAsciiVisivel(nome) && !nome.contains(QLatin1Char('"')) && !nome.contains(QLatin1Char('\\')))
        return "filename=\"" + nome.toUtf8() + "\"";
    return "filename*=UTF-8''" + QUrl::toPercentEncoding(nome);
}

// What the upload callback reads from.
struct Leitor
{
    QByteArray dados;
    // Bytes already handed to libcurl; moves from 0 up to the size of dados, never past it.
    qsizetype posicao = 0;
};

// Copies the smaller of what is left and what fits in libcurl's buffer. With 100000 bytes and room
// for 65536, the calls give 65536, then 34464, then 0, which libcurl reads as the end of the data.
size_t leUpload(char *destino, size_t tamanho, size_t quantidade, void *alvo)
{
    auto *leitor = static_cast<Leitor *>(alvo);
    const qsizetype resta = leitor->dados.size() - leitor->posicao;
    const qsizetype n = std::min<qsizetype>(resta, qsizetype(tamanho * quantidade));
    memcpy(destino, leitor->dados.constData() + leitor->posicao, size_t(n));
    leitor->posicao += n;
    return size_t(n);
}

// The server's replies as libcurl hands them over; the login exchange's lines (334) are never kept, and
// nothing the client sent is looked at.
struct Respostas
{
    QByteArray recusa; // the last reply of 4xx or 5xx
    // Lines of the reply still arriving, joined by line feeds; emptied when its last line comes.
    QByteArray atual;
};

int observa(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *alvo)
{
    // Server replies come as incoming headers. What the client sends, credentials included, comes
    // under other types and is dropped here.
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto *r = static_cast<Respostas *>(alvo);
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho)).trimmed();
    if (linha.startsWith("334"))
        return 0;
    r->atual += (r->atual.isEmpty() ? "" : "\n") + linha;
    // A hyphen after the code announces more lines: "550-Refused" goes on, "550 See the policy"
    // ends the reply. A bare code shorter than four characters ends it as well.
    if (linha.size() < 4 || linha.at(3) != '-') { // the last line of a reply
        // A later refusal replaces an earlier one, while a successful reply leaves it in place.
        if (linha.startsWith('4') || linha.startsWith('5'))
            r->recusa = r->atual;
        r->atual.clear();
    }
    return 0;
}

} // namespace

// what() gives the same text as m_texto, in UTF-8.
SmtpError::SmtpError(const QString &texto, int codigo, bool loginRecusado)
    : std::runtime_error(texto.toStdString()), m_texto(texto), m_codigo(codigo),
      m_loginRecusado(loginRecusado)
{
}

// Puts one space for each line-breaking character or NUL, so the length stays the same and CR LF
// becomes two spaces. The Unicode separators are covered besides the ASCII ones.
QString SemQuebrasDeLinha(const QString &texto)
{
    QString saida = texto;
    for (QChar &c : saida)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x0B) || c == QChar(0x0C) ||
            c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0))
            c = QLatin1Char(' ');
    return saida;
}

// Writes the headers, then the text, then the attachments. Blind-copy recipients are left out of
// the headers; EnviaSmtp names them only in the envelope. A given momento and separador fix the
// date and the boundaries, but the Message-ID still differs from call to call.
QByteArray MontaMensagemMime(const SmtpMessage &mensagem, const QDateTime &momento,
                             const QByteArray &separador)
{
    const QDateTime quando = momento.isValid() ? momento : QDateTime::currentDateTime();
    QByteArray limite = separador;
    // Every content part is base64, whose alphabet has no underscore, so this generated boundary
    // cannot turn up inside the content.
    if (limite.isEmpty())
        limite = "=_tavil_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);

    QByteArray m;
    // The C locale keeps day and month names in English, as the header requires, whatever the
    // system's language.
    m += "Date: " + QLocale::c().toString(quando, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1();
    // Minutes from UTC, with the sign written apart from the digits: -180 gives -0300 and 330
    // gives +0530.
    const int desvio = quando.offsetFromUtc() / 60;
    m += (desvio < 0 ? "-" : "+") + QByteArray::number(qAbs(desvio) / 60).rightJustified(2, '0') +
         QByteArray::number(qAbs(desvio) % 60).rightJustified(2, '0') + "\r\n";
    m += "From: " + enderecoComNome(mensagem.fromAddress, mensagem.fromName) + "\r\n";
    QByteArray para;
    for (const QString &d : mensagem.to)
        para += (para.isEmpty() ? "" : ",\r\n ") + ("<" + d.toUtf8() + ">");
    m += "To: " + para + "\r\n";
    if (!mensagem.cc.isEmpty()) {
        QByteArray copias;
        for (const QString &d : mensagem.cc)
            copias += (copias.isEmpty() ? "" : ",\r\n ") + ("<" + d.toUtf8() + ">");
        m += "Cc: " + copias + "\r\n";
    }
    if (!mensagem.replyTo.isEmpty()) {
        QByteArray respostas;
        for (const QString &d : mensagem.replyTo)
            respostas += (respostas.isEmpty() ? "" : ",\r\n ") + ("<" + d.toUtf8() + ">");
        m += "Reply-To: " + respostas + "\r\n";
    }
    m += "Subject: " + palavraCodificada(SemQuebrasDeLinha(mensagem.subject)) + "\r\n";
    // Everything after the first @; an address without one leaves this empty, and the Message-ID
    // then uses localhost.
    const QString dominio = mensagem.fromAddress.section(QLatin1Char('@'), 1);
    m += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "." +
         QByteArray::number(quando.toMSecsSinceEpoch()) + "@" +
         (dominio.isEmpty() ? QByteArray("localhost") : dominio.toUtf8()) + ">\r\n";
    if (mensagem.confirmaLeitura)
        m += "Disposition-Notification-To: " + enderecoComNome(mensagem.fromAddress, mensagem.fromName) +
             "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\r\n\r\n";
    m += "--" + limite + "\r\n";
    // All breaks are first reduced to a line feed, then widened to CR LF. Widening directly would
    // turn an existing CR LF into CR CR LF.
    const auto linhasCRLF = [](QString texto) {
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return texto.replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8();
    };
    if (mensagem.bodyHtml.isEmpty()) {
        m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        m += base64EmLinhas(linhasCRLF(mensagem.body));
    } else {
        const QByteArray alternativa = limite + "_alt";
        m += "Content-Type: multipart/alternative; boundary=\"" + alternativa + "\"\r\n\r\n";
        m += "--" + alternativa + "\r\n";
        // Plain text comes before HTML because the parts of an alternative go from simplest to
        // richest, and readers show the last one they support.
        m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        m += base64EmLinhas(linhasCRLF(mensagem.body));
        m += "--" + alternativa + "\r\n";
        m += "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        m += base64EmLinhas(linhasCRLF(mensagem.bodyHtml));
        m += "--" + alternativa + "--\r\n";
    }
    for (const QString &arquivo : mensagem.anexos) {
        const QFileInfo info(arquivo);
        // A path that is not a regular file, or that cannot be opened, adds no part to the
        // message.
        if (!info.isFile())
            continue;
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray dados = f.readAll();
        m += "--" + limite + "\r\n";
        m += "Content-Type: " + tipoDoArquivo(arquivo) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        if (!mensagem.descricaoAnexo.isEmpty())
            m += "Content-Description: " + palavraCodificada(SemQuebrasDeLinha(mensagem.descricaoAnexo)) +
                 "\r\n";
        m += "Content-Disposition: attachment; " + parametroNomeArquivo(info.fileName()) + "\r\n\r\n";
        m += base64EmLinhas(dados);
    }
    // Attachments already in memory follow those read from disk; the extension of the given name
    // decides their type.
    for (const auto &[nome, dados] : mensagem.anexosDados) {
        const QString arquivo = SemQuebrasDeLinha(nome);
        m += "--" + limite + "\r\n";
        m += "Content-Type: " + tipoDoArquivo(arquivo) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment; " + parametroNomeArquivo(arquivo) + "\r\n\r\n";
        m += base64EmLinhas(dados);
    }
    m += "--" + limite + "--\r\n";
    return m;
}

// Blocks until the exchange ends. A normal return means libcurl reported success; every failure it
// reports is thrown as an SmtpError.
void EnviaSmtp(const SmtpOptions &opcoes, const SmtpMessage &mensagem)
{
    // Checked before any connection is made, so the password never leaves in clear text. Sending
    // without encryption remains possible when no user is set.
    if (opcoes.seguranca == SmtpSeguranca::Nenhuma && !opcoes.user.isEmpty())
        throw SmtpError(QStringLiteral("O servidor de e-mail está configurado sem SSL e sem TLS: a senha do "
                                       "usuário %1 não é enviada sem criptografia. Ative SSL ou TLS na "
                                       "configuração SMTP. Nada foi enviado.")
                            .arg(opcoes.user),
                        kSmtpLoginSemCriptografia, false);
    iniciaCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw SmtpError(QStringLiteral("Não foi possível iniciar o envio."), 0, false);
    CURL *c = curl.get();
    const QByteArray esquema = opcoes.seguranca == SmtpSeguranca::Implicita ? "smtps://" : "smtp://";
    const QByteArray url = esquema + opcoes.host.trimmed().toUtf8() + ":" + QByteArray::number(opcoes.port);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its time-outs, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(opcoes.connectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(opcoes.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // This is the lowest version accepted, not the only one.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    const QByteArray ca = opcoes.caBundle.toLocal8Bit();
    // With no bundle given, libcurl keeps its default authorities.
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // CURLUSESSL_ALL makes the transfer fail if the server will not switch to TLS, instead of
    // going on unencrypted.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(opcoes.seguranca == SmtpSeguranca::Nenhuma ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    const QByteArray usuario = opcoes.user.toUtf8();
    const QByteArray senha = opcoes.password.toUtf8();
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    const QByteArray de = "<" + mensagem.fromAddress.trimmed().toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_slist *lista = nullptr;
    // The envelope decides who receives the message, so copies and blind copies are joined to the
    // main recipients here. An address present in two lists is added twice.
    for (const QString &d : mensagem.to + mensagem.cc + mensagem.bcc)
        lista = curl_slist_append(lista, ("<" + d.trimmed().toUtf8() + ">").constData());
    // Takes ownership of the list, which libcurl uses without copying; it must last until the
    // transfer is over.
    std::unique_ptr<curl_slist, SlistDeleter> destinatarios(lista);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, lista);

    Leitor leitor{MontaMensagemMime(mensagem), 0};
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, leUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &leitor);
    // The size is that of the finished message, attachments already encoded.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(leitor.dados.size()));

    Respostas respostas;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, observa);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &respostas);
    // libcurl calls the debug function only in verbose mode; with that function set, nothing is
    // printed to stderr.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK)
        return;
    // the failure in words, and the server's own reply when it refused something; libcurl's text is not shown
    QString texto = transportFailureWords(int(rc), QString::fromUtf8(erro)) + QLatin1Char('.');
    // The server's reply goes on a line of its own below the general words, with its code and all
    // its lines.
    if (!respostas.recusa.isEmpty())
        texto += QLatin1Char('\n') + QString::fromUtf8(respostas.recusa);
    // The flag lets callers tell a refused login from other failures without knowing libcurl's
    // codes.
    throw SmtpError(texto, int(rc), rc == CURLE_LOGIN_DENIED);
}

} // namespace tavil::platform::net
