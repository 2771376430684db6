#pragma once

#include <QString>

// The identity of this point-of-sale station: the text stored in TB_NFCE_CONTING.SERIAL_HD for a
// contingency that holds for this station alone.
//
// It is an unsigned 32-bit number written in decimal (0 to 4294967295), derived from the system's machine
// id (/etc/machine-id, else /var/lib/dbus/machine-id): the first four bytes of an HMAC-SHA256 of the id
// under a key of this system's own, so the id itself never leaves the machine. It stays the same across
// runs and reboots. The station settings file may set it instead (section ESTACAO, key SERIAL_HD), which
// gives two stations on one machine, or a replaced machine, the identity they should have.
//
// Stations that ran the Windows program stored the volume serial of their drive C:; a Linux station on the
// same database has another identity, so a contingency row opened for one such station alone is not seen
// by the other.
namespace tavil::pos {

// The identity for the station settings file `arquivoIniEstacao`, with the machine id read from
// `arquivoMachineId` (empty: the system's files). The setting wins when it holds a non-blank text
// (trimmed); otherwise the derived number; empty when the machine id cannot be read or is not one
// (32 hexadecimal digits).
QString IdentidadeEstacao(const QString &arquivoIniEstacao, const QString &arquivoMachineId = QString());

// The number derived from a machine id as above; empty when the text is not a machine id.
QString IdentidadeDaMachineId(const QString &machineId);

// This station's identity: IdentidadeEstacao of this user's station settings file (ArquivoIniEstacao).
QString SerialDoDiscoC();

} // namespace tavil::pos
