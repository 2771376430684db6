/*
 * Shapes single values for the CNAB 400 records: dates, amounts, interest, address, postal code
 * and payer document. Money passes through Centavos and F, so it is rounded to cents and then
 * written as digits with zeros in front. The functions keep no state and can be called in any
 * order.
 */
#include "backoffice/finance/bankfiles/cnab/registros_cnab400.h"

#include <algorithm>

#include "backoffice/finance/bankfiles/cnab/registros_cnab240.h"
#include "backoffice/finance/banks/registro_fixo.h"
#include "backoffice/finance/boleto/engine/layouts/dialeto_correspondente.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice::bankfiles {

using namespace Qt::StringLiterals;
using platform::Currency;

QString Ddmmyy(const QDate &data)
{
    return data.toString(u"ddMMyy"_s);
}

QString Ddmmyyyy(const QDate &data)
{
    return data.toString(u"ddMMyyyy"_s);
}

QString ValorCentavos(Currency valor, int n)
{
    return F(Centavos(valor), n);
}

QString JurosDia(Currency valor, Currency juros, int divisor)
{
    // The interest is a percentage of the value: 300.00 at 3 gives 9.00, and divisor 30 makes it
    // 0.30, written "0000000000030".
    Currency dia = valor * juros / Currency(100);
    if (divisor != 1)
        dia = dia / Currency(divisor);
    return ValorCentavos(dia, 13);
}

QString EnderecoSacado(const TSacadoRemessa &s)
{
    return (s.EndTipo.trimmed() + u' ' + s.EndLograd.trimmed() + u' ' + s.EndNumero.trimmed() + u' ' +
            s.EndComple.trimmed())
        .trimmed();
}

QString CepOito(const QString &cep)
{
    // A short code is filled on the right: "01310" becomes "01310000".
    return ZR(Digitos(cep.trimmed()), 8);
}

QString TextoDiasProtesto(const TCarteiraRemessa &w)
{
    // A missing value is not the same as 0: it gives "00" only for occurrence 10 and "30"
    // otherwise, while a stored 0 gives "00".
    if (!w.ProtestoDias)
        return w.CodOcorrencia.trimmed() == u"10" ? u"00"_s : u"30"_s;
    return F(*w.ProtestoDias, 2);
}

QString LinhaDetalhe(const QString &linha)
{
    // Plain ASCII without "*" is what the accent replacement leaves unchanged: skip it for speed.
    const bool simples =
        std::all_of(linha.cbegin(), linha.cend(), [](QChar c) { return c.unicode() < 0x80 && c != u'*'; });
    return (simples ? linha : shared::TrocaAcentos(linha)).toUpper();
}

void InscricaoSacado(const TSacadoRemessa &s, QString &tipo, QString &documento)
{
    const QString cnpj = Digitos(s.Cnpj);
    // A CNPJ without exactly 14 digits is ignored, and the payer is written as a person even when
    // the CPF is empty.
    if (cnpj.size() == 14) {
        tipo = u"02"_s;
        documento = cnpj;
    } else {
        tipo = u"01"_s;
        documento = Digitos(s.Cpf);
    }
}

QString DigitoNossoNumeroBradesco(const QString &carteira, const QString &nossoNumero)
{
    return boleto::DigitoCarteiraNossoNumero(carteira, nossoNumero);
}

} // namespace tavil::backoffice::bankfiles
