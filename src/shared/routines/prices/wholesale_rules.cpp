/*
 * Works out how much of a line goes at the wholesale price and the resulting unit price.
 * Qtd_Aplicar runs line by line with a shared running quantity V, and its answer feeds
 * Calcula_PrcAtacado_Aplicar.
 */
#include "shared/routines/prices/wholesale_rules.h"

#include "shared/routines/taxes/document_amounts.h"

namespace tavil::shared {

using platform::Currency;
using platform::RoundingMode;

namespace {
Currency Trunca(Currency v)
{
    return Currency(v.units());
}
} // namespace

Currency TFunc_PrcAtacado::Qtd_Aplicar(int tipo, Currency &V, Currency Q, Currency T, Currency N)
{
    Currency R;
    switch (tipo) {
    case 1:
        // Only units past N count: N 10, V 8 and Q 5 give 3.
        R = V + Q - N;
        break;
    case 2: {
        // M is the largest multiple of N within T: N 6 and T 14 give 12, so lines of 8 and 6 get 8
        // and 4.
        const Currency M = N.isZero() ? Currency() : N * Trunca(T / N);
        R = M >= Q + V ? Q : M - V;
        break;
    }
    case 3:
        // Every Nth unit counts, less those reached by earlier lines: N 3, V 4 and Q 5 give 3 - 1
        // = 2.
        R = N.isZero() ? Currency() : Trunca((Q + V) / N);
        if (R > Currency() && V >= N)
            R -= Trunca(V / N);
        break;
    default:
        R = N > T ? Currency() : Q;
        break;
    }
    // V grows only now, because the cases need the quantity before this line.
    V += Q;
    if (R > Q)
        R = Q;
    if (R < Currency())
        R = Currency();
    return R;
}

Currency TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(Currency aplicar, Currency qtd, Currency venda,
                                                      Currency atacado)
{
    if (aplicar <= Currency())
        return venda;
    Currency p = atacado;
    if (aplicar != qtd && !qtd.isZero()) {
        // Averages both prices: 2 of 5 units at 8 and the rest at 10 give 46 / 5 = 9.2.
        const Currency total = aplicar * atacado + (qtd - aplicar) * venda;
        p = total / qtd;
    }
    return p.rounded(CasasDecimaisPreco, RoundingMode::HalfEven);
}

QString TFunc_PrcAtacado::Info_PrcAtacado(int tipo, Currency qtdAtacado, Currency prcAtacado,
                                          const QString &unidade)
{
    if (qtdAtacado <= Currency())
        return {};
    auto doisDecimais = [](Currency v) {
        QString s = QString::number(v.rounded(2).toDouble(), 'f', 2);
        return s.replace(u'.', u',');
    };
    if (tipo < 0 || tipo > 3)
        tipo = 0;
    QString t;
    // Type 1 starts one unit past the threshold, so 10 reads 11,00.
    const Currency q = tipo == 1 ? qtdAtacado + Currency(1) : qtdAtacado;
    if (tipo == 1)
        t = QStringLiteral("Apenas a partir da ");
    else if (tipo == 2 || tipo == 3)
        t = QStringLiteral("A cada ");
    else
        t = QStringLiteral("A partir de");
    t += u' ' + doisDecimais(q);
    if (tipo == 1)
        t += QStringLiteral("ª");
    t += u' ' + unidade;
    if (tipo == 0 || tipo == 2)
        t += QStringLiteral(" todas ficam com ");
    if (tipo == 3)
        t += QStringLiteral(" apenas a ") + doisDecimais(q) + QStringLiteral("ª fica com ");
    t += QStringLiteral(" valor unitário = R$ ") + doisDecimais(prcAtacado);
    return t;
}

} // namespace tavil::shared
