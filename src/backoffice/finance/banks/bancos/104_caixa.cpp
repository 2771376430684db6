// CAIXA (104): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/febraban400.h"
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

// 21 settlement, 22 at the notary's; 01 the confirmed entry
const TRetorno400 kRetorno400{"104",
                              "CEF",
                              "Cred Cobrança CEF",
                              {"21", "22"},
                              {"01"},
                              false,
                              Campo400(TRegistro400::DetalheRetorno, TDado400::NumeroDocumento),
                              TDocumento400::OuCampoCEF,
                              {},
                              {63, 11}};
// only the last 12 characters of its part of the bank number count
const TRetorno240 kRetorno240{"104", "CEF", "Cred Cobrança CEF", {42, 15}, 12, false, false, false, false};

// The number, the free field, the required fields and the printed wallet all branch on this value.
// A new enumerator needs a case in NossoNumeroDoBanco and CampoLivreDoBanco, whose switches have
// no default, and a decision in the two functions whose default would take it in silently.
enum class TCarteiraCaixa { Posicoes17, SigcbSr, SigcbCr, SicobCr, Outra };

// Texts are compared exactly, including case and spaces, so "sigcb sr" is not recognized and ends
// as Outra.
TCarteiraCaixa CarteiraCaixa(const TRegistroBoleto &b)
{
    // Tested first, so the flag wins over the wallet's text: a boleto with "SIGCB SR" and the flag
    // set is handled as Posicoes17.
    if (b.nossoNumeroCaixa17Posicoes)
        return TCarteiraCaixa::Posicoes17;
    if (b.carteira == u"SIGCB SR")
        return TCarteiraCaixa::SigcbSr;
    if (b.carteira == u"SIGCB CR")
        return TCarteiraCaixa::SigcbCr;
    if (b.carteira == u"SICOB CR")
        return TCarteiraCaixa::SicobCr;
    // An empty or unknown wallet is no error; it gets the "8" prefix and the general free field.
    return TCarteiraCaixa::Outra;
}

bool CaixaSigcb(const TRegistroBoleto &b)
{
    const TCarteiraCaixa c = CarteiraCaixa(b);
    // A boleto with the 17-position flag does not count as SIGCB even when its wallet says so,
    // because the flag was already decided in CarteiraCaixa.
    return c == TCarteiraCaixa::SigcbSr || c == TCarteiraCaixa::SigcbCr;
}

// The wallet's prefix and the number, with the modulo-11 digit (on SIGCB; else never 0).
QString NossoNumeroDoBanco(const TRegistroBoleto &b)
{
    QString base;
    // For a number that fits its width, the bases are 18, 17, 17, 10 and 15 characters long in the
    // order of the cases. CampoLivreDoBanco cuts by fixed positions, so these prefixes and widths
    // cannot change without its slices. On SIGCB SR, number 42 gives "24" + "000000000000042".
    switch (CarteiraCaixa(b)) {
    case TCarteiraCaixa::Posicoes17:
        base = u'9' + ComZeros(b.nossoNumero, 17);
        break;
    case TCarteiraCaixa::SigcbSr:
        base = QStringLiteral("24") + ComZeros(b.nossoNumero, 15);
        break;
    case TCarteiraCaixa::SigcbCr:
        base = QStringLiteral("14") + ComZeros(b.nossoNumero, 15);
        break;
    case TCarteiraCaixa::SicobCr:
        base = u'9' + ComZeros(b.nossoNumero, 9);
        break;
    case TCarteiraCaixa::Outra:
        base = u'8' + ComZeros(b.nossoNumero, 14);
        break;
    }
    // The digit goes at the end, where it does not shift the positions before it. The slices of
    // CampoLivreDoBanco stop just short of it.
    return base + (CaixaSigcb(b) ? shared::DigitoModulo11(base) : shared::DigitoModulo11Minimo1(base));
}

// With n as NossoNumeroDoBanco builds it, each branch has to come to 25 characters, the size of
// the free field in the barcode.
QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    switch (CarteiraCaixa(b)) {
    case TCarteiraCaixa::Posicoes17:
        // 1 + 6 + 18 positions; the 18 are the "9" and the seventeen digits.
        return u'1' + Inteiro(b.codigoCedente, 6) + Trecho(n, 1, 18);
    case TCarteiraCaixa::SigcbSr:
    case TCarteiraCaixa::SigcbCr: {
        QString beneficiario;
        // The length of the raw text tells whether the code already carries its digit. "123456" is
        // short, so the modulo-11 digit is worked out and added; "123456-7" has eight characters
        // and is taken as the seven digits "1234567".
        if (b.codigoCedente.size() < 7) {
            beneficiario = Inteiro(Digitos(b.codigoCedente), 6);
            beneficiario += shared::DigitoModulo11(beneficiario);
        } else {
            beneficiario = Inteiro(Digitos(b.codigoCedente).left(7), 7);
        }
        // The two prefix digits are spread between the parts of the number. With SIGCB SR and
        // number 123456789012345, n starts with "24" and the parts are "123", "2", "456", "4" and
        // "789012345". With the seven beneficiary digits that makes 24.
        const QString campo = beneficiario + Trecho(n, 3, 5) + Trecho(n, 1, 1) + Trecho(n, 6, 8) +
                              Trecho(n, 2, 2) + Trecho(n, 9, 17);
        // This digit covers the beneficiary's digits as well as the number, so it is separate from
        // the one at the end of n.
        return campo + shared::DigitoModulo11(campo);
    }
    case TCarteiraCaixa::SicobCr: {
        const QString convenio = Digitos(b.convenio);
        // 10 + 4 + 3 + 8 positions. An agreement of "1234567" gives "1234" and "567"; a shorter
        // one yields empty pieces, which are filled with zeros.
        return Trecho(n, 1, 10) + ComZeros(convenio.left(4), 4) + ComZeros(convenio.mid(4, 3), 3) +
               ComZeros(Digitos(b.codigoCedente), 8);
    }
    case TCarteiraCaixa::Outra:
        break;
    }
    // 5 + 4 + 2 + 14 positions. The slice starts at 2 to leave out the "8" prefix, and left(5)
    // stops a longer beneficiary code from pushing the rest to the right.
    return Inteiro(Digitos(b.codigoCedente), 5).left(5) + Ag4(b) + QStringLiteral("87") + Trecho(n, 2, 15);
}

// The 17-position wallet needs the beneficiary code, SICOB CR the agreement.
std::vector<TExigenciaBoleto> ExigenciasDaCarteira(const TRegistroBoleto &b)
{
    // These come besides the fixed list in kBanco, which already names the branch and the
    // beneficiary code; here the beneficiary code has its second value set to true.
    switch (CarteiraCaixa(b)) {
    case TCarteiraCaixa::Posicoes17:
        return {{TCampoCarteira::Cedente, true, "código do beneficiário"}};
    case TCarteiraCaixa::SicobCr:
        return {{TCampoCarteira::Convenio, false, "convênio"}};
    default:
        return {};
    }
}

// Four branch digits "/" the beneficiary code and its digit on SIGCB; else the branch, three agreement
// digits and the beneficiary code, with their modulo-11 digit.
QString AgenciaBeneficiarioDoBanco(const TRegistroBoleto &b)
{
    if (CaixaSigcb(b)) {
        const QString cedente = ComZeros(Digitos(b.codigoCedente), 6);
        // The digit covers the six beneficiary digits and not the branch.
        return Ag4(b) + u'/' + cedente + u'-' + shared::DigitoModulo11(cedente);
    }
    // mid(4) starts at the fifth digit of the agreement, so "1234567" gives "567".
    const QString texto = Ag4(b) + u'.' + ComZeros(Digitos(b.convenio).mid(4), 3) + u'.' +
                          ComZeros(Digitos(b.codigoCedente), 8);
    // Digitos takes the dots out again before the digit is worked out, so they are printed but not
    // counted.
    return texto + u'-' + shared::DigitoModulo11(Digitos(texto));
}

// The printed wallet: "01" (17 positions), "RG" (SIGCB CR), "SR" (SIGCB SR), else "CR".
QString CarteiraImpressaDoBanco(const TRegistroBoleto &b)
{
    switch (CarteiraCaixa(b)) {
    case TCarteiraCaixa::Posicoes17:
        return QStringLiteral("01");
    case TCarteiraCaixa::SigcbCr:
        return QStringLiteral("RG");
    case TCarteiraCaixa::SigcbSr:
        return QStringLiteral("SR");
    // SICOB CR and the unrecognized wallets share this text.
    default:
        return QStringLiteral("CR");
    }
}

// Twelve digits: a group's from its document, else from the range.
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    // A group's number takes nothing from the range, so the same document gives the same number
    // again.
    if (p.grupo) {
        const qint64 v = InteiroOuZero(Digitos(p.documento).right(12));
        // A value above the largest signed 32-bit integer is replaced by zero: document 12345
        // gives "000000012345", 2147483648 gives twelve zeros.
        return Numero(v > 2147483647 ? 0 : v, 12);
    }
    const auto n = p.toma(TUsoNumeracao::Atual, true);
    // No number from the range means no result, not a number of zeros.
    if (!n)
        return std::nullopt;
    return Numero(*n, 12);
}

// The remittance rows cover the two SIGCB wallets, CR with the Caixa240 layout and SR with
// Caixa400; both are set through Layout400 despite the first one's name. Their texts must match
// those tested in CarteiraCaixa, or the file and the boleto would treat the wallet differently.
const TBanco kBanco{
    .Codigo = u"104",
    .Remessas = {{.Condicao = {.Carteiras = {u"SIGCB CR"}, .CarteiraComoDigitada = true},
                  .Layout400 = TLayout400::Caixa240},
                 {.Condicao = {.Carteiras = {u"SIGCB SR"}, .CarteiraComoDigitada = true},
                  .Layout400 = TLayout400::Caixa400}},
    .Retorno400 = &kRetorno400,
    .Retorno240 = &kRetorno240,
    .Boleto = {.Digitos = true,
               .NossoNumeroDoBanco = NossoNumeroDoBanco,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, false, "código do beneficiário"}},
               .ExigenciasDaCarteira = ExigenciasDaCarteira,
               .Formato = FormatoDigitoSeparado,
               .AgenciaBeneficiario = AgenciaBeneficiarioDoBanco,
               .CarteiraImpressa = CarteiraImpressaDoBanco,
               .NumeracaoDoBanco = NumeracaoDoBanco},
    .Impressao = {.Nome = u"CAIXA", .Logo = u"cef", .RotulosCaixa = true},
    .Carteira = {.Apresenta = true,
                 .Faixas = true,
                 .MultaJuros = true,
                 .DiasProtesto = true,
                 .JurosTipoEspecie = true,
                 .RotuloTaxa = true,
                 .CedenteObrigatorio = true},
};

// Comes after kBanco since it is built from it at start-up.
const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
