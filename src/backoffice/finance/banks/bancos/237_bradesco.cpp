// Bradesco (237): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Bradesco", .CodBanco = u"237", .Pasta = u"BRADESCO", .NomeArquivo = TNomeArquivo::Bradesco,
    .NomeBanco = u"BRADESCO", .VersaoArquivo = u"084", .ContaCabecalho = TC::Padrao,
    .ConvenioArquivo = TCv::CedenteTreze, .CnpjComZeros = false, .DigitoAgenciaArquivo = true, .DigitoContaTraco = true,
    .Densidade = u"01600", .ZerosReservaArquivo = false,
    .VersaoLote = u"042", .ServicoLote = u"  ", .ConvenioLote = TCv::CedenteTreze, .ContaLote = TT::Padrao,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Padrao, .NossoNumero = TN::CarteiraDigito, .PrefixoCarteira = true, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
    .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = true,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true};

// 06 normal, 15 at the notary's, 16 paid by cheque, 17 after a write-off or without registration
const TRetorno400 kRetorno400{"237", "BRADESCO", "Cred Cobrança Bradesco", {"06", "15", "16", "17"}, {"02"}, false,
                              {51, 12}, TDocumento400::Campo, {}, {}};
// clang-format on

// 2/11-1
QString FormatoDoBanco(const TRegistroBoleto &, const QString &n)
{
    // Expects fourteen characters: two of the wallet, eleven of the number and the check digit.
    // "09000000000421" prints as "09/00000000042-1". The eleven match LarguraNumeracao in kBanco.
    return Trecho(n, 1, 2) + u'/' + Trecho(n, 3, 13) + u'-' + Trecho(n, 14, 14);
}

// Four branch digits "-" the branch's digit "/" seven account digits "-" the account's digit.
QString AgenciaBeneficiarioDoBanco(const TRegistroBoleto &b)
{
    // Separators go first, so that the last character left is the account's digit: "12345-6"
    // becomes "123456".
    const QString ct = Digitos(b.codigoConta);
    // The account prints as "0012345-6" for the digits "123456". chopped must not be asked to
    // remove more than the text holds, so qMin turns the 1 into 0 for an empty account, which then
    // prints as seven zeros with nothing after the dash. The branch's digit is the last character
    // of the raw branch code, which therefore has to end with it: "1234-5" gives "1234-5".
    return Ag4(b) + u'-' + b.codigoAgencia.right(1) + u'/' +
           ComZeros(ct.chopped(qMin<qsizetype>(1, ct.size())), 7) + u'-' + ct.right(1);
}

// Both remittance rows name "CNAB 240" and differ in ComparaTipo: Aparado leads to the 240
// profile, Diferente to the Bradesco 400 layout. The second text is therefore the type it
// excludes, not the one it writes, and renaming the type means changing both rows and Tipos. The
// account is not among the required fields although AgenciaBeneficiarioDoBanco prints it, which is
// why that function copes with an empty one. ProtestoMinimo is 5 with no type attached to it.
const TBanco kBanco{
    .Codigo = u"237",
    .Remessas = {{.Condicao = {.TipoCarteira = u"CNAB 240", .ComparaTipo = TComparacaoCarteira::Aparado},
                  .Perfil240 = &kCnab240},
                 {.Condicao = {.TipoCarteira = u"CNAB 240", .ComparaTipo = TComparacaoCarteira::Diferente},
                  .Layout400 = TLayout400::Bradesco}},
    .Retorno400 = &kRetorno400,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::CarteiraMais11,
               .CampoLivre = CampoLivreAgenciaCarteira,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Formato = FormatoDoBanco,
               .AgenciaBeneficiario = AgenciaBeneficiarioDoBanco,
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 11},
    .Impressao = {.Nome = u"BRADESCO", .Logo = u"bradesco"},
    .Carteira = {.Tipos = {u"CNAB 400", u"CNAB 240"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .ProtestoMinimo = 5},
};

// Stays last in the file, as its argument must be complete when the constructor runs.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
