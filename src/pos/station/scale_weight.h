#pragma once

#include <chrono>
#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/device/device.h"

namespace tavil::platform::device {
class TFscBAL;
}

// The sale screen's weight from the station's serial scale: the reader of one weight (TBalancaFsc) and
// the capture that repeats readings until the weight is stable (LePesoBalanca), from BalancaFsc.ini.
namespace tavil::pos {

// The scale settings as the point of sale reads them from BalancaFsc.ini, section "BALANCA". Indexes of
// older versions (a baud value below 110, data bits below 5) are converted and written back.
struct TConfigBalancaPdv
{
    int modelo = 1;
    QString porta = QStringLiteral("COM1");
    int velocidade = 300;
    int bitsDados = 6;
    int bitsParada = 1;
    int handshake = 1;
    int paridade = 1;
    bool gravarLog = false;
};
// The baud rate of an older index (0 110 ... 11 57600, any other 9600) and the data bits (0 5 ... 3 8, 4 8).
int VelocidadeDoIndice(int indice);
int BitsDadosDoIndice(int indice);
TConfigBalancaPdv LeConfigBalancaPdv(const QString &arquivo);

// Reads one weight from the scale: a component per reading, configured from the settings, activated,
// asked once (4000 ms) and freed. Device errors show as information messages with the hint where the
// scale is configured; the weight is then 0, as is a negative one.
class TBalancaFsc
{
public:
    TBalancaFsc(int modelo, bool gravarLog, int handshaking, int stopBits, int parity, int dataBits,
                const QString &porta, int velocidade);

    platform::Currency CapturarPeso();
    bool AbrirPorta(const QString &porta);
    bool FecharPorta() { return true; }

    // The clock of the component's deadlines (tests).
    void setClock(platform::device::DeviceClock clock) { m_clock = std::move(clock); }

private:
    int FModelo;
    bool FGravarLog;
    int FHandshaking;
    int FStopBits;
    int FParity;
    int FDataBits;
    QString FPorta;
    int FVelocidade;
    platform::device::DeviceClock m_clock;
};

inline constexpr const char *kMsgConfigBalanca =
    "- Verifique as configurações da balança no TavilStore> Configurações > Parâmetros > Balança.";

// The monotonic clock of the capture's 10-second limit (tests give their own).
using RelogioPeso = std::function<std::chrono::steady_clock::time_point()>;

// The stable weight (two equal valid readings, 0 < w <= 1000), after a 150 ms pause; at most 20 differing
// readings with `avisar`, 1 without; no valid weight for over 10 seconds stops early. With `avisar` and no
// stable weight, "Peso não capturado." and the checks to make are shown. Returns the last reading taken.
platform::Currency LePesoBalanca(bool avisar);
platform::Currency LePesoBalanca(bool avisar, const QString &arquivoConfig, const RelogioPeso &relogio,
                                 const platform::device::DeviceClock &relogioBalanca = {});

} // namespace tavil::pos
