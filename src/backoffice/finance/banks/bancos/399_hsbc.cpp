// HSBC (399): its rows of the remittance, the return, the boleto's digits and the printed boleto.
#include "backoffice/finance/banks/pecas_boleto.h"
#include "backoffice/finance/banks/tabela_bancos.h"

namespace tavil::backoffice::bankfiles {

namespace {

QString CampoLivreDoBanco(const TRegistroBoleto &b, const QString &n)
{
    const QDate venc = b.dtVencimento.date();
    return Inteiro(b.codigoCedente, 7) + n.chopped(qMin<qsizetype>(3, n.size())) +
           ComZeros(QString::number(venc.dayOfYear()), 3) + QString::number(venc.year()).right(1) + u'2';
}

// All but the last three, "-", the last three.
QString FormatoDoBanco(const TRegistroBoleto &, const QString &n)
{
    return n.chopped(qMin<qsizetype>(3, n.size())) + u'-' + n.right(3);
}

// From the document, the beneficiary code and the due date (no range).
std::optional<QString> NumeracaoDoBanco(const TPedidoNumeracao &p)
{
    return NossoNumeroComVencimento(Numero(p.documento, 13), p.cedente,
                                    platform::TDateTime::fromDate(p.vencimento));
}

const TBanco kBanco{
    .Codigo = u"399",
    .Boleto = {.Digitos = true,
               .CampoLivre = CampoLivreDoBanco,
               .Exigencias = {{TCampoCarteira::Agencia, false, "agência"},
                              {TCampoCarteira::Cedente, true, "código do beneficiário"}},
               .Formato = FormatoDoBanco,
               .AgenciaBeneficiario = AgenciaCedente,
               .NumeracaoDoBanco = NumeracaoDoBanco},
    .Impressao = {.Nome = u"HSBC", .Logo = u"hsbc"},
};

const TRegistroBanco kRegistro(kBanco);

} // namespace

} // namespace tavil::backoffice::bankfiles
