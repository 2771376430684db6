#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

// The instruction lines of a wallet as a boleto prints them: the markers "<Multa>", "<Juro>" and "<DataP>"
// become the fine, the interest and the protest date of the receivable.
namespace tavil::backoffice {

// `linha` with its first "<...>" replaced by `texto` when the line holds `marcador`: the text before the
// first "<", `texto`, the text after the first ">". Otherwise the line as it stands.
QString SubstituiMarcador(const QString &linha, const QString &marcador, const QString &texto);

struct TLinhasInstrucao
{
    QString linha1, linha2, linha3;
    bool bloqueada = false; // a marker was replaced: the lines are computed, not typed
};

// Lines 1 to 3 of the wallet for a receivable: "<Multa>" becomes " R$ " and value × fine / 100 with two
// decimals and a comma; "<Juro>" the same with the interest; "<DataP>" a blank and the due date plus the
// protest days plus one, dd/mm/yyyy.
TLinhasInstrucao LinhasInstrucaoCarteira(const QString &linhaInst1, const QString &linhaInst2,
                                         const QString &linhaInst3, platform::Currency valor, double multa,
                                         double juros, const QDate &vencimento, int diasProtesto);

} // namespace tavil::backoffice
