/*
 * Obtains an OAuth access token and keeps it with its expiry in Token and Expire. GerarToken is
 * the way in: it lets the OnAntesAutenticar hook supply a token, returns at once if the one held
 * is still good, and otherwise has Executar post the request and LeResposta read the answer.
 * Failures of the exchange or of its answer are gathered in ErroComunicacao and raised once the
 * answer has been logged. The URL, ParamsOAuth, Payload, AuthorizationType and extra headers must
 * be set before GerarToken runs, since the request is built from them.
 */
#include "backoffice/finance/boleto/engine/ws/oauth.h"

#include <nlohmann/json.hpp>

#include "backoffice/finance/boleto/engine/boleto.h"
#include "backoffice/finance/boleto/engine/ws/boleto_ws.h"
#include "backoffice/finance/boleto/engine/ws/boleto_ws_log.h"
#include "backoffice/finance/boleto/engine/ws/resposta_http.h"
#include "platform/core/cp1252.h"
#include "shared/routines/bank_api/json_fields.h"

namespace tavil::backoffice::boleto {

namespace {

// Common check of the getters below; the text is decoded as UTF-8 because the messages hold
// accented letters.
QString ExigeValor(const QString &valor, const char *mensagem)
{
    if (valor.isEmpty())
        throw EFscBoleto(QString::fromUtf8(mensagem));
    return valor;
}

} // namespace

// The credentials and scope are copied here, so a later change to CedenteWS reaches this object
// only through the setters. The client and the component are merely referenced and must outlive
// it; a null client is accepted until Executar needs it.
TOAuth::TOAuth(platform::net::HttpClient *ASSL, TFscBoleto &AFscBoleto)
    : FHTTPSend(ASSL), FFscBoleto(AFscBoleto), FAmbiente(AFscBoleto.Configuracoes().WebService.Ambiente)
{
    const TFscCedenteWS &ws = AFscBoleto.Cedente().CedenteWS();
    FClientID = ws.ClientID;
    FClientSecret = ws.ClientSecret;
    FScope = ws.Scope;
    FArqLOG = CaminhoLogBoletoWS(AFscBoleto, false);
}

QString TOAuth::URL() const
{
    return ExigeValor(FURL, "Método de Autenticação inválido. URL não definida!");
}

QString TOAuth::ContentType() const
{
    return FContentType.isEmpty() ? QStringLiteral("application/x-www-form-urlencoded") : FContentType;
}

QString TOAuth::GrantType() const
{
    return FGrantType.isEmpty() ? QStringLiteral("client_credentials") : FGrantType;
}

QString TOAuth::Scope() const
{
    return ExigeValor(FScope, "Scope não Informado");
}

QString TOAuth::ClientID() const
{
    return ExigeValor(FClientID, "Client_ID não Informado");
}

QString TOAuth::ClientSecret() const
{
    return ExigeValor(FClientSecret, "Client_Secret não Informado");
}

TOAuth &TOAuth::AddHeaderParam(const QString &AParamName, const QString &AParamValue)
{
    FHeaderParamsList.push_back({AParamName, AParamValue});
    return *this;
}

TOAuth &TOAuth::ClearHeaderParams()
{
    FHeaderParamsList.clear();
    return *this;
}

void TOAuth::DoLog(const QString &AString, TNivelLog ANivelSeveridadeLog)
{
    RegistraLogBoletoWS(FFscBoleto, FArqLOG, AString, ANivelSeveridadeLog);
}

// Returns true when a usable token is held or was just obtained; a failed request leaves by
// exception, not by false.
bool TOAuth::GerarToken()
{
    // The hook's answer replaces Token and Expire unconditionally. A hook that leaves its
    // arguments untouched therefore discards the token held, and a new one is requested.
    if (FFscBoleto.OnAntesAutenticar) {
        QString token;
        platform::TDateTime validade;
        FFscBoleto.OnAntesAutenticar(token, validade);
        Token = token;
        Expire = validade;
    }
    // With an expiry of 12:00:00 and the one-minute margin, a token is reused at 11:58:30 but
    // renewed at 11:59:30, so it does not run out halfway through a request.
    if (!Token.isEmpty() && Expire - kMargemRenovacaoToken > FFscBoleto.Agora())
        return true;
    // Built even when AuthorizationType sends no Authorization header, so an empty ClientID or
    // ClientSecret raises here in both modes. For example, "abc" and "xyz" become "abc:xyz" and
    // then "Basic YWJjOnh5eg==".
    const QString credenciais =
        QStringLiteral("Basic ") +
        QString::fromLatin1(platform::toCp1252(ClientID() + u':' + ClientSecret()).toBase64());
    const bool resultado = Executar(credenciais);
    // Reached only after a successful request, because Executar raises on failure; the hook can
    // store the new token and hand it back through OnAntesAutenticar.
    if (FFscBoleto.OnDepoisAutenticar)
        FFscBoleto.OnDepoisAutenticar(Token, Expire);
    return resultado;
}

bool TOAuth::Executar(const QString &credenciais)
{
    ErroComunicacao.clear();
    if (!FHTTPSend)
        throw EFscBoletoWSException(
            TextoMetodoNaoImplementado(QStringLiteral("TOAuth"), QStringLiteral("DFeSSL")));
    // Checked before anything is sent or counted, since the request carries the credentials.
    if (const QString recusa = RecusaSemHttps(URL()); !recusa.isEmpty())
        throw EFscBoletoWSException(QStringLiteral("Falha na Autenticação: ") + recusa);
    // Declared outside the try block so that the log lines after it can still read it when the
    // exchange fails.
    platform::net::HttpResponse resposta;
    try {
        platform::net::HttpHeaders cabecalhos;
        // atBearer is the mode that sends the Basic credentials. With atNoAuth the bank must get
        // them from ParamsOAuth or from the added headers.
        if (AuthorizationType == TpAuthorizationType::atBearer)
            cabecalhos.emplace_back("Authorization", credenciais.toUtf8());
        for (const TParams &p : FHeaderParamsList)
            cabecalhos.emplace_back(p.prName.toUtf8(), p.PrValue.toUtf8());
        cabecalhos.emplace_back("Content-Type", ContentType().toUtf8());
        DoLog(QStringLiteral("Comando Enviar: TOAuth"), TNivelLog::logSimples);
        DoLog(QStringLiteral("Header Envio:") + LinhasDosCabecalhos(cabecalhos), TNivelLog::logParanoico);
        // Counted before the post, so a request that fails also counts.
        ++m_pedidos;
        // Both branches use POST; Payload only decides whether ParamsOAuth travels as the body or
        // as the query string with an empty body.
        if (Payload) {
            DoLog(QStringLiteral("URL: [POST] ") + URL(), TNivelLog::logSimples);
            DoLog(QStringLiteral("Body Envio (Payload):") + ParamsOAuth, TNivelLog::logParanoico);
            resposta = FHTTPSend->post(URL(), platform::toCp1252(ParamsOAuth), cabecalhos);
        } else {
            const QString url = URL() + u'?' + ParamsOAuth;
            DoLog(QStringLiteral("URL: [POST] ") + url, TNivelLog::logSimples);
            resposta = FHTTPSend->post(url, QByteArray(), cabecalhos);
        }
        LeResposta(resposta.status, DescompactaResposta(resposta.body));
    } catch (const platform::net::HttpError &erro) {
        // The failure is kept as text instead of being raised here, so the headers and body of the
        // answer are logged first.
        ErroComunicacao = TextoFalhaBanco(erro);
    } catch (const EFscBoleto &erro) {
        ErroComunicacao = erro.mensagem();
    }
    DoLog(QStringLiteral("Header Resposta:") + LinhasDosCabecalhos(resposta.headers),
          TNivelLog::logParanoico);
    DoLog(QStringLiteral("Body Resposta (payload):") + TextoDaResposta(resposta.body),
          TNivelLog::logParanoico);
    if (!ErroComunicacao.isEmpty())
        throw EFscBoletoWSException(QStringLiteral("Falha na Autenticação: ") + ErroComunicacao);
    return true;
}

// Fills Token and Expire from an answer, or ErroComunicacao when it holds no usable token; it
// raises nothing for a refusal, which Executar does afterwards.
void TOAuth::LeResposta(int status, const QByteArray &corpo)
{
    // Cleared first, so a refused renewal does not leave the previous token looking valid.
    Token.clear();
    Expire = platform::TDateTime();
    ErroComunicacao.clear();
    const QString texto = TextoDaResposta(corpo);
    shared::json_campos::Json j;
    QString naoLida;
    const bool objeto = shared::json_campos::leJson(texto.toUtf8(), j, naoLida) && j.is_object();
    auto textoDe = [&](const char *chave) {
        const auto it = j.find(chave);
        return (it != j.end() && it->is_string()) ? QString::fromStdString(it->get<std::string>())
                                                  : QString();
    };
    // Statuses 200 to 205 are read as success. A 401 whose JSON has error_description "invalid
    // client" gives "HTTP_Code=401 Erro=invalid client"; error_title is the second choice, and a
    // body that is not a JSON object is quoted whole.
    if (status < 200 || status > 205) {
        ErroComunicacao = QStringLiteral("HTTP_Code=%1").arg(status);
        if (objeto) {
            QString descricao = textoDe("error_description");
            if (descricao.isEmpty())
                descricao = textoDe("error_title");
            ErroComunicacao += QStringLiteral(" Erro=") + descricao;
        } else {
            ErroComunicacao += QStringLiteral(" Erro=") + texto;
        }
    } else if (!objeto) {
        ErroComunicacao = QStringLiteral("HTTP_Code=%1 Erro=%2").arg(status).arg(texto);
    } else {
        Token = textoDe("access_token");
        if (Token.isEmpty()) {
            ErroComunicacao =
                QStringLiteral("HTTP_Code=%1 Erro=a resposta não trouxe o access_token").arg(status);
        } else {
            // The lifetime is accepted as a number or as text, 3600 or "3600". When it is absent
            // it counts as zero seconds: the token serves this call, and the next GerarToken asks
            // for another.
            const auto it = j.find("expires_in");
            long long segundos = 0;
            bool legivel = true;
            if (it != j.end()) {
                if (it->is_number_integer())
                    segundos = it->get<long long>();
                else if (it->is_string())
                    segundos = QString::fromStdString(it->get<std::string>()).toLongLong(&legivel);
                else
                    legivel = false;
            }
            // Dates count in days, so 3600 seconds add 3600 / 86400, one twenty-fourth of a day.
            // An unreadable lifetime leaves the default date but keeps the token.
            Expire = legivel ? FFscBoleto.Agora() + double(segundos) / 86400.0 : platform::TDateTime();
            DoLog(QStringLiteral("Validade: ") +
                      Expire.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                  TNivelLog::logSimples);
            return;
        }
    }
    DoLog(QStringLiteral("Erro: ") + ErroComunicacao, TNivelLog::logSimples);
}

} // namespace tavil::backoffice::boleto
