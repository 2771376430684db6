/*
 * Builds the requests that register a boleto at Sicoob or query one. GerarRemessa checks the title
 * and sets the certificate before handing over to the base class, whose hooks are overridden here
 * for address, headers, token and body. The environment setting picks both the base address and
 * the source of the token, so DefinirURL and DefinirAuthorization must agree on it. Most of the
 * work is in corpoInclusao, which maps title, assignor and payer to JSON and may also fill in the
 * title's interest code.
 */
#include "backoffice/finance/boleto/engine/ws/bancoob.h"

#include <QDateTime>

#include "backoffice/finance/boleto/engine/layouts/banco_bancoob.h"
#include "backoffice/finance/boleto/engine/ws/resposta_http.h"
#include "backoffice/finance/boleto/engine/ws/ws_json.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::boleto {

using namespace ws_json;

namespace {

// Appended directly to the configured addresses; since they start with a slash, an address ending
// in one would give a double slash.
const QString kCaminhoProducao = QStringLiteral("/cobranca-bancaria/v2");
const QString kCaminhoSandbox = QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v2");
const QString kCaminhoToken = QStringLiteral("/auth/realms/cooperado/protocol/openid-connect/token");

// Empty, non-numeric and overflowing text all give the default, while leading zeros are accepted:
// "0012" gives 12.
long long InteiroOu(const QString &texto, long long padrao)
{
    bool ok = false;
    const long long valor = texto.trimmed().toLongLong(&ok);
    return ok ? valor : padrao;
}

} // namespace

std::string DataHoraSicoob(platform::TDateTime valor)
{
    const int segundos = QDateTime::currentDateTime().offsetFromUtc();
    // The sign is written separately, so the division works on the absolute value: an offset of
    // -12600 seconds is 210 minutes and gives "-03:30". Dividing the signed number would put a
    // minus in both parts.
    const int minutos = std::abs(segundos) / 60;
    const QString fuso = QStringLiteral("%1%2:%3")
                             .arg(segundos < 0 ? u'-' : u'+')
                             .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutos % 60, 2, 10, QLatin1Char('0'));
    return (valor.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
            valor.time().toString(QStringLiteral("hh:mm:ss")) + fuso)
        .toStdString();
}

TBoletoW_Bancoob::TBoletoW_Bancoob(TBoletoWS &ABoletoWS) : TBoletoWSREST(ABoletoWS)
{
    FPAccept = QStringLiteral("application/json");
    FOAuth->SetURL(ABoletoWS.Enderecos().SicoobAutenticacao + kCaminhoToken);
    FOAuth->Payload = true;
}

// Stops values that would otherwise change silently on the way out: InteiroOu would send a
// contract of "12A" as 0, and the query address would keep just its digits.
void TBoletoW_Bancoob::validaTitulo() const
{
    const TFscCedente &c = Cedente();
    const TFscTitulo &t = *FTitulo;
    auto exige = [&](const QString &campo, const QString &valor) {
        if (valor.isEmpty() || !SoDigitosDecimais(valor))
            throw EFscBoletoWSException(
                QStringLiteral("Título \"%1\" não enviado ao Sicoob: %2 \"%3\" deve ter "
                               "só dígitos.")
                    .arg(t.NumeroDocumento, campo, valor));
    };
    exige(QStringLiteral("a agência do cedente"), c.Agencia());
    exige(QStringLiteral("o número do contrato (código do cedente)"), c.CodigoCedente);
    // A number made of zeros passes; corpoInclusao then leaves nossoNumero out of the body.
    exige(QStringLiteral("o nosso número"), t.NossoNumero().trimmed());
    // The account is sent in the registration body and not in the query, so a query does not
    // demand it. Number and check digit are tested joined, as they are sent, so a letter as check
    // digit is refused.
    if (Operacao() == TOperacao::tpInclui)
        exige(QStringLiteral("a conta corrente do cedente"), c.Conta() + c.ContaDigito);
}

QString TBoletoW_Bancoob::GerarRemessa()
{
    // The check comes first so that a bad title throws before the certificate or the base class is
    // involved.
    if (FTitulo)
        validaTitulo();
    DefinirCertificado();
    return TBoletoWSREST::GerarRemessa();
}

bool TBoletoW_Bancoob::Enviar()
{
    DefinirCertificado();
    return TBoletoWSREST::Enviar();
}

void TBoletoW_Bancoob::GerarHeader()
{
    // Cleared so that headers from an earlier request do not pile up.
    FPHeaders.clear();
    DefinirContentType();
    FPKeyUser.clear();
    const QString &clientId = Cedente().CedenteWS().ClientID;
    if (!clientId.isEmpty())
        FPHeaders.append(QStringLiteral("client_id: ") + clientId);
}

void TBoletoW_Bancoob::DefinirContentType()
{
    FPContentType = QStringLiteral("application/json");
}

void TBoletoW_Bancoob::DefinirAuthorization()
{
    // The production token is requested through GerarTokenAutenticacao; the sandbox makes no such
    // request.
    if (FBoleto->Configuracoes().WebService.Ambiente == fiscal::TfscTipoAmbiente::taProducao)
        FPAuthorization = QStringLiteral("Authorization: Bearer ") + GerarTokenAutenticacao();
    else
        FPAuthorization = QStringLiteral("Authorization: Bearer ") + FBoletoWS.Enderecos().SicoobTokenSandbox;
}

QString TBoletoW_Bancoob::GerarTokenAutenticacao()
{
    FOAuth->Payload = true;
    return TBoletoWSREST::GerarTokenAutenticacao();
}

void TBoletoW_Bancoob::DefinirParamOAuth()
{
    // This is a reference to the assignor's own settings, so a secret filled in below stays there
    // after the call.
    TFscCedenteWS &ws = Cedente().CedenteWS();
    if (ws.ClientSecret.isEmpty())
        ws.ClientSecret = ws.ClientID;
    // Both values are form-encoded, since a raw space or "&" would break the parameter string.
    // They go in through a single arg call because chained calls could take an escape such as
    // "%2F" in the client id for the placeholder %2.
    FParamsOAuth = QStringLiteral("client_id=%1&scope=%2&grant_type=client_credentials")
                       .arg(CodificaValorFormulario(ws.ClientID), CodificaValorFormulario(ws.Scope));
}

// Reduces the bank's formatted field to digits: "123-4" would give "1234".
QString TBoletoW_Bancoob::digitosNossoNumero() const
{
    return shared::ApenasNumeros(FBoleto->Banco().MontarCampoNossoNumero(*FTitulo));
}

void TBoletoW_Bancoob::DefinirURL()
{
    const bool producao =
        FBoleto->Configuracoes().WebService.Ambiente == fiscal::TfscTipoAmbiente::taProducao;
    const QString base = producao ? FBoletoWS.Enderecos().SicoobProducao + kCaminhoProducao
                                  : FBoletoWS.Enderecos().SicoobSandbox + kCaminhoSandbox;
    switch (Operacao()) {
    case TOperacao::tpInclui:
        FPURL = base + QStringLiteral("/boletos");
        break;
    case TOperacao::tpConsultaDetalhe: {
        // The query number is the nosso número plus its check digit without leading zeros:
        // "0000123" with digit "4" becomes "1234". The size test keeps one digit, so a number of
        // zeros becomes "0" and not an empty parameter.
        QString numero = shared::ApenasNumeros(FTitulo->NossoNumero()) +
                         FBoleto->Banco().CalcularDigitoVerificador(*FTitulo);
        while (numero.size() > 1 && numero.startsWith(u'0'))
            numero.remove(0, 1);
        FPURL = base + QStringLiteral("/boletos?numeroContrato=%1&modalidade=1&nossoNumero=%2")
                           .arg(shared::ApenasNumeros(Cedente().CodigoCedente), numero);
        break;
    }
    default:
        FPURL = base;
        break;
    }
}

void TBoletoW_Bancoob::GerarDados()
{
    DefinirURL();
    // The body is passed as a callable, so corpoInclusao and its change to the title happen only
    // if DadosInclusaoOuConsulta calls it.
    DadosInclusaoOuConsulta([this] { return corpoInclusao(); });
}

QString TBoletoW_Bancoob::corpoInclusao()
{
    TFscTitulo &t = *FTitulo;
    const TFscCedente &c = Cedente();
    const QString digitos = digitosNossoNumero();
    const bool bancoEmite = c.ResponEmissao == TFscResponEmissao::tbBancoEmite;
    Json j = Json::object();
    j["numeroContrato"] = InteiroOu(c.CodigoCedente, 0);
    j["modalidade"] = InteiroOu(c.Modalidade, 1);
    j["numeroContaCorrente"] = InteiroOu(c.Conta() + c.ContaDigito, 0);
    j["especieDocumento"] = S(t.EspecieDoc);
    j["dataEmissao"] = DataHoraSicoob(t.DataDocumento);
    // The test reads the title's own number, while the value sent comes from the bank's formatted
    // field.
    if (InteiroOu(t.NossoNumero(), 0) > 0)
        j["nossoNumero"] = InteiroOu(digitos, 0);
    // Falls back from the document number to SeuNumero and then to the nosso número digits, so the
    // field has a value even when the title has neither of the first two.
    j["seuNumero"] = S(!t.NumeroDocumento.isEmpty() ? t.NumeroDocumento
                       : !t.SeuNumero.isEmpty()     ? t.SeuNumero
                                                    : digitos);
    j["identificacaoBoletoEmpresa"] = S(!t.SeuNumero.isEmpty() ? t.SeuNumero : digitos);
    j["identificacaoEmissaoBoleto"] = bancoEmite ? 1 : 2;
    j["identificacaoDistribuicaoBoleto"] = bancoEmite ? 1 : 2;
    j["valor"] = Valor(t.ValorDocumento());
    j["dataVencimento"] = DataHoraSicoob(t.Vencimento());
    if (!t.DataLimitePagto.isZero())
        j["dataLimitePagamento"] = DataHoraSicoob(t.DataLimitePagto);
    j["numeroParcela"] = t.Parcela < 1 ? 1 : t.Parcela;
    j["aceite"] = t.Aceite == TFscAceiteTitulo::atSim;
    if (t.DataProtesto().value() > 0) {
        j["codigoProtesto"] = t.TipoDiasProtesto() == TFscTipoDiasIntrucao::diCorridos ? 1 : 2;
        j["numeroDiasProtesto"] = static_cast<long long>(t.DataProtesto() - t.Vencimento());
    }
    if (t.DiasDeNegativacao() > 0) {
        j["codigoNegativacao"] = 2;
        j["numeroDiasNegativacao"] = t.DiasDeNegativacao();
    }

    // The enum's numeric value is sent as the bank's discount type, so reordering TFscTipoDesconto
    // would change what the bank receives.
    const auto tipo = static_cast<int>(t.TipoDesconto);
    if (t.TipoDesconto == TFscTipoDesconto::tdNaoConcederDesconto) {
        j["tipoDesconto"] = 0;
    } else {
        if (tipo >= 1 && tipo <= 6) {
            j["tipoDesconto"] = tipo;
            j["dataPrimeiroDesconto"] = DataHoraSicoob(t.DataDesconto);
            j["valorPrimeiroDesconto"] = Valor(t.ValorDesconto);
        }
        if (t.DataDesconto2.value() > 0) {
            j["dataSegundoDesconto"] = DataHoraSicoob(t.DataDesconto2);
            j["valorSegundoDesconto"] = Valor(t.ValorDesconto2);
        }
        if (t.DataDesconto3.value() > 0) {
            j["dataTerceiroDesconto"] = DataHoraSicoob(t.DataDesconto3);
            j["valorTerceiroDesconto"] = Valor(t.ValorDesconto3);
        }
    }
    if (t.ValorAbatimento.raw() != 0)
        j["valorAbatimento"] = Valor(t.ValorAbatimento);

    // An empty code is derived from CodigoMoraJuros and stored on the title, so a later build
    // finds it filled and skips this step. SetCodigoMora throws if the bank's accepted codes lack
    // the derived one.
    if (t.CodigoMora().isEmpty()) {
        switch (t.CodigoMoraJuros) {
        case TFscCodigoJuros::cjValorDia:
            t.SetCodigoMora(QStringLiteral("1"));
            break;
        case TFscCodigoJuros::cjTaxaMensal:
            t.SetCodigoMora(QStringLiteral("2"));
            break;
        default:
            t.SetCodigoMora(QStringLiteral("3"));
            break;
        }
    }
    switch (InteiroOu(t.CodigoMora(), 0)) {
    case 1:
    case 2:
        j["tipoJurosMora"] = InteiroOu(t.CodigoMora(), 0);
        j["dataJurosMora"] = DataHoraSicoob(t.DataMoraJuros);
        j["valorJurosMora"] = t.ValorMoraJuros;
        break;
    // A code of "0" or one that is not a number is sent like 3, with a value of 0; a number above
    // 3 sends no interest fields at all.
    case 0:
    case 3:
        j["tipoJurosMora"] = 3;
        j["valorJurosMora"] = 0;
        break;
    default:
        break;
    }

    // PercentualMulta holds the amount itself when MultaValorFixo is set: 2 means 2.00 with type 1
    // and 2% with type 2. Without a fine date the interest date is used.
    if (t.PercentualMulta > 0) {
        j["tipoMulta"] = t.MultaValorFixo ? 1 : 2;
        j["dataMulta"] = DataHoraSicoob(t.DataMulta.value() > 0 ? t.DataMulta : t.DataMoraJuros);
        j["valorMulta"] = t.PercentualMulta;
    } else {
        j["tipoMulta"] = 0;
        j["valorMulta"] = 0;
    }

    const TFscSacado &s = t.Sacado;
    Json pagador = Json::object();
    pagador["numeroCpfCnpj"] = S(shared::ApenasNumeros(s.CNPJCPF));
    pagador["nome"] = S(s.NomeSacado);
    pagador["endereco"] = S(s.Logradouro + u' ' + s.Numero);
    pagador["bairro"] = S(s.Bairro);
    pagador["cidade"] = S(s.Cidade);
    pagador["cep"] = S(shared::ApenasNumeros(s.CEP));
    pagador["uf"] = S(s.UF);
    if (!s.Email.isEmpty())
        pagador["email"] = Json::array({S(s.Email)});
    j["pagador"] = pagador;
    if (!s.SacadoAvalista.CNPJCPF.isEmpty())
        j["beneficiarioFinal"] = Json{{"nome", S(s.SacadoAvalista.NomeAvalista)},
                                      {"cpfCnpj", S(shared::ApenasNumeros(s.SacadoAvalista.CNPJCPF))}};
    // Instrucao1 decides whether the block is sent; empty lines among the other two are skipped.
    if (!t.Instrucao1.isEmpty()) {
        Json mensagens = Json::array();
        for (const QString *linha : {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3}) {
            if (!linha->isEmpty())
                mensagens.push_back(S(*linha));
        }
        j["mensagensInstrucao"] = Json{{"tipoInstrucao", 1}, {"mensagens", mensagens}};
    }
    j["gerarPdf"] = false;
    j["codigoCadastrarPIX"] = c.CedenteWS().IndicadorPix ? 1 : 0;
    // The body is an array holding this one boleto, which is why LerRetorno reads the first
    // element of "resultado".
    return QStringLiteral("[") + QString::fromStdString(j.dump()) + u']';
}

} // namespace tavil::backoffice::boleto
