#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace tavil::platform::db {
class Connection;
class EventListener;
struct ConnectionParams;
} // namespace tavil::platform::db

// Offline contingency of the NFC-e, shared by the stations of one database through TB_NFCE_CONTING: a row
// is open while DT_HR_SAIDA is null; a null (or blank) SERIAL_HD holds for every station, a station
// identity (SerialDoDiscoC) for that station alone. The database posts NFCE_CONTINGENCIA_START when an open
// row is inserted and NFCE_CONTINGENCIA_STOP when a row's DT_HR_SAIDA is set, delivered on commit.
namespace tavil::pos {

inline constexpr const char *kEventoContingenciaInicio = "NFCE_CONTINGENCIA_START";

// The condition that a TB_NFCE_CONTING row (of alias `tabela`; empty: no alias) holds for the station whose
// identity is bound as :SERIAL_HD: its SERIAL_HD is null or blank (every station) or is that identity.
QString CondicaoContingenciaDaEstacao(const QString &tabela = QString());
inline constexpr const char *kEventoContingenciaFim = "NFCE_CONTINGENCIA_STOP";

class TContingencia
{
public:
    // The ID_CONTING of the open contingency that holds for this station (SerialDoDiscoC), 0 when none,
    // read on `pConnection` (null: the main connection). Database errors reach the caller.
    static int IDContingencia(platform::db::Connection *pConnection = nullptr);
    // The same for the station of identity `serialHD`: this station's open row wins over an open row for
    // every station (the newest first among equals); an empty identity sees only rows for every station.
    static int IDContingencia(platform::db::Connection &pConnection, const QString &serialHD);

    // Listens for the two contingency events on a connection of its own made from `params`; `aoEvento`
    // is called on the listener's thread with the event's name and how many times it was posted since
    // the last call (see platform::db::EventListener for handing it to the main thread). Posts close
    // together may come in one call with a count above 1. The listening lasts as long as the returned
    // object, also across a server that goes away and comes back: `aoOuvirNovamente` (on the listener's
    // thread) says it listens again, the events of the time away unheard.
    using AoEventoContingencia = std::function<void(const QString &evento, int vezes)>;
    static std::unique_ptr<platform::db::EventListener>
    OuveEventos(const platform::db::ConnectionParams &params, AoEventoContingencia aoEvento,
                std::function<void()> aoOuvirNovamente = {});
};

} // namespace tavil::pos
