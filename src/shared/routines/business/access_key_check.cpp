#include "shared/routines/business/access_key_check.h"

#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/documents.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavil::shared {

namespace {

// The two digits at a 0-based position as a number; -1 when they are not two digits.
int doisDigitos(const QString &chave, int posicao)
{
    const QChar a = chave.at(posicao);
    const QChar b = chave.at(posicao + 1);
    if (a < QLatin1Char('0') || a > QLatin1Char('9') || b < QLatin1Char('0') || b > QLatin1Char('9'))
        return -1;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

} // namespace

bool ValidaChaveAcesso(const QString &chave)
{
    if (chave.size() != 44)
        return false;
    const int ano = doisDigitos(chave, 2);
    const int mes = doisDigitos(chave, 4);
    if (ano < 10 || ano > 50 || mes < 1 || mes > 12)
        return false;
    if (!ValidaCnpjCpf(chave.mid(6, 14)) && !ValidaCnpjCpf(chave.mid(9, 11)))
        return false;
    static const QStringList modelos{QStringLiteral("55"), QStringLiteral("57"), QStringLiteral("67"),
                                     QStringLiteral("65"), QStringLiteral("59"), QStringLiteral("66")};
    if (!modelos.contains(chave.mid(20, 2)))
        return false;
    return DigitoModulo11(chave.left(43)) == chave.mid(43, 1);
}

QString ChaveNomeArquivo(const QString &chave)
{
    static const QRegularExpression chave44(QStringLiteral("^(?:CFe|NFe|CTe)?(\\d{44})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = chave44.match(chave.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace tavil::shared
