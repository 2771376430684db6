// Banco Teste (999): a bank added as a store's developer adds one, by this file alone, a copy of one file of
// src/backoffice/finance/banks/bancos/ with its own rows. Its remittance is a CNAB 240 profile of its own
// (name, versions, folder), its return reads its part of the bank number, its boleto takes the engine's
// rules it names and its printed boleto its own name and logo.
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Banco Teste", .CodBanco = u"999", .Pasta = u"TESTE", .NomeArquivo = TNomeArquivo::DiaTxt,
    .NomeBanco = u"BANCO TESTE", .VersaoArquivo = u"089", .ContaCabecalho = TC::Padrao,
    .ConvenioArquivo = TCv::ConvenioVinte, .CnpjComZeros = false, .DigitoAgenciaArquivo = true,
    .DigitoContaTraco = false, .Densidade = u"01600", .ZerosReservaArquivo = false,
    .VersaoLote = u"045", .ServicoLote = u"  ", .ConvenioLote = TCv::ConvenioVinte, .ContaLote = TT::Padrao,
    .DataCredito = TCr::Zeros,
    .ContaP = TT::Padrao, .NossoNumero = TN::ZerosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"1", .CodigoSemJuros = u"3", .DataJuros = TD::DiaSeguinte,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
    .DiasBaixa = u"030", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::DiaSeguinte, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = false, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true};

const TRetorno240 kRetorno240{"999", "Banco Teste", "Cred Cobrança TESTE", {38, 11}, 0, false, false, false, false};
// clang-format on

const TBanco kBanco{
    .Codigo = u"999",
    .Remessas = {{.Condicao = {.SoCnab240 = true}, .Perfil240 = &kCnab240}},
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::CarteiraMais11,
               .CampoLivre = TCampoLivreBoleto::Bradesco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Formato = TFormatoNossoNumero::Bradesco},
    .Impressao = {.Nome = u"BANCO TESTE", .Logo = u"bancoteste"},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
