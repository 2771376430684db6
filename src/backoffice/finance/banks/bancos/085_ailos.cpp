// Ailos (085): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Ailos", .CodBanco = u"085", .Pasta = u"AILOS", .NomeArquivo = TNomeArquivo::DiaTxt,
    .NomeBanco = u"AILOS", .VersaoArquivo = u"087", .ContaCabecalho = TC::Padrao,
    .ConvenioArquivo = TCv::ConvenioOuCedente, .CnpjComZeros = true, .DigitoAgenciaArquivo = true,
    .DigitoContaTraco = false, .Densidade = u"01600", .ZerosReservaArquivo = false,
    .VersaoLote = u"045", .ServicoLote = u"  ", .ConvenioLote = TCv::ConvenioOuCedente, .ContaLote = TT::Padrao,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Padrao, .NossoNumero = TN::BrancosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"1", .CodigoSemJuros = u"3", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = true, .CodigoNegativar = u"2", .ProtestoDaCarteira = false, .CodigoBaixa = u"2",
    .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::SemSinais,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"2", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = true, .MovimentoReenvio = false, .AuditoriaCaminho = false};

// blanks of a document without a dash read as dashes
const TRetorno240 kRetorno240{"085", nullptr, nullptr, {38, 17}, 0, true, false, false, false};
// clang-format on

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &)
{
    // The parts add up to the 25 positions of the free field: 6 of the agreement, 8 of the
    // account, 9 of the number and 2 of the wallet. NumeracaoDoBanco puts the account in front of
    // the number, so right(9) drops that copy: "01234567000000042" gives "000000042". A number
    // with fewer than nine digits is not filled here and would leave the field short, whereas the
    // other three parts are filled with zeros.
    return ComZeros(PrimeirosDigitos(b.convenio, 6), 6) + ComZeros(Digitos(b.codigoConta), 8) +
           Digitos(b.nossoNumero).right(9) + ComZeros(PrimeirosDigitos(b.carteira, 2), 2);
}

// The account's eight digits and nine of the range.
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    // The result may be empty, so it is tested before it is read.
    const auto n = p.toma(TUsoNumeracao::Atual, true);
    // Without a number from the range no partial number is built from the account alone; the
    // caller gets an empty result.
    if (!n)
        return std::nullopt;
    // Seventeen digits with a fixed border after the eighth: account 1234567 and range number 42
    // give "01234567" + "000000042". CampoLivreDoBanco counts on the last nine being the range
    // number.
    return Numero(p.conta, 8) + Numero(*n, 9);
}

// Agreement and account are the required fields because CampoLivreDoBanco takes its first fourteen
// digits from them. The logo key is "cecred" while the printed name is "AILOS", so one cannot be
// derived from the other. One remittance row without a condition serves both wallet types listed
// in Tipos. NegativarMin and NegativarMax bound the same setting and must keep 5 and 15 in that
// order.
const TBanco kBanco{
    .Codigo = u"085",
    .Remessas = {{.Perfil240 = &kCnab240}},
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Convenio, false, "convênio"},
                              {TCampoCarteira::Conta, false, "conta"}},
               .NumeracaoDoBanco = NumeracaoDoBanco,
               .DigitoBanco = u"1"},
    .Impressao = {.Nome = u"AILOS", .Logo = u"cecred"},
    .Carteira = {.Tipos = {u"1 - Simples com Registro", u"2 - Simples sem Registro"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .JurosTipoEspecie = true,
                 .RotuloTaxa = true,
                 .Negativar = true,
                 .CedenteObrigatorio = true,
                 .NegativarMin = 5,
                 .NegativarMax = 15,
                 .ManualNegativar = u"AILOS"},
};

// Needs kBanco to be built already, which the order of definition within this file ensures.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
