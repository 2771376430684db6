#pragma once

#include <cstdint>

#include <QString>

#include "platform/core/datetime.h"

class QDateTime;

// The time zone a fiscal document's date-times are written in. Always passed explicitly: nothing here
// reads or changes a process-wide zone setting (the machine's own zone is used only when the
// configuration says so).
namespace tavil::fiscal {

enum class TModoFuso : std::uint8_t {
    fusoSistema, // the machine's own zone
    fusoPorUF,   // the legal zone of the state (IANA zone of its capital, summer time included)
    fusoManual   // a fixed offset text such as "-03:00"
};

struct TFusoHorario
{
    TModoFuso Modo = TModoFuso::fusoPorUF;
    QString UF; // state abbreviation for fusoPorUF
    QString OffsetManual = QStringLiteral("-03:00");

    static TFusoHorario PorUF(const QString &uf)
    {
        return {TModoFuso::fusoPorUF, uf, QStringLiteral("-03:00")};
    }
    // By IBGE state code; 90 and 91 (virtual authorities) count as DF.
    static TFusoHorario PorCodigoUF(int codigoUF);
    static TFusoHorario Manual(const QString &offset) { return {TModoFuso::fusoManual, {}, offset}; }
    static TFusoHorario Sistema() { return {TModoFuso::fusoSistema, {}, {}}; }
};

// "+hh:mm" / "-hh:mm" of a number of seconds east of UTC.
QString TextoOffset(int segundos);
// The offset in force in the zone for a wall-clock date-time of that zone ("-02:00" in São Paulo's
// summer of 2018, "-03:00" since 2019). A fixed offset that is not of the form ±hh:mm gives "-03:00".
QString OffsetUTC(const TFusoHorario &fuso, platform::TDateTime horaLocal);
// yyyy-mm-ddThh:nn:ss followed by that offset (25 characters).
QString DataHoraComFuso(platform::TDateTime horaLocal, const TFusoHorario &fuso);
// The same without offset (19 characters).
QString DataHoraSemFuso(platform::TDateTime horaLocal);
// The current wall-clock time in the zone.
platform::TDateTime DataHoraNoFuso(const TFusoHorario &fuso);

} // namespace tavil::fiscal
