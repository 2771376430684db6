/*
 * Sends requests to the fiscal web services over HTTP and supplies the client certificate they
 * use. Enviar takes its connection settings from opcoesConexao and its certificate from
 * Certificado, which loads from a token, memory, a file or an https address and keeps the result
 * until the settings that name it change. Loading and discarding share the m_carga lock. Load,
 * send and expiry-date failures raised here leave as EFscException with text meant for the user.
 */
#include "fiscal/webservices/transporte.h"

#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/webservices/configuracoes.h"
#include "platform/net/http_client.h"
#include "platform/net/transport_failure.h"
#include "platform/pkcs11/token_pkcs11.h"
#include "platform/xml/certificado_a1.h"
#include "platform/xml/certificado_cnpj.h"

namespace tavil::fiscal {

namespace {

// These two deleters let unique_ptr release the OpenSSL objects on every way out of CertDataVenc,
// including its throws.
struct LiberaBio
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct LiberaX509
{
    void operator()(X509 *x) const { X509_free(x); }
};

// Guards the PIN request function, which is one for the whole process and shared by all
// transports.
std::mutex g_pedidoPIN;
TPedidoPINToken &pedidoPIN()
{
    static TPedidoPINToken pedido;
    return pedido;
}

// The PFX file named by a local URLPFX (a path or a file: URL).
QString arquivoDeURLPFX(const QString &urlPfx)
{
    const QString texto = urlPfx.trimmed();
    // QUrl undoes percent escapes, so %20 becomes a space. A plain path is returned as written,
    // since a percent sign in it may belong to the file name.
    if (texto.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(texto).toLocalFile();
    return texto;
}

bool ehHttps(const QString &url)
{
    return url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

const QString kNaoEncontrado = QStringLiteral("Certificado Digital não encontrado!");
const QString kSenhaErrada = QStringLiteral("Senha informada está errada");

} // namespace

// Takes effect at the next token load. A certificate already kept is not loaded again, because the
// request function is not part of what Origem compares.
void DefinirPedidoPINToken(TPedidoPINToken pedido)
{
    std::lock_guard guarda(g_pedidoPIN);
    pedidoPIN() = std::move(pedido);
}

TDFeTransporte::TDFeTransporte(TConfiguracoes &conf) : m_conf(conf) {}

TDFeTransporte::~TDFeTransporte() = default;

// Says only that some source is configured; nothing is opened, so Certificado may still throw
// after a true answer.
bool TDFeTransporte::TemCertificado() const
{
    return !m_conf.Certificados.NumeroSerie.isEmpty() || !m_conf.Certificados.DadosPFX.isEmpty() ||
           !m_conf.Dados.Certificados.ArquivoPFX.isEmpty() || !m_conf.Certificados.URLPFX.trimmed().isEmpty();
}

void TDFeTransporte::DescartarCertificado()
{
    std::lock_guard guarda(m_carga);
    m_certificado.reset();
}

// Gathers all the settings that decide which certificate is loaded. The password takes part
// through geracao() and not through its text.
TDFeTransporte::Origem TDFeTransporte::origemAtual() const
{
    const auto &c = m_conf.Certificados;
    return {c.NumeroSerie,      c.ModuloPKCS11, m_conf.Dados.Certificados.ArquivoPFX,
            c.URLPFX.trimmed(), c.DadosPFX,     m_conf.Dados.Certificados.Senha.geracao()};
}

platform::CertificadoA1 TDFeTransporte::Certificado()
{
    std::lock_guard guarda(m_carga);
    const Origem origem = origemAtual();
    if (!m_certificado || !(origem == m_origem)) {
        // Dropped before loading, so that if the load throws no certificate of the former settings
        // remains and the next call tries again. m_origem is updated only after a successful load.
        m_certificado.reset();
        m_certificado = std::make_unique<platform::CertificadoA1>(carregaCertificado());
        m_origem = origem;
    }
    return *m_certificado;
}

// The first configured source wins: serial number on a token, then DadosPFX, then ArquivoPFX, then
// URLPFX. It runs with m_carga held by Certificado, so nothing called from here may ask for the
// certificate again.
platform::CertificadoA1 TDFeTransporte::carregaCertificado()
{
    const auto &c = m_conf.Certificados;
    const platform::SenhaEmMemoria &senha = m_conf.Dados.Certificados.Senha;
    if (!c.NumeroSerie.isEmpty()) {
        // The function is copied and the lock released before the token is used, because asking
        // for a PIN can take as long as the user does and would otherwise hold up
        // DefinirPedidoPINToken and other loads.
        TPedidoPINToken pedido;
        {
            std::lock_guard guarda(g_pedidoPIN);
            pedido = pedidoPIN();
        }
        try {
            return platform::CertificadoDoToken(c.ModuloPKCS11, c.NumeroSerie, senha, pedido);
        } catch (const platform::ErroToken &e) {
            // No PIN given (nor asked): the token's own words, the certificate being there.
            if (e.tipo() == platform::ErroToken::Tipo::SemPIN)
                throw EFscException(e.mensagem());
            // A wrong or blocked PIN is reported as a password error, and other token failures as
            // a certificate not found; the token's own message follows in both cases.
            const bool senhaRecusada = e.tipo() == platform::ErroToken::Tipo::PINIncorreto ||
                                       e.tipo() == platform::ErroToken::Tipo::PINBloqueado;
            throw EFscException((senhaRecusada ? kSenhaErrada : kNaoEncontrado) + QStringLiteral("\r\n") +
                                e.mensagem());
        }
    }
    QByteArray pfx = c.DadosPFX;
    if (pfx.isEmpty()) {
        QString arquivo = m_conf.Dados.Certificados.ArquivoPFX;
        if (arquivo.isEmpty() && ehHttps(c.URLPFX)) {
            pfx = baixaPFX(c.URLPFX.trimmed());
        } else {
            if (arquivo.isEmpty() && !c.URLPFX.trimmed().isEmpty()) {
                // A text with a scheme other than file is refused here, https having been handled
                // above. A local path such as C:\cert.pfx has no :// and passes on to be opened.
                if (c.URLPFX.contains(QLatin1String("://")) &&
                    !c.URLPFX.trimmed().startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
                    throw EFscException(kNaoEncontrado +
                                        QStringLiteral("\r\nURLPFX aceita apenas endereços "
                                                       "https ou caminhos de arquivos locais: ") +
                                        c.URLPFX.trimmed());
                arquivo = arquivoDeURLPFX(c.URLPFX);
            }
            QFile f(arquivo);
            // An empty path, with no source left to try, ends in the same not-found error as a
            // missing or unreadable file.
            if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
                throw EFscException(kNaoEncontrado);
            pfx = f.readAll();
        }
    }
    try {
        return platform::CertificadoA1::CarregaPFXMemoria(pfx, senha);
    } catch (const platform::ErroAssinaturaXml &e) {
        throw EFscException(kSenhaErrada + QStringLiteral("\r\n") + e.mensagem());
    }
}

// Uses the connection settings directly and presents no client certificate: Enviar would ask for
// the very certificate that is being loaded. Only status 200 with a non-empty body is accepted as
// a PFX.
QByteArray TDFeTransporte::baixaPFX(const QString &url)
{
    platform::net::HttpClientOptions opcoes = opcoesConexao();
    try {
        platform::net::HttpClient cliente(opcoes);
        const platform::net::HttpResponse resposta = cliente.get(url);
        if (resposta.status == 200 && !resposta.body.isEmpty())
            return resposta.body;
        throw EFscException(kNaoEncontrado +
                            QStringLiteral("\r\nO endereço %1 respondeu com o status HTTP %2.")
                                .arg(url)
                                .arg(resposta.status));
    } catch (const platform::net::HttpError &e) {
        throw EFscException(kNaoEncontrado + QStringLiteral("\r\n") +
                            platform::net::transportFailureWords(e.code(), e.detail()) +
                            QStringLiteral("\r\nURL: ") + url);
    }
}

platform::net::HttpClientOptions TDFeTransporte::opcoesConexao() const
{
    platform::net::HttpClientOptions opcoes;
    const auto &ws = m_conf.WebServices;
    opcoes.extraCaFile = ws.ArquivoCAs;
    // Zero or a negative time-out falls back to 5000 milliseconds.
    opcoes.timeoutMilliseconds = ws.TimeOut > 0 ? ws.TimeOut : 5000;
    // The number is the TLS version without its point: 13 when LT_TLSv1_3 is chosen, and 12 for
    // every other setting.
    opcoes.minimumTlsVersion = ws.SSLType == TSSLType::LT_TLSv1_3 ? 13 : 12;
    opcoes.legacyServerConnect = ws.LegacyServerConnect;
    // The proxy user and password are passed on only when a host is set. The port is optional:
    // host proxy with port 8080 gives proxy:8080, and without a port just proxy.
    if (!ws.ProxyHost.trimmed().isEmpty()) {
        opcoes.proxy =
            ws.ProxyHost.trimmed() +
            (ws.ProxyPort.trimmed().isEmpty() ? QString() : QLatin1Char(':') + ws.ProxyPort.trimmed());
        opcoes.proxyUser = ws.ProxyUser;
        opcoes.proxyPassword = ws.ProxyPass;
    }
    return opcoes;
}

platform::TDateTime TDFeTransporte::CertDataVenc()
{
    const QByteArray pem = Certificado().certificadoPEM();
    std::unique_ptr<BIO, LiberaBio> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    std::unique_ptr<X509, LiberaX509> x509(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!x509)
        throw EFscException(QStringLiteral("Certificado Digital não encontrado!"));
    struct tm fim = {};
    if (ASN1_TIME_to_tm(X509_get0_notAfter(x509.get()), &fim) != 1)
        throw EFscException(QStringLiteral("Certificado Digital não encontrado!"));
    // The tm fields count years from 1900 and months from 0, hence the additions: month 0 is
    // January. The certificate's time is UTC and is returned in the machine's local time.
    const QDateTime utc(QDate(fim.tm_year + 1900, fim.tm_mon + 1, fim.tm_mday),
                        QTime(fim.tm_hour, fim.tm_min, fim.tm_sec), Qt::UTC);
    return platform::TDateTime::fromDateTime(utc.toLocalTime());
}

// Empty when no certificate is configured; a configured one that cannot be loaded still throws.
QString TDFeTransporte::CNPJCertificado()
{
    if (!TemCertificado())
        return {};
    return platform::CNPJDoCertificado(Certificado().certificadoPEM());
}

// An empty envelope is sent as a GET, any other as a POST. The body is returned on success; every
// other outcome throws, with HTTPResultCode and InternalErrorCode already set for the caller to
// examine.
QByteArray TDFeTransporte::Enviar(const QByteArray &envelope, const QString &url, const QString &soapAction,
                                  const QString &mimeType, const QString &authorizationHeader,
                                  bool validateReturnCode)
{
    // Reset first, so that a throw while the certificate is loading does not leave the codes of an
    // earlier send.
    HTTPResultCode = 0;
    InternalErrorCode = 0;
    platform::net::HttpClientOptions opcoes = opcoesConexao();
    // Within a run that keeps connections (a range of documents) the sends go over one TLS connection per
    // service address and certificate.
    opcoes.keepConnection = true;
    const auto &ws = m_conf.WebServices;
    if (TemCertificado()) {
        const platform::CertificadoA1 cert = Certificado();
        opcoes.clientCertificate = cert.certificadoX509();
        opcoes.clientKey = cert.chavePrivada();
    }
    platform::net::HttpHeaders cabecalhos;
    cabecalhos.emplace_back("Content-Type", mimeType.isEmpty()
                                                ? QByteArray("application/soap+xml; charset=utf-8")
                                                : mimeType.toUtf8());
    if (!soapAction.isEmpty())
        cabecalhos.emplace_back("SOAPAction", '"' + soapAction.toUtf8() + '"');
    if (!authorizationHeader.isEmpty())
        cabecalhos.emplace_back("Authorization", authorizationHeader.toUtf8());

    platform::net::HttpResponse resposta;
    QString falha;
    int codigo = 0;
    QString detalhe;
    // May run on a std::thread, where an escaping exception would end the process, so failures are
    // carried out through falha, codigo and detalhe.
    const auto troca = [&] {
        try {
            platform::net::HttpClient cliente(opcoes);
            resposta =
                envelope.isEmpty() ? cliente.get(url, cabecalhos) : cliente.post(url, envelope, cabecalhos);
        } catch (const platform::net::HttpError &e) {
            falha = e.message();
            codigo = e.code();
            detalhe = e.detail();
        } catch (const std::exception &e) {
            falha = QString::fromLocal8Bit(e.what());
            detalhe = falha;
        }
    };
    QCoreApplication *app = QCoreApplication::instance();
    // On the application's main thread the exchange runs in a worker while a local event loop
    // keeps windows painting. User input is held back, so that the user cannot start another
    // action in the middle of a send.
    if (app && QThread::currentThread() == app->thread()) {
        QEventLoop espera;
        std::thread trabalhador([&] {
            troca();
            // Queued, so the quit is not lost if the exchange ends before espera.exec starts: it
            // waits among the loop's events until then.
            QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection);
        });
        espera.exec(QEventLoop::ExcludeUserInputEvents);
        // The join comes before resposta and the failure variables are read; they have no lock of
        // their own.
        trabalhador.join();
    } else {
        troca();
    }
    HTTPResultCode = resposta.status;
    InternalErrorCode = codigo;
    // With validation on, only 200 to 202 pass, so 204 or 500 throws. With it off, the body is
    // returned whatever the status, as long as the exchange itself did not fail.
    const bool statusRuim =
        validateReturnCode && falha.isEmpty() && (resposta.status < 200 || resposta.status > 202);
    if (falha.isEmpty() && !statusRuim)
        return resposta.body;
    QString descricao = falha.isEmpty()
                            ? QStringLiteral("O servidor respondeu com o status HTTP %1").arg(resposta.status)
                            : platform::net::transportFailureWords(
                                  codigo, detalhe,
                                  opcoes.clientKey != nullptr &&
                                      url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive));
    // With the time-out "per thread" the settings ask for the worker thread's own words.
    if (ws.TimeOutPorThread && codigo == CURLE_OPERATION_TIMEDOUT)
        descricao = QStringLiteral("Timeout - Não foi possível obter a resposta do servidor\r\n") + descricao;
    // The description and the server's body are appended after the arg calls, so a %1 inside them
    // is left as it is.
    throw EFscException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                            .arg(InternalErrorCode)
                            .arg(HTTPResultCode)
                            .arg(url) +
                        QStringLiteral("\r\n") + descricao + QStringLiteral("\r\n") +
                        QString::fromUtf8(resposta.body));
}

} // namespace tavil::fiscal
