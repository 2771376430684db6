/*
 * Works out the quotation's dates, days and suggested quantity purely from the values passed in,
 * keeping no state.
 */
#include "backoffice/documents/purchasing/cotacao_regras.h"

#include <QDateTime>

namespace tavil::backoffice::purchasing {

// From a Wednesday, three days on is Saturday, so the limit becomes Monday; a Thursday gives the
// same Monday.
QDate DataLimiteCotacao(const QDate &data)
{
    QDate limite = data.addDays(3);
    if (limite.dayOfWeek() == Qt::Saturday)
        limite = limite.addDays(2);
    else if (limite.dayOfWeek() == Qt::Sunday)
        limite = limite.addDays(1);
    return limite;
}

bool LimiteCotacaoValido(const QDate &dtCotacao, const QTime &hrCotacao, const QDate &dtLimite,
                         const QTime &hrLimite)
{
    // A missing time counts as midnight, so a same-day limit without a time fails against 10:00.
    const QDateTime cotacao(dtCotacao, hrCotacao.isValid() ? hrCotacao : QTime(0, 0));
    const QDateTime limite(dtLimite, hrLimite.isValid() ? hrLimite : QTime(0, 0));
    return limite >= cotacao;
}

QString MensagemLimiteCotacao()
{
    return QStringLiteral("A data/hora de limite não podem ser menores que a cotação");
}

int DiasEstoqueCotacao(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 1;
    bool ok = false;
    const int dias = t.toInt(&ok);
    return ok ? dias : 0;
}

int SugestaoCotacao(int dias, platform::Currency vendido90, platform::Currency minimo,
                    platform::Currency reserva, platform::Currency atual, platform::Currency emCompra)
{
    // Dividing first drops the fraction: 200 sold gives 2 a day, 89 gives 0. For 10 days, minimum
    // 10, reserve 5, stock 20 and 15 on order: 25 x 2 + 15 - 35 = 30.
    const qint64 diaria = vendido90.units() / 90;
    const qint64 sugestao =
        (2 * qint64(dias) + 5) * diaria + minimo.units() + reserva.units() - atual.units() - emCompra.units();
    return sugestao < 1 ? 1 : int(sugestao);
}

} // namespace tavil::backoffice::purchasing
