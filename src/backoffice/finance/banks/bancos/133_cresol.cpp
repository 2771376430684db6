// Cresol (133): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Cresol", .CodBanco = u"133", .Pasta = u"CRESOL", .NomeArquivo = TNomeArquivo::Cresol,
    .NomeBanco = u"CRESOL", .VersaoArquivo = u"084", .ContaCabecalho = TC::Padrao,
    .ConvenioArquivo = TCv::ConvenioVinte, .CnpjComZeros = false, .DigitoAgenciaArquivo = true,
    .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
    .VersaoLote = u"042", .ServicoLote = u"00", .ConvenioLote = TCv::ConvenioVinte, .ContaLote = TT::Padrao,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Padrao, .NossoNumero = TN::CarteiraDigito, .PrefixoCarteira = false, .CodigoCarteiraZero = true,
    .FormaCadastro = u"0", .TipoDocumento = u"0", .EmissaoBoleto = u"1", .Distribuicao = u"0", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"1", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
    .DiasBaixa = u"   ", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u"0", .Mensagem = TM::Normalizada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = true, .MovimentoReenvio = false, .AuditoriaCaminho = true};
// clang-format on

const TBanco kBanco{
    .Codigo = u"133",
    .Remessas = {{.Condicao = {.TipoCarteira = u"CNAB 400"},
                  .Escritor = TEscritorRemessa::Motor,
                  .Motor = u"Cresol SCRS"},
                 {.Condicao = {.TipoCarteira = u"CNAB 240"}, .Perfil240 = &kCnab240}},
    .PastaMotor = u"CRESOL",
    .RetornoApi = TRetornoApi::Cresol,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::CarteiraMais11,
               .CampoLivre = CampoLivreAgenciaCarteira,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Numeracao = TNumeracaoBoleto::Largura,
               .LarguraNumeracao = 11,
               .RegistroApi = TRegistroApiBoleto::Cresol},
    .Impressao = {.Nome = u"CRESOL", .Logo = u"cresol"},
    .Carteira = {.Tipos = {u"CNAB 240", u"CNAB 400", u"API"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .Negativar = true,
                 .ClientId = true,
                 .ClientSecret = true,
                 .Geracao = true,
                 .ApiClientSecret = true,
                 .ApiCresol = true,
                 .ProtestoMinimo = 6,
                 .TipoProtestoMinimo = u"CNAB 240",
                 .ChecagemApi = {.Nome = u"CRESOL via API",
                                 .RotuloClientId = u"Usuário",
                                 .RotuloClientSecret = u"Senha"}},
};

// Built from kBanco, so it must stay below it. The table it receives serves three types: "CNAB
// 400" goes to the engine's "Cresol SCRS" layout, "CNAB 240" to the profile above, and "API" has
// no remittance row, its work being named in RetornoApi and RegistroApi. The type texts are
// repeated in Tipos, in the row conditions and in TipoProtestoMinimo, which ties the minimum of 6
// to "CNAB 240", so renaming one type means changing each place. CarteiraMais11 and
// LarguraNumeracao likewise share the width of 11.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
