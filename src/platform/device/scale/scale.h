#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/core/currency.h"
#include "platform/device/device.h"

class QTimer;

// The checkout scale: the component `TFscBAL` owns the serial port, the monitoring timer and the protocol
// object of the chosen model. A reading above 0 is a weight in kilograms; 0 is no weight (or an answer that
// cannot be read), -1 unstable, -2 negative, -9 read error or time-out, -10 overload, -11 and -12 two
// Toledo states ("C" and "E").
namespace tavil::platform::device {

// The scale model; the ordinal is what "BalancaFsc.ini" stores under "BALANCA".
enum class TFscBALModelo {
    balNenhum,
    balFilizola,
    balToledo,
    balToledo2090,
    balToledo2180,
    balUrano,
    balLucasTec,
    balMagna,
    balDigitron,
    balMagellan,
    balUranoPOP,
    balLider,
    balRinnert,
    balMuller,
    balSaturno,
    balAFTS,
    balGenerica,
    balLibratek,
    balMicheletti,
    balAlfa,
    balToledo9091_8530_8540,
    balWeightechWT1000,
    balMarelCG62XL,
    balWeightechWT3000_ABS,
    balToledo2090N,
    balToledoBCS21,
    balPrecision,
    balDigitron_UL,
    balLibratekWT3000IR,
    balToledoTi420,
    balWeightechWT27R_ETH,
    balCapital,
    balMarte,
    balLenkeLK2500,
    balWeighTRUTest,
    balUranoUDC,
    balSiciliano
};
constexpr int kUltimoModeloBAL = int(TFscBALModelo::balSiciliano);

// An error of the scale component (a model change while active, a price sent to a model without it).
class EFscBAL : public std::runtime_error
{
public:
    explicit EFscBAL(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A reading taken: the weight (or code) and the raw answer.
using TFscBALLePeso = std::function<void(double Peso, const QByteArray &Resposta)>;
// Each log line; setting `Tratado` keeps it out of the log file.
using TFscGravarLog = std::function<void(const QString &ALogLine, bool &Tratado)>;
// The wall clock of the log's time prefixes (tests give a fixed one).
using RelogioBAL = std::function<QDateTime()>;

class TFscBAL;

// The generic protocol, and what every model inherits: request ENQ after a purge, one packet read, the
// weight field at `PosIni`/`PosFim`.
class TFscBALClass
{
public:
    // Raises "Essa Classe deve ser instanciada por TFscBAL" without an owner. Resets the owner's serial
    // settings to 9600 baud, 8 data bits, no parity, 1 stop bit, no handshake.
    explicit TFscBALClass(TFscBAL *owner);
    virtual ~TFscBALClass() = default;
    TFscBALClass(const TFscBALClass &) = delete;
    TFscBALClass &operator=(const TFscBALClass &) = delete;

    QString ModeloStr() const { return fpModeloStr; }
    bool Ativo() const { return fAtivo; }
    void SetAtivo(bool ativo);
    QByteArray UltimaResposta() const { return fpUltimaResposta; }
    double UltimoPesoLido() const { return fpUltimoPesoLido; }

    // The log file (a relative name goes to the program's log folder; empty: no file log) and the log hook.
    QString ArqLOG;
    TFscGravarLog OnGravarLog;
    // The weight field of the generic protocol: start (from 1) and character count.
    int PosIni = 0;
    int PosFim = 0;
    // Requests and reads until the reading is not -1 or the deadline passes (see the .cpp).
    virtual double LePesoComEspera(int MillisecTimeOut, bool Solicitar);
    virtual void Ativar();
    virtual void Desativar();
    virtual void SolicitarPeso();
    // Reads one answer and interprets it; no error escapes (a failure reads -9).
    virtual void LeSerial(int MillisecTimeOut);
    virtual double LePeso(int MillisecTimeOut);
    virtual double InterpretarRepostaPeso(const QByteArray &aResposta);
    // Raises "Modelo <name> não possui essa funcionalidade"; only Toledo sends prices.
    virtual bool EnviarPrecoKg(int aMillisecTimeOut, platform::Currency aValor);

    // One log line: to `OnGravarLog`, else to `ArqLOG` (with "-- dd/mm hh:nn:ss:zzz - " when `ComHora`).
    void RegistrarLog(const QString &linha, bool Traduzir = false, bool ComHora = true);

protected:
    // The steps of the packet read step `LeSerial`: how the answer is read, what it reads as, and what the
    // closing log line adds.
    virtual QByteArray LerResposta(int MillisecTimeOut);
    virtual double InterpretarLeitura(const QByteArray &resposta) { return InterpretarRepostaPeso(resposta); }
    virtual QString ComplementoLog() const { return QString(); }
    // The read step of the scales that answer with several CR-terminated lines: `quantas` readings, the
    // weight when the last three agree, else -1; an error reads -9 (with its message as the answer when
    // `mensagemNoErro`).
    void LeLinhas(int MillisecTimeOut, int quantas, bool mensagemNoErro, const QString &separadorLog);
    // The request cycle most models use: request, a 200 ms pause, one read.
    double LePesoUmaVez(int MillisecTimeOut);
    // `SolicitarPeso`; a port that refuses it reads -9 (false).
    bool SolicitarSemErro();
    // Logs " - hh:nn:ss:zzz TX -> <bytes>" (when `logar`), purges (when `purgar`), sends.
    void Solicitar(const QByteArray &pedido, bool purgar = true, bool logar = true);
    // The read steps' log lines.
    void RegistrarRX(const QByteArray &resposta);
    void RegistrarFechamento(const QString &separador = QStringLiteral(" - Resposta: "),
                             const QString &complemento = QString());
    // A text of the answer for a log line.
    static QString TextoLog(const QByteArray &bytes) { return QString::fromLatin1(bytes); }
    QString Hora() const;
    std::chrono::steady_clock::time_point Agora() const;
    int RestanteAte(std::chrono::steady_clock::time_point prazo) const;

    TFscBAL *m_owner;
    bool fAtivo = false;
    TFscDevice *fpDevice;
    QString fpModeloStr = QStringLiteral("Generica");
    double fpUltimoPesoLido = 0;
    QByteArray fpUltimaResposta;
};

// The scale component.
class TFscBAL
{
public:
    TFscBAL();
    virtual ~TFscBAL();
    TFscBAL(const TFscBAL &) = delete;
    TFscBAL &operator=(const TFscBAL &) = delete;

    TFscBALModelo Modelo() const { return fsModelo; }
    // Nothing when the model is the current one; raises "Não é possível mudar o Modelo com FscBAL Ativo"
    // while active. The new model's protocol resets the serial settings: set the port parameters after it.
    void SetModelo(TFscBALModelo modelo);
    QString Porta() const { return fsDevice->Porta(); }
    void SetPorta(const QString &porta) { fsDevice->SetPorta(porta); }
    int Intervalo() const { return fsIntervalo; }
    void SetIntervalo(int valor);
    bool MonitorarBalanca() const { return fsMonitorarBalanca; }
    void SetMonitorarBalanca(bool valor);
    QString ArqLOG() const { return fsBAL->ArqLOG; }
    void SetArqLOG(const QString &arq) { fsBAL->ArqLOG = arq; }
    TFscGravarLog OnGravarLog() const { return fsBAL->OnGravarLog; }
    void SetOnGravarLog(TFscGravarLog handler) { fsBAL->OnGravarLog = std::move(handler); }
    int PosIni() const { return fsBAL->PosIni; }
    void SetPosIni(int valor) { fsBAL->PosIni = valor; }
    int PosFim() const { return fsBAL->PosFim; }
    void SetPosFim(int valor) { fsBAL->PosFim = valor; }
    TFscDevice &Device() { return *fsDevice; }
    const TFscDevice &Device() const { return *fsDevice; }
    TFscBALLePeso OnLePeso;

    double UltimoPesoLido() const { return fsBAL->UltimoPesoLido(); }
    QByteArray UltimaResposta() const { return fsBAL->UltimaResposta(); }
    bool Ativo() const { return fsAtivo; }
    void SetAtivo(bool ativo) { ativo ? Ativar() : Desativar(); }
    TFscBALClass &BAL() { return *fsBAL; }
    QString ModeloStr() const { return fsBAL->ModeloStr(); }
    // Whether the monitoring timer runs.
    bool MonitorandoAgora() const;

    void Ativar();
    void Desativar();
    // One reading: opens the port for the call when closed, monitoring off meanwhile; both come back after.
    double LePeso(int MillisecTimeOut);
    bool EnviarPrecoKg(int aMillisecTimeOut, platform::Currency aValor);
    void SolicitarPeso();
    virtual double InterpretarRepostaPeso(const QByteArray &aResposta);
    // The monitoring tick: with bytes waiting, one read and `OnLePeso`.
    virtual void ProcessarTimer();

    // The clock of the deadlines and the port's time-outs, and the wall clock of the log (tests).
    void setClock(DeviceClock clock);
    void setRelogio(RelogioBAL relogio) { m_relogio = std::move(relogio); }
    std::chrono::steady_clock::time_point agora() const;
    QDateTime agoraRelogio() const;

private:
    void AplicarIntervalo();

    std::unique_ptr<TFscDevice> fsDevice;
    std::unique_ptr<QTimer> fsTimer;
    bool fsAtivo = false;
    TFscBALModelo fsModelo = TFscBALModelo::balNenhum;
    std::unique_ptr<TFscBALClass> fsBAL;
    bool fsMonitorarBalanca = false;
    int fsIntervalo = 200;
    DeviceClock m_clock;
    RelogioBAL m_relogio;
};

// The protocol object of a model (the generic one for balNenhum, balGenerica and unknown values).
std::unique_ptr<TFscBALClass> CriarProtocoloBAL(TFscBALModelo modelo, TFscBAL *owner);

} // namespace tavil::platform::device
