// The protocols of the scale models other than Toledo's, and the choice of the protocol by model.
#include "platform/device/scale/scale_models.h"

#include <string>

#include "platform/core/sleeper.h"
#include "platform/device/scale/scale_text.h"

namespace tavil::platform::device {

using namespace balanca;
using std::chrono::milliseconds;

// ---- Filizola ----

TFscBALFilizola::TFscBALFilizola(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Filizola");
}

double TFscBALFilizola::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    // With no STX `stx` is 0 and the search for ETX starts at the first character; with one, an
    // ETX standing before it is ignored. CR is taken as the end of the field only when no ETX
    // follows.
    const int stx = Posicao(STX, aResposta);
    QByteArray texto =
        Posicao(ETX, aResposta, stx + 1) > 0 ? EntreStxE(aResposta, ETX) : EntreStxE(aResposta, CR);
    texto = Apara(texto);
    if (texto.isEmpty())
        return 0;
    double valor = 0;
    // The number is tried first, so a status letter counts only when the field does not read as a
    // number.
    if (LeCurtoOuLongo(texto, valor))
        return valor;
    return LetraStatus(texto, 0);
}

// ---- Urano, Urano UDC ----

TFscBALUrano::TFscBALUrano(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Urano");
}

double TFscBALUrano::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    // ":" is preferred to "N0" as the mark before the value. With neither, `p` stays 0 and the
    // sign is looked for in the first character.
    int p = Posicao(':', aResposta);
    if (p == 0)
        p = Posicao("N0", aResposta);
    const int peso = Posicao("PESO", aResposta);
    QByteArray texto = aResposta;
    // A space two characters before "PESO" decides first, ahead of the "-" after the mark. Either
    // case swaps the answer for a single letter, which then skips the slice below because its size
    // is 1.
    if (peso > 2 && Caractere(aResposta, peso - 2) == ' ')
        texto = "I";
    else if (Caractere(aResposta, p + 1) == '-')
        texto = "N";
    if (texto.size() > 1) {
        const int g = Posicao('g', texto);
        // The value runs from two characters after the mark to three before the first "g". In
        // "PESO: 1,234 kg" the colon is at 5 and the "g" at 14, so 5 characters from position 7
        // give "1,234".
        texto = Copia(texto, p + 2, g - 3 - (p + 2) + 1);
    }
    if (texto.isEmpty())
        return 0;
    return ComStatusIN(texto, 1000);
}

TFscBALUranoUDC::TFscBALUranoUDC(TFscBAL *owner) : TFscBALUrano(owner)
{
    fpModeloStr = QStringLiteral("UranoUDC");
}

void TFscBALUranoUDC::SolicitarPeso()
{
    // Only the request byte differs from `TFscBALUrano`: the frame layout and the repeated request
    // cycle are inherited, and the default arguments still log and purge.
    Solicitar(QByteArray(1, EOT));
}

// ---- Rinnert, Muller ----

namespace {

// The 7 characters after the first "+" (the whole answer without one).
QByteArray DepoisDoMais(const QByteArray &resposta)
{
    const int mais = Posicao('+', resposta);
    return mais > 0 ? Copia(resposta, mais + 1, 7) : resposta;
}

} // namespace

TFscBALRinnert::TFscBALRinnert(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Rinnert");
}

double TFscBALRinnert::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto = DepoisDoMais(aResposta);
    // A field shorter than 7 characters brings the ETX along: "+1.234" and ETX give "1.234" and
    // ETX, which loses its last byte here.
    if (texto.endsWith(ETX))
        texto.chop(1);
    if (texto.isEmpty())
        return 0;
    return DecimalComStatus(texto, 0);
}

TFscBALMuller::TFscBALMuller(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Muller");
}

double TFscBALMuller::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto = DepoisDoMais(aResposta);
    if (texto.endsWith(ETX)) {
        texto.chop(1);
    } else {
        // Without a closing ETX only the digits 0 to 9 stay, so blanks, separators and line ends
        // drop out: "01 234" becomes "01234".
        QByteArray digitos;
        for (char c : texto)
            if (c >= '0' && c <= '9')
                digitos += c;
        texto = digitos;
    }
    if (texto.isEmpty())
        return 0;
    return DecimalComStatus(texto, 0);
}

// ---- LucasTec ----

TFscBALLucasTec::TFscBALLucasTec(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("LucasTec");
}

void TFscBALLucasTec::LeSerial(int MillisecTimeOut)
{
    // The `true` stores the error's message as the answer when the read fails, beside the reading
    // of -9.
    LeLinhas(MillisecTimeOut, 4, true, QStringLiteral(" , Resposta: "));
}

namespace {

// The last space-separated token before `rotulo` (found ignoring case), as a whole number / 1000.
double ValorAntesDoRotulo(const QByteArray &texto, const QByteArray &rotulo)
{
    // Both sides are lowered only for the search; the length does not change, so the index also
    // fits the original text.
    const qsizetype at = texto.toLower().indexOf(rotulo.toLower());
    if (at < 0)
        return 0;
    const QByteArray antes = AparaDireita(texto.left(at));
    // The token needs a space before it: a value at the very start of the text, like a missing
    // label, reads 0.
    const qsizetype espaco = antes.lastIndexOf(' ');
    if (espaco < 0)
        return 0;
    double valor = 0;
    return LeNumero(Normaliza(antes.mid(espaco + 1)), 1000, valor) ? valor : 0;
}

} // namespace

double TFscBALLucasTec::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    // Without STX the position is 0 and the copy starts at the first character, so the whole
    // answer is used.
    const QByteArray texto = CopiaDe(aResposta, Posicao(STX, aResposta) + 1);
    // This test is case-sensitive and needs the space after the "B", unlike the label searches
    // below.
    if (!texto.contains("kg B "))
        return 0;
    const double l = ValorAntesDoRotulo(texto, "kg L");
    const double t = ValorAntesDoRotulo(texto, "kg T");
    const double b = ValorAntesDoRotulo(texto, "kg B");
    // With b 1.5, t 0.2 and l 1.3 the result is 1.3; with l at 0 it is b, 1.5. With b 0.1 and t
    // 0.2 it is -2. A label that is absent counts as 0 in these comparisons.
    if (b >= t)
        return l > 0 ? l : b;
    return -2;
}

// ---- Magna ----

TFscBALMagna::TFscBALMagna(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Magna");
}

void TFscBALMagna::SolicitarPeso()
{
    Solicitar("P");
}

double TFscBALMagna::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const QByteArray segmento =
        Copia(aResposta, UltimaPosicao(TAB, aResposta), UltimaPosicao(CR, aResposta) - 1);
    const int espaco = Posicao(' ', segmento);
    const int k = Posicao('k', segmento);
    // The field ends just before the "k", or one character before the segment's end without it.
    // For a TAB followed by " 1,234kg" the space is at 2 and the "k" at 8, so 6 characters are
    // copied and trimmed to "1,234".
    const int fim = k > 0 ? k - 1 : int(segmento.size()) - 1;
    const QByteArray texto = Apara(Copia(segmento, espaco, fim - espaco + 1));
    if (texto.isEmpty())
        return 0;
    double valor = 0;
    if (LeCurtoOuLongo(texto, valor))
        return valor;
    // Reached only when the text is no number: a leading "N" reads negative, and all other text
    // reads 0.
    return texto.startsWith('N') ? -2 : 0;
}

// ---- Digitron, Digitron UL ----

TFscBALDigitron::TFscBALDigitron(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Digitron");
}

double TFscBALDigitron::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto = Copia(aResposta, 1, 10);
    if (texto.startsWith(STX))
        texto.remove(0, 1);
    const int etx = Posicao(ETX, texto);
    // The position counts from 1, so `etx - 1` drops the ETX and all after it. An ETX in first
    // place leaves nothing, which reads -9 below.
    if (etx > 0)
        texto.truncate(etx - 1);
    // An empty answer is a read error here, not the 0 that most protocols in this file give.
    if (aResposta.isEmpty() || texto.isEmpty())
        return -9;
    return ComStatus(texto, 100, -9);
}

TFscBALDigitron_UL::TFscBALDigitron_UL(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Digitron_UL");
}

double TFscBALDigitron_UL::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto = Copia(aResposta, 1, 8);
    // Each mark is removed at most once and in this order: "DE12" becomes "12", but "ED12" becomes
    // "D12".
    for (char c : {'D', 'E', 'F', '@'})
        if (texto.startsWith(c))
            texto.remove(0, 1);
    if (texto.isEmpty())
        return -9;
    return ComStatus(texto, 100, -9);
}

// ---- Magellan ----

TFscBALMagellan::TFscBALMagellan(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Magellan");
}

void TFscBALMagellan::SolicitarPeso()
{
    Solicitar("W");
}

double TFscBALMagellan::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto;
    if (aResposta.size() > 20) {
        // The divisor is kept in the object, so once this bit has set it to 100, later answers use
        // 100 too, including the short ones. A whole number 1234 then reads 12.34 instead of
        // 1.234.
        if (static_cast<unsigned char>(Caractere(aResposta, 9)) & 0x08)
            fpDecimais = 100;
        texto = Apara(Copia(aResposta, 3, 6));
    } else {
        const int stx = Posicao(STX, aResposta);
        texto = Apara(Posicao(ETX, aResposta, stx + 1) > 0 ? EntreStxE(aResposta, ETX)
                                                           : EntreStxE(aResposta, CR));
    }
    if (texto.isEmpty())
        return 0;
    QByteArray numero = texto;
    numero.replace(',', ';'); // only "." is a decimal point here
    double valor = 0;
    if (LeNumero(numero, fpDecimais, valor))
        return valor;
    return LetraStatus(texto, 0);
}

// ---- Urano POP ----

TFscBALUranoPOP::TFscBALUranoPOP(TFscBAL *owner) : TFscBALClass(owner)
{
    // The same text as `TFscBALUrano`, so `ModeloStr` cannot tell the two models apart; `Modelo`
    // of the component can.
    fpModeloStr = QStringLiteral("Urano");
}

double TFscBALUranoPOP::LePeso(int MillisecTimeOut)
{
    fpUltimoPesoLido = -1;
    if (!SolicitarSemErro())
        return -9;
    // This pause comes on top of `MillisecTimeOut`, which is passed whole to the read.
    sleepFor(milliseconds(600));
    LeSerial(MillisecTimeOut);
    return fpUltimoPesoLido;
}

double TFscBALUranoPOP::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto;
    if (const int p = Posicao("PESO L:", aResposta); p > 0) {
        // The 16-character window keeps the search for "g" inside this label. In "PESO L: 1,234
        // kg" the colon is at 7 and the "g" at 16, so positions 9 to 13 give "1,234".
        const QByteArray trecho = Copia(aResposta, p, 16);
        const int doisPontos = Posicao(':', trecho);
        const int g = Posicao('g', trecho);
        texto = Copia(trecho, doisPontos + 2, g - 3 - (doisPontos + 2) + 1);
    } else if (Posicao("TARA:", aResposta) > 0) {
        // Tested before the plain "kg" so that the tare's own figure is not taken for the weight.
        return 0;
    } else if (const int kg = Posicao("kg", aResposta); kg > 0) {
        // Takes six characters and leaves out the one just before "kg": with "kg" at 10, positions
        // 3 to 8.
        texto = Copia(aResposta, kg - 7, 6);
    } else {
        return 0;
    }
    return ComStatusIN(texto, 1000);
}

// ---- Lider ----

TFscBALLider::TFscBALLider(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Lider");
}

double TFscBALLider::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    if (aResposta.isEmpty())
        return 0;
    const QByteArray minusculas = aResposta.toLower();
    // Looks for the last complete frame, which ends in a status letter and STX. An "E" frame is
    // preferred to an "I" frame, even when the "I" came later.
    int marca = UltimaPosicao(QByteArray("e") + STX, minusculas);
    if (marca == 0)
        marca = UltimaPosicao(QByteArray("i") + STX, minusculas);
    QByteArray texto = marca > 0 ? Copia(aResposta, 1, marca + 1) : aResposta;
    // Starts at the last SOH before that mark, dropping earlier frames; the cut above has already
    // dropped a partial one after it. The `max` turns the 0 of a missing SOH into the first
    // position.
    texto = CopiaDe(texto, std::max(UltimaPosicao(SOH, texto), 1));
    if (texto.startsWith(SOH))
        texto.remove(0, 1);
    if (texto.endsWith(STX))
        texto.chop(1);
    // Blank padding becomes leading zeros, so "  1.5E" turns into "001.5E".
    texto.replace(' ', '0');
    texto = Normaliza(texto);
    if (texto.isEmpty())
        return 0;
    // The last character is the status and the rest the number: "E" gives the weight, "I" gives
    // -1, and other letters give 0.
    const char status = texto.back();
    texto.chop(1);
    if (status == 'E')
        return DecimalOuZero(texto);
    return status == 'I' ? -1 : 0;
}

// ---- Saturno ----

TFscBALSaturno::TFscBALSaturno(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Saturno");
}

double TFscBALSaturno::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    QByteArray texto = Apara(aResposta);
    // Bytes 176 to 185 are the digits with the top bit set: 177 becomes "1". The unsigned cast is
    // needed because a plain char may be signed, and 177 would then compare as -79.
    for (char &c : texto)
        if (const auto b = static_cast<unsigned char>(c); b >= 176 && b <= 185)
            c = char('0' + (b - 176));
    // These two are the bracketed texts themselves, removed apart from the real control bytes
    // below. They must go before the upper-casing and letter search, which work on what is left.
    texto.replace("[CR]", "");
    texto.replace("[LF]", "");
    texto.replace(QByteArray(1, CR), "");
    texto.replace(QByteArray(1, LF), "");
    if (texto.isEmpty())
        return 0;
    texto = texto.toUpper();
    // The first "E" ends the number, an "O" only when there is no "E", and otherwise the first 9
    // characters are taken. "12,5E01" leaves "12,5"; a letter in first place leaves nothing and
    // reads 0.
    if (const int e = Posicao('E', texto); e > 0)
        texto = Copia(texto, 1, e - 1);
    else if (const int o = Posicao('O', texto); o > 0)
        texto = Copia(texto, 1, o - 1);
    else
        texto = Copia(texto, 1, 9);
    if (texto.isEmpty())
        return 0;
    // The decimal comma of the store's number format; "." is no separator here.
    double valor = 0;
    if (LeDecimalCom(texto, ',', valor))
        return valor;
    return LetraStatus(texto, 0);
}

// ---- AFTS, Micheletti, Alfa ----

TFscBALAFTS::TFscBALAFTS(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("AFTS");
}

double TFscBALAFTS::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const QByteArray campo = Apara(Copia(Copia(aResposta, 1, 10), 2, 7));
    // The field, characters 2 to 8, arrives last digit first: "432.100" is turned into "001.234"
    // before it is read.
    const QByteArray invertido = QByteArray::fromStdString(std::string(campo.crbegin(), campo.crend()));
    return DecimalComStatus(invertido, 0);
}

TFscBALMicheletti::TFscBALMicheletti(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Micheletti");
}

double TFscBALMicheletti::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    // Seven characters from the fourth end exactly at the tenth, the limit of the inner copy.
    return DecimalOuZero(Apara(Copia(Copia(aResposta, 1, 10), 4, 7)));
}

TFscBALAlfa::TFscBALAlfa(TFscBAL *owner) : TFscBALClass(owner)
{
    fpModeloStr = QStringLiteral("Alfa");
}

double TFscBALAlfa::InterpretarRepostaPeso(const QByteArray &aResposta)
{
    const QByteArray texto = Copia(Copia(aResposta, 1, 10), 5, 6);
    if (texto.isEmpty())
        return 0;
    double valor = 0;
    if (LeNumero(Normaliza(texto), 100, valor))
        return valor;
    // The status check gets the whole answer, not just the field at 5 to 10 that failed to read as
    // a number.
    return LetraStatus(aResposta, 0);
}

} // namespace tavil::platform::device
