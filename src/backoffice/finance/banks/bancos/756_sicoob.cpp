// Sicoob (756): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include <algorithm>

#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Sicoob", .CodBanco = u"756", .Pasta = u"SICOOB", .NomeArquivo = TNomeArquivo::DiaTxt,
    .NomeBanco = u"SICOOB", .VersaoArquivo = u"081", .ContaCabecalho = TC::Sicoob,
    .ConvenioArquivo = TCv::Brancos, .CnpjComZeros = false, .DigitoAgenciaArquivo = false, .DigitoContaTraco = false,
    .Densidade = u"00000", .ZerosReservaArquivo = false,
    .VersaoLote = u"040", .ServicoLote = u"  ", .ConvenioLote = TCv::Brancos, .ContaLote = TT::Padrao,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Padrao, .NossoNumero = TN::Sicoob, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"0", .TipoDocumento = u" ", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::AposCarencia,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = true, .CodigoBaixa = u"0",
    .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = true, .TiraQuebrasLinha = true, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::AposCarencia, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = true, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true};

// {40, 8} begins two positions into the nosso número field that kSegmentoT starts at 38, and
// covers 40 to 47. Eight is the length NumeracaoDoBanco produces, seven digits and the check
// digit. The flags are told apart by position alone, so a member added in the middle of the type
// would shift their meaning.
const TRetorno240 kRetorno240{"756", "SICOOB", "Cred Cobrança SICOOB", {40, 8}, 0, false, false, false, false, true};
// clang-format on

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    // Only the first character counts, which keeps this piece one digit wide.
    const int carteira = b.carteira.left(1).toInt(); // 0 when it is not a number
    // toInt gives 0 both for "0" and for text that is no number; ok tells the two apart, so a real
    // 0 is kept.
    bool ok = false;
    // The first character is enough for the texts listed in Carteira.Tipos: "2 - Simples sem
    // Registro" gives 2. An empty text, or one that does not start with a digit, falls back to 1.
    int tipo = b.tipoCarteira.left(1).toInt(&ok);
    if (!ok)
        tipo = 1;
    // The widths add up to 25: 1 + 4 + 2 + 7 + 8 + 1 + 2. The branch is cut to four characters but
    // not padded, so a shorter one would shorten the whole field. The last piece is the final two
    // digits of the document number: "1234" gives "34", "7" gives "07" and a document without
    // digits gives "00".
    return QString::number(carteira) + b.codigoAgencia.left(4) + ComZeros(QString::number(tipo), 2) +
           ComZeros(Digitos(b.codigoCedente), 7) + Trecho(n, 1, 8) + u'0' +
           ComZeros(Digitos(b.numeroDocumento).right(2), 2);
}

// Seven digits of the range and Sicoob's digit over branch, beneficiary and the seven.
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    // When no number can be taken, the function ends with an empty result and no digit is
    // calculated.
    const auto n = p.toma(TUsoNumeracao::Atual, true);
    if (!n)
        return std::nullopt;
    // Kept in a variable because the same seven digits both open the result and close the text the
    // check digit is calculated from.
    const QString sete = Numero(*n, 7);
    // The digit covers 4 + 10 + 7 = 21 digits in this order: branch, beneficiary, number. Only the
    // seven and the digit are returned, which gives the eight positions that CampoLivreDoBanco
    // reads from the number.
    return sete +
           shared::DigitoNossoNumeroSicoob(Numero(p.agencia.left(4), 4) + Numero(p.cedente, 10) + sete);
}

// The number without its check digit, in seven digits.
QString ChaveApi(const QString &nossoNumero)
{
    bool ok = false;
    // The last character is dropped before converting; max keeps the length from going below zero
    // when the text is empty. "1238" leaves 123, while an empty text, a single character or
    // anything that is not a number clears ok.
    const qlonglong v = nossoNumero.left(std::max<qsizetype>(0, nossoNumero.size() - 1)).toLongLong(&ok);
    // A failed conversion gives "0000000" instead of an error. Seven is a minimum width: 123
    // becomes "0000123", but a value with more digits is written whole, not cut.
    return QStringLiteral("%1").arg(ok ? v : 0, 7, 10, QLatin1Char('0'));
}

// The number without its check digit.
QString SemDigito(const QString &nossoNumero)
{
    // Unlike ChaveApi, this neither converts nor pads: "1238" gives "123" here and "0000123"
    // there. Leading zeros already in the text stay.
    return nossoNumero.chopped(1);
}

// The certificate and key the extraction writes, which the API's checks ask for.
constexpr const char16_t *kCertificado = u"SicoobCertificado.pem";
// Each name is used twice in kBanco, in ChecagemApi and in the Arquivo entries; sharing the
// constant keeps the two from drifting apart.
constexpr const char16_t *kChave = u"SicoobChavePrivada.key";

// Boleto.LarguraNossoNumero is 8 because it counts the check digit, while LarguraNumeracaoApi and
// WebService.LarguraNossoNumero are 7 because they leave it out. The two key entries differ on
// purpose in form: ChaveApi is padded to seven digits and ChaveConsulta keeps the text as stored.
const TBanco kBanco{
    .Codigo = u"756",
    .Remessas = {{.Perfil240 = &kCnab240}},
    .Retorno240 = &kRetorno240,
    .RetornoApi = TRetornoApi::WebService,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Zeros,
               .LarguraNossoNumero = 8,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .AgenciaBeneficiario = AgenciaCedente,
               .NumeracaoDoBanco = NumeracaoDoBanco,
               .LarguraNumeracaoApi = 7},
    .Impressao = {.Nome = u"SICOOB", .Logo = u"bancoob"},
    .Carteira = {.Tipos = {u"1 - Simples com Registro", u"2 - Simples sem Registro"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .JurosTipoEspecie = true,
                 .RotuloTaxa = true,
                 .Protesto756 = true,
                 .ClientId = true,
                 .Hibrido = true,
                 .Geracao = true,
                 .ApiFerramentas = true,
                 .ApiHibrido = true,
                 .ApiTravaControles = true,
                 .CedenteObrigatorio = true,
                 .ChecagemApi = {.Nome = u"Sicoob via API",
                                 .NomeArquivos = u"Sicoob",
                                 .Certificado = kCertificado,
                                 .Chave = kChave},
                 .ArquivoCertificadoApi = kCertificado,
                 .ArquivoChaveApi = kChave},
    .WebService = {.Layout = u"Bancoob",
                   .LarguraNossoNumero = 7,
                   .ClientIdComoSegredo = true,
                   .CertificadoSempre = true,
                   .Escopo = u"cobranca_boletos_consultar cobranca_boletos_incluir cobranca_boletos_baixa",
                   .NossoNumeroNoTitulo = true,
                   .ChaveApi = ChaveApi,
                   .LimiteConsulta = 120,
                   .ChaveConsulta = SemDigito,
                   .Historico = u"Cred Cobrança SICOOB"},
};

// Runs during static initialization, after kBanco and the two layouts it points to, because they
// are declared above it.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
