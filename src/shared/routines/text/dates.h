#pragma once

#include "platform/core/datetime.h"

#include <QString>

// Calendar arithmetic, national holidays and working days, ISO texts and month names. Texts of dates use
// the fixed Brazilian forms (dd/mm/yyyy), whatever the machine's locale.
namespace tavil::shared {

bool AnoBissexto(int ano);
// Days of a month 1-12 (0 for any other month number).
int QuantidadeDiasMes(int ano, int mes);
// The date `quantidade` days later at midnight (the date itself at midnight for 0 or less).
platform::TDateTime SomaDias(int quantidade, platform::TDateTime data);
// The date `quantidade` months later at midnight, the day lowered to fit a shorter month.
platform::TDateTime SomaMeses(int quantidade, platform::TDateTime data);
// The year of the date, read from its dd/mm/yyyy text.
int AnoDaData(platform::TDateTime data);
// The Portuguese month name padded to nine characters; empty outside 1-12.
QString NomeMes(int mes);

// A feast of the year derived from Easter Sunday: 1 Carnival Tuesday, 2 Good Friday, 3 Easter Sunday,
// 4 Corpus Christi; any other kind gives today's local date.
platform::TDateTime DataPascoaRelativa(const QString &ano, int tipo);
// False on Saturdays, Sundays, the fixed national holidays, Carnival, Good Friday and Corpus Christi.
bool EhDiaUtil(platform::TDateTime data);
// The date itself when a working day, else the nearest working day before it ("ANTERIOR") or after it
// (any other direction). The time of day is kept.
platform::TDateTime AjustaDiaUtil(const QString &direcao, platform::TDateTime data);

// The date of a "yyyy-mm-dd" text; throws EConvertError when it is not a valid date.
platform::TDateTime DataISOParaData(const QString &texto);
// The date-time of the first 19 characters of an ISO-8601 text ("yyyy-MM-ddThh:mm:ss"); a date alone
// gives midnight. Throws EConvertError when it is not a valid date-time.
platform::TDateTime TextoISOParaDataHora(const QString &texto);
// True when every character is a digit, a blank, ":" or "/".
bool TextoDataHoraValido(const QString &texto);

} // namespace tavil::shared
