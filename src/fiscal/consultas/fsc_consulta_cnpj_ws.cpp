/*
 * Asks one of three CNPJ services for a company and maps its JSON onto the common Resposta. Each
 * service's Executar first runs the base one to validate the number, then sends a GET through
 * SendHttp, parses the body with le, tests the service's own sign of success and fills the fields.
 * Parsing comes before that test because a refusal may carry its reason in the JSON. Error
 * messages use the code and the ResultString of the last request, so SendHttp has to run before
 * recusa.
 */
#include "fiscal/consultas/fsc_consulta_cnpj_ws.h"

#include "fiscal/consultas/fsc_consulta_cnpj.h"
#include "fiscal/consultas/json_leitura.h"

namespace tavil::fiscal {

namespace {

using json::Json;
using json::Objeto;
using json::Texto;

// The services write dates as yyyy-mm-dd or dd/mm/yyyy.
QDateTime data(const QString &texto)
{
    // Ten characters hold either form, so a time after the date is cut off: "2020-05-17T00:00:00"
    // is read as 2020-05-17. Empty text or a date in neither form gives a null QDateTime.
    const QString t = texto.trimmed().left(10);
    for (const char *formato : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return {};
}

QString apenasDigitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto) {
        if (c.isDigit())
            d += c;
    }
    return d;
}

QString atividade(const QString &codigo, const QString &descricao)
{
    // The outer trim removes the lone blank when the code or the description is missing, so two
    // empty parts give an empty text.
    return (codigo + QLatin1Char(' ') + descricao).trimmed();
}

QString juntos(const QString &a, const QString &b)
{
    return (a.trimmed() + QLatin1Char(' ') + b.trimmed()).trimmed();
}

// The JSON of an answer; a body that is no JSON fails the consultation with its HTTP code when that is
// an error code, else with the reader's message.
Json le(const QString &corpo, int codigo, const QString &resultString)
{
    try {
        return json::Le(corpo);
    } catch (const EFscException &) {
        // An error page in HTML with code 502 and phrase "Bad Gateway" is thus reported as
        // "Erro:502 - Bad Gateway" and not as a parsing failure.
        if (codigo >= 300)
            throw EFscConsultaCNPJWSException(QStringLiteral("Erro:%1 - %2").arg(codigo).arg(resultString));
        throw;
    }
}

// The keys BrasilAPI and ReceitaWS name alike.
void leCamposComuns(const Json &j, TFscConsultaCNPJWSResposta &r)
{
    r.CNPJ = Texto(j, "cnpj");
    r.Porte = Texto(j, "porte");
    r.NaturezaJuridica = Texto(j, "natureza_juridica");
    r.Numero = Texto(j, "numero");
    r.Complemento = Texto(j, "complemento");
    r.Bairro = Texto(j, "bairro");
    r.Cidade = Texto(j, "municipio");
    r.UF = Texto(j, "uf");
    r.CEP = apenasDigitos(Texto(j, "cep"));
    r.SituacaoEspecial = Texto(j, "situacao_especial");
    r.DataSituacaoEspecial = data(Texto(j, "data_situacao_especial"));
    r.EndEletronico = Texto(j, "email");
    r.CapitalSocial = json::Numero(j, "capital_social");
}

} // namespace

TFscConsultaCNPJWS::TFscConsultaCNPJWS(QString cnpj, QString usuario, platform::SenhaEmMemoria senha,
                                       int defasagemMaxima)
    : m_cnpj(std::move(cnpj)), m_usuario(std::move(usuario)), m_senha(std::move(senha)),
      m_defasagemMaxima(defasagemMaxima)
{
}

bool TFscConsultaCNPJWS::Executar()
{
    const QString mensagem = ValidarCNPJ(m_cnpj);
    if (!mensagem.isEmpty())
        throw EFscConsultaCNPJWSException(mensagem);
    return false;
}

QString TFscConsultaCNPJWS::digitos() const
{
    return apenasDigitos(m_cnpj);
}

void TFscConsultaCNPJWS::erro(int codigo, const QString &mensagem)
{
    throw EFscConsultaCNPJWSException(QStringLiteral("Erro:%1 - %2").arg(codigo).arg(mensagem));
}

bool TFscConsultaCNPJWS::recusa(const json::Json &resposta, int codigo) const
{
    // The service's own message wins over the bare HTTP phrase, and it raises even with code 200,
    // since a service may refuse in the body alone. False is left for an answer with no message
    // and a code below 300.
    const QString mensagem = Texto(resposta, "message");
    if (!mensagem.isEmpty())
        erro(codigo, mensagem);
    if (codigo >= 300)
        erro(codigo, ResultString);
    return false;
}

TFscConsultaCNPJWS &TFscConsultaCNPJWS::AddHeaderParam(const QByteArray &nome, const QByteArray &valor)
{
    m_cabecalhos.emplace_back(nome, valor);
    return *this;
}

int TFscConsultaCNPJWS::SendHttp(const QByteArray &metodo, const QString &url, QString &resposta)
{
    platform::net::HttpHeaders cabecalhos{{"Accept", "application/json"}};
    // The extra headers stay in m_cabecalhos after the request; a service that adds them clears
    // the list first so that a second run does not send them twice.
    cabecalhos.insert(cabecalhos.end(), m_cabecalhos.begin(), m_cabecalhos.end());
    // HTTPMetodo returns error codes where HTTPGet would raise, so the body of a refusal still
    // reaches le and recusa.
    const int codigo = HTTPMetodo(metodo, url, cabecalhos);
    resposta = QString::fromUtf8(RespHTTP);
    if (resposta.isEmpty())
        resposta = QString::fromLatin1(RespHTTP);
    ResultString = HTTPResultText;
    return codigo;
}

bool TFscConsultaCNPJWSBrasilAPI::Executar()
{
    TFscConsultaCNPJWS::Executar();
    QString corpo;
    const int codigo = SendHttp("GET", URLBase + QStringLiteral("/api/cnpj/v1/") + digitos(), corpo);
    const Json j = le(corpo, codigo, ResultString);
    if (codigo != 200)
        return recusa(j, codigo);
    TFscConsultaCNPJWSResposta &r = Resposta;
    leCamposComuns(j, r);
    r.RazaoSocial = Texto(j, "razao_social");
    r.Fantasia = Texto(j, "nome_fantasia");
    r.EmpresaTipo = Texto(j, "descricao_identificador_matriz_filial");
    r.Abertura = data(Texto(j, "data_inicio_atividade"));
    r.CNAE1 = atividade(Texto(j, "cnae_fiscal"), Texto(j, "cnae_fiscal_descricao"));
    const Json &secundarias = Objeto(j, "cnaes_secundarios");
    if (secundarias.is_array()) {
        for (const Json &a : secundarias) {
            const QString codigoAtividade = Texto(a, "codigo");
            // An empty code or "0" is no activity and is left out. The list is appended to, which
            // relies on Consulta building a new service object for each call.
            if (!codigoAtividade.isEmpty() && codigoAtividade != QLatin1String("0"))
                r.CNAE2 << atividade(codigoAtividade, Texto(a, "descricao"));
        }
    }
    r.Endereco = juntos(Texto(j, "descricao_tipo_de_logradouro"), Texto(j, "logradouro"));
    r.CodigoIBGE = Texto(j, "codigo_municipio_ibge");
    r.Situacao = Texto(j, "descricao_situacao_cadastral");
    r.DataSituacao = data(Texto(j, "data_situacao_cadastral"));
    r.MotivoSituacaoCad = Texto(j, "descricao_motivo_situacao_cadastral");
    r.Telefone = Texto(j, "ddd_telefone_1");
    r.EFR = Texto(j, "ente_federativo_responsavel");
    return true;
}

bool TFscConsultaCNPJWSReceitaWS::Executar()
{
    TFscConsultaCNPJWS::Executar();
    ClearHeaderParams();
    QString url = URLBase + QStringLiteral("/v1/cnpj/") + digitos();
    // m_usuario carries the token here. With one, the maximum age in days joins the path: 999 adds
    // "/days/999".
    if (!m_usuario.isEmpty()) {
        url += QStringLiteral("/days/") + QString::number(m_defasagemMaxima);
        AddHeaderParam("Authorization", "Bearer " + m_usuario.toUtf8());
    }
    QString corpo;
    const int codigo = SendHttp("GET", url, corpo);
    const Json j = le(corpo, codigo, ResultString);
    // Success is read from the body and not from the HTTP code; a missing status also counts as a
    // refusal.
    if (Texto(j, "status").compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0)
        return recusa(j, codigo);
    TFscConsultaCNPJWSResposta &r = Resposta;
    leCamposComuns(j, r);
    r.RazaoSocial = Texto(j, "nome");
    r.Fantasia = Texto(j, "fantasia");
    r.EmpresaTipo = Texto(j, "tipo");
    r.Abertura = data(Texto(j, "abertura"));
    const Json &principal = Objeto(j, "atividade_principal");
    if (principal.is_array() && !principal.empty())
        r.CNAE1 = atividade(Texto(principal.front(), "code"), Texto(principal.front(), "text"));
    const Json &secundarias = Objeto(j, "atividades_secundarias");
    if (secundarias.is_array()) {
        for (const Json &a : secundarias) {
            const QString codigoAtividade = Texto(a, "code");
            // Codes may come punctuated here, so their digits are compared as a number:
            // "00.00-0-00" becomes 0000000, equals zero and is left out.
            if (!apenasDigitos(codigoAtividade).isEmpty() && apenasDigitos(codigoAtividade).toLongLong() != 0)
                r.CNAE2 << atividade(codigoAtividade, Texto(a, "text"));
        }
    }
    // Neither CodigoIBGE nor InscricaoEstadual is filled for this service; both stay empty.
    r.Endereco = Texto(j, "logradouro");
    r.Situacao = Texto(j, "situacao");
    r.DataSituacao = data(Texto(j, "data_situacao"));
    r.MotivoSituacaoCad = Texto(j, "motivo_situacao");
    r.Telefone = Texto(j, "telefone");
    r.EFR = Texto(j, "efr");
    return true;
}

bool TFscConsultaCNPJWSCNPJWS::Executar()
{
    TFscConsultaCNPJWS::Executar();
    ClearHeaderParams();
    // The token alone decides: with it the request goes to URLComercial and carries the header,
    // without it to URLBase.
    const bool comercial = !m_usuario.isEmpty();
    if (comercial)
        AddHeaderParam("x_api_token", m_usuario.toUtf8());
    QString corpo;
    const int codigo =
        SendHttp("GET", (comercial ? URLComercial : URLBase) + QStringLiteral("/cnpj/") + digitos(), corpo);
    const Json j = le(corpo, codigo, ResultString);
    const QString status = Texto(j, "status");
    // A status in the body marks an error. It raises when the answer has a titulo or the code is
    // 300 or more; a status without titulo and with code 200 ends in false, leaving Resposta
    // empty.
    if (!status.isEmpty() || codigo >= 299) {
        if (!Texto(j, "titulo").isEmpty() || codigo >= 300)
            throw EFscConsultaCNPJWSException(QStringLiteral("Erro: %1 - %2Código:%3 - %4")
                                                  .arg(status, Texto(j, "detalhes"))
                                                  .arg(codigo)
                                                  .arg(ResultString));
        return false;
    }
    // The answer is split: company data such as razao_social and capital_social sits at the root,
    // the data of this establishment under "estabelecimento".
    const Json &e = Objeto(j, "estabelecimento");
    TFscConsultaCNPJWSResposta &r = Resposta;
    r.CNPJ = Texto(e, "cnpj");
    r.RazaoSocial = Texto(j, "razao_social");
    r.Fantasia = Texto(e, "nome_fantasia");
    r.EmpresaTipo = Texto(e, "tipo");
    r.Porte = Texto(Objeto(j, "porte"), "descricao");
    r.NaturezaJuridica = Texto(Objeto(j, "natureza_juridica"), "descricao");
    r.Abertura = data(Texto(e, "data_inicio_atividade"));
    const Json &principal = Objeto(e, "atividade_principal");
    r.CNAE1 = atividade(Texto(principal, "subclasse"), Texto(principal, "descricao"));
    const Json &secundarias = Objeto(e, "atividades_secundarias");
    if (secundarias.is_array()) {
        for (const Json &a : secundarias)
            r.CNAE2 << atividade(Texto(a, "subclasse"), Texto(a, "descricao"));
    }
    r.Endereco = juntos(Texto(e, "tipo_logradouro"), Texto(e, "logradouro"));
    r.Numero = Texto(e, "numero");
    r.Complemento = Texto(e, "complemento");
    r.Bairro = Texto(e, "bairro");
    r.Cidade = Texto(Objeto(e, "cidade"), "nome");
    r.CodigoIBGE = Texto(Objeto(e, "cidade"), "ibge_id");
    r.UF = Texto(Objeto(e, "estado"), "sigla");
    r.CEP = apenasDigitos(Texto(e, "cep"));
    r.Situacao = Texto(e, "situacao_cadastral");
    r.DataSituacao = data(Texto(e, "data_situacao_cadastral"));
    r.MotivoSituacaoCad = Texto(Objeto(e, "motivo_situacao_cadastral"), "descricao");
    r.SituacaoEspecial = Texto(e, "situacao_especial");
    r.DataSituacaoEspecial = data(Texto(e, "data_situacao_especial"));
    r.EndEletronico = Texto(e, "email");
    // Area code and number are joined without a blank: "11" and "40000000" give "1140000000".
    r.Telefone = Texto(e, "ddd1") + Texto(e, "telefone1");
    r.CapitalSocial = json::Numero(j, "capital_social");
    // The active state registrations of the company's own state.
    const Json &inscricoes = Objeto(e, "inscricoes_estaduais");
    if (inscricoes.is_array()) {
        QStringList ativas;
        for (const Json &i : inscricoes) {
            const Json &ativo = Objeto(i, "ativo");
            // get<bool>() throws on a value that is not a boolean, hence the type test before it.
            // r.UF must already be filled, since registrations of other states are dropped by
            // comparing with it.
            if (ativo.is_boolean() && ativo.get<bool>() && Texto(Objeto(i, "estado"), "sigla") == r.UF)
                ativas << Texto(i, "inscricao_estadual");
        }
        r.InscricaoEstadual = ativas.join(QStringLiteral(" "));
    }
    return true;
}

} // namespace tavil::fiscal
