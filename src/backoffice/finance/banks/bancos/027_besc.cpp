// Besc (027): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"
#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::bankfiles {

namespace {

// Thirteen digits, their modulo-11 digit ("X" for 10), "3" and the modulo-11 digit of the fifteen.
QString NossoNumeroDoBanco(const TRegistroBoleto &b)
{
    const QString n13 = ComZeros(b.nossoNumero, 13);
    const QString d1 = shared::DigitoModulo11X(n13);
    return n13 + d1 + u'3' + shared::DigitoModulo11X(n13 + d1 + u'3');
}

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    return ComDigitos10e11(Inteiro(b.codigoCedente, 5).left(5) + Trecho(n, 1, 3) + QStringLiteral("25") +
                           Trecho(n, 4, 13) + QStringLiteral("027"));
}

// 5.4.4.3
QString FormatoDoBanco(const TRegistroBoleto &, const QString &n)
{
    return Trecho(n, 1, 5) + u'.' + Trecho(n, 6, 9) + u'.' + Trecho(n, 10, 13) + u'.' + Trecho(n, 14, 16);
}

const TBanco kBanco{
    .Codigo = u"027",
    .Boleto = {.Digitos = true,
               .NossoNumeroDoBanco = NossoNumeroDoBanco,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Cedente, true, "código do beneficiário"}},
               .Formato = FormatoDoBanco},
    .Impressao = {.Nome = u"BESC", .Logo = u"besc"},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
