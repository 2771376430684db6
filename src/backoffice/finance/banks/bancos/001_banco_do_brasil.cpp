// Banco do Brasil (001): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_normalization.h"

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

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    if (b.tipoCarteira == u"1 (nosso n.c/17 posições)" || b.tipoCarteira == u"2 (nosso n.c/17 posições)")
        return QStringLiteral("000000") + b.nossoNumero + b.carteira.left(2);
    if (b.tipoCarteira == u"1 (nosso n.c/11 posições)")
        return Trecho(n, 1, 11) +
               ComZeros(b.codigoAgencia.chopped(qMin<qsizetype>(2, b.codigoAgencia.size())), 4) +
               ComZeros(b.codigoConta.chopped(qMin<qsizetype>(1, b.codigoConta.size())), 8) +
               b.carteira.left(2);
    return {};
}

// By the wallet type: the agreement's seven digits and ten of the range, or six of the agreement, the
// document's five and their modulo-11 digit ("X" for 10).
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    if (p.tipoCarteira == u"1 (nosso n.c/17 posições)" || p.tipoCarteira == u"2 (nosso n.c/17 posições)") {
        const auto n = p.toma(TUsoNumeracao::Proximo, false);
        if (!n)
            return std::nullopt;
        return Numero(p.convenio.left(7), 7) + Numero(*n, 10);
    }
    if (p.tipoCarteira == u"1 (nosso n.c/11 posições)") {
        const QString base = Numero(p.convenio.right(6), 6) + Numero(Digitos(p.documento).right(5), 5);
        return base + shared::DigitoModulo11X(base);
    }
    return QString();
}

// The account's first six digits and its last character in seven when it holds more than six, else five
// and the last.
QString ContaDoBanco(const QString &conta)
{
    const QString ultimo = conta.isEmpty() ? QString() : conta.right(1);
    if (shared::SomenteLetrasNumeros(conta).size() > 6)
        return (QStringLiteral("0000000") + QString::number(InteiroOuZero(Digitos(conta.left(6)))) + ultimo)
            .right(7);
    return QString::number(InteiroOuZero(Digitos(conta.left(5)))) + ultimo;
}

const TBanco kBanco{
    .Codigo = u"001",
    .Remessas = {{.Condicao = {.SoCnab240 = true}, .Perfil240 = &kCnab240},
                 {.Condicao = {.Carteiras = {u"17-027", u"17-019", u"18-019", u"17-035"}},
                  .Layout400 = TLayout400::BancoBrasil}},
    .Retorno400 = &kRetorno400,
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .NumeracaoDoBanco = NumeracaoDoBanco,
               .ContaDoBanco = ContaDoBanco},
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
