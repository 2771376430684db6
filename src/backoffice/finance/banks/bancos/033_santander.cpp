// Santander (033): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

using namespace linhas240;

// clang-format off
const TPerfilCnab240 kCnab240{
    .Caminho = u"Santander", .CodBanco = u"033", .Pasta = u"SANTANDER", .NomeArquivo = TNomeArquivo::DiaTxt,
    .NomeBanco = u"SANTANDER", .VersaoArquivo = u"040", .ContaCabecalho = TC::Padrao,
    .ConvenioArquivo = TCv::Transmissao, .CnpjComZeros = false, .DigitoAgenciaArquivo = true, .DigitoContaTraco = false,
    .Densidade = u"01600", .ZerosReservaArquivo = false,
    .VersaoLote = u"030", .ServicoLote = u"  ", .ConvenioLote = TCv::CedenteTreze, .ContaLote = TT::Transmissao,
    .DataCredito = TCr::Brancos,
    .ContaP = TT::Padrao, .NossoNumero = TN::BrancosDireita, .PrefixoCarteira = false, .CodigoCarteiraZero = false,
    .FormaCadastro = u"1", .TipoDocumento = u"1", .EmissaoBoleto = u"2", .Distribuicao = u"2", .Posicao106 = u" ",
    .CodigoJurosFixo = u"", .CodigoJurosDiario = u"2", .CodigoSemJuros = u"0", .DataJuros = TD::Vencimento,
    .JurosSemMultiplicar = false, .CodigoNegativar = u"8", .ProtestoDaCarteira = false, .CodigoBaixa = u"1",
    .DiasBaixa = u"060", .Moeda = u"09", .Contrato = u"0000000000", .Posicao240 = u" ", .Mensagem = TM::Digitada,
    .MovimentoNoQ = false, .TiraQuebrasLinha = false, .AvalistaEmpresa = false,
    .CodigoSemMulta = u"0", .CodigoMulta = u"2", .DataMulta = TD::Vencimento, .MultaSemUltimoDigito = false,
    .SemLinha2R = false, .GeraSegmentoS = true, .TipoImpressao = u"3", .TrailerSemTotais = false,
    .Posicao116 = u"        ", .InscricaoZeroSemCpf = false, .MovimentoReenvio = false, .AuditoriaCaminho = true};

// 06 normal, 07 by account, 08 by balance, 17 at the notary's
const TRetorno400 kRetorno400{"033", "Banco Santander", "Cred Cobrança SANTANDER", {"06", "07", "08", "17"},
                              {"02"}, true, {38, 12}, TDocumento400::OuNossoNumero, {}, {63, 7}};
// Repeats the code, bank name and credit label of kRetorno400, but leaves empty the list where
// that one names its occurrence codes.
const TRetorno240 kRetorno240{"033", "Banco Santander", "Cred Cobrança SANTANDER", {}, 0, false, false, false,
                              false};
// clang-format on

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    // With the thirteen digits of LarguraNossoNumero in n, the length is 1 + 7 + 13 + 1 + 3 = 25.
    // The wallet type supplies just its first three characters, so a type that begins with "101"
    // ends the field with 101.
    return u'9' + ComZeros(Digitos(b.codCedenteCarteira), 7) + n + u'0' + b.tipoCarteira.left(3);
}

// The branch "/" the wallet's beneficiary code.
QString AgenciaBeneficiarioDoBanco(const TRegistroBoleto &b)
{
    // Both parts are used as stored, without the zero padding that the free field applies: "1234"
    // and "56789" give "1234/56789".
    return b.codigoAgencia + u'/' + b.codCedenteCarteira;
}

// Twelve digits of the range and their modulo-11 digit.
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    const auto n = p.toma(TUsoNumeracao::Atual, false);
    // An empty result from the range is handed on as it is, so no digit is computed for a number
    // that was not obtained.
    if (!n)
        return std::nullopt;
    // The digit is taken over the padded text, not the bare value: 123 is first widened to
    // 000000000123. Twelve digits and the check digit make the thirteen set in LarguraNossoNumero,
    // so the two widths must change together.
    return Numero(*n, 12) + shared::DigitoModulo11(Numero(*n, 12));
}

// The beneficiary code is required because both the free field and the printed branch text read
// it. The initialisers must keep the order in which the members are declared, or the code does not
// compile.
const TBanco kBanco{
    .Codigo = u"033",
    .Remessas = {{.Condicao = {.SoCnab240 = true}, .Perfil240 = &kCnab240},
                 {.Condicao = {.TipoCarteira = u"101",
                               .ComparaTipo = TComparacaoCarteira::ComecaCom,
                               .Carteiras = {u"ECR"}},
                  .Layout400 = TLayout400::Santander}},
    .Retorno400 = &kRetorno400,
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .NossoNumero = TNossoNumeroBoleto::Zeros,
               .LarguraNossoNumero = 13,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::CedenteCarteira, false, "código do beneficiário"}},
               .AgenciaBeneficiario = AgenciaBeneficiarioDoBanco,
               .NumeracaoDoBanco = NumeracaoDoBanco},
    .Impressao = {.Nome = u"SANTANDER", .Logo = u"santander"},
    .Carteira = {.Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .CarteiraComCnab = u"ECR",
                 .CedenteObrigatorio = true},
};

// Nothing uses this name afterwards; its purpose is the constructor call that receives kBanco, so
// it must not be removed as unused. It stands last because initialisation within a unit runs from
// top to bottom, and kBanco must be ready first.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
