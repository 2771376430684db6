// Sicredi (748): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/tabela_bancos.h"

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

const TRetorno240 kRetorno240{"748", nullptr, nullptr, {38, 9}, 0, false, false, false, false};
// clang-format on

const TBanco kBanco{
    .Codigo = u"748",
    .Remessas = {{.Perfil240 = &kCnab240}},
    .Retorno240 = &kRetorno240,
    .RetornoApi = TRetornoApi::Sicredi,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Zeros,
               .LarguraNossoNumero = 7,
               .CampoLivre = TCampoLivreBoleto::Sicredi,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Formato = TFormatoNossoNumero::Sicredi,
               .AgenciaBeneficiario = TAgenciaBeneficiario::Sicredi,
               .Numeracao = TNumeracaoBoleto::Sicredi,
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
                 .Api = TApiCarteira::Sicredi,
                 .ArquivoCertificadoApi = u"SicrediCertificado.pem",
                 .ArquivoChaveApi = u"SicrediChavePrivada.key"},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
