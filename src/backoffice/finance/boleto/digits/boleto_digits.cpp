/*
 * Builds the due-date factor, the bar code and the typeable line as plain text operations. The
 * line is cut from the finished bar code by position, so it depends on the 44-character layout
 * made here; the length test is separate and left to the caller.
 */
#include "backoffice/finance/boleto/digits/boleto_digits.h"

#include <QDate>

#include "shared/routines/text/check_digits.h"

namespace tavil::backoffice::boleto {

QString FatorVencimento(platform::TDateTime vencimento)
{
    if (vencimento.value() <= 0)
        return QStringLiteral("0000");
    qint64 dias = QDate(1997, 10, 7).daysTo(vencimento.date());
    if (dias < 0)
        return QStringLiteral("0000");
    // The last day of the first count is 9999; day 10000 gives 1000 + 9000 % 9000 = 1000, and day
    // 10001 gives 1001.
    if (dias > 9999)
        dias = 1000 + (dias - 1000) % 9000;
    return QStringLiteral("%1").arg(dias, 4, 10, QLatin1Char('0'));
}

QString CodigoBarrasBoleto(const QString &banco, const QString &fator, const QString &valorCentavos,
                           const QString &campoLivre)
{
    const QString semDigito = banco + u'9' + fator + valorCentavos + campoLivre;
    // The general digit is computed over the 43 characters without it, then inserted as the fifth
    // one.
    return semDigito.left(4) + shared::DigitoModulo11Minimo1(semDigito) + semDigito.mid(4);
}

QString LinhaDigitavelBoleto(const QString &codigoBarras)
{
    const QString &b = codigoBarras;
    // The free field starts at index 19: its first character joins the bank and currency, and the
    // other 24 fill the rest of the three fields.
    const QString campo1 = b.mid(0, 4) + b.mid(19, 1);
    const QString campo1Resto = b.mid(20, 4);
    const QString campo2 = b.mid(24, 10);
    const QString campo3 = b.mid(34, 10);
    const QString linha1 = campo1 + u'.' + campo1Resto + shared::DigitoModulo10(campo1 + campo1Resto);
    const QString linha2 = campo2.left(5) + u'.' + campo2.mid(5) + shared::DigitoModulo10(campo2);
    const QString linha3 = campo3.left(5) + u'.' + campo3.mid(5) + shared::DigitoModulo10(campo3);
    return linha1 + u' ' + linha2 + u' ' + linha3 + u' ' + b.mid(4, 1) + u' ' + b.mid(5, 14);
}

bool LinhaDigitavelValida(const QString &codigoBarras)
{
    return codigoBarras.size() == 44;
}

QString MensagemLinhaDigitavelInvalida()
{
    return QStringLiteral("Tamanho da linha digitável inválido.\rVerifique a configuração do boleto.");
}

} // namespace tavil::backoffice::boleto
