/*
 * Registers titles and queries them at Sicredi's e-commerce interface, and reads its answers. The
 * request class supplies the URL, method, headers and JSON body that its REST base sends; each
 * authorization first exchanges the access code for a transaction key with a post of its own,
 * without the OAuth object. The content type must be set before that exchange, which sends it too.
 * The answer class then turns the JSON into rejections or into the title's returned data,
 * depending on the operation in the web-service settings.
 */
#include "backoffice/finance/boleto/engine/ws/sicredi_apiecomm.h"

#include "backoffice/finance/boleto/engine/ws/boleto_ws_log.h"
#include "backoffice/finance/boleto/engine/ws/resposta_http.h"
#include "backoffice/finance/boleto/engine/ws/sicredi_apiv2.h"
#include "backoffice/finance/boleto/engine/ws/ws_json.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using namespace ws_json;

namespace {

const QString kCaminhoEcomm = QStringLiteral("/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto");

// Converts the title's document kind into the bank's letter: "NP" gives "C". A kind outside the
// table is sent as "A", the same letter as "DMI".
QString EspecieSicrediEcomm(const QString &especie)
{
    static const std::pair<const char *, const char *> tabela[] = {
        {"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},  {"NS", "E"},
        {"RC", "G"},  {"LC", "H"}, {"ND", "I"}, {"DSI", "J"}, {"OS", "K"}};
    for (const auto &[chave, valor] : tabela) {
        if (especie == QLatin1String(chave))
            return QLatin1String(valor);
    }
    return QStringLiteral("A");
}

// The letters a to z in upper case; every other character (accented ones included) as it is.
QString MaiusculasAZ(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r) {
        // A small letter lies 32 code points above its capital: "c" is 99 and "C" is 67. The range
        // test keeps "ç" or "ã" from being shifted.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return r;
}

} // namespace

TBoletoW_Sicredi_APIECOMM::TBoletoW_Sicredi_APIECOMM(TBoletoWS &ABoletoWS) : TBoletoWSREST(ABoletoWS)
{
    FPAccept = QStringLiteral("application/json");
}

QString TBoletoW_Sicredi_APIECOMM::base() const
{
    return FBoletoWS.Enderecos().SicrediEcomm + kCaminhoEcomm;
}

// Posts an empty body with the access code, kept in ClientID, in a "token" header. It reads
// FPContentType, so DefinirContentType has to run earlier. Each call is a new request to the bank,
// and each failure raises EFscBoletoWSException.
QString TBoletoW_Sicredi_APIECOMM::GerarTokenAutenticacao()
{
    const QString url = base() + QStringLiteral("/autenticacao");
    platform::net::HttpHeaders cabecalhos;
    cabecalhos.emplace_back("token", Cedente().CedenteWS().ClientID.toUtf8());
    cabecalhos.emplace_back("Content-Type", FPContentType.toUtf8());
    FBoletoWS.DoLog(QStringLiteral("URL: [POST] ") + url, TNivelLog::logSimples);
    FBoletoWS.DoLog(QStringLiteral("Header:") + LinhasDosCabecalhos(cabecalhos), TNivelLog::logParanoico);
    platform::net::HttpResponse resposta;
    try {
        resposta = FHTTPSend.post(url, QByteArray(), cabecalhos);
    } catch (const platform::net::HttpError &erro) {
        throw EFscBoletoWSException(
            NomeClasse() +
            QStringLiteral("Erro ao gerar token de Autenticação: %1").arg(TextoFalhaBanco(erro)));
    }
    const QString texto = TextoDaResposta(DescompactaResposta(resposta.body));
    FBoletoWS.DoLog(QStringLiteral("Body Resposta (payload):") + texto, TNivelLog::logParanoico);
    Json j;
    // The status does not decide success here: the body must be a JSON object, and the status only
    // appears in the message when it is not.
    if (!Le(texto, j) || !j.is_object())
        throw EFscBoletoWSException(
            NomeClasse() +
            QStringLiteral("Erro ao gerar token de Autenticação: %1")
                .arg(QStringLiteral("a resposta do banco não é um JSON (HTTP %1).").arg(resposta.status)));
    // A filled "codigo" marks a refusal whatever the HTTP status, so it is tested before the key
    // is read.
    if (!Texto(j, "codigo").isEmpty())
        throw EFscBoletoWSException(NomeClasse() +
                                    QStringLiteral("Erro ao gerar token de Autenticação: %1")
                                        .arg(QStringLiteral("Código: -") + Texto(j, "codigo") + u'\r' +
                                             Texto(j, "mensagem") + u'\r' + QStringLiteral("Parametro: ") +
                                             Texto(j, "parametro")));
    return Texto(j, "chaveTransacao");
}

void TBoletoW_Sicredi_APIECOMM::DefinirAuthorization()
{
    // FPAuthorization holds the complete header line, name included; this interface expects the
    // key under "token" and not under "Authorization".
    FPAuthorization = QStringLiteral("token: ") + GerarTokenAutenticacao();
}

void TBoletoW_Sicredi_APIECOMM::DefinirContentType()
{
    FPContentType = QStringLiteral("application/json");
}

// The authorization request needs the content type, hence it is set here. The user key line is
// emptied because the access code is sent only in the exchange for the key.
void TBoletoW_Sicredi_APIECOMM::GerarHeader()
{
    DefinirContentType();
    if (FTitulo)
        FPKeyUser.clear();
}

void TBoletoW_Sicredi_APIECOMM::DefinirURL()
{
    // Must come first: the digits of the title's number are computed just below for every
    // operation, which needs a title.
    if (!FTitulo)
        throw EFscBoletoWSException(NomeClasse() + QStringLiteral(" Nenhum título informado."));
    const QString digitos = DigitosNossoNumeroSicredi(*FBoleto, *FTitulo);
    const TFscCedente &c = Cedente();
    switch (Operacao()) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        FPURL = base() + QStringLiteral("/emissao");
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        // The four values go in through a single arg call, so the "%2F" of an encoded slash is not
        // mistaken for placeholder 2, as it could be with chained calls. The last value consists
        // of digits alone and needs no encoding.
        FPURL =
            base() + QStringLiteral("/consulta?agencia=%1&posto=%2&cedente=%3&nossoNumero=%4")
                         .arg(CodificaValorFormulario(c.Agencia()), CodificaValorFormulario(c.AgenciaDigito),
                              CodificaValorFormulario(c.CodigoCedente), digitos);
        break;
    default:
        // Other operations leave FMetodoHTTP as it was; they are refused in GerarDados.
        FPURL = base();
        break;
    }
}

void TBoletoW_Sicredi_APIECOMM::GerarDados()
{
    // The body is passed as a function so that it is built only when the operation is a
    // registration.
    DadosInclusaoOuConsulta([this] { return corpoInclusao(); });
}

// Builds the registration JSON from FTitulo, which must be set; DefinirURL raises when it is not.
QString TBoletoW_Sicredi_APIECOMM::corpoInclusao() const
{
    const TFscTitulo &t = *FTitulo;
    const TFscCedente &c = Cedente();
    const TFscSacado &s = t.Sacado;
    Json j = Json::object();
    j["agencia"] = S(c.Agencia());
    j["posto"] = S(c.AgenciaDigito);
    j["cedente"] = S(c.CodigoCedente);
    j["especieDocumento"] = S(EspecieSicrediEcomm(t.EspecieDoc));
    j["dataVencimento"] = DataBR(t.Vencimento());
    j["valor"] = Valor(t.ValorDocumento());
    // Trimming before the cut keeps outer blanks from using up the 165 characters. With only the
    // first instruction filled, the two joining spaces disappear; with only the second empty, two
    // spaces remain between the others.
    j["mensagem"] =
        S(MaiusculasAZ((t.Instrucao1 + u' ' + t.Instrucao2 + u' ' + t.Instrucao3).trimmed().left(165)));
    j["descontoAntecipado"] = Valor(t.ValorAbatimento);
    // One discount type is sent as "A"; all the others, a title without discount included, are
    // sent as "B".
    j["tipoDesconto"] = t.TipoDesconto == TFscTipoDesconto::tdValorFixoAteDataInformada ? "A" : "B";
    // Writes a discount's value and date together or not at all. Only the date decides: a filled
    // date with a value of zero is still sent.
    auto desconto = [&](platform::TDateTime data, platform::Currency valor, const char *chaveValor,
                        const char *chaveData) {
        if (data.value() > 0) {
            j[chaveValor] = Valor(valor);
            j[chaveData] = DataBR(data);
        }
    };
    desconto(t.DataDesconto, t.ValorDesconto, "valorDesconto1", "dataDesconto1");
    desconto(t.DataDesconto2, t.ValorDesconto2, "valorDesconto2", "dataDesconto2");
    desconto(t.DataDesconto3, t.ValorDesconto3, "valorDesconto3", "dataDesconto3");
    j["tipoJuros"] = S(t.CodigoMora());
    j["juros"] = t.ValorMoraJuros;
    if (t.PercentualMulta > 0)
        j["multas"] = t.PercentualMulta;
    const QString documento = shared::ApenasNumeros(s.CNPJCPF);
    // A CPF has 11 digits and a CNPJ 14. "123.456.789-09" is reduced to 11 digits and gives 1; any
    // other length, an empty document included, gives 2.
    j["tipoPessoa"] = documento.size() == 11 ? 1 : 2;
    j["cpfCnpj"] = S(documento);
    j["nome"] = S(s.NomeSacado);
    j["endereco"] = S(s.Logradouro + u' ' + s.Numero);
    j["cep"] = S(shared::ApenasNumeros(s.CEP));
    j["cidade"] = S(s.Cidade);
    j["uf"] = S(s.UF);
    // The field is always present, with "0" standing for a payer without a telephone.
    j["telefone"] = s.Fone.isEmpty() ? std::string("0") : S(s.Fone);
    j["email"] = S(s.Email);
    // Only the presence of the guarantor's document matters here: its number and name are not part
    // of this body.
    if (!s.SacadoAvalista.CNPJCPF.isEmpty())
        j["codigoSacadorAvalista"] = "000";
    if (t.DiasDeNegativacao() > 0)
        j["numDiasNegativacaoAuto"] = t.DiasDeNegativacao();
    // The number as the title holds it goes in this field, while the next one takes the digits of
    // the number as the bank class formats it.
    j["seuNumero"] = S(t.NossoNumero());
    j["nossoNumero"] = S(DigitosNossoNumeroSicredi(*FBoleto, t));
    return QString::fromStdString(j.dump());
}

// Returns false only when the answer cannot be read in the expected shape. A rejection read from
// the bank still returns true, so the caller must look at ListaRejeicao to know whether the title
// was accepted.
bool TRetornoEnvio_Sicredi_APIECOMM::LerRetorno(TFscBoletoRetornoWS &ARetornoWS)
{
    const TOperacao operacao = FFscBoleto.Configuracoes().WebService.Operacao;
    ARetornoWS.HTTPResultCode = FHTTPResultCode;
    ARetornoWS.JSONEnvio = FEnvWS;
    ARetornoWS.Header.Operacao = operacao;
    // An empty body is not an error here: the status, the sent JSON and the operation are already
    // recorded, and the returned data stays untouched.
    if (FRetWS.isEmpty())
        return true;
    Json j;
    if (!Le(FRetWS, j) || !(j.is_object() || j.is_array()))
        return false;
    ARetornoWS.JSON = QString::fromStdString(j.dump());
    // Only these two statuses with a filled "codigo" create a rejection. The name of the offending
    // parameter is kept in Versao.
    if ((FHTTPResultCode == 400 || FHTTPResultCode == 404) && j.is_object() &&
        !Texto(j, "codigo").isEmpty()) {
        TFscBoletoRejeicao *r = ARetornoWS.CriarRejeicaoLista();
        r->Codigo = Texto(j, "codigo");
        r->Versao = Texto(j, "parametro");
        r->Mensagem = Texto(j, "mensagem");
    }
    // Stops before the title's data is filled, so an error body is not read as a registration.
    if (ARetornoWS.ListaRejeicao.Count() > 0)
        return true;
    TFscBoletoDadosRet &d = ARetornoWS.DadosRet;
    if (operacao == TOperacao::tpInclui) {
        d.IDBoleto.CodBarras = Texto(j, "codigoBarra");
        d.IDBoleto.LinhaDig = Texto(j, "linhaDigitavel");
        d.IDBoleto.NossoNum = Texto(j, "nossoNumero");
        d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
        d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
        d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
    } else if (operacao == TOperacao::tpConsultaDetalhe) {
        // A query is answered with a list. An object here is an unexpected shape, whereas an empty
        // list is a readable answer with no title in it.
        if (!j.is_array())
            return false;
        if (j.empty())
            return true;
        // Only the first title of the list is read.
        const Json &e = j[0];
        // The barcode and digit line are emptied and not read from this answer, so values left
        // from an earlier one do not remain. TituloRet receives the same empty values below.
        d.IDBoleto.CodBarras.clear();
        d.IDBoleto.LinhaDig.clear();
        d.IDBoleto.NossoNum = Texto(e, "nossoNumero");
        ARetornoWS.indicadorContinuidade = false;
        d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
        d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
        d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
        d.TituloRet.Vencimento = Data(e, "dataVencimento");
        d.TituloRet.ValorDocumento = Moeda(e, "valor");
        // The face value also serves as the current value; no interest or discount is worked out
        // here.
        d.TituloRet.ValorAtual = d.TituloRet.ValorDocumento.toDouble();
        d.TituloRet.EstadoTituloCobranca = Texto(e, "situacao");
        // The paid amount and credit date are read only for these two states, compared exactly,
        // capitals included; in other states the fields keep what they had.
        if (d.TituloRet.EstadoTituloCobranca == QStringLiteral("LIQUIDADO") ||
            d.TituloRet.EstadoTituloCobranca == QStringLiteral("BAIXADO POR SOLICITACAO")) {
            d.TituloRet.ValorPago = Moeda(e, "valorLiquidado");
            d.TituloRet.DataCredito = Data(e, "dataliquidacao");
        }
    }
    return true;
}

} // namespace tavil::backoffice::boleto
