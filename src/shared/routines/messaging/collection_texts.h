#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"

// The phrases that collection messages put into their templates.
namespace tavil::shared {

// "venceu em" for a due date before `hoje`, "está vencendo HOJE" on it, "estará vencendo em" after it.
QString TextoSituacaoVencimento(const QDate &vencimento, const QDate &hoje = QDate::currentDate());

// "Valor atualizado com juros/multa em <today dd/mm/yyyy> R$ <updated amount>." when `agora` is later than
// the start of the due day and the updated amount differs from the amount; otherwise empty.
QString TextoValorAtualizado(const QDate &vencimento, platform::Currency valorAtualizado,
                             platform::Currency valor, const QDateTime &agora = QDateTime::currentDateTime());

} // namespace tavil::shared
