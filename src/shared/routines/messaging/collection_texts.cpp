/*
 * Builds two phrases purely from the dates and amounts passed in; no state is shared, so a given
 * `hoje` or `agora` fully decides the result.
 */
#include "shared/routines/messaging/collection_texts.h"

#include "platform/core/format.h"

namespace tavil::shared {

QString TextoSituacaoVencimento(const QDate &vencimento, const QDate &hoje)
{
    if (vencimento < hoje)
        return QStringLiteral("venceu em");
    if (vencimento == hoje)
        return QStringLiteral("está vencendo HOJE");
    return QStringLiteral("estará vencendo em");
}

QString TextoValorAtualizado(const QDate &vencimento, platform::Currency valorAtualizado,
                             platform::Currency valor, const QDateTime &agora)
{
    // At exactly 00:00 of the due day the text is still empty; a second later, with 100,00 updated
    // to 102,00, it is written.
    if (!(agora > QDateTime(vencimento, QTime(0, 0))) || valorAtualizado == valor)
        return QString();
    return QStringLiteral("Valor atualizado com juros/multa em %1 %2.")
        .arg(agora.date().toString(QStringLiteral("dd/MM/yyyy")),
             platform::FormatFloat(QStringLiteral("R$ #,#0.00"), valorAtualizado));
}

} // namespace tavil::shared
