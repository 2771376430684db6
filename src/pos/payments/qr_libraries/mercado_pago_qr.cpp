/*
 * Places an order for a register on its Mercado Pago QR point and polls for the payment. Abrir
 * fixes the token and the external reference, replaces the register's previous order, obtains the
 * QR point and its image, and then sends the order. Consultar searches with that same token and
 * reference, so it depends on a completed Abrir. Library answers are parsed as JSON objects, and
 * one that cannot be read that way ends the step with EPagamentoQr.
 */
#include "pos/payments/qr_libraries/mercado_pago_qr.h"

#include <cmath>

#include <QDir>

#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/crypto/secret_cipher.h"
#include "pos/payments/qr_libraries/qr_json.h"
#include "pos/payments/qr_libraries/qr_library_api.h"
#include "shared/routines/bank_api/json_fields.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::pos::qr {

namespace {

const QString kSecao = QStringLiteral("MERCADO_PAGO");

// A token of the station file: "GCM:..." deciphered with the installation's key, plain text as it stands.
QString token(const QString &arquivo, const QString &chave)
{
    const QString v =
        shared::LeParametroIni(arquivo, kSecao, chave, platform::ftString, QString()).toString().trimmed();
    // Text without the prefix, including the empty default for an absent key, is returned without
    // deciphering.
    if (!v.startsWith(QLatin1String("GCM:")))
        return v;
    return platform::DecifraSegredoIni(v, {}, {}, kSecao + QLatin1Char('/') + chave);
}

// The library answers "409" when the register's point exists already. A point it has just created is a JSON
// object with its "id" and "qr", whose address or ids may hold those digits too: that one is never taken for
// the existing-point answer.
bool PontoJaExiste(const QString &resposta)
{
    // The digits alone are not proof. A new point such as {"id":14095,"qr":{...}} contains "409"
    // but is an object with both members, so the result is false; a bare "409" or {"status":409}
    // gives true.
    if (!resposta.contains(QLatin1String("409")))
        return false;
    shared::json_campos::Json j;
    QString erro;
    shared::json_campos::leJson(resposta.toUtf8(), j, erro);
    return !(j.is_object() && j.contains("id") && j.contains("qr"));
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

} // namespace

TConfigMercadoPago LeConfigMercadoPago(const QString &arquivoEstacao)
{
    TConfigMercadoPago c;
    c.tokenSandbox = token(arquivoEstacao, QStringLiteral("Token_sandbox"));
    c.tokenProducao = token(arquivoEstacao, QStringLiteral("Token_producao"));
    // An absent key reads as 0. Abrir tests this number to choose between the two tokens.
    c.homolog =
        shared::LeParametroIni(arquivoEstacao, kSecao, QStringLiteral("Homolog"), platform::ftInteger, 0)
            .toInt();
    c.biblioteca = shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("BIBLIOTECA")).trimmed();
    if (c.biblioteca.isEmpty())
        c.biblioteca = QDir(platform::programFolder()).filePath(QStringLiteral("libmercadopagoqr.so"));
    c.http.caBundle = shared::LeConfiguracaoInstalacao(kSecao, QStringLiteral("CA_BUNDLE")).trimmed();
    return c;
}

QByteArray PedidoMercadoPagoJson(const QString &externalReference, double valor)
{
    // The price is rounded to whole cents before it is written: 19.999 becomes 1999.9, then 2000,
    // then 20.0. This keeps binary fractions beyond the cents out of the order.
    nlohmann::json item = {{"title", "Compras"},
                           {"currency_id", "BRL"},
                           {"unit_price", std::round(valor * 100.0) / 100.0},
                           {"quantity", 1.0}};
    nlohmann::json pedido = {{"external_reference", externalReference.toStdString()},
                             {"notification_url", nullptr},
                             {"items", nlohmann::json::array({item})}};
    return QByteArray::fromStdString(pedido.dump());
}

// The connection is kept by reference for drawing the order number in Abrir, so it must outlive
// this object.
TPedidoQrMercadoPago::TPedidoQrMercadoPago(TConfigMercadoPago config, platform::db::Connection &conexao)
    : m_config(std::move(config)), m_conexao(conexao)
{
}

void TPedidoQrMercadoPago::status(const QString &texto)
{
    // OnStatus is optional; invoking it while unset would throw std::bad_function_call.
    if (OnStatus)
        OnStatus(texto);
}

void TPedidoQrMercadoPago::Abrir(double valor, const QString &caixaExternalId)
{
    m_externalId = caixaExternalId;
    m_token = m_config.homolog != 0 ? m_config.tokenProducao : m_config.tokenSandbox;
    // A fresh number makes each order's reference distinct for the same register: "CX01" with
    // number 57 gives "CX01(57)". Consultar searches by this full text, so earlier orders of the
    // register do not match.
    m_externalRef =
        m_externalId + QLatin1Char('(') +
        QString::number(shared::GeraNovoCodigo(m_conexao, QStringLiteral("GEN_EXTERNAL_ID_QRCODE"))) +
        QLatin1Char(')');
    if (!m_lib.Carregada())
        m_lib.Carregar(m_config.biblioteca);
    // Every function is looked up before the first remote step. A missing one throws here, while
    // the register's old order is still untouched; ConsultaPagamento is looked up just for that
    // check.
    auto deleta = reinterpret_cast<TMpDeletaPedido>(m_lib.Funcao("DeletaPedido"));
    auto imagem = reinterpret_cast<TMpImagemQR>(m_lib.Funcao("ImagemQR"));
    auto existente = reinterpret_cast<TMpBuscaQrJaExistente>(m_lib.Funcao("BuscaQrJaExistente"));
    auto envia = reinterpret_cast<TMpEnviaProdutos>(m_lib.Funcao("EnviaProdutos"));
    m_lib.Funcao("ConsultaPagamento");

    status(QStringLiteral("Excluindo Pedido de Venda..."));
    // The answer is ignored, so a refused deletion, for instance when there is no order, does not
    // stop the sale. The temporary byte arrays live until the end of the full expression, which
    // keeps their pointers valid during the call.
    deleta(utf8(m_token).constData(), utf8(m_externalId).constData());

    status(QStringLiteral("Criando Pedido de Venda..."));
    const QString ponto =
        TextoBiblioteca(imagem(utf8(m_token).constData(), "Caixa", utf8(m_externalId).constData()));
    // Both branches must leave m_userId filled, since EnviaProdutos takes it below.
    if (PontoJaExiste(ponto)) {
        // The register's point exists already: its own answer gives the image and the user.
        const auto j = LeRespostaJson(
            TextoBiblioteca(existente(utf8(m_token).constData(), utf8(m_externalId).constData())));
        // The image address is looked for at the top level first and then inside "qr"; calling
        // contains is valid because LeRespostaJson returns nothing but objects.
        m_enderecoQr = TextoMembro(j, "image");
        if (m_enderecoQr.isEmpty() && j.contains("qr"))
            m_enderecoQr = TextoMembro(j.at("qr"), "image");
        m_userId = TextoMembro(j, "user_id");
        m_pontoId = TextoMembro(j, "id");
    } else {
        const auto j = LeRespostaJson(ponto);
        m_pontoId = TextoMembro(j, "id");
        m_userId = TextoMembro(j, "user_id");
        if (j.contains("qr"))
            m_enderecoQr = TextoMembro(j.at("qr"), "image");
    }
    // An answer without an image address does not stop the order: the download is skipped and
    // m_imagem is not updated.
    if (!m_enderecoQr.isEmpty()) {
        status(QStringLiteral("Carregando QR Code"));
        m_imagem = BaixaImagemQr(m_enderecoQr, m_config.http);
    }

    status(QStringLiteral("Criando Pedido de Venda..."));
    const QByteArray pedido = PedidoMercadoPagoJson(m_externalRef, valor);
    const QString enviado = TextoBiblioteca(envia(utf8(m_userId).constData(), utf8(m_token).constData(),
                                                  pedido.constData(), utf8(m_externalId).constData()));
    LeRespostaJson(enviado); // "collector_id" is not used; an answer that is no JSON is the library's error
    status(QStringLiteral("Aguardado pagamento do cliente..."));
}

TPedidoQrMercadoPago::EResultado TPedidoQrMercadoPago::Consultar()
{
    status(QStringLiteral("Buscando pagamento..."));
    auto consulta = reinterpret_cast<TMpConsultaPagamento>(m_lib.Funcao("ConsultaPagamento"));
    // The search goes with the token the order was created with: an order of the sandbox account searched
    // with the production token is never found, and the sale could never be confirmed.
    const auto j =
        LeRespostaJson(TextoBiblioteca(consulta(utf8(m_token).constData(), utf8(m_externalRef).constData())));
    status(QStringLiteral("Consultando Mercado Pago..."));
    qint64 total = 0;
    // A missing "paging" or a total that is not an integer counts as 0, which means still waiting.
    if (j.contains("paging"))
        total = Inteiro64(TextoMembro(j.at("paging"), "total"));
    if (total <= 0)
        return EResultado::Aguardando;
    // The id is cleared before reading, so a positive total with an empty "results" gives Pago
    // with id 0 and not the id of an earlier search. With total 1 and a first result of id 123,
    // IdOperacao returns 123.
    m_idOperacao = 0;
    if (j.contains("results") && j.at("results").is_array() && !j.at("results").empty())
        m_idOperacao = Inteiro64(TextoMembro(j.at("results").at(0), "id"));
    return EResultado::Pago;
}

void TPedidoQrMercadoPago::Confirmar()
{
    // The text goes out before the pause, so the listener has it during the two seconds.
    status(QStringLiteral("OK"));
    platform::sleepFor(std::chrono::milliseconds(2000));
}

} // namespace tavil::pos::qr
