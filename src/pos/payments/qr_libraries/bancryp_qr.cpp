/*
 * Takes one crypto payment from settings to confirmation by way of a vendor library loaded at run
 * time. The settings are read into a TConfigBancryp that the payment object keeps. Iniciar must
 * run first, because it loads the library and stores the payment id that Consultar sends back on
 * each poll. Confirmar then closes the sequence once Consultar has returned Pago. Errors leave as
 * exceptions, while progress texts go out through OnStatus.
 */
#include "pos/payments/qr_libraries/bancryp_qr.h"

#include <QDir>
#include <QUrl>

#include "platform/core/field_type.h"
#include "platform/core/format.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/db/query.h"
#include "pos/payments/qr_libraries/qr_json.h"
#include "pos/payments/qr_libraries/qr_library_api.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos::qr {

namespace {

const QString kSecao = QStringLiteral("BANCRYP");

QString pastaDe(const QString &pasta)
{
    return pasta.isEmpty() ? platform::programFolder() : pasta;
}

} // namespace

TConfigBancryp LeConfigBancryp(const QString &pasta)
{
    const QString p = pastaDe(pasta);
    auto le = [&](const char *chave) {
        return shared::LeConfiguracaoInstalacao(kSecao, QString::fromLatin1(chave), p).trimmed();
    };
    TConfigBancryp c;
    c.apiKey = le("APIKEY");
    c.secret = le("SECRET");
    // The prefix tells the two stored forms apart: a value starting with "GCM:" is deciphered, and
    // other text is used as it was read. Deciphering can raise platform::ESegredo, which the
    // settings dialog catches around this call.
    if (c.secret.startsWith(QLatin1String("GCM:")))
        c.secret = platform::DecifraSegredoIni(c.secret, {}, {}, QStringLiteral("BANCRYP/SECRET"));
    c.url = le("URL");
    // Iniciar appends "/qrcode/qr-code" to this address, so trailing slashes are dropped here:
    // ".../api//" becomes ".../api".
    while (c.url.endsWith(QLatin1Char('/')))
        c.url.chop(1);
    c.biblioteca = le("BIBLIOTECA");
    if (c.biblioteca.isEmpty())
        c.biblioteca = QDir(p).filePath(QStringLiteral("libbancryp.so"));
    c.http.caBundle = le("CA_BUNDLE");
    return c;
}

void GravaConfigBancryp(platform::db::Connection &conexao, const QString &apiKey, const QString &secret,
                        const QString &pasta)
{
    const QString arquivo = QDir(pastaDe(pasta)).filePath(QStringLiteral("tavil.ini"));
    shared::GravaParametroIni(arquivo, kSecao, QStringLiteral("APIKEY"), platform::ftString, apiKey);
    // An empty secret is stored as empty text instead of being enciphered, so it reads back as
    // empty without passing through the decipher step.
    const QString guardado = secret.isEmpty() ? QString() : platform::CifraSegredoIni(secret, {}, {});
    shared::GravaParametroIni(arquivo, kSecao, QStringLiteral("SECRET"), platform::ftString, guardado);
    platform::db::Query q(
        conexao, QStringLiteral("update TB_FORMA_PAGTO_NFCE set STATUS = :STATUS where ID_FMANFCE = 13"));
    // This runs after both INI writes, so an exception from either leaves the payment form's
    // STATUS as it was. A key of blanks counts as empty and gives "I".
    q.param(QStringLiteral("STATUS"))
        .setString(apiKey.trimmed().isEmpty() ? QStringLiteral("I") : QStringLiteral("A"));
    q.execute();
}

// The connection is held by reference and must outlive this object.
TPagamentoBancryp::TPagamentoBancryp(TConfigBancryp config, platform::db::Connection &conexao)
    : m_config(std::move(config)), m_conexao(conexao)
{
}

void TPagamentoBancryp::status(const QString &texto)
{
    // Calling an empty std::function throws, so a caller that sets no OnStatus is skipped here.
    if (OnStatus)
        OnStatus(texto);
}

void TPagamentoBancryp::Iniciar(double valor)
{
    if (!m_lib.Carregada())
        m_lib.Carregar(m_config.biblioteca);
    auto inicia = reinterpret_cast<TBcIniciaPagamento>(m_lib.Funcao("IniciaPagamento"));
    // The result is dropped on purpose: Funcao throws when the name is missing, so a library that
    // could not be polled is refused before a sequence number is drawn or a payment started.
    m_lib.Funcao("ConsultaPagamento");
    m_sequencia = shared::GeraNovoCodigo(m_conexao, QStringLiteral("GEN_EXTERNAL_ID_QRCODE"));
    status(QStringLiteral("Gerando QRCODE..."));
    const QByteArray url = m_config.url.toUtf8(), chave = m_config.apiKey.toUtf8(),
                     segredo = m_config.secret.toUtf8();
    const auto j = LeRespostaJson(
        TextoBiblioteca(inicia(url.constData(), chave.constData(), segredo.constData(), m_sequencia, valor)));
    m_coinRate = TextoMembro(j, "coin_rate_brl");
    m_coinValue = TextoMembro(j, "coin_value");
    m_coinAddr = TextoMembro(j, "coin_addr");
    m_valueBrl = TextoMembro(j, "value_brl");
    m_paymentId = TextoMembro(j, "payment_id");
    m_idNumPag = Inteiro64(m_paymentId);
    // Without a coin address no image is fetched. The amount goes into the query with a decimal
    // point, so "0,00015" is sent as "0.00015"; the address and payment id are percent-encoded to
    // keep reserved characters from splitting the query.
    if (!m_coinAddr.isEmpty()) {
        m_enderecoQr = m_config.url + QStringLiteral("/qrcode/qr-code?coin_addr=") +
                       QString::fromUtf8(QUrl::toPercentEncoding(m_coinAddr)) + QStringLiteral("&amount=") +
                       QString(m_coinValue).replace(QLatin1Char(','), QLatin1Char('.')) +
                       QStringLiteral("&quote_id=") + QString::fromUtf8(QUrl::toPercentEncoding(m_paymentId));
        status(QStringLiteral("Carregando QR Code"));
        m_imagem = BaixaImagemQr(m_enderecoQr, m_config.http);
    }
    status(QStringLiteral("Aguardado pagamento do cliente..."));
}

TPagamentoBancryp::EResultado TPagamentoBancryp::Consultar()
{
    status(QStringLiteral("Buscando pagamento..."));
    auto consulta = reinterpret_cast<TBcConsultaPagamento>(m_lib.Funcao("ConsultaPagamento"));
    const QByteArray url = m_config.url.toUtf8(), chave = m_config.apiKey.toUtf8(),
                     segredo = m_config.secret.toUtf8();
    const QString resposta =
        TextoBiblioteca(consulta(url.constData(), chave.constData(), segredo.constData(), m_idNumPag));
    // Tested on the raw text before parsing, so this answer means waiting whether or not it is
    // JSON; LeRespostaJson would throw on plain text.
    if (resposta.contains(QLatin1String("payment not found")))
        return EResultado::Aguardando;
    const auto j = LeRespostaJson(resposta);
    if (TextoMembro(j, "status").trimmed() != QLatin1String("1"))
        return EResultado::Aguardando;
    status(QStringLiteral("Pagamento identificado..."));
    return EResultado::Pago;
}

void TPagamentoBancryp::Confirmar()
{
    status(QStringLiteral("OK"));
    platform::sleepFor(std::chrono::milliseconds(2000));
}

QString TPagamentoBancryp::CotacaoFormatada() const
{
    bool ok = false;
    const double v = QString(m_coinRate).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return platform::FormatFloat(QStringLiteral("#,##0.00"), ok ? v : 0.0);
}

} // namespace tavil::pos::qr
