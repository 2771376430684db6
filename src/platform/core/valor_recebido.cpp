#include "platform/core/valor_recebido.h"

#include <cmath>

namespace tavil::platform {

const QString kValorForaDoIntervalo = QStringLiteral("valor fora do intervalo aceito");

namespace {

// The largest whole amount money holds (every smaller one is exact in four decimals of a 64-bit count).
constexpr long long kMaiorUnidade = 920000000000000LL;

QString mensagem(const QString &origem)
{
    return origem.isEmpty() ? kValorForaDoIntervalo
                            : QStringLiteral("%1 (%2)").arg(kValorForaDoIntervalo, origem);
}

} // namespace

EValorForaDoIntervalo::EValorForaDoIntervalo(const QString &origem)
    : std::range_error(mensagem(origem).toStdString())
{
}

Currency ValorRecebido(double valor, const QString &origem)
{
    Currency c;
    if (!Currency::tryFromDouble(valor, &c))
        throw EValorForaDoIntervalo(origem);
    return c;
}

Currency ValorRecebido(long long unidades, const QString &origem)
{
    if (unidades > kMaiorUnidade || unidades < -kMaiorUnidade)
        throw EValorForaDoIntervalo(origem);
    return Currency(unidades);
}

Currency ValorRecebido(const QString &texto, const QString &origem)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    Currency c;
    if (!t.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        // a decimal text is read digit by digit, exactly
        if (!Currency::tryParse(t, &c))
            throw EValorForaDoIntervalo(origem);
        return c;
    }
    // an exponent: only digits, a sign and a point beside it (no "inf", "nan" or hexadecimal)
    for (const QChar ch : t)
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != u'.' && ch != u'-' && ch != u'+' && ch != u'e' &&
            ch != u'E')
            throw EValorForaDoIntervalo(origem);
    bool ok = false;
    const double valor = t.toDouble(&ok);
    if (!ok)
        throw EValorForaDoIntervalo(origem);
    return ValorRecebido(valor, origem);
}

} // namespace tavil::platform
