// The Toledo dialects and the self-checkout commands.
#include <cmath>

#include "platform/core/sleeper.h"
#include "platform/device/scale/scale_models.h"
#include "platform/device/scale/scale_text.h"

namespace tavil::platform::device {

using namespace balanca;
using std::chrono::milliseconds;

// ---- TFscBALSelfCheckout ----

void TFscBALSelfCheckout::Comando(const QByteArray &bytes, const QString &texto)
{
    fpDevice->EnviaString(bytes);
    RegistrarLog(QStringLiteral(" - ") + Hora() + texto);
}

void TFscBALSelfCheckout::AtivarTara()
{
    Comando("T", QStringLiteral(" Ativar Tara"));
}

void TFscBALSelfCheckout::DesativarTara()
{
    Comando("T", QStringLiteral(" Desativar Tara"));
}

void TFscBALSelfCheckout::ZerarDispositivo()
{
    Comando("Z", QStringLiteral(" Zerar Dispositivo"));
}

void TFscBALSelfCheckout::LigarDisplay()
{
    Comando("L", QStringLiteral(" LigarDisplay"));
}

void TFscBALSelfCheckout::DesligarDisplay()
{
    Comando("L", QStringLiteral(" DesligarDisplay"));
}

// ---- TFscBALToledo ----

TFscBALToledo::TFscBALToledo(TFscBAL *owner) : TFscBALSelfCheckout(owner)
{
    fpModeloStr = QStringLiteral("Toledo");
}

QString TFscBALToledo::ComplementoLog() const
{
    return QStringLiteral(" - Protocolo: ") + QString::fromUtf8(fpProtocolo);
}

namespace {

bool bit3(char c)
{
    return (static_cast<unsigned char>(c) & 0x08) != 0;
}

} // namespace

double TFscBALToledo::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    if (aResposta.isEmpty())
        return 0;
    const int s = UltimaPosicao(STX, aResposta);
    const int etxDepois = Posicao(ETX, aResposta, s + 1);
    QByteArray texto;
    if (Copia(aResposta, s + 1, 2) == "02" && Caractere(aResposta, s + 60) == ETX) {
        // Ethernet
        if (etxDepois > 0)
            fpProtocolo = "Protocolo Eth";
        fpUltimaResposta = etxDepois > 0 ? Copia(aResposta, s, etxDepois - s) : CopiaDe(aResposta, s);
        texto = Apara(Copia(aResposta, s + 6, 6));
    } else if (Caractere(aResposta, s + 21) == CR) {
        fpProtocolo = "Protocolo A";
        if (bit3(Caractere(aResposta, 9)))
            fpDecimais = 100;
        texto = Apara(Copia(aResposta, s + 2, 6));
    } else if (etxDepois > 0) {
        fpProtocolo = "Protocolo B";
        texto = Apara(Copia(aResposta, s + 1, etxDepois - s - 1));
    } else {
        const int stx1 = Posicao(STX, aResposta);
        const int cr1 = Posicao(CR, aResposta, stx1 + 1);
        const bool p03 = (aResposta.at(0) == STX && Caractere(aResposta, 17) == CR) ||
                         (cr1 > 0 ? cr1 - stx1 == 16 : int(aResposta.size()) + 1 - stx1 == 16);
        if (p03) {
            fpProtocolo = "Protocolo P03";
            const QByteArray quadro = cr1 > 0 ? Copia(aResposta, stx1, cr1 - stx1) : CopiaDe(aResposta, stx1);
            if (bit3(Caractere(quadro, 2)))
                fpDecimais = 100;
            texto = Copia(quadro, 5, 6);
        } else {
            // Layout C
            const int cr = Posicao(CR, aResposta, s + 1);
            texto = Apara(cr > 0 ? Copia(aResposta, s + 1, cr - s - 1) : CopiaDe(aResposta, s + 1));
            texto.replace("kg", "");
            if (cr > 0)
                fpProtocolo = "Protocolo C";
        }
    }

    texto = Apara(texto);
    if (texto == "+III,III")
        texto = "IIIII";
    else if (texto == "-III,III")
        texto = "NNNNN";
    else if (texto == "+SSS,SSS")
        texto = "SSSSS";
    // A weight below zero is a negative reading, never a weight to sell.
    if (texto.startsWith('-'))
        return -2;
    texto.replace("+", "");
    texto.replace("-", "");
    if (texto.isEmpty())
        return 0;
    double valor = 0;
    if (LeNumero(Normaliza(texto), fpDecimais, valor))
        return valor;
    switch (Caractere(Apara(texto), 1)) {
    case 'C':
        return -11;
    case 'E':
        return -12;
    default:
        return LetraStatus(texto, 0);
    }
}

bool TFscBALToledo::EnviarPrecoKg(int aMillisecTimeOut, platform::Currency aValor)
{
    const long long centavos = std::llround(aValor.toDouble() * 100.0);
    QByteArray preco = QByteArray::number(centavos).rightJustified(6, '0', true);
    const QByteArray quadro = QByteArray(1, STX) + preco + QByteArray(1, ETX);
    RegistrarLog(QStringLiteral(" - ") + Hora() + QStringLiteral(" TX -> ") + TextoLog(quadro));
    fpDevice->Purgar();
    fpDevice->EnviaString(quadro);
    sleepFor(milliseconds(200));
    const QByteArray resposta = fpDevice->LePacote(aMillisecTimeOut);
    RegistrarRX(resposta);
    return resposta == QByteArray(1, ACK);
}

// ---- TFscBALToledo2090 ----

TFscBALToledo2090::TFscBALToledo2090(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Toledo 2090");
}

void TFscBALToledo2090::SolicitarPeso()
{
    Solicitar(QByteArray(1, ENQ), false);
}

namespace {

// The lines of a text, split at CR LF, CR or LF; a line break at the end opens no further line.
QList<QByteArray> Linhas(const QByteArray &texto)
{
    QList<QByteArray> linhas;
    QByteArray atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        if (c == CR || c == LF) {
            linhas << atual;
            atual.clear();
            if (c == CR && i + 1 < texto.size() && texto.at(i + 1) == LF)
                ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

} // namespace

double TFscBALToledo2090::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    if (aResposta.isEmpty())
        return -9;
    const QList<QByteArray> linhas = Linhas(aResposta);
    if (linhas.size() < 2)
        return -9;
    const QByteArray &linha = linhas.at(1);
    if ((Caractere(linha, 1) != STX && Caractere(linha, 2) != STX) ||
        (linha.size() != 17 && linha.size() != 16))
        return -9;
    const QByteArray texto = Copia(linha, 5, 7);
    if (texto.isEmpty())
        return -9;
    double peso = 0;
    if (!LeNumero(Normaliza(texto), linha.size() == 17 ? 100 : 1000, peso))
        return -9;
    switch (Caractere(linha, 3)) {
    case 'r':
    case 'R':
        return -peso;
    case 's':
    case 'S':
        return -10;
    default:
        return peso;
    }
}

// ---- TFscBALToledo2180 and Ti420 ----

TFscBALToledo2180::TFscBALToledo2180(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Toledo 2180");
}

void TFscBALToledo2180::LeSerial(int MillisecTimeOut)
{
    LeLinhas(MillisecTimeOut, 5, false, QStringLiteral(" - Resposta: "));
}

double TFscBALToledo2180::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const int crase = Posicao('`', aResposta);
    const QByteArray texto = crase > 0 ? Copia(aResposta, crase + 1, 6) : QByteArray("I");
    double valor = 0;
    return LeDecimal(Normaliza(texto), valor) ? valor : 0;
}

TFscBALToledoTi420::TFscBALToledoTi420(TFscBAL *owner) : TFscBALToledo2180(owner)
{
    fpModeloStr = QStringLiteral("Toledo Ti420");
}

double TFscBALToledoTi420::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    return TFscBALToledo2180::InterpretarRepostaPeso(aResposta);
}

// ---- TFscBALToledo9091_8530_8540 ----

TFscBALToledo9091_8530_8540::TFscBALToledo9091_8530_8540(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Toledo 9091 8530 8540");
}

double TFscBALToledo9091_8530_8540::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    if (aResposta.isEmpty() || !aResposta.contains(STX))
        return -9;
    const QByteArray texto = Caractere(aResposta, 4) != ' ' ? Copia(aResposta, 4, 6) : Copia(aResposta, 5, 6);
    double valor = 0;
    return LeInteiro(texto, valor) ? valor : 0;
}

// ---- TFscBALToledo2090N ----

TFscBALToledo2090N::TFscBALToledo2090N(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Toledo 2090N");
}

double TFscBALToledo2090N::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const int f = Posicao(STX, aResposta);
    const QByteArray textoPeso = Apara(Copia(aResposta, f + 4, 6));
    if (textoPeso.isEmpty())
        return 0;
    const QByteArray textoTara = Apara(Copia(aResposta, f + 10, 6));
    double peso = 0, tara = 0;
    if (!LeNumero(Normaliza(textoPeso), 1000, peso) || !LeNumero(Normaliza(textoTara), 1000, tara))
        return 0;
    const char status = char(QChar::toLower(uchar(Caractere(aResposta, 3))));
    if (tara <= 0) {
        if (status == 'x')
            return -1;
        if (status == 'r')
            return -2;
        if (status == 's')
            return -10;
        return peso;
    }
    if (status == 'y')
        return -1;
    if (status == 's')
        return 0;
    return peso;
}

// ---- TFscBALToledoBCS21 ----

TFscBALToledoBCS21::TFscBALToledoBCS21(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Toledo BCS21");
}

double TFscBALToledoBCS21::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    if (aResposta.isEmpty())
        return 0;
    const int s = UltimaPosicao(STX, aResposta);
    const int cr = Posicao(CR, aResposta, s + 1);
    const QByteArray texto =
        Normaliza(Apara(cr > 0 ? Copia(aResposta, s + 1, cr - s - 1) : CopiaDe(aResposta, s + 1)));
    const QByteArray inicio = Copia(texto, 1, 2).toUpper();
    if (inicio == "S+") {
        double valor = 0;
        return LeDecimal(Copia(texto, 3, 8), valor) ? valor : -9;
    }
    if (inicio == "S-")
        return -2;
    if (inicio == "D+" || inicio == "D-")
        return -1;
    return 0;
}

} // namespace tavil::platform::device
