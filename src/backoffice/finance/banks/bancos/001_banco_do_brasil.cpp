// Banco do Brasil (001): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Banco do Brasil", .CodBanco = u"001", .Pasta = u"BB", .NomeArquivo = TNomeArquivo::DiaTxt,
    .NomeBanco = u"BANCO DO BRASIL", .VersaoArquivo = u"042", .ContaCabecalho = TC::BB,
    .ConvenioArquivo = TCv::ConvenioCarteira, .CnpjComZeros = false, .DigitoAgenciaArquivo = false,
    .DigitoContaTraco = false, .Densidade = u"00000", .ZerosReservaArquivo = false,
    .VersaoLote = u"042", .ServicoLote = u"  ", .ConvenioLote = TCv::ConvenioCarteira, .ContaLote = TT::BB,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::BB, .NossoNumero = TN::BrancosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u" ", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
    .DiasBaixa = u"000", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"2", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = true, .TipoImpressao = u"0", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true};

// 05 without registration, 06 normal, 07 by account or partial, 08 by balance, 15 at the notary's
const TRetorno400 kRetorno400{"001", "Banco do Brasil", "Cred Cobrança B.BRASIL", {"05", "06", "07", "08", "15"},
                              {"02"}, false, {39, 25}, TDocumento400::Campo, {}, {}};
// the payment date is the title's, and the list may ask about it
const TRetorno240 kRetorno240{"001", nullptr, nullptr, {}, 0, false, true, true, false};
// clang-format on

const TBanco kBanco{
    .Codigo = u"001",
    .Remessas = {{.Condicao = {.SoCnab240 = true}, .Perfil240 = &kCnab240},
                 {.Condicao = {.Carteiras = {u"17-027", u"17-019", u"18-019", u"17-035"}},
                  .Layout400 = TLayout400::BancoBrasil}},
    .Retorno400 = &kRetorno400,
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .CampoLivre = TCampoLivreBoleto::BancoDoBrasil,
               .Numeracao = TNumeracaoBoleto::BancoDoBrasil,
               .Conta = TContaBoleto::BancoDoBrasil},
    .Impressao = {.Nome = u"BANCO DO BRASIL", .Logo = u"bancodobrasil", .BeneficiarioFinal = true},
    .Carteira = {.Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .TipoCobranca = true,
                 .Cnab = true,
                 .DiasProtestoPermitidos = {{0, 0}, {3, 5}, {7, 30}, {35, 35}, {40, 40}, {45, 45}}},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
