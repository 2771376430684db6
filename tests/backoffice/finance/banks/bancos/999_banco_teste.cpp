// Banco Teste (999): a bank added as a store's developer adds one, by this file alone, a copy of one file of
// src/backoffice/finance/banks/bancos/ with its own rows. Its remittance is a CNAB 240 profile of its own
// (name, versions, folder), its return reads its part of the bank number, its boleto's free field and
// printed nosso número are rules of its own, written here, its full nosso número a rule the banks share,
// and its printed boleto takes its own name and logo.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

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

// Seven digits of the beneficiary code, the number's eleven, four of the branch, "99" and the modulo-10
// digit of those 24.
QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    const QString campo =
        ComZeros(Digitos(b.codigoCedente).left(7), 7) + Trecho(n, 3, 13) + Ag4(b) + QStringLiteral("99");
    return campo + shared::DigitoModulo10(campo);
}

// The number, "-", its digit, "/", the wallet.
QString FormatoDoBanco(const TRegistroBoleto &, const QString &n)
{
    return Trecho(n, 3, 13) + u'-' + Trecho(n, 14, 14) + u'/' + Trecho(n, 1, 2);
}

const TBanco kBanco{
    .Codigo = u"999",
    .Remessas = {{.Condicao = {.SoCnab240 = true}, .Perfil240 = &kCnab240}},
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::CarteiraMais11,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .Formato = FormatoDoBanco},
    .Impressao = {.Nome = u"BANCO TESTE", .Logo = u"bancoteste"},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
