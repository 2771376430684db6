// Itaú (341): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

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

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    // A reference is enough, since b outlives the call.
    const QString &carteira = b.carteira;
    const QString agencia = Digitos(b.codigoAgencia);
    // Removes the account's own digit, so "123456" leaves "12345". The check digits below are
    // worked out without it. qMin keeps chopped within the text when the account is empty.
    const QString conta = b.codigoConta.chopped(qMin<qsizetype>(1, b.codigoConta.size()));
    // Positions 4 to 11 are the eight digits between the wallet and the check digit that
    // NumeracaoDoBanco writes.
    const QString numero = Digitos(Trecho(n, 4, 11));
    // With a wallet of three digits and a branch of four, the sizes are 3 + 8 + 1 + 4 + 5 + 1 + 3
    // = 25. The first modulo-10 digit covers branch, account, wallet and number, though wallet and
    // number stand in front of it and branch and account behind. The second covers branch and
    // account alone.
    return carteira + numero + shared::DigitoModulo10(agencia + conta + carteira + numero) + agencia +
           ComZeros(conta, 5) + shared::DigitoModulo10(agencia + conta) + QStringLiteral("000");
}

// 3/8-1
QString FormatoDoBanco(const TRegistroBoleto &, const QString &n)
{
    // Expects the twelve characters of NumeracaoDoBanco: "109000000421" prints as
    // "109/00000042-1".
    return Trecho(n, 1, 3) + u'/' + Trecho(n, 4, 11) + u'-' + Trecho(n, 12, 12);
}

// The wallet, eight digits of the range and the modulo-10 digit over branch, account, wallet and number.
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    const auto n = p.toma(TUsoNumeracao::Atual, true);
    // Stops before a check digit is worked out for a number that was not obtained.
    if (!n)
        return std::nullopt;
    // Kept in a variable because the same eight digits go both into the result and into its check
    // digit.
    const QString oito = Numero(*n, 8);
    const QString cart = Numero(p.carteira, 3);
    // The result has 3 + 8 + 1 = 12 characters; wallet 109 and range number 42 start it with
    // "10900000042". The digit is taken over twenty: 4 of the branch, 5 of the account, 3 of the
    // wallet and 8 of the number, in that order. The five account digits come from p.cedente here,
    // while CampoLivreDoBanco reads codigoConta, so the two digits agree only while both fields
    // start with the same account.
    return cart + oito +
           shared::DigitoModulo10(Numero(InteiroOuZero(p.agencia), 4) +
                                  Numero(Digitos(p.cedente).left(5), 5) + cart + oito);
}

// The first row depends on SoCnab240, the second on type "1" together with wallets 109 and 112.
// Those two wallets are listed again in CarteirasTipoUm, and both lists have to be kept alike when
// a wallet is added. Neither row is free of a condition, so there is no general fallback as some
// other banks have. CedenteObrigatorio matters to NumeracaoDoBanco, which takes account digits
// from that code.
const TBanco kBanco{
    .Codigo = u"341",
    .Remessas = {{.Condicao = {.SoCnab240 = true}, .Perfil240 = &kCnab240},
                 {.Condicao = {.TipoCarteira = u"1",
                               .ComparaTipo = TComparacaoCarteira::Aparado,
                               .Carteiras = {u"109", u"112"}},
                  .Layout400 = TLayout400::Itau}},
    .Retorno400 = &kRetorno400,
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Conta, false, "conta"}},
               .Formato = FormatoDoBanco,
               .NumeracaoDoBanco = NumeracaoDoBanco},
    .Impressao = {.Nome = u"ITAU", .Logo = u"itau"},
    .Carteira = {.CarteirasTipoUm = {u"109", u"112"},
                 .Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .Ocorrencia = true,
                 .CedenteObrigatorio = true},
};

// Keep this below kBanco, from which it is constructed before main uses either.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
