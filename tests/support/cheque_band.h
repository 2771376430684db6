#pragma once

#include <QString>

#include "shared/routines/text/check_digits.h"

namespace tavil::test {

// A cheque's magnetic band with its three check digits: bank, agency, compensation, number and the ten
// account digits.
inline QString banda(const char *banco, const char *agencia, const char *compensacao, const char *numero,
                     const char *conta)
{
    QString d = QString::fromLatin1(banco) + QString::fromLatin1(agencia) + QLatin1Char('0') +
                QString::fromLatin1(compensacao) + QString::fromLatin1(numero) + QStringLiteral("50") +
                QString::fromLatin1(conta) + QLatin1Char('0');
    d[7] = QChar('0' + shared::DigitoModulo10Soma(d.mid(8, 10)));
    d[18] = QChar('0' + shared::DigitoModulo10Soma(d.mid(0, 7)));
    d[29] = QChar('0' + shared::DigitoModulo10Soma(d.mid(19, 10)));
    return d;
}

} // namespace tavil::test
