// The protocols of the Weightech, Marel, Precision, Libratek, Capital, Marte, Lenke, Weigh TRU-Test and
// Siciliano scales, and the choice of the protocol by model.
#include "platform/core/sleeper.h"
#include "platform/device/scale/scale_models.h"
#include "platform/device/scale/scale_text.h"

namespace tavil::platform::device {

using namespace balanca;
using std::chrono::milliseconds;

// ---- Weightech WT1000, WT3000 ABS ----

namespace {

// The `tamanho` characters after the first LF (the whole answer without one): a first "1" is unstable,
// else the weight at `inicio`..`fim`.
double WeightechLinha(const QByteArray &resposta, int tamanho, int inicio, int fim)
{
    const int lf = Posicao(LF, resposta);
    const QByteArray texto = lf > 0 ? Copia(resposta, lf + 1, tamanho) : resposta;
    if (texto.size() != tamanho)
        return 0;
    if (texto.at(0) == '1')
        return -1;
    return DecimalOuZero(Copia(texto, inicio, fim - inicio + 1));
}

} // namespace

TFscBALWeightechWT1000::TFscBALWeightechWT1000(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Weightech WT1000");
}

double TFscBALWeightechWT1000::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    return WeightechLinha(aResposta, 25, 19, 25);
}

TFscBALWeightechWT3000_ABS::TFscBALWeightechWT3000_ABS(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Weightech WT3000_ABS");
}

double TFscBALWeightechWT3000_ABS::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    return WeightechLinha(aResposta, 16, 8, 14);
}

// ---- Marel CG62XL ----

TFscBALMarelCG62XL::TFscBALMarelCG62XL(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Marel");
}

double TFscBALMarelCG62XL::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    if (aResposta.isEmpty())
        return -9;
    const int stx = UltimaPosicao(STX, aResposta);
    fpUltimaResposta = CopiaDe(aResposta, stx);
    const QByteArray texto = Apara(Copia(aResposta, stx + 14, 9));
    return ComStatus(texto, 1, -9);
}

// ---- Precision ----

TFscBALPrecision::TFscBALPrecision(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Precision");
}

double TFscBALPrecision::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const int stx = Posicao(STX, aResposta);
    const QByteArray quadro = QuadroAteCR(aResposta);
    const char primeiro = Caractere(quadro, 1);
    const bool negativo = QByteArray("HILMT").contains(primeiro) && primeiro != '\0';
    QByteArray texto = Apara(Copia(quadro, stx + 2, 6));
    if (texto.isEmpty())
        return 0;
    if (negativo)
        texto.prepend('-');
    double peso = 0;
    if (!LeNumero(Normaliza(texto), 1000, peso))
        return 0;
    switch (primeiro) {
    case 'G':
    case 'F':
        return 0;
    case 'A':
    case '@':
        return -1;
    case 'H':
    case 'T':
    case 'M':
    case 'L':
    case 'I':
        return -2;
    default:
        return peso;
    }
}

// ---- Libratek, Libratek WT3000IR ----

TFscBALLibratek::TFscBALLibratek(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Libratek");
    PosIni = 7;
    PosFim = 9;
}

// The weight field at PosIni/PosFim; the answer's first two characters say what it is.
double TFscBALLibratek::InterpretarLeitura(const QByteArray &resposta)
{
    const QByteArray campo = Normaliza(Apara(Copia(resposta, PosIni, PosFim)));
    const QByteArray status = resposta.left(2);
    if (status == "ST") {
        double valor = 0;
        return LeDecimal(campo, valor) ? valor : -9;
    }
    if (status == "OL")
        return Caractere(resposta, 7) == '-' ? -2 : -10;
    if (status == "US")
        return -1;
    return 0;
}

// Reads (no request: the scale sends on its own) until a weight comes or the time-out passes, each read
// with the time left.
double TFscBALLibratek::LePeso(int MillisecTimeOut)
{
    const auto prazo = Agora() + milliseconds(MillisecTimeOut);
    do {
        LeSerial(std::max(RestanteAte(prazo), 1));
    } while (fpUltimoPesoLido <= 0 && Agora() < prazo);
    return fpUltimoPesoLido;
}

TFscBALLibratekWT3000IR::TFscBALLibratekWT3000IR(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Libratek WT3000IR");
}

double TFscBALLibratekWT3000IR::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const QByteArray texto = Apara(Normaliza(Apara(Copia(aResposta, 1, 19))));
    const QByteArray status = aResposta.left(2);
    double valor = -9;
    if (status == "ST") {
        if (!LeDecimal(Copia(texto, 8, 8), valor))
            valor = -9;
    } else if (status == "OL") {
        valor = Caractere(fpUltimaResposta, 7) == '-' ? -2 : -10;
    } else if (status == "US") {
        valor = -1;
    }
    fpUltimoPesoLido = valor;
    return valor;
}

// ---- Weightech WT27R ETH ----

TFscbalWeightechWT27R_ETH::TFscbalWeightechWT27R_ETH(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("WeightechWT27R_ETH");
}

double TFscbalWeightechWT27R_ETH::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const QByteArray resposta = Apara(aResposta);
    if (Caractere(resposta, 1) == 'I')
        return -1;
    if (Caractere(resposta, 9) == '-')
        return -2;
    const QByteArray texto = Apara(Copia(resposta, 10, 6));
    if (texto.size() != 6)
        return 0;
    if (texto == "999999")
        return -10;
    const QByteArray numero = Normaliza(texto);
    double valor = 0;
    if (!LeDecimal(numero, valor))
        return 0;
    if (!numero.contains('.'))
        valor /= Copia(resposta, 4, 2).toLower() == "kg" ? 1 : 1000;
    return valor;
}

// ---- Capital ----

TFscBALCapital::TFscBALCapital(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Capital");
}

double TFscBALCapital::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const int e = UltimaPosicao('E', aResposta);
    const int cr = Posicao(CR, aResposta, e + 1);
    const QByteArray texto =
        Apara(cr > 0 ? Copia(aResposta, e + 1, (cr - 2) - (e + 1) + 1) : CopiaDe(aResposta, e + 1));
    if (texto.isEmpty())
        return 0;
    return DecimalOuZero(texto);
}

// ---- Marte ----

TFscBALMarte::TFscBALMarte(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Marte");
}

void TFscBALMarte::SolicitarPeso()
{
    TFscBALClass::SolicitarPeso();
    fpDevice->Purgar();
    fpDevice->EnviaString("D05");
}

// ---- Lenke LK2500 ----

TFscBALLenkeLK2500::TFscBALLenkeLK2500(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Lenke LK2500");
}

double TFscBALLenkeLK2500::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const int stx = Posicao(STX, aResposta);
    const QByteArray quadro = QuadroAteCR(aResposta);
    QByteArray texto = Apara(Copia(quadro, stx, 8));
    if (texto.isEmpty())
        return 0;
    if (quadro.contains("MN"))
        texto.prepend('-');
    double peso = 0;
    if (!LeNumero(Normaliza(texto), 1000, peso))
        return 0;
    const QByteArray status = Copia(quadro, 9, 2).toUpper();
    if (status == "MP")
        return -1;
    if (status == "MN")
        return -2;
    return peso;
}

// ---- Weigh TRU-Test ----

TFscBALWeighTRUTest::TFscBALWeighTRUTest(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Weigh TRU-Test");
}

void TFscBALWeighTRUTest::SolicitarPeso()
{
    Solicitar("{RW}", true, false);
}

// Always 200 ms: the bytes the port reports waiting (the count held in 8 bits), or one packet when none.
QByteArray TFscBALWeighTRUTest::LerResposta(int)
{
    constexpr int kTempo = 200;
    const int aguardando = fpDevice->BytesAguardando() & 0xFF;
    return aguardando > 0 ? fpDevice->LeString(kTempo, aguardando) : fpDevice->LePacote(kTempo);
}

double TFscBALWeighTRUTest::InterpretarLeitura(const QByteArray &resposta)
{
    QByteArray copia = resposta;
    copia.replace("[", "");
    copia.replace("]", "");
    if (copia.isEmpty())
        return -9;
    if (copia.startsWith('U'))
        return -1;
    return InterpretarRepostaPeso(copia);
}

// Read with "," as the decimal separator, here only: nothing program-wide changes.
double TFscBALWeighTRUTest::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto = aResposta;
    texto.replace("[", "");
    texto.replace("]", "");
    texto.replace('.', ',');
    double valor = 0;
    return LeDecimalCom(texto, ',', valor) ? valor : 0;
}

// ---- Siciliano ----

TFscBALSiciliano::TFscBALSiciliano(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Siciliano");
}

QString TFscBALSiciliano::ComplementoLog() const
{
    return QStringLiteral(" - Protocolo: ") + QString::fromUtf8(fpProtocolo);
}

double TFscBALSiciliano::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const int stx = Posicao(STX, aResposta);
    const int etx = Posicao(ETX, aResposta, stx + 1);
    const bool ip09 = (aResposta.startsWith(STX) && Caractere(aResposta, 15) == ETX) ||
                      (etx > 0 ? etx - stx == 14 : int(aResposta.size()) + 1 - stx == 14);
    const QByteArray quadro = etx > 0 ? Copia(aResposta, stx, etx - stx) : CopiaDe(aResposta, stx);
    QByteArray texto;
    if (ip09) {
        fpProtocolo = "Protocolo IP09";
        texto = Caractere(quadro, 5) == '-' ? QByteArray("N") : Copia(quadro, 6, 6);
    } else {
        fpProtocolo = "Protocolo IP10";
        double a = 0, b = 0;
        const bool temA = LeDecimal(Normaliza(Copia(quadro, 5, 6)), a);
        const bool temB = LeDecimal(Normaliza(Copia(quadro, 16, 6)), b);
        if (!temA || !temB)
            return -9; // a malformed frame is a read error
        if (a >= b && Caractere(quadro, 4) != '-')
            texto = QByteArray::number(a - b > 0 ? a - b : a, 'f', 6);
        else
            texto = "N";
    }
    return DecimalComStatus(texto, 0);
}

// ---- the protocol of a model ----

std::unique_ptr<TFscBALClass> CriarProtocoloBAL(TFscBALModelo modelo, TFscBAL *owner)
{
    using M = TFscBALModelo;
    switch (modelo) {
    case M::balFilizola:
        return std::make_unique<TFscBALFilizola>(owner);
    case M::balToledo:
        return std::make_unique<TFscBALToledo>(owner);
    case M::balToledo2090:
        return std::make_unique<TFscBALToledo2090>(owner);
    case M::balToledo2180:
        return std::make_unique<TFscBALToledo2180>(owner);
    case M::balUrano:
        return std::make_unique<TFscBALUrano>(owner);
    case M::balLucasTec:
        return std::make_unique<TFscBALLucasTec>(owner);
    case M::balMagna:
        return std::make_unique<TFscBALMagna>(owner);
    case M::balDigitron:
        return std::make_unique<TFscBALDigitron>(owner);
    case M::balMagellan:
        return std::make_unique<TFscBALMagellan>(owner);
    case M::balUranoPOP:
        return std::make_unique<TFscBALUranoPOP>(owner);
    case M::balLider:
        return std::make_unique<TFscBALLider>(owner);
    case M::balRinnert:
        return std::make_unique<TFscBALRinnert>(owner);
    case M::balMuller:
        return std::make_unique<TFscBALMuller>(owner);
    case M::balSaturno:
        return std::make_unique<TFscBALSaturno>(owner);
    case M::balAFTS:
        return std::make_unique<TFscBALAFTS>(owner);
    case M::balLibratek:
        return std::make_unique<TFscBALLibratek>(owner);
    case M::balMicheletti:
        return std::make_unique<TFscBALMicheletti>(owner);
    case M::balAlfa:
        return std::make_unique<TFscBALAlfa>(owner);
    case M::balToledo9091_8530_8540:
        return std::make_unique<TFscBALToledo9091_8530_8540>(owner);
    case M::balWeightechWT1000:
        return std::make_unique<TFscBALWeightechWT1000>(owner);
    case M::balMarelCG62XL:
        return std::make_unique<TFscBALMarelCG62XL>(owner);
    case M::balWeightechWT3000_ABS:
        return std::make_unique<TFscBALWeightechWT3000_ABS>(owner);
    case M::balToledo2090N:
        return std::make_unique<TFscBALToledo2090N>(owner);
    case M::balToledoBCS21:
        return std::make_unique<TFscBALToledoBCS21>(owner);
    case M::balPrecision:
        return std::make_unique<TFscBALPrecision>(owner);
    case M::balDigitron_UL:
        return std::make_unique<TFscBALDigitron_UL>(owner);
    case M::balLibratekWT3000IR:
        return std::make_unique<TFscBALLibratekWT3000IR>(owner);
    case M::balToledoTi420:
        return std::make_unique<TFscBALToledoTi420>(owner);
    case M::balWeightechWT27R_ETH:
        return std::make_unique<TFscbalWeightechWT27R_ETH>(owner);
    case M::balCapital:
        return std::make_unique<TFscBALCapital>(owner);
    case M::balMarte:
        return std::make_unique<TFscBALMarte>(owner);
    case M::balLenkeLK2500:
        return std::make_unique<TFscBALLenkeLK2500>(owner);
    case M::balWeighTRUTest:
        return std::make_unique<TFscBALWeighTRUTest>(owner);
    case M::balUranoUDC:
        return std::make_unique<TFscBALUranoUDC>(owner);
    case M::balSiciliano:
        return std::make_unique<TFscBALSiciliano>(owner);
    case M::balNenhum:
    case M::balGenerica:
    default:
        return std::make_unique<TFscBALClass>(owner);
    }
}

} // namespace tavil::platform::device
