// Sicredi (748): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Sicredi", .CodBanco = u"748", .Pasta = u"SICREDI", .NomeArquivo = TNomeArquivo::Sicredi,
    .NomeBanco = u"SICREDI", .VersaoArquivo = u"081", .ContaCabecalho = TC::AgenciaInteira,
    .ConvenioArquivo = TCv::Brancos, .CnpjComZeros = false, .DigitoAgenciaArquivo = false, .DigitoContaTraco = false,
    .Densidade = u"01600", .ZerosReservaArquivo = false,
    .VersaoLote = u"040", .ServicoLote = u"  ", .ConvenioLote = TCv::Brancos, .ContaLote = TT::Inteira,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Inteira, .NossoNumero = TN::ZerosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"3", .DataJuros = TD::Zeros,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
    .DiasBaixa = u"060", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = true,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = true, .MovimentoReenvio = true, .AuditoriaCaminho = false};

// {38, 9} starts where kSegmentoT places the 20-position nosso número and covers nine positions,
// 38 to 46. That is the length NumeracaoDoBanco builds: two for the year, the "2", five of the
// range and the check digit.
const TRetorno240 kRetorno240{"748", nullptr, nullptr, {38, 9}, 0, false, false, false, false};
// clang-format on

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &)
{
    // These pieces make 24 positions: 2 + 9 + 4 + 2 + 5 + 2. b.nossoNumero goes in as stored,
    // neither padded nor stripped, so it must already hold nine digits with its check digit, or
    // everything after it shifts. Putting five zeros in front and keeping the last five fixes the
    // beneficiary's width: "123" becomes "00123" and "1234567" becomes "34567".
    const QString campo = QStringLiteral("11") + b.nossoNumero + Ag4(b) + ComZeros(b.postoBeneficiario, 2) +
                          (QStringLiteral("00000") + Digitos(b.codigoCedente)).right(5) +
                          QStringLiteral("10");
    // The check digit covers the 24 positions before it and becomes the 25th, so a change to any
    // piece above changes it too.
    return campo + shared::DigitoModulo11(campo);
}

// 2/6-1
QString FormatoDoBanco(const TRegistroBoleto &, const QString &n)
{
    // Positions count from 1 and both ends are included: "242001235" prints as "24/200123-5".
    return Trecho(n, 1, 2) + u'/' + Trecho(n, 3, 8) + u'-' + Trecho(n, 9, 9);
}

// Four branch digits "." two of the post "." five of the beneficiary code.
QString AgenciaBeneficiarioDoBanco(const TRegistroBoleto &b)
{
    // Branch 0101, post 7 and code 123 give "0101.07.00123". The post is padded to two digits as
    // in CampoLivreDoBanco, so the printed text and the free field show the same post.
    return Ag4(b) + u'.' + ComZeros(b.postoBeneficiario, 2) + u'.' + ComZeros(Digitos(b.codigoCedente), 5);
}

// The server's year, "2", five digits of the range and the modulo-11 digit over branch, post, beneficiary
// and those eight.
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    // Without a number from the range there is nothing to build, and the empty result is passed on
    // to the caller.
    const auto n = p.toma(TUsoNumeracao::Proximo, true);
    if (!n)
        return std::nullopt;
    // Two digits of the year, "24" for 2024, so the same range number gives a different result in
    // another year.
    const QString ano = p.hoje().toString(QStringLiteral("yy"));
    // Eight digits in all: year 24 and range number 123 give "24200123". ChaveApi depends on this
    // layout to find the range number again.
    const QString corpo = ano + u'2' + Numero(*n, 5);
    // A code of six characters or more loses its last digit; a shorter one keeps up to five. The
    // length test counts the raw text, punctuation included, but the cut is made on the digits
    // alone: "123456" gives "12345", and "1234-5", also six characters long, gives "1234", which
    // Numero then brings to five.
    const QString cedente = p.cedente.size() < 6 ? Digitos(p.cedente).left(5) : Digitos(p.cedente).chopped(1);
    // The digit is worked out over 4 + 2 + 5 + 8 = 19 digits, but branch, post and beneficiary
    // only feed the calculation. What is returned is the eight of corpo and the digit. Changing
    // the order of the pieces changes the digit.
    return corpo + shared::DigitoModulo11(Numero(Digitos(p.agencia).left(4), 4) +
                                          Numero(p.postoBeneficiario, 2) + Numero(cedente, 5) + corpo);
}

// The five digits after the year and the "2".
QString ChaveApi(const QString &nossoNumero)
{
    // mid counts from 0, so index 3 skips the two year digits and the "2", and the check digit is
    // left out: "242001235" gives "00123". A text shorter than eight characters gives fewer than
    // five digits, without padding.
    return nossoNumero.mid(3, 5);
}

// ChaveApi fills both key entries, so a title has the same five digits in each, and
// LarguraNumeracaoApi and WebService.LarguraNossoNumero are 5 to agree with it. DigitosCedente and
// DigitosPosto repeat the widths of 5 and 2 that CampoLivreDoBanco uses. Designated initializers
// must keep the order in which the members are declared.
const TBanco kBanco{
    .Codigo = u"748",
    .Remessas = {{.Perfil240 = &kCnab240}},
    .Retorno240 = &kRetorno240,
    .RetornoApi = TRetornoApi::WebService,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Zeros,
               .LarguraNossoNumero = 7,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Formato = FormatoDoBanco,
               .AgenciaBeneficiario = AgenciaBeneficiarioDoBanco,
               .NumeracaoDoBanco = NumeracaoDoBanco,
               .LarguraNumeracaoApi = 5,
               .DigitoBanco = u"X"},
    .Impressao = {.Nome = u"SICREDI", .Logo = u"sicredi"},
    .Carteira = {.EspeciePadrao = u"03",
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .Negativar = true,
                 .Geracao = true,
                 .ApiClientSecret = true,
                 .ApiDeveloperKey = true,
                 .ApiFerramentas = true,
                 .CedenteObrigatorio = true,
                 .NegativarMin = 3,
                 .NegativarMax = 90,
                 .ManualNegativar = u"SICREDI",
                 .ChecagemApi = {.Nome = u"Sicredi via API", .DigitosCedente = 5, .DigitosPosto = 2},
                 .ArquivoCertificadoApi = u"SicrediCertificado.pem",
                 .ArquivoChaveApi = u"SicrediChavePrivada.key"},
    .WebService = {.Layout = u"Sicredi",
                   .LarguraNossoNumero = 5,
                   .DigitoAgenciaNoPosto = true,
                   .VersaoComSegredo = u"V2",
                   .Escopo = u"cobranca",
                   .NossoNumeroNoTitulo = true,
                   .CodigoMora = u"B",
                   .LarguraNome = 40,
                   .LarguraLogradouro = 35,
                   .LarguraNumero = 5,
                   .ChaveApi = ChaveApi,
                   .ChaveConsulta = ChaveApi,
                   .SituacaoNaResposta = true,
                   .Historico = u"Cred Cobrança Sicredi"},
};

// Nothing else uses this object by name; constructing it is what hands kBanco over. It comes last
// because kBanco, and the profiles kBanco points to, must be initialized first.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
