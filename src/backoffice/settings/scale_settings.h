#pragma once

#include <QString>
#include <QStringList>

#include "shared/routines/system/local_paths.h"

// The serial scale of the station (settings page "Balança"), kept in BalancaFsc.ini beside tavil_local.ini,
// section `BALANCA`.
namespace tavil::backoffice {

QStringList ModelosBalanca();    // by stored index, 0 "Nenhuma"
QStringList VelocidadesSerial(); // "110" .. "57600"
QStringList BitsDadosSerial();   // "5" .. "8"
QStringList ParidadesSerial();   // by stored index
QStringList BitsParadaSerial();  // by stored index
QStringList ControlesFluxoSerial();
// The system's serial devices: the "ttyS" ports and the USB ones present ("/dev/ttyUSB0", "/dev/ttyACM0"),
// in `pastaDispositivos` ("/dev" by default).
QStringList PortasSeriaisSistema(const QString &pastaDispositivos = QStringLiteral("/dev"));

// BalancaFsc.ini in the folder of the local settings file (shared with the point of sale).
using shared::ArquivoConfigBalanca;

struct TConfigBalanca
{
    int modelo = 1;
    QString porta = QStringLiteral("COM1");
    int velocidade = 2400;
    int bitsDados = 8;
    int paridade = 0;
    int bitsParada = 0;
    int controleFluxo = 0;
    bool gravarLog = false;

    bool operator==(const TConfigBalanca &) const = default;
};

// Reads the settings. A stored baud rate below 110 or data bits below 5 are item indexes of an older
// format: the item's number is taken and written back at once. The model keeps a stored 0 ("Nenhuma").
TConfigBalanca LeConfigBalanca(const QString &arquivo);
// Writes every setting; a failed write raises IniWriteError after its message.
void GravaConfigBalanca(const QString &arquivo, const TConfigBalanca &config);

} // namespace tavil::backoffice
