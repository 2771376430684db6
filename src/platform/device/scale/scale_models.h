#pragma once

#include "platform/device/scale/scale.h"

// The protocol of each scale model. Each class overrides only what differs from the generic protocol: the
// request, the read step, the read cycle, the answer's layout and, for Toledo, the price sent to the scale.
namespace tavil::platform::device {

class TFscBALFilizola : public TFscBALClass
{
public:
    explicit TFscBALFilizola(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
};

// The self-checkout scales' commands; none of them purges or reads an answer.
class TFscBALSelfCheckout : public TFscBALClass
{
public:
    using TFscBALClass::TFscBALClass;
    void AtivarTara();
    void DesativarTara();
    void ZerarDispositivo();
    void LigarDisplay();
    void DesligarDisplay();

private:
    void Comando(const QByteArray &bytes, const QString &texto);
};

// Five frame layouts told apart by their shape; the decimals learnt from a status bit.
class TFscBALToledo : public TFscBALSelfCheckout
{
public:
    explicit TFscBALToledo(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    // Sends the price per kilogram (STX, the cents in 6 digits, ETX); true only on a single ACK.
    bool EnviarPrecoKg(int aMillisecTimeOut, platform::Currency aValor) override;
    QByteArray Protocolo() const { return fpProtocolo; }
    int Decimais() const { return fpDecimais; }

protected:
    QString ComplementoLog() const override;

private:
    QByteArray fpProtocolo = "Não Definido";
    int fpDecimais = 1000;
};

class TFscBALUrano : public TFscBALClass
{
public:
    explicit TFscBALUrano(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
};

class TFscBALRinnert : public TFscBALClass
{
public:
    explicit TFscBALRinnert(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
};

class TFscBALMuller : public TFscBALClass
{
public:
    explicit TFscBALMuller(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
};

// Four readings up to CR: the first is dropped, the other three must agree.
class TFscBALLucasTec : public TFscBALClass
{
public:
    explicit TFscBALLucasTec(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    void LeSerial(int MillisecTimeOut) override;
};

// Five readings up to CR: the last three must agree.
class TFscBALToledo2180 : public TFscBALClass
{
public:
    explicit TFscBALToledo2180(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    void LeSerial(int MillisecTimeOut) override;
};

class TFscBALMagna : public TFscBALClass
{
public:
    explicit TFscBALMagna(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    void SolicitarPeso() override;
};

class TFscBALDigitron : public TFscBALClass
{
public:
    explicit TFscBALDigitron(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALMagellan : public TFscBALClass
{
public:
    explicit TFscBALMagellan(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    void SolicitarPeso() override;

private:
    int fpDecimais = 1000;
};

// Asks once and gives the scale 600 ms.
class TFscBALUranoPOP : public TFscBALClass
{
public:
    explicit TFscBALUranoPOP(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override;
};

// Sends on its own: waits for a stable reading without asking.
class TFscBALLider : public TFscBALClass
{
public:
    explicit TFscBALLider(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, false); }
};

class TFscBALToledo2090 : public TFscBALClass
{
public:
    explicit TFscBALToledo2090(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    void SolicitarPeso() override;
};

class TFscBALSaturno : public TFscBALClass
{
public:
    explicit TFscBALSaturno(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALAFTS : public TFscBALClass
{
public:
    explicit TFscBALAFTS(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

// Sends on its own; a status prefix ("ST", "OL", "US") before the weight field at PosIni/PosFim (7 and 9).
class TFscBALLibratek : public TFscBALClass
{
public:
    explicit TFscBALLibratek(TFscBAL *owner);
    double LePeso(int MillisecTimeOut) override;

protected:
    double InterpretarLeitura(const QByteArray &resposta) override;
};

class TFscBALMicheletti : public TFscBALClass
{
public:
    explicit TFscBALMicheletti(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALAlfa : public TFscBALClass
{
public:
    explicit TFscBALAlfa(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALToledo9091_8530_8540 : public TFscBALClass
{
public:
    explicit TFscBALToledo9091_8530_8540(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALWeightechWT1000 : public TFscBALClass
{
public:
    explicit TFscBALWeightechWT1000(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
};

class TFscBALMarelCG62XL : public TFscBALClass
{
public:
    explicit TFscBALMarelCG62XL(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
};

class TFscBALWeightechWT3000_ABS : public TFscBALClass
{
public:
    explicit TFscBALWeightechWT3000_ABS(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
};

class TFscBALToledo2090N : public TFscBALClass
{
public:
    explicit TFscBALToledo2090N(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALToledoBCS21 : public TFscBALClass
{
public:
    explicit TFscBALToledoBCS21(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

// Sends on its own: nothing is asked.
class TFscBALPrecision : public TFscBALClass
{
public:
    explicit TFscBALPrecision(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    void SolicitarPeso() override {}
};

class TFscBALDigitron_UL : public TFscBALClass
{
public:
    explicit TFscBALDigitron_UL(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALLibratekWT3000IR : public TFscBALClass
{
public:
    explicit TFscBALLibratekWT3000IR(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALToledoTi420 : public TFscBALToledo2180
{
public:
    explicit TFscBALToledoTi420(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscbalWeightechWT27R_ETH : public TFscBALClass
{
public:
    explicit TFscbalWeightechWT27R_ETH(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

class TFscBALCapital : public TFscBALClass
{
public:
    explicit TFscBALCapital(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
};

// ENQ, then "D05"; the generic field at PosIni/PosFim.
class TFscBALMarte : public TFscBALClass
{
public:
    explicit TFscBALMarte(TFscBAL *owner);
    void SolicitarPeso() override;
};

// Sends on its own: nothing is asked.
class TFscBALLenkeLK2500 : public TFscBALClass
{
public:
    explicit TFscBALLenkeLK2500(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    void SolicitarPeso() override {}
};

// Asks "{RW}" and reads the bytes waiting, with "," as the decimal separator.
class TFscBALWeighTRUTest : public TFscBALClass
{
public:
    explicit TFscBALWeighTRUTest(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    double LePeso(int MillisecTimeOut) override { return LePesoComEspera(MillisecTimeOut, true); }
    void SolicitarPeso() override;

protected:
    QByteArray LerResposta(int MillisecTimeOut) override;
    double InterpretarLeitura(const QByteArray &resposta) override;
};

// Urano's frame, asked with EOT.
class TFscBALUranoUDC : public TFscBALUrano
{
public:
    explicit TFscBALUranoUDC(TFscBAL *owner);
    void SolicitarPeso() override;
};

// Two layouts (IP09, IP10) told apart by their shape; the layout goes into the log.
class TFscBALSiciliano : public TFscBALClass
{
public:
    explicit TFscBALSiciliano(TFscBAL *owner);
    double InterpretarRepostaPeso(const QByteArray &aResposta) override;
    QByteArray Protocolo() const { return fpProtocolo; }

protected:
    QString ComplementoLog() const override;

private:
    QByteArray fpProtocolo = "Não Definido";
};

} // namespace tavil::platform::device
