// Itaú (341): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Itaú", .CodBanco = u"341", .Pasta = u"ITAU", .NomeArquivo = TNomeArquivo::DiaTxt,
    .NomeBanco = u"BANCO ITAU SA", .VersaoArquivo = u"040", .ContaCabecalho = TC::Itau,
    .ConvenioArquivo = TCv::Brancos, .CnpjComZeros = false, .DigitoAgenciaArquivo = false, .DigitoContaTraco = false,
    .Densidade = u"00000", .ZerosReservaArquivo = true,
    .VersaoLote = u"030", .ServicoLote = u"00", .ConvenioLote = TCv::Brancos, .ContaLote = TT::Itau,
    .DataCredito = TCr::DataServidor,
    .ContaP = TT::Itau, .NossoNumero = TN::Itau, .PrefixoCarteira = false, .CodigoCarteiraZero = true,
    .FormaCadastro = u"0", .TipoDocumento = u"0", .EmissaoBoleto = u"0", .Distribuicao = u"0", .Posicao106 = u"0",
    .CodigoJurosFixo = u"0", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"0",
    .DiasBaixa = u"000", .Moeda = u"00", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = true, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"00000000", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = false};

// 06 normal, 08 at the notary's; the agency and account of its header for the account's description
const TRetorno400 kRetorno400{"341",
                              "Banco Itaú",
                              "Cred Cobrança ITAÚ",
                              {"06", "08"},
                              {"02"},
                              true,
                              {38, 12},
                              TDocumento400::BuscaTresFormas,
                              {83, 11},
                              {83, 12},
                              true,
                              true,
                              true,
                              {27, 4},
                              {31, 8}};
// clang-format on

const TBanco kBanco{
    .Codigo = u"341",
    .Remessas = {{.Condicao = {.SoCnab240 = true}, .Perfil240 = &kCnab240},
                 {.Condicao = {.TipoCarteira = u"1",
                               .ComparaTipo = TComparacaoCarteira::Aparado,
                               .Carteiras = {u"109", u"112"}},
                  .Layout400 = TLayout400::Itau}},
    .Retorno400 = &kRetorno400,
    .Boleto = {.Digitos = true,
               .CampoLivre = TCampoLivreBoleto::Itau,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Conta, false, "conta"}},
               .Formato = TFormatoNossoNumero::Itau,
               .Numeracao = TNumeracaoBoleto::Itau},
    .Impressao = {.Nome = u"ITAU", .Logo = u"itau"},
    .Carteira = {.CarteirasTipoUm = {u"109", u"112"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .Ocorrencia = true,
                 .CedenteObrigatorio = true},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
