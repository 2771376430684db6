/*
 * Talks to the Cresol API over HTTPS: obtains a token, registers a title, queries one and collects
 * the credits of a period. Each operation goes through executaRequisicao, which resets and then
 * fills response, responseError and ResponseCode, and the operation parses response afterwards.
 * Because those members are shared, an answer must be read before the next request. auth() has to
 * succeed first, since the other requests send the accessToken it stores. Username, password,
 * titulos and the two dates are inputs the caller sets on the object beforehand.
 */
#include "shared/routines/bank_api/cresol_client.h"

#include <QDate>
#include <QUrl>

#include "platform/core/program_folder.h"
#include "shared/routines/bank_api/bank_api_common.h"
#include "shared/routines/settings/installation_secret.h"
#include "shared/routines/settings/system_settings.h"

namespace tavil::shared {

namespace {

const QString kServico = QStringLiteral("da API Cresol");

// Encodes the value so that its own "&" or "=" cannot split the form: "a&b" is sent as "a%26b".
// OcultaSegredos also depends on this to find where a secret ends. The name goes out as given.
QByteArray campo(const char *nome, const QString &valor)
{
    return QByteArray(nome) + '=' + QUrl::toPercentEncoding(valor);
}

} // namespace

ConfiguracaoCresol LeConfiguracaoCresol(bool homologacao, bool salvarLog)
{
    const QString secao = QStringLiteral("CRESOL");
    // Only the two addresses differ per environment, as in "ENDERECO" and "ENDERECO_HOMOLOGACAO";
    // the client secret and the CA bundle are read from the same keys in both.
    const QString sufixo = homologacao ? QStringLiteral("_HOMOLOGACAO") : QString();
    ConfiguracaoCresol c;
    c.baseUrl = ComBarraFinal(LeEnderecoInstalacao(secao, QStringLiteral("ENDERECO") + sufixo));
    const QString autenticacao =
        ComBarraFinal(LeEnderecoInstalacao(secao, QStringLiteral("ENDERECO_AUTENTICACAO") + sufixo));
    // A missing host must leave urlAuth empty. Appending the path to it would give a non-empty
    // relative address, which executaRequisicao would no longer report as not configured.
    c.urlAuth = autenticacao.isEmpty() ? QString() : autenticacao + kCaminhoTokenCresol;
    c.clientSecretApi = LeSegredoInstalacao(secao, QStringLiteral("CLIENT_SECRET"));
    c.salvarLog = salvarLog;
    c.pastaLog = platform::programFolder() + QStringLiteral("/apiCresol");
    c.opcoesHttp = OpcoesHttpBanco(LeEnderecoInstalacao(secao, QStringLiteral("CA_BUNDLE")));
    c.chaveEndereco = QStringLiteral("ENDERECO") + sufixo;
    c.chaveAutenticacao = QStringLiteral("ENDERECO_AUTENTICACAO") + sufixo;
    return c;
}

// Members are initialised in the order of their declaration: the public copies come before
// m_configuracao and so read the parameter before it is moved from, while m_http comes after and
// reads the stored options. Moving these declarations in the class would break that.
TClasseBancoCresol::TClasseBancoCresol(ConfiguracaoCresol configuracao)
    : baseUrl(ComBarraFinal(configuracao.baseUrl)), urlAuth(configuracao.urlAuth),
      SalvarLog(configuracao.salvarLog), m_configuracao(std::move(configuracao)),
      m_http(m_configuracao.opcoesHttp)
{
}

QByteArray TClasseBancoCresol::formularioToken() const
{
    return campo("username", username) + '&' + campo("password", password) + "&grant_type=password" +
           "&client_id=cresolApi" + "&scope=read" + '&' +
           campo("client_secret", m_configuracao.clientSecretApi);
}

// Builds the headers and body for the kind of request, sends it and reduces every outcome to the
// result plus responseError. For PostToken the body comes from formularioToken and `corpo` is
// ignored; for Get nothing is sent as a body.
bool TClasseBancoCresol::executaRequisicao(TipoRequisicao tipo, const QString &url, const QByteArray &corpo)
{
    response.clear();
    responseError.clear();
    // Stays 0 when no answer arrives, which tells a failed exchange from an HTTP error in the log.
    ResponseCode = 0;
    m_tempoEsgotado = false;
    const QByteArray enviado = tipo == TipoRequisicao::PostToken ? formularioToken() : corpo;
    platform::net::HttpHeaders cabecalhos = {{"User-Agent", kAgenteUsuarioBancos},
                                             {"Accept", "application/json"}};
    if (tipo == TipoRequisicao::PostToken)
        cabecalhos.push_back({"Content-Type", "application/x-www-form-urlencoded"});
    else if (tipo == TipoRequisicao::PostJson)
        cabecalhos.push_back({"Content-Type", "application/json; charset=utf-8"});
    if (tipo != TipoRequisicao::Get)
        cabecalhos.push_back({"Content-Encoding", "utf-8"});
    // The token request is the one that runs before there is a token; it identifies itself through
    // the form fields instead.
    if (tipo != TipoRequisicao::PostToken)
        cabecalhos.push_back({"Authorization", "Bearer " + accessToken.toUtf8()});
    bool sucesso = false;
    const QString semHttps = RecusaEnderecoSemHttps(
        url, QStringLiteral("CRESOL"),
        tipo == TipoRequisicao::PostToken ? m_configuracao.chaveAutenticacao : m_configuracao.chaveEndereco);
    // An unset token host arrives as an empty url, and an address setting made only of slashes as
    // one beginning with "/". This test comes before the https one so that the message names the
    // real cause.
    if (url.trimmed().isEmpty() || url.startsWith(QLatin1Char('/'))) {
        responseError = QStringLiteral("O endereço da API Cresol não está configurado.");
    } else if (!semHttps.isEmpty()) {
        responseError = semHttps;
    } else {
        try {
            const platform::net::HttpResponse r = tipo == TipoRequisicao::Get
                                                      ? m_http.get(url, cabecalhos)
                                                      : m_http.post(url, enviado, cabecalhos);
            ResponseCode = r.status;
            // Only a 2xx body goes to response. Any other status puts its body in responseError,
            // or the status line when the body is blank, so a refused request cannot leave that
            // text empty.
            if (r.status >= 200 && r.status <= 299) {
                response = QString::fromUtf8(r.body);
            } else {
                responseError = QString::fromUtf8(r.body).trimmed();
                if (responseError.isEmpty())
                    responseError = TextoStatusHttp(r.status);
            }
        } catch (const platform::net::HttpError &e) {
            m_tempoEsgotado = FalhaPorTempoEsgotado(e);
            responseError = TextoFalhaComunicacao(e, kServico);
        } catch (const std::exception &e) {
            responseError = QString::fromLocal8Bit(e.what());
        }
        // A 400 never counts as success. When its body is the API's error document, the message
        // replaces the raw JSON: {"code":1,"message":"Dado inválido"} leaves "Dado inválido". A
        // body that cannot be read, or has no message, stays as it came.
        if (ResponseCode == 400) {
            QString erroLeitura;
            if (RetornoError.LeJson(responseError.toUtf8(), erroLeitura) && !RetornoError.message.isEmpty())
                responseError = RetornoError.message;
        } else {
            sucesso = responseError.isEmpty();
        }
    }
    // Runs for failures too, including addresses refused before sending. The log's own result is
    // not looked at, so a folder that cannot be written does not change the outcome of the
    // request.
    if (SalvarLog)
        gravaLog(url, enviado);
    return sucesso;
}

// Masks the whole entry at once, because secrets occur both in the token request's form and in the
// JSON of its answer. Request headers are not part of the entry. The file name carries the current
// date, giving one file per day.
void TClasseBancoCresol::gravaLog(const QString &url, const QByteArray &corpo)
{
    const QString cr2 = QStringLiteral("\r\r");
    const QString entrada = QStringLiteral(">>>URL: ") + url + cr2 + QStringLiteral(">>>Request: ") +
                            QString::fromUtf8(corpo) + cr2 + QStringLiteral(">>>Response Code: ") +
                            QString::number(ResponseCode) + cr2 + QStringLiteral(">>>Response: ") + response +
                            cr2 + QStringLiteral(">>>Error: ") + responseError + cr2;
    GravaLogPrivado(m_configuracao.pastaLog,
                    QStringLiteral("logCresol") +
                        QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".txt"),
                    OcultaSegredos(entrada));
}

// Both tokens are replaced only after a usable answer; on failure the earlier ones remain. An
// answer that parses but lacks "access_token" counts as a failure, with a fixed reason since the
// parser gives none.
bool TClasseBancoCresol::auth()
{
    if (!executaRequisicao(TipoRequisicao::PostToken, urlAuth))
        return false;
    cresol_json::TCresolJsonAuth token;
    QString erro;
    if (!token.LeJson(response.toUtf8(), erro) || token.access_token.isEmpty()) {
        responseError = QStringLiteral("A API Cresol não devolveu um token válido (%1).")
                            .arg(erro.isEmpty() ? QStringLiteral("sem \"access_token\"") : erro);
        return false;
    }
    accessToken = token.access_token;
    refreshToken = token.refresh_token;
    return true;
}

// The endpoint takes an array, so the single title is wrapped in brackets. The warning about a
// possible registration is added in the two cases where the bank may have acted: a time-out and an
// accepted request whose answer cannot be read.
bool TClasseBancoCresol::postTitulos()
{
    const QString aviso =
        QStringLiteral(" O banco pode ter registrado o título: consulte-o antes de enviar de novo.");
    if (!executaRequisicao(TipoRequisicao::PostJson, baseUrl + QStringLiteral("titulos"),
                           '[' + titulos.ToJson() + ']')) {
        if (m_tempoEsgotado)
            responseError += aviso;
        return false;
    }
    // The answer is an array holding the registered title.
    QByteArray corpo = response.toUtf8().trimmed();
    // Strips the array around the title: "[{...}]" becomes "{...}", an answer without brackets
    // passes unchanged, and "[]" becomes empty and is reported as an empty answer.
    if (corpo.startsWith('[') && corpo.endsWith(']'))
        corpo = corpo.mid(1, corpo.size() - 2).trimmed();
    cresol_json::TContent recebido;
    QString erro;
    if (corpo.isEmpty() || !recebido.LeJson(corpo, erro)) {
        responseError = QStringLiteral("A API Cresol aceitou o título mas a resposta não pôde ser lida (%1).")
                            .arg(corpo.isEmpty() ? QStringLiteral("resposta vazia") : erro) +
                        aviso;
        return false;
    }
    // Replaced only once the answer has been read in full, so after a failure titulos still holds
    // what was sent.
    titulos = std::move(recebido);
    return true;
}

// Asks by the bank's title id, as in "titulos/123". The answer here is a single object, so unlike
// in postTitulos there are no brackets to strip. titulos is overwritten only on success.
bool TClasseBancoCresol::getTitulo(long long AIdParcela)
{
    if (!executaRequisicao(TipoRequisicao::Get,
                           baseUrl + QStringLiteral("titulos/") + QString::number(AIdParcela)))
        return false;
    cresol_json::TContent recebido;
    QString erro;
    if (!recebido.LeJson(response.toUtf8(), erro)) {
        responseError =
            QStringLiteral("A resposta da API Cresol ao consultar o título não pôde ser lida (%1).")
                .arg(erro);
        return false;
    }
    titulos = std::move(recebido);
    return true;
}

// Works in two stages: the first request lists the batches of the period, then one more request
// per batch fetches its occurrences, so two batches cost three requests. A period without batches
// succeeds and adds nothing. The first failure ends the query, and credits from batches already
// read remain in titulosRet.
bool TClasseBancoCresol::consultaOcorrencias()
{
    const QString consulta = baseUrl + QStringLiteral("ocorrencias/sequenciais?dateStart=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(dataInicio)) +
                             QStringLiteral("&dateEnd=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(dataFim));
    if (!executaRequisicao(TipoRequisicao::Get, consulta))
        return false;
    cresol_json::TCresolJsonOcorrencias lotes;
    QString erro;
    if (!lotes.LeJson(response.toUtf8(), erro)) {
        responseError =
            QStringLiteral("A resposta da API Cresol com as ocorrências não pôde ser lida (%1).").arg(erro);
        return false;
    }
    // The loop walks the parsed list, not response, which each request inside it overwrites.
    for (const cresol_json::TItemsOcorr &lote : lotes.Items) {
        if (!executaRequisicao(TipoRequisicao::Get,
                               baseUrl + QStringLiteral("ocorrencias/") + QString::number(lote.nrSequencial)))
            return false;
        cresol_json::TCresolJsonRetOcorr ocorrencias;
        if (!ocorrencias.LeJson(response.toUtf8(), erro)) {
            responseError =
                QStringLiteral(
                    "A resposta da API Cresol com as ocorrências do lote %1 não pôde ser lida (%2).")
                    .arg(lote.nrSequencial)
                    .arg(erro);
            return false;
        }
        for (const cresol_json::TItemsRetOcorr &o : ocorrencias.Items) {
            // Both conditions must hold: an entry with code 6 and another tipo is passed over, and
            // so is a "C" entry with another code.
            if (o.codigoOcorrencia != 6 || o.tipo != QLatin1String("C"))
                continue;
            // Copies just these four members. The date, the reason and the others keep their
            // defaults, so a caller cannot count on them in titulosRet.
            cresol_json::TItemsRetOcorr credito;
            credito.codigoOcorrencia = o.codigoOcorrencia;
            credito.idParcela = o.idParcela;
            credito.valor = o.valor;
            credito.tipo = o.tipo;
            titulosRet.push_back(std::move(credito));
        }
    }
    return true;
}

} // namespace tavil::shared
