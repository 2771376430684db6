/*
 * Sends the calls of the PIX service over HTTP and hands back the answer's text. Each public call
 * fills a Pedido and passes through envia, which checks the address, sets time-out and headers and
 * turns a communication failure into a reason in `responseError`. The settings come from
 * LeConfiguracaoPix and are only read here. The caller looks at `responseError` before it gives
 * the text to the same object's LeJson: an empty text read there would replace the reason with the
 * one for an empty answer.
 */
#include "shared/routines/bank_api/pix_client.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/net/multipart_form.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

// Begins with its preposition because TextoFalhaComunicacao receives it as a phrase, not as a bare
// name.
const QString kServico = QStringLiteral("do serviço PIX");
// The read time-out of the account registration.
constexpr int kTempoLimiteCadastroMs = 10000;

// What differs from call to call. The defaults describe a POST with the token header and no
// declared content type, so a call sets only what departs from that.
struct Pedido
{
    QByteArray metodo = "POST";
    QString caminho;
    QByteArray corpo;
    QByteArray tipoConteudo; // empty: none
    bool token = true;
    QString identificador; // the token's value, when the caller read it already
    int tempoLimiteMs = 0; // 0: the configuration's
};

// One call; the answer's body (an HTTP error's too) with its status, or an empty text with the reason.
QString envia(const ConfiguracaoPix &configuracao, const Pedido &pedido, QString &erro, int *status = nullptr)
{
    // Cleared first, so that after the call an empty reason means that an answer arrived, whatever
    // its HTTP status.
    erro.clear();
    const QString base = ComBarraFinal(configuracao.endereco);
    if (base.isEmpty()) {
        erro = QStringLiteral("O endereço do serviço PIX não está configurado.");
        return {};
    }
    // Decided before the client exists: a refused address ends the call with nothing sent, neither
    // token nor body.
    erro = RecusaEnderecoSemHttps(base, QStringLiteral("PIX"), configuracao.chaveEndereco);
    if (!erro.isEmpty())
        return {};
    // A copy, so that the shorter time-out of one call does not stay in the shared configuration.
    platform::net::HttpClientOptions opcoes = configuracao.opcoesHttp;
    // The call's limit can only shorten the wait. With a limit of 10000, a configured 30000
    // becomes 10000, 5000 stays 5000, and 0 or less, which sets no limit of its own here, becomes
    // 10000.
    if (pedido.tempoLimiteMs > 0 &&
        (opcoes.timeoutMilliseconds <= 0 || opcoes.timeoutMilliseconds > pedido.tempoLimiteMs))
        opcoes.timeoutMilliseconds = pedido.tempoLimiteMs;
    platform::net::HttpHeaders cabecalhos = {{"Accept", "application/json"}};
    if (!pedido.tipoConteudo.isEmpty())
        cabecalhos.push_back({"Content-Type", pedido.tipoConteudo});
    if (pedido.tipoConteudo.startsWith("application/json"))
        cabecalhos.push_back({"Content-Encoding", "utf-8"});
    // A value the caller already read wins over asking the callback. The header goes even when the
    // identifier is empty or no callback was given.
    if (pedido.token) {
        QString identificador = pedido.identificador;
        if (identificador.isEmpty() && configuracao.identificadorInstalacao)
            identificador = configuracao.identificadorInstalacao().trimmed();
        cabecalhos.push_back({"token", identificador.toUtf8()});
    }
    // Only HttpError becomes a reason in `erro`; another exception type would pass on to the
    // caller.
    try {
        platform::net::HttpClient cliente(opcoes);
        const platform::net::HttpResponse r =
            cliente.request(pedido.metodo, base + pedido.caminho, pedido.corpo, cabecalhos);
        // Set only once an answer came; after a failure the caller's variable keeps its initial
        // value.
        if (status)
            *status = r.status;
        // The status is not judged here: the body of a 400 or 500 is returned like that of a 200,
        // with `erro` empty.
        return QString::fromUtf8(r.body);
    } catch (const platform::net::HttpError &e) {
        erro = TextoFalhaComunicacao(e, kServico);
    }
    return {};
}

// A JSON body posted with the installation's token.
QString postaJson(const ConfiguracaoPix &configuracao, const QString &caminho, const QByteArray &corpo,
                  QString &erro)
{
    Pedido p;
    p.caminho = caminho;
    p.corpo = corpo;
    p.tipoConteudo = "application/json";
    return envia(configuracao, p, erro);
}

} // namespace

// The identifier callback is stored, not run; envia or post_bancos asks it when a call needs it.
ConfiguracaoPix LeConfiguracaoPix(std::function<QString()> identificadorInstalacao)
{
    const QString secao = QStringLiteral("PIX");
    ConfiguracaoPix c;
    // Only the exact text "S" selects the second address. The chosen key is kept because the next
    // step reads the address under it and envia passes it to the address check.
    c.chaveEndereco = LeEnderecoInstalacao(secao, QStringLiteral("HOMOLOGACAO")) == QLatin1String("S")
                          ? QStringLiteral("ENDERECO_HOMOLOGACAO")
                          : QStringLiteral("ENDERECO");
    c.endereco = ComBarraFinal(LeEnderecoInstalacao(secao, c.chaveEndereco));
    c.identificadorInstalacao = std::move(identificadorInstalacao);
    c.opcoesHttp = OpcoesHttpBanco(LeEnderecoInstalacao(secao, QStringLiteral("CA_BUNDLE")));
    return c;
}

QString TBancosQRCodePIXItens::GetBancos(const ConfiguracaoPix &configuracao,
                                         const QString &habilitaSicoobQrCode)
{
    Pedido p;
    p.metodo = "GET";
    p.caminho = QStringLiteral("api/pix/bank");
    // This call and buscaLimite go without the installation's token.
    p.token = false;
    const QString cnpj = habilitaSicoobQrCode.trimmed();
    // Encoded so that the value stays one query value: "1/2" goes as "?cnpj=1%2F2".
    if (!cnpj.isEmpty())
        p.caminho += QStringLiteral("?cnpj=") + QString::fromLatin1(QUrl::toPercentEncoding(cnpj));
    int codigo = 0;
    const QString resposta = envia(configuracao, p, responseError, &codigo);
    // Unlike the other calls, a status other than 200 is a failure here, even 204, and the body
    // moves into the reason: the status text, then ": " and the body when it is not blank. The
    // reason is tested first because `codigo` is still 0 when no answer came.
    if (responseError.isEmpty() && codigo != 200) {
        responseError =
            TextoStatusHttp(codigo) +
            (resposta.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + resposta.trimmed());
        return {};
    }
    return resposta;
}

QString TcadastroBancoPIX::post_bancos(const ConfiguracaoPix &configuracao, const QString &cnpj_cpf,
                                       const QString &cidade, const QString &nome, const QString &id_banco,
                                       const QString &descricao, const QString &pixkey,
                                       const QString &apiPixClientId, const QString &apiPixClientSecret,
                                       const QString &apiPixCertificate, const QString &idbankAccount,
                                       const QString &apiPixPwdCertificate)
{
    responseError.clear();
    // Read here because the form carries it as a field too; handing it to the Pedido gives field
    // and header the same value.
    const QString identificador =
        configuracao.identificadorInstalacao ? configuracao.identificadorInstalacao().trimmed() : QString();
    platform::net::MultipartForm formulario;
    // Without a client id the certificate path is not even opened. With one, an unreadable file
    // ends the registration before anything is sent.
    if (!apiPixClientId.isEmpty()) {
        QFile arquivo(apiPixCertificate);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            responseError = QStringLiteral("Não foi possível ler o arquivo do certificado \"%1\".")
                                .arg(apiPixCertificate);
            return {};
        }
        formulario.addFile(QStringLiteral("apiPixCertificate"), QFileInfo(apiPixCertificate).fileName(),
                           "application/octet-stream", arquivo.readAll());
    }
    // Empty values are sent as empty fields, not left out. `nome` goes twice, as "name" and as
    // "pixMerchantName".
    const std::pair<const char *, QString> campos[] = {{"name", nome},
                                                       {"identifier", cnpj_cpf},
                                                       {"token", identificador},
                                                       {"idBank", id_banco},
                                                       {"description", descricao},
                                                       {"pixKey", pixkey},
                                                       {"pixMerchantName", nome},
                                                       {"pixMerchantCity", cidade},
                                                       {"apiPixClientId", apiPixClientId},
                                                       {"apiPixClientSecret", apiPixClientSecret},
                                                       {"idBankAccount", idbankAccount},
                                                       {"apiPixPwdCertificate", apiPixPwdCertificate}};
    for (const auto &[campo, valor] : campos)
        formulario.addField(QLatin1String(campo), valor.toUtf8());
    Pedido p;
    p.caminho = QStringLiteral("api/pix/bank-account");
    // Body and content type must come from the same form, since the type names the boundary that
    // separates the parts in the body.
    p.corpo = formulario.body();
    p.tipoConteudo = formulario.contentType();
    p.tempoLimiteMs = kTempoLimiteCadastroMs;
    p.identificador = identificador;
    const QString resposta = envia(configuracao, p, responseError);
    return resposta;
}

QString TQRCodePix::PostQRCode(const ConfiguracaoPix &configuracao)
{
    return postaJson(configuracao, QStringLiteral("api/pix/generate"), CorpoRequisicao(), responseError);
}

QString TQRCodeLimiteEnvioConsulta::buscaLimite(const ConfiguracaoPix &configuracao)
{
    // A POST with an empty body and no content type; the path alone says what is asked.
    Pedido p;
    p.caminho = QStringLiteral("api/pix/get/limit");
    p.token = false;
    return envia(configuracao, p, responseError);
}

QString TConsultaQRCodeALL::ConsultaQrCode(const ConfiguracaoPix &configuracao)
{
    return postaJson(configuracao, QStringLiteral("api/pix/get/all"), CorpoRequisicao(), responseError);
}

QString TConsultaQRCode::ConsultaQrCode(const ConfiguracaoPix &configuracao)
{
    return postaJson(configuracao, QStringLiteral("api/pix/get"), CorpoRequisicao(), responseError);
}

} // namespace tavil::shared
