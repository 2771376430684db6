/*
 * Reads weights from a serial scale. TFscBAL owns the device, a monitoring timer and one protocol
 * object, TFscBALClass or a model's version of it, which sends requests, reads replies and turns
 * them into a number. A result of -9 marks a failed request or read and -1 an unstable weight, so
 * callers must check the value before using it as a weight. Both objects keep their own active
 * flag and share the one device; the model can be changed only while the scale is inactive.
 */
#include "platform/device/scale/scale.h"

#include <vector>

#include <QTimer>

#include "platform/core/sleeper.h"
#include "platform/device/device_log.h"
#include "platform/device/scale/scale_text.h"

namespace tavil::platform::device {

using namespace balanca;
using std::chrono::milliseconds;

// ---- TFscBALClass ----

TFscBALClass::TFscBALClass(TFscBAL *owner) : m_owner(owner), fpDevice(owner ? &owner->Device() : nullptr)
{
    // The initialiser list tolerates a null owner so that this check can report it; everything
    // after it relies on a valid device.
    if (!owner)
        throw EFscBAL(QStringLiteral("Essa Classe deve ser instanciada por TFscBAL"));
    // These go into the device shared with the owner, so creating a protocol object replaces line
    // settings made earlier.
    fpDevice->Baud = 9600;
    fpDevice->DataBits = 8;
    fpDevice->Parity = TFscSerialParity::pNone;
    fpDevice->StopBits = 1;
    fpDevice->HandShake = TFscSerialHandShake::hsNenhum;
}

void TFscBALClass::SetAtivo(bool ativo)
{
    if (ativo)
        Ativar();
    else
        Desativar();
}

void TFscBALClass::Ativar()
{
    if (fAtivo)
        return;
    const QString tracos(80, QLatin1Char('-'));
    RegistrarLog(QStringLiteral("\r\n") + tracos + QStringLiteral("\r\nATIVAR - ") +
                 m_owner->agoraRelogio().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
                 QStringLiteral(" - Modelo: ") + fpModeloStr + QStringLiteral(" - Porta: ") +
                 fpDevice->Porta() + QStringLiteral("         Device: ") + fpDevice->DeviceToString() +
                 QStringLiteral("\r\n") + tracos + QStringLiteral("\r\n"));
    // With no port set, the object still becomes active but opens nothing.
    if (!fpDevice->Porta().isEmpty())
        fpDevice->Ativar();
    // Set only after the device has opened; if that throws, the object stays inactive and
    // activation can be tried again.
    fAtivo = true;
    fpUltimaResposta.clear();
    fpUltimoPesoLido = 0;
}

void TFscBALClass::Desativar()
{
    if (!fAtivo)
        return;
    if (!fpDevice->Porta().isEmpty())
        fpDevice->Desativar();
    fAtivo = false;
}

QString TFscBALClass::Hora() const
{
    return m_owner->agoraRelogio().toString(QStringLiteral("hh:mm:ss:zzz"));
}

std::chrono::steady_clock::time_point TFscBALClass::Agora() const
{
    return m_owner->agora();
}

// Negative once the deadline has passed, so a caller that needs a usable time-out must apply its
// own minimum.
int TFscBALClass::RestanteAte(std::chrono::steady_clock::time_point prazo) const
{
    return int(std::chrono::duration_cast<milliseconds>(prazo - Agora()).count());
}

void TFscBALClass::Solicitar(const QByteArray &pedido, bool purgar, bool logar)
{
    if (logar)
        RegistrarLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" TX -> ") + TextoLog(pedido));
    // Purging has to come before the request; done afterwards, it could throw away the start of
    // the reply.
    if (purgar)
        fpDevice->Purgar();
    fpDevice->EnviaString(pedido);
}

void TFscBALClass::SolicitarPeso()
{
    Solicitar(QByteArray(1, ENQ));
}

void TFscBALClass::RegistrarRX(const QByteArray &resposta)
{
    RegistrarLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" RX <- ") + TextoLog(resposta));
}

void TFscBALClass::RegistrarFechamento(const QString &separador, const QString &complemento)
{
    RegistrarLog(QStringLiteral("              UltimoPesoLido: ") + QString::number(fpUltimoPesoLido) +
                 separador + TextoLog(fpUltimaResposta) + complemento);
}

// Does not let read or parse errors escape: they become -9. When only the parsing fails,
// fpUltimaResposta still holds the bytes received.
void TFscBALClass::LeSerial(int MillisecTimeOut)
{
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        fpUltimaResposta = LerResposta(MillisecTimeOut);
        RegistrarRX(fpUltimaResposta);
        fpUltimoPesoLido = InterpretarLeitura(fpUltimaResposta);
    } catch (...) {
        fpUltimoPesoLido = -9;
    }
    RegistrarFechamento(QStringLiteral(" - Resposta: "), ComplementoLog());
}

// Collects `quantas` lines, each ended by CR, and accepts a weight only when the last three agree.
// Readings of 1.248, 1.250 and 1.250 give -1, and so does asking for fewer than three lines.
void TFscBALClass::LeLinhas(int MillisecTimeOut, int quantas, bool mensagemNoErro,
                            const QString &separadorLog)
{
    fpUltimoPesoLido = 0;
    fpUltimaResposta.clear();
    try {
        std::vector<double> leituras;
        for (int i = 0; i < quantas; ++i) {
            const QByteArray resposta = fpDevice->LeString(MillisecTimeOut, 0, CR);
            RegistrarRX(resposta);
            fpUltimaResposta += resposta + CR;
            leituras.push_back(InterpretarRepostaPeso(resposta));
        }
        const size_t n = leituras.size();
        fpUltimoPesoLido = n >= 3 && leituras[n - 3] == leituras[n - 2] && leituras[n - 2] == leituras[n - 1]
                               ? leituras[n - 1]
                               : -1;
    } catch (const std::exception &e) {
        fpUltimoPesoLido = -9;
        // Replaces the lines read so far with the error text; otherwise the partial reply stays
        // available.
        if (mensagemNoErro)
            fpUltimaResposta = e.what();
    } catch (...) {
        fpUltimoPesoLido = -9;
    }
    RegistrarFechamento(separadorLog);
}

QByteArray TFscBALClass::LerResposta(int MillisecTimeOut)
{
    return fpDevice->LePacote(MillisecTimeOut);
}

bool TFscBALClass::SolicitarSemErro()
{
    try {
        SolicitarPeso();
        return true;
    } catch (...) {
        // a port that refuses the request: a read error, never an escaping one
        fpUltimoPesoLido = -9;
        RegistrarFechamento();
        return false;
    }
}

double TFscBALClass::LePesoUmaVez(int MillisecTimeOut)
{
    if (!SolicitarSemErro())
        return -9;
    // Gives the scale time to answer before reading starts.
    sleepFor(milliseconds(200));
    LeSerial(MillisecTimeOut);
    return fpUltimoPesoLido;
}

double TFscBALClass::LePeso(int MillisecTimeOut)
{
    // Only this model name repeats the reading until the weight settles; the others make a single
    // attempt.
    if (fpModeloStr == QStringLiteral("Generica"))
        return LePesoComEspera(MillisecTimeOut, true);
    return LePesoUmaVez(MillisecTimeOut);
}

// Asks (when `Solicitar`) and reads while the scale stays unstable and the deadline has not passed; every
// read waits at least 1,000 ms, so a short time-out still reads once.
double TFscBALClass::LePesoComEspera(int MillisecTimeOut, bool Solicitar)
{
    const auto prazo = Agora() + milliseconds(MillisecTimeOut);
    double leitura = -1;
    // Only -1 is tried again; a weight, a zero or an error such as -9 ends the loop. A time-out of
    // 0 returns -1 without reading.
    while (leitura == -1 && Agora() < prazo) {
        // The parameter hides the method of the same name here; the request itself goes through
        // SolicitarSemErro.
        if (Solicitar) {
            if (!SolicitarSemErro())
                return -9;
            sleepFor(milliseconds(200));
        }
        int resto = RestanteAte(prazo);
        // With 400 ms left the read still gets 1,000, so the call may end later than the time-out
        // asked for.
        if (resto <= 1000)
            resto = 1000;
        LeSerial(resto);
        leitura = fpUltimoPesoLido;
    }
    return leitura;
}

double TFscBALClass::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    // With no reply, or with no field positions set, the answer is 0, not an error code.
    if (aResposta.isEmpty() || (PosIni == 0 && PosFim == 0))
        return 0;
    const QByteArray campo = Apara(Copia(aResposta, PosIni, PosFim));
    double valor = 0;
    if (LeNumero(Normaliza(campo), 1000, valor))
        return valor;
    // A field that is not a number may be a status letter, and the code returned for it takes the
    // place of the weight.
    return LetraStatus(campo, 0);
}

// Default for protocols without price support; a model that has it must override this.
bool TFscBALClass::EnviarPrecoKg(int, platform::Currency)
{
    throw EFscBAL(QStringLiteral("Modelo ") + fpModeloStr +
                  QStringLiteral(" não possui essa funcionalidade"));
}

void TFscBALClass::RegistrarLog(const QString &linha, bool Traduzir, bool ComHora)
{
    // Returns before any formatting when there is neither a callback nor a file.
    if (!OnGravarLog && ArqLOG.isEmpty())
        return;
    try {
        QString texto = Traduzir ? TraduzirControles(linha.toLatin1()) : linha;
        bool tratado = false;
        if (OnGravarLog)
            OnGravarLog(texto, tratado);
        // The callback sees each line first, without the time prefix, and can set `tratado` to
        // keep it out of the file.
        if (tratado || ArqLOG.isEmpty())
            return;
        if (ComHora)
            texto = QStringLiteral("-- ") +
                    m_owner->agoraRelogio().toString(QStringLiteral("dd/MM hh:mm:ss:zzz")) +
                    QStringLiteral(" - ") + texto;
        AnexarAoLog(CaminhoArquivoLog(ArqLOG), (texto + QStringLiteral("\r\n")).toLatin1());
    } catch (...) {
        // a log that cannot be written never stops a reading
    }
}

// ---- TFscBAL ----

TFscBAL::TFscBAL() : fsDevice(std::make_unique<TFscDevice>()), fsTimer(std::make_unique<QTimer>())
{
    fsDevice->Name = QStringLiteral("FscDevice");
    fsDevice->SetPorta(QStringLiteral("COM1"));
    fsDevice->TimeOutMilissegundos = 1000;
    fsTimer->setInterval(fsIntervalo);
    // The timer is also the context object, so the connection ends when the timer is destroyed.
    QObject::connect(fsTimer.get(), &QTimer::timeout, fsTimer.get(), [this] { ProcessarTimer(); });
    // Comes after the device exists, because the protocol constructor configures it through the
    // owner.
    fsBAL = std::make_unique<TFscBALClass>(this);
}

TFscBAL::~TFscBAL()
{
    fsTimer->stop();
    // An exception leaving a destructor would end the program, so a failed close is dropped.
    try {
        Desativar();
    } catch (...) {
        // closing a port that already failed
    }
}

void TFscBAL::SetModelo(TFscBALModelo modelo)
{
    if (modelo == fsModelo)
        return;
    if (fsAtivo)
        throw EFscBAL(QStringLiteral("Não é possível mudar o Modelo com FscBAL Ativo"));
    // The log target, the log callback and the field positions belong to the protocol object, so
    // they are saved here before it is replaced.
    const QString arq = fsBAL->ArqLOG;
    TFscGravarLog log = fsBAL->OnGravarLog;
    const int posIni = fsBAL->PosIni;
    const int posFim = fsBAL->PosFim;
    fsBAL.reset();
    fsBAL = CriarProtocoloBAL(modelo, this);
    // Positions the caller set carry over; none set (0 and 0) leave the model's own.
    if (posIni != 0 || posFim != 0) {
        fsBAL->PosIni = posIni;
        fsBAL->PosFim = posFim;
    }
    fsBAL->ArqLOG = arq;
    fsBAL->OnGravarLog = std::move(log);
    fsModelo = modelo;
}

void TFscBAL::Ativar()
{
    if (fsAtivo)
        return;
    fsBAL->Ativar();
    fsAtivo = true;
    // Must follow fsAtivo = true, because AplicarIntervalo starts the timer only on an active
    // scale.
    SetIntervalo(fsIntervalo);
}

void TFscBAL::Desativar()
{
    if (!fsAtivo)
        return;
    // Monitoring stops before the port closes, so no tick works on a port being shut.
    fsTimer->stop();
    fsBAL->Desativar();
    fsAtivo = false;
}

void TFscBAL::SetIntervalo(int valor)
{
    // Negative values become 0, and 0 keeps monitoring off even when it is enabled.
    fsTimer->setInterval(std::max(valor, 0));
    fsIntervalo = fsTimer->interval();
    AplicarIntervalo();
}

void TFscBAL::SetMonitorarBalanca(bool valor)
{
    fsMonitorarBalanca = valor;
    SetIntervalo(fsIntervalo);
}

void TFscBAL::AplicarIntervalo()
{
    if (fsMonitorarBalanca && fsAtivo && fsIntervalo > 0)
        fsTimer->start();
    else
        fsTimer->stop();
}

bool TFscBAL::MonitorandoAgora() const
{
    return fsTimer->isActive();
}

// Leaves the scale as it found it: an inactive one is opened for this reading and closed again,
// also when the reading or the callback throws.
double TFscBAL::LePeso(int MillisecTimeOut)
{
    const bool estavaAtivo = fsAtivo;
    const bool monitorava = fsMonitorarBalanca;
    const auto restaurar = [&] {
        // The active state is restored first, so that turning monitoring back on decides about the
        // timer from the final state.
        SetAtivo(estavaAtivo);
        SetMonitorarBalanca(monitorava);
    };
    try {
        // Switched off before activation, since a timer tick could otherwise take the reply this
        // call is waiting for.
        SetMonitorarBalanca(false);
        if (!fsAtivo)
            Ativar();
        const double peso = fsBAL->LePeso(MillisecTimeOut);
        if (OnLePeso)
            OnLePeso(fsBAL->UltimoPesoLido(), fsBAL->UltimaResposta());
        restaurar();
        return peso;
    } catch (...) {
        restaurar();
        throw;
    }
}

bool TFscBAL::EnviarPrecoKg(int aMillisecTimeOut, platform::Currency aValor)
{
    const bool estavaAtivo = fsAtivo;
    try {
        if (!fsAtivo)
            Ativar();
        const bool ok = fsBAL->EnviarPrecoKg(aMillisecTimeOut, aValor);
        SetAtivo(estavaAtivo);
        return ok;
    } catch (...) {
        SetAtivo(estavaAtivo);
        throw;
    }
}

void TFscBAL::SolicitarPeso()
{
    fsBAL->SolicitarPeso();
}

double TFscBAL::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    return fsBAL->InterpretarRepostaPeso(aResposta);
}

// Collects weights that the scale has already sent; it makes no request itself.
void TFscBAL::ProcessarTimer()
{
    // Stopped while a reading is in progress, so ticks do not overlap if a callback runs an event
    // loop.
    fsTimer->stop();
    struct Religar
    {
        TFscBAL *bal;
        // Runs on every way out, exceptions included. Going through AplicarIntervalo means the
        // timer stays stopped if the callback deactivated the scale.
        ~Religar() { bal->AplicarIntervalo(); }
    } religar{this};
    if (fsDevice->Ativo() && fsDevice->BytesAguardando() > 0) {
        fsBAL->LeSerial(500);
        if (OnLePeso)
            OnLePeso(fsBAL->UltimoPesoLido(), fsBAL->UltimaResposta());
    }
}

void TFscBAL::setClock(DeviceClock clock)
{
    // Copied before the move below, so scale and device measure their time-outs by the same clock.
    m_clock = clock;
    fsDevice->setClock(std::move(clock));
}

std::chrono::steady_clock::time_point TFscBAL::agora() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

// Wall-clock time for log stamps only; deadlines use agora(), which by default does not jump when
// the system time is changed.
QDateTime TFscBAL::agoraRelogio() const
{
    return m_relogio ? m_relogio() : QDateTime::currentDateTime();
}

} // namespace tavil::platform::device
