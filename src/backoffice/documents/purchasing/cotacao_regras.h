#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "platform/core/currency.h"

// The rules of a purchase quotation without window or database: the reply limit proposed for a new
// quotation, the limit check and the quantity suggested from the last 90 days' sales and the stock.
namespace tavil::backoffice::purchasing {

// Three days after `data`, moved to the following Monday when that falls on a Saturday or Sunday.
QDate DataLimiteCotacao(const QDate &data);
// The reply limit proposed at 09:00.
inline QTime HoraLimiteCotacao()
{
    return QTime(9, 0);
}
// The limit may not come before the quotation's date and time (equal is accepted).
bool LimiteCotacaoValido(const QDate &dtCotacao, const QTime &hrCotacao, const QDate &dtLimite,
                         const QTime &hrLimite);
// "A data/hora de limite não podem ser menores que a cotação"
QString MensagemLimiteCotacao();

// The days of "Estoque para (dias):": the number typed, 1 when blank, 0 when it is not a number.
int DiasEstoqueCotacao(const QString &texto);
// (2 x days + 5) x daily sales + minimum + reserve - stock - on order, each read as a whole number, the
// daily sales being the whole part of the 90 days' quantity divided by 90; a result below 1 gives 1.
int SugestaoCotacao(int dias, platform::Currency vendido90, platform::Currency minimo,
                    platform::Currency reserva, platform::Currency atual, platform::Currency emCompra);

} // namespace tavil::backoffice::purchasing
