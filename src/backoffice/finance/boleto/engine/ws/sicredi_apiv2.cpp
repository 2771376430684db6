/*
 * Registers titles and queries them at Sicredi's OAuth-based interface, and reads its answers. The
 * constructor and GerarTokenAutenticacao prepare the OAuth object inherited from the REST base,
 * DefinirParamOAuth supplies its password-grant form, and the remaining overrides supply the
 * headers, URL and JSON body of the title's own request. The answer class reads errors in two JSON
 * shapes, then fills the returned data for a registration or a detailed query. The digits-only
 * title number is computed by one function used in the body, in the query URL and by the bank's
 * e-commerce interface.
 */
#include "backoffice/finance/boleto/engine/ws/sicredi_apiv2.h"

#include "backoffice/finance/boleto/engine/ws/resposta_http.h"
#include "backoffice/finance/boleto/engine/ws/ws_json.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using namespace ws_json;

namespace {

// The discount types sent as "PERCENTUAL"; every other type counts as a fixed value. A new
// percentage type must be added here, or its rate would be sent as an amount of money.
const TFscTipoDesconto kDescontosPercentuais[] = {TFscTipoDesconto::tdPercentualAteDataInformada,
                                                  TFscTipoDesconto::tdPercentualSobreValorNominalDiaCorrido,
                                                  TFscTipoDesconto::tdPercentualSobreValorNominalDiaUtil};

// Converts the title's document kind into the bank's word: "NP" gives "NOTA_PROMISSORIA". An
// unknown kind is sent as "DUPLICATA_MERCANTIL_INDICACAO", the same as "DMI".
QString EspecieSicrediV2(const QString &especie)
{
    static const std::pair<const char *, const char *> tabela[] = {{"DMI", "DUPLICATA_MERCANTIL_INDICACAO"},
                                                                   {"DR", "DUPLICATA_RURAL"},
                                                                   {"NP", "NOTA_PROMISSORIA"},
                                                                   {"NR", "NOTA_PROMISSORIA_RURAL"},
                                                                   {"NS", "NOTA_SEGUROS"},
                                                                   {"RC", "RECIBO"},
                                                                   {"LC", "LETRA_CAMBIO"},
                                                                   {"ND", "NOTA_DEBITO"},
                                                                   {"DSI", "DUPLICATA_SERVICO_INDICACAO"},
                                                                   {"OS", "OUTROS"},
                                                                   {"O", "BOLETO_PROPOSTA"},
                                                                   {"P", "CARTAO_CREDITO"}};
    for (const auto &[chave, valor] : tabela) {
        if (especie == QLatin1String(chave))
            return QLatin1String(valor);
    }
    return QStringLiteral("DUPLICATA_MERCANTIL_INDICACAO");
}

// Decides by length after punctuation is removed: 11 digits, a CPF, are a natural person; anything
// else, an empty document included, is a company.
const char *TipoPessoa(const QString &documento)
{
    return shared::ApenasNumeros(documento).size() == 11 ? "PESSOA_FISICA" : "PESSOA_JURIDICA";
}

} // namespace

// Starts from the number as the bank class formats it and drops the separators: a field reading
// "24/200001-5" becomes "242000015". The registration and the query must both use it, so that the
// bank finds the title under the number it was registered with.
QString DigitosNossoNumeroSicredi(const TFscBoleto &boleto, const TFscTitulo &titulo)
{
    return shared::ApenasNumeros(boleto.Banco().MontarCampoNossoNumero(titulo));
}

TBoletoW_Sicredi_APIV2::TBoletoW_Sicredi_APIV2(TBoletoWS &ABoletoWS) : TBoletoWSREST(ABoletoWS)
{
    FPAccept = QStringLiteral("application/json");
    // The token address is chosen once, at construction, from the environment the OAuth object
    // copied. DefinirURL reads the setting again on each call, so changing the environment needs a
    // new object to keep the two in step.
    FOAuth->SetURL(ABoletoWS.Enderecos().SicrediAPI +
                   (FOAuth->Ambiente() == fiscal::TfscTipoAmbiente::taHomologacao
                        ? QStringLiteral("/sb/auth/openapi/token")
                        : QStringLiteral("/auth/openapi/token")));
    FOAuth->Payload = true;
}

QString TBoletoW_Sicredi_APIV2::GerarTokenAutenticacao()
{
    // The OAuth object outlives a single title and AddHeaderParam only appends, so without this
    // each further call would add another "context" and "x-api-key".
    FOAuth->ClearHeaderParams();
    FOAuth->SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
    FOAuth->Payload = true;
    // No Authorization header goes with the token request, because the credentials travel in the
    // form body; hence Payload is true and the content type is the form's.
    FOAuth->AuthorizationType = TpAuthorizationType::atNoAuth;
    FOAuth->AddHeaderParam(QStringLiteral("context"), QStringLiteral("COBRANCA"))
        .AddHeaderParam(QStringLiteral("x-api-key"), Cedente().CedenteWS().KeyUser);
    // The base method continues from here with these settings; TOAuth can still answer with a
    // token it holds, so not every title costs a token request.
    return TBoletoWSREST::GerarTokenAutenticacao();
}

void TBoletoW_Sicredi_APIV2::DefinirParamOAuth()
{
    // The assignor's ClientID and ClientSecret serve as user name and password. Each value is
    // encoded, so the password "a&b" becomes "a%26b" and does not split the form.
    const TFscCedenteWS &ws = Cedente().CedenteWS();
    // One arg call fills all three places in a single pass. Chained calls could take the "%3D" of
    // an encoded equals sign in the user name for placeholder 3.
    FParamsOAuth = QStringLiteral("username=%1&password=%2&scope=%3&grant_type=password")
                       .arg(CodificaValorFormulario(ws.ClientID), CodificaValorFormulario(ws.ClientSecret),
                            CodificaValorFormulario(ws.Scope));
}

void TBoletoW_Sicredi_APIV2::DefinirAuthorization()
{
    // The string is the whole header line, name included, not just its value.
    FPAuthorization = QStringLiteral("Authorization: Bearer %1").arg(GerarTokenAutenticacao());
}

void TBoletoW_Sicredi_APIV2::DefinirContentType()
{
    FPContentType = Operacao() == TOperacao::tpConsulta ? QStringLiteral("application/x-www-form-urlencoded")
                                                        : QStringLiteral("application/json; charset=utf-8");
}

void TBoletoW_Sicredi_APIV2::GerarHeader()
{
    // The list belongs to the object and is filled by appending, so it is emptied to keep one
    // title's headers from piling up on the next.
    FPHeaders.clear();
    DefinirContentType();
    const TFscCedente &c = Cedente();
    FPKeyUser = QStringLiteral("x-api-key: %1").arg(c.CedenteWS().KeyUser);
    // The branch is split over two headers: the digits of AgenciaDigito go as "posto" and those of
    // Agencia as "cooperativa".
    FPHeaders.append(QStringLiteral("posto: %1").arg(shared::ApenasNumeros(c.AgenciaDigito)));
    FPHeaders.append(QStringLiteral("cooperativa: %1").arg(shared::ApenasNumeros(c.Agencia())));
    // These operations name the beneficiary in a header; a registration carries it in the body and
    // a detailed query in the URL.
    if (Operacao() == TOperacao::tpAltera || Operacao() == TOperacao::tpBaixa)
        FPHeaders.append(QStringLiteral("codigoBeneficiario: %1").arg(c.CodigoCedente));
}

void TBoletoW_Sicredi_APIV2::DefinirURL()
{
    // Only the production setting leads to the live path; any other environment uses the one under
    // "/sb".
    const bool producao =
        FBoleto->Configuracoes().WebService.Ambiente == fiscal::TfscTipoAmbiente::taProducao;
    const QString base =
        FBoletoWS.Enderecos().SicrediAPI +
        (producao ? QStringLiteral("/cobranca/boleto/v1") : QStringLiteral("/sb/cobranca/boleto/v1"));
    switch (Operacao()) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        FPURL = base + QStringLiteral("/boletos");
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        // The beneficiary code is half of the search key, so an empty one is refused here instead
        // of being sent to the bank.
        if (Cedente().CodigoCedente.isEmpty())
            throw EFscBoletoWSException(NomeClasse() +
                                        QStringLiteral(" Obrigatório informar o codigoCedente. "));
        FPURL = base + QStringLiteral("/boletos?codigoBeneficiario=%1&nossoNumero=%2")
                           .arg(Cedente().CodigoCedente, DigitosNossoNumeroSicredi(*FBoleto, *FTitulo));
        break;
    default:
        // The method stays unchanged for other operations, which GerarDados refuses.
        FPURL = base;
        break;
    }
}

void TBoletoW_Sicredi_APIV2::GerarDados()
{
    // Wrapped in a function so that a query does not build a registration body.
    DadosInclusaoOuConsulta([this] { return corpoInclusao(); });
}

// Builds the registration JSON from FTitulo, which must not be null. Optional parts are left out
// when empty instead of being sent as blanks or zeros.
QString TBoletoW_Sicredi_APIV2::corpoInclusao() const
{
    const TFscTitulo &t = *FTitulo;
    const TFscCedente &c = Cedente();
    Json j = Json::object();
    // "HIBRIDO" asks for a title that can also be paid by Pix; LerRetorno takes the txid and QR
    // code text from the answer.
    j["tipoCobranca"] = c.CedenteWS().IndicadorPix ? "HIBRIDO" : "NORMAL";
    j["codigoBeneficiario"] = S(c.CodigoCedente);
    j["especieDocumento"] = S(EspecieSicrediV2(t.EspecieDoc));
    j["nossoNumero"] = S(DigitosNossoNumeroSicredi(*FBoleto, t));
    j["seuNumero"] = S(t.SeuNumero);
    j["dataVencimento"] = DataISO(t.Vencimento());
    // The bank wants a number of days, not a date: due on 10 March with protest on 15 March gives
    // 5. The cast drops any fraction of a day.
    if (t.DataProtesto().value() > 0)
        j["diasProtestoAuto"] = static_cast<long long>(t.DataProtesto() - t.Vencimento());
    if (t.DiasDeNegativacao() > 0)
        j["diasNegativacaoAuto"] = t.DiasDeNegativacao();
    j["valor"] = Valor(t.ValorDocumento());
    // Dates up to and including 1 January 2000 count as not filled in.
    const platform::TDateTime limite = platform::TDateTime::fromDate(QDate(2000, 1, 1));
    bool tipoEscrito = false;
    auto desconto = [&](platform::TDateTime data, platform::Currency valor, const char *chaveValor,
                        const char *chaveData) {
        // A discount needs a real date and a positive value. A discount per day of early payment
        // excludes all three dated ones, so a title with it writes none of them.
        if (!(data > limite && valor.raw() > 0 && t.ValorDescontoAntDia.raw() == 0))
            return;
        // The type is one field for all three discounts, written by the first that qualifies. If
        // only the second qualifies, the body holds "tipoDesconto", "valorDesconto2" and
        // "dataDesconto2", with nothing numbered 1.
        if (!tipoEscrito) {
            const bool percentual =
                std::find(std::begin(kDescontosPercentuais), std::end(kDescontosPercentuais),
                          t.TipoDesconto) != std::end(kDescontosPercentuais);
            j["tipoDesconto"] = percentual ? "PERCENTUAL" : "VALOR";
            tipoEscrito = true;
        }
        j[chaveValor] = Valor(valor);
        j[chaveData] = DataISO(data);
    };
    desconto(t.DataDesconto, t.ValorDesconto, "valorDesconto1", "dataDesconto1");
    desconto(t.DataDesconto2, t.ValorDesconto2, "valorDesconto2", "dataDesconto2");
    desconto(t.DataDesconto3, t.ValorDesconto3, "valorDesconto3", "dataDesconto3");
    // When this is positive, none of the dated discounts was written above, so the two forms do
    // not meet in one body.
    if (t.ValorDescontoAntDia.raw() > 0)
        j["descontoAtencipado"] = Valor(t.ValorDescontoAntDia);
    // The type is sent only along with an interest value. Code "B" marks the value as a rate;
    // every other code makes it an amount.
    if (t.ValorMoraJuros > 0) {
        j["tipoJuros"] = t.CodigoMora() == QStringLiteral("B") ? "PERCENTUAL" : "VALOR";
        j["juros"] = t.ValorMoraJuros;
    }
    if (t.PercentualMulta > 0)
        j["multa"] = t.PercentualMulta;

    const TFscSacado &s = t.Sacado;
    Json pagador = Json::object();
    // The type is worked out from the same document that follows, so the two cannot disagree.
    pagador["tipoPessoa"] = TipoPessoa(s.CNPJCPF);
    pagador["documento"] = S(shared::ApenasNumeros(s.CNPJCPF));
    pagador["nome"] = S(s.NomeSacado);
    pagador["endereco"] = S(s.Logradouro + u' ' + s.Numero);
    pagador["cidade"] = S(s.Cidade);
    pagador["uf"] = S(s.UF);
    pagador["cep"] = S(shared::ApenasNumeros(s.CEP));
    // Without a telephone the field is omitted, unlike the e-commerce body, which sends "0".
    if (!s.Fone.isEmpty())
        pagador["telefone"] = S(s.Fone);
    if (!s.Email.isEmpty())
        pagador["email"] = S(s.Email);
    j["pagador"] = pagador;

    const TFscSacadoAvalista &a = s.SacadoAvalista;
    // The guarantor's document decides: a guarantor with only a name is not sent.
    if (!a.CNPJCPF.isEmpty()) {
        Json final = Json::object();
        final["tipoPessoa"] = TipoPessoa(a.CNPJCPF);
        final["documento"] = S(shared::ApenasNumeros(a.CNPJCPF));
        final["nome"] = S(a.NomeAvalista);
        // Adds a field only when it has text. The three fields above are written in any case.
        auto opcional = [&](const char *chave, const QString &valor) {
            if (!valor.isEmpty())
                final[chave] = S(valor);
        };
        opcional("logradouro", a.Logradouro);
        opcional("complemento", a.Complemento);
        opcional("numeroEndereco", a.Numero);
        opcional("cidade", a.Cidade);
        opcional("uf", a.UF);
        opcional("cep", shared::ApenasNumeros(a.CEP));
        opcional("telefone", a.Fone);
        opcional("email", a.Email);
        j["beneficiarioFinal"] = final;
    }
    // The lines are joined to see whether any of them has text, so a list of blank lines sends
    // nothing.
    if (!t.Mensagem.join(QString()).trimmed().isEmpty()) {
        Json mensagens = Json::array();
        // At most four lines of 80 characters go out. A blank line among filled ones still takes a
        // place, so with five lines the fifth is lost even if the second is blank.
        for (int i = 0; i < t.Mensagem.size() && i < 4; ++i)
            mensagens.push_back(S(t.Mensagem[i].trimmed().left(80)));
        j["mensagens"] = mensagens;
    }
    // Tested by the number of lines and not by their text, so blank lines are sent here; the limit
    // is five lines of 80 characters, without trimming.
    if (!t.Informativo.isEmpty()) {
        Json informativos = Json::array();
        for (int i = 0; i < t.Informativo.size() && i < 5; ++i)
            informativos.push_back(S(t.Informativo[i].left(80)));
        j["informativos"] = informativos;
    }
    return QString::fromStdString(j.dump());
}

// --- answers ---------------------------------------------------------------------------------------------

namespace {

// Reads a detailed query in two layers: the general fields first, then those of the title's state,
// which replace some of them. The order matters, because the write-off and settlement dates and
// amounts must win over the general ones.
void LeConsultaSicrediV2(const Json &j, TFscBoletoDadosRet &dados)
{
    TFscBoletoTituloRet &t = dados.TituloRet;
    t.CodBarras = Texto(j, "codigoBarras");
    t.LinhaDig = Texto(j, "linhaDigitavel");
    t.Carteira = Texto(j, "carteira");
    t.SeuNumero = Texto(j, "seuNumero");
    t.NossoNumero = Texto(j, "nossoNumero");
    t.Sacado.NomeSacado = Texto(Objeto(j, "pagador"), "nome");
    t.Sacado.CNPJCPF = Texto(Objeto(j, "pagador"), "documento");
    t.DataRegistro = Data(j, "dataEmissao");
    t.Vencimento = Data(j, "dataVencimento");
    // A first value for the write-off date and time; a title written off on request or settled
    // replaces both below.
    t.DataBaixa = Data(j, "dataPagamento");
    t.HoraBaixa = Hora(j, "dataPagamento");
    t.ValorDocumento = Moeda(j, "valorNominal");
    // Put in capitals so that the comparisons below do not depend on how the bank writes the
    // state.
    t.EstadoTituloCobranca = Texto(j, "situacao").toUpper();
    t.PercentualMulta = Moeda(j, "valorMulta").toDouble();
    t.ValorAbatimento = Moeda(j, "abatimento");
    t.ValorMoraJuros = Moeda(j, "juros");
    t.DiasDeProtesto = int(Inteiro(j, "diasProtesto"));
    t.txId = Texto(j, "txId");
    t.emv = Texto(j, "codigoQrCode");
    const QString estado = t.EstadoTituloCobranca;
    // States are found by part of their text, so "LIQUIDADO PIX" also counts as settled. Open or
    // overdue gives "1", written off on request "7" and settled "6"; a later match replaces an
    // earlier one, and an unknown state leaves the code as it was.
    if (estado.contains(QStringLiteral("EM CARTEIRA")) || estado.contains(QStringLiteral("VENCIDO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("1");
    if (estado.contains(QStringLiteral("BAIXADO POR SOLICITACAO"))) {
        t.CodigoEstadoTituloCobranca = QStringLiteral("7");
        t.DataBaixa = Data(j, "dataBaixa");
        t.HoraBaixa = Hora(j, "dataBaixa");
    }
    if (estado.contains(QStringLiteral("LIQUIDADO")))
        t.CodigoEstadoTituloCobranca = QStringLiteral("6");
    // For a settled title the interest and rebate actually applied replace those read above, and
    // the paid amount, discount and fine come from the same settlement object.
    if (t.CodigoEstadoTituloCobranca == QStringLiteral("6")) {
        const Json &l = Objeto(j, "dadosLiquidacao");
        t.ValorPago = Moeda(l, "valor");
        t.ValorMoraJuros = Moeda(l, "juros");
        t.ValorAbatimento = Moeda(l, "abatimento");
        t.DataBaixa = Data(l, "data");
        t.HoraBaixa = Hora(l, "data");
        t.ValorDesconto = Moeda(l, "desconto");
        t.ValorMulta = Moeda(l, "multa");
    }
    // The bank's list is matched to the title's three discounts by position. Each size test guards
    // its index, because reading past the end of a constant JSON array is undefined; entries
    // beyond the third are ignored.
    const auto descontos = j.find("descontos");
    if (descontos != j.end() && descontos->is_array()) {
        if (descontos->size() > 0) {
            t.ValorDesconto = Moeda((*descontos)[0], "ValorDesconto");
            t.DataDesconto = Data((*descontos)[0], "dataLimite");
        }
        if (descontos->size() > 1) {
            t.ValorDesconto2 = Moeda((*descontos)[1], "valorDesconto");
            t.DataDesconto2 = Data((*descontos)[1], "dataLimite");
        }
        if (descontos->size() > 2) {
            t.ValorDesconto3 = Moeda((*descontos)[2], "valorDesconto");
            t.DataDesconto3 = Data((*descontos)[2], "dataLimite");
        }
    }
    // The identification is repeated from the title's data, so both places hold the same numbers
    // after a query.
    dados.IDBoleto.CodBarras = t.CodBarras;
    dados.IDBoleto.LinhaDig = t.LinhaDig;
    dados.IDBoleto.NossoNum = t.NossoNumero;
}

} // namespace

// Returns false only for a body that is not a JSON object. Errors reported by the bank return true
// and are found in ListaRejeicao.
bool TRetornoEnvio_Sicredi_APIV2::LerRetorno(TFscBoletoRetornoWS &ARetornoWS)
{
    const TOperacao operacao = FFscBoleto.Configuracoes().WebService.Operacao;
    ARetornoWS.JSONEnvio = FEnvWS;
    ARetornoWS.HTTPResultCode = FHTTPResultCode;
    ARetornoWS.Header.Operacao = operacao;
    // With no body there is nothing to quote, so statuses 404 and 503 get a rejection written
    // here. Other statuses return true without one, leaving only HTTPResultCode to tell them
    // apart.
    if (FRetWS.isEmpty()) {
        if (FHTTPResultCode == 404) {
            TFscBoletoRejeicao *r = ARetornoWS.CriarRejeicaoLista();
            r->Codigo = QStringLiteral("404");
            r->Mensagem =
                QStringLiteral("NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado.");
        } else if (FHTTPResultCode == 503) {
            TFscBoletoRejeicao *r = ARetornoWS.CriarRejeicaoLista();
            r->Codigo = QStringLiteral("503");
            r->Versao = QStringLiteral("ERRO INTERNO SICREDI");
            r->Mensagem =
                QStringLiteral("SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a "
                               "requisição no momento. Tente mais tarde.");
            r->Ocorrencia = QStringLiteral("ERRO INTERNO nos servidores do Sicredi.");
        }
        return true;
    }
    Json j;
    if (!Le(FRetWS, j) || !j.is_object())
        return false;
    ARetornoWS.JSON = QString::fromStdString(j.dump());
    // Errors come in two shapes, one "error" with its status and message, or a list under "erros".
    // Both are read, so a body with the first and two list entries gives three rejections.
    if (FHTTPResultCode >= 400) {
        if (!Texto(j, "error").isEmpty()) {
            TFscBoletoRejeicao *r = ARetornoWS.CriarRejeicaoLista();
            r->Codigo = Texto(j, "status");
            r->Versao = Texto(j, "error");
            r->Mensagem = Texto(j, "message");
        }
        const auto erros = j.find("erros");
        if (erros != j.end() && erros->is_array()) {
            for (const Json &e : *erros) {
                TFscBoletoRejeicao *r = ARetornoWS.CriarRejeicaoLista();
                r->Codigo = Texto(e, "status");
                r->Mensagem = Texto(e, "message");
            }
        }
    }
    // A query is read whether or not a rejection was added; the registration data below is filled
    // only when there is none.
    if (operacao == TOperacao::tpConsultaDetalhe)
        LeConsultaSicrediV2(j, ARetornoWS.DadosRet);
    if (ARetornoWS.ListaRejeicao.Count() == 0 && operacao == TOperacao::tpInclui) {
        TFscBoletoDadosRet &d = ARetornoWS.DadosRet;
        d.IDBoleto.CodBarras = Texto(j, "codigoBarras");
        d.IDBoleto.LinhaDig = Texto(j, "linhaDigitavel");
        d.IDBoleto.NossoNum = Texto(j, "nossoNumero");
        // No Pix address is read from this answer, so one left from an earlier title is removed.
        d.TituloRet.UrlPix.clear();
        // Key names are case-sensitive and differ between the two answers: here "txid" and
        // "qrCode", in the query "txId" and "codigoQrCode".
        d.TituloRet.txId = Texto(j, "txid");
        d.TituloRet.emv = Texto(j, "qrCode");
        d.TituloRet.CodBarras = d.IDBoleto.CodBarras;
        d.TituloRet.LinhaDig = d.IDBoleto.LinhaDig;
        d.TituloRet.NossoNumero = d.IDBoleto.NossoNum;
    }
    return true;
}

} // namespace tavil::backoffice::boleto
