// Banco do Nordeste (004): its rows of the remittance, the return, the boleto's digits and the printed
// boleto.
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

// Describes bank 004 as one constant record, kBanco, which gathers the return layout, the boleto
// functions and the wallet options. The functions are reached through that record:
// NumeracaoDoBanco makes the number, CampoLivreDoBanco places it in the free field and
// FormatoDoBanco prepares it for display.
const TRetorno400 kRetorno400{"004",
                              "Banco do Nordeste",
                              "Cred Cobrança B.NORDESTE",
                              {"05", "06", "15"},
                              {"02"},
                              false,
                              Campo400(TRegistro400::DetalheRetorno, TDado400::NumeroDocumento),
                              TDocumento400::BuscaNossoNumero,
                              {63, 8},
                              {}};

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &)
{
    // The number's start position is its length minus 7: 1 for eight characters, 3 for ten.
    // NumeracaoDoBanco's seven digits plus check digit fill the eight places exactly.
    return Ag4(b) + ComZeros(Digitos(b.codigoConta), 8) +
           DesdePosicao(ComZeros(b.nossoNumero, 8), b.nossoNumero.size() - 7, 8) +
           ComZeros(PrimeirosDigitos(b.carteira, 2), 2) + QStringLiteral("000");
}

// The number with its digit apart, five blanks and the wallet.
QString FormatoDoBanco(const TRegistroBoleto &b, const QString &n)
{
    return ComDigitoSeparado(n) + QStringLiteral("     ") + b.carteira;
}

// Seven digits of the range and their modulo-11 digit, weights 2 to 8.
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    const auto n = p.toma(TUsoNumeracao::Atual, true);
    // With no number from the range, the empty result is passed on and no digit is computed.
    if (!n)
        return std::nullopt;
    return Numero(*n, 7) + shared::DigitoModulo11Pesos(Numero(*n, 7), 2, 8);
}

// Branch and account are required because CampoLivreDoBanco builds on both.
const TBanco kBanco{
    .Codigo = u"004",
    .Remessas = {{.Layout400 = TLayout400::Nordeste}},
    .Retorno400 = &kRetorno400,
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Conta, false, "conta"}},
               .Formato = FormatoDoBanco,
               .AgenciaBeneficiario = AgenciaCedente,
               .NumeracaoDoBanco = NumeracaoDoBanco},
    .Impressao = {.Nome = u"BANCO DO NORDESTE", .Logo = u"bancodonordeste"},
    .Carteira = {.Apresenta = true, .Faixas = true, .MultaJuros = true, .DiasProtesto = true},
};

// Must follow kBanco, since objects in one unit are initialised from top to bottom.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
