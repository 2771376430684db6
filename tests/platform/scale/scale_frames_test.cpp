// The answers of every scale model, read by the model's interpretation.
#include <cmath>

#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/device/scale/scale.h"
#include "platform/device/scale/scale_models.h"

using namespace tavil::platform::device;
using M = TFscBALModelo;

namespace {

// The text ends at its first NUL, since `QByteArray` measures a plain C string by it. An answer
// that holds a zero byte needs the constructor with an explicit length, as one entry of the
// garbage list uses.
QByteArray b(const char *s)
{
    return QByteArray(s);
}

// Takes the character first and the count second, the reverse of the `QByteArray` constructor it
// calls. Swapped arguments would still compile, because `char` and `int` convert to each other.
QByteArray rep(char c, int n)
{
    return QByteArray(n, c);
}

// Control bytes are arrays of one byte, so `+` joins them to the text. Written inside the literal,
// a hex escape would swallow the digits after it: `"\x0201500"` is one oversized escape, not STX
// followed by 01500.
const QByteArray STX(1, '\x02'), ETX(1, '\x03'), CR(1, '\r'), LF(1, '\n'), SOH(1, '\x01');

// One row of the table: an answer, the model that reads it and the number that must come out. The
// last two members have defaults, so a row for a model that needs no positions leaves them out.
struct Quadro
{
    M modelo;
    // Used only in the failure message. It points at a string literal, so copying a row is
    // harmless.
    const char *caso;
    QByteArray resposta;
    // A weight, or a negative code for a state: in these rows -1 stands for unstable, -2 for below
    // zero and -10 for overload. What an unreadable answer gives depends on the model: 0 for some,
    // -9 for others.
    double esperado;
    // Counted from 1. In "PESO: 01500 kg" the field starts at 7, after six characters. A start
    // below 1 reads from the first character, as the row with -3 shows.
    int posIni = 0;
    // Acts as the number of characters to read, not as the position of the last one: start 7 with
    // 5 here takes "01500" and gives 1.5.
    int posFim = 0;
};

// Whole digits are mostly divided by 1000, so "001500" gives 1.5, while a text with a separator is
// taken as it stands. A status character can change the divisor: in the two Toledo P03 rows "0"
// (0x30) leaves 1500 / 1000 = 1.5, and "8" (0x38, bit 3 set) makes it 1500 / 100 = 15.
std::vector<Quadro> quadros()
{
    // Some rows need working out. The AFTS answer carries its digits backwards, so "005,1" is
    // 1,500. The high Saturno bytes 0xB1, 0xB5 and 0xB0 are the digits 1, 5 and 0 with the top bit
    // set. Siciliano IP10 subtracts the second number from the first: 01.500 - 00.500 gives 1, and
    // a larger second number gives -2. LucasTec gives the gross weight when the net is 0, and -2
    // when the gross is below the tare.
    return {
        // Toledo, five layouts
        {M::balToledo, "layout A", STX + b("A001234") + b("\x20") + rep('0', 12) + CR, 1.234},
        {M::balToledo, "layout B", STX + b("001500") + ETX, 1.5},
        {M::balToledo, "layout B com virgula", STX + b(" 1,500") + ETX, 1.5},
        {M::balToledo, "instavel", STX + b("+III,III") + ETX, -1},
        {M::balToledo, "negativo", STX + b("-III,III") + ETX, -2},
        {M::balToledo, "sobrecarga", STX + b("+SSS,SSS") + ETX, -10},
        {M::balToledo, "peso abaixo de zero", STX + b("-1,500") + ETX, -2},
        {M::balToledo, "sinal de mais", STX + b("+1,500") + ETX, 1.5},
        {M::balToledo, "estado C", STX + b("C") + ETX, -11},
        {M::balToledo, "estado E", STX + b("E") + ETX, -12},
        {M::balToledo, "sem numero", STX + b("XYZ") + ETX, 0},
        {M::balToledo, "vazio", b(""), 0},
        {M::balToledo, "P03", STX + b("0  001500") + rep('0', 6) + CR, 1.5},
        {M::balToledo, "P03 com decimais", STX + b("8  001500") + rep('0', 6) + CR, 15},
        {M::balToledo, "C", STX + b("  1,500kg") + CR, 1.5},
        {M::balToledo, "Ethernet", STX + b("02XXX001500") + rep(' ', 48) + ETX, 1.5},
        // Toledo 2090
        {M::balToledo2090, "r em 17", b("X") + CR + LF + STX + b("0r00001500") + rep('0', 6), -15},
        {M::balToledo2090, "16 caracteres", b("X") + CR + STX + b("0 00001500") + rep('0', 5), 1.5},
        {M::balToledo2090, "s sobrecarga", b("X") + CR + STX + b("0s00001500") + rep('0', 6), -10},
        {M::balToledo2090, "linha curta", b("X") + CR + STX + b("0r0"), -9},
        {M::balToledo2090, "uma linha", STX + b("0r00001500") + rep('0', 6), -9},
        {M::balToledo2090, "vazio", b(""), -9},
        // Toledo 2180, Ti420
        {M::balToledo2180, "crase", b("`001.30"), 1.3},
        {M::balToledo2180, "sem crase", b("001.30"), 0},
        {M::balToledoTi420, "crase", b("`  1,25"), 1.25},
        // Toledo 9091/8530/8540
        {M::balToledo9091_8530_8540, "4o caractere", STX + b("  001500"), 1500},
        {M::balToledo9091_8530_8540, "4o espaco", STX + b("AB 001500"), 1500},
        {M::balToledo9091_8530_8540, "sem STX", b("  001500"), -9},
        // Toledo 2090N
        {M::balToledo2090N, "peso", STX + b("0 0001500000000"), 1.5},
        {M::balToledo2090N, "x sem tara", STX + b("0x0001500000000"), -1},
        {M::balToledo2090N, "r sem tara", STX + b("0R0001500000000"), -2},
        {M::balToledo2090N, "y com tara", STX + b("0y0001500000100"), -1},
        {M::balToledo2090N, "s com tara", STX + b("0s0001500000100"), 0},
        // Toledo BCS21
        {M::balToledoBCS21, "S+", STX + b("S+ 001.500") + CR, 1.5},
        {M::balToledoBCS21, "S-", STX + b("S- 001.500") + CR, -2},
        {M::balToledoBCS21, "D+", STX + b("d+ 001.500") + CR, -1},
        {M::balToledoBCS21, "outro", STX + b("X+ 001.500") + CR, 0},
        // Filizola
        {M::balFilizola, "peso", STX + b("01500") + ETX, 1.5},
        {M::balFilizola, "com CR", STX + b("1,500") + CR, 1.5},
        {M::balFilizola, "longo", STX + b("001500ABCDEF") + ETX, 1.5},
        {M::balFilizola, "instavel", STX + b("IIIII") + ETX, -1},
        {M::balFilizola, "sobrecarga", STX + b("SSSSS") + ETX, -10},
        {M::balFilizola, "vazio", STX + ETX, 0},
        // Urano, Urano UDC
        {M::balUrano, "peso", b("PESO L: 1,500 kg"), 1.5},
        {M::balUrano, "instavel", b("  PESO L: 1,500 kg"), -1},
        {M::balUrano, "negativo", b("PESO L:-1,500 kg"), -2},
        {M::balUranoUDC, "peso", b("PESO L: 2,250 kg"), 2.25},
        // Urano POP
        {M::balUranoPOP, "PESO L", b("PESO L: 1,500 kg"), 1.5},
        {M::balUranoPOP, "TARA", b("TARA: 0,500 kg"), 0},
        {M::balUranoPOP, "kg", b(" 1,500kg"), 1.5},
        {M::balUranoPOP, "nada", b("xyz"), 0},
        // LucasTec
        {M::balLucasTec, "liquido", STX + b(" 1500 kg L 2500 kg T 4000 kg B "), 1.5},
        {M::balLucasTec, "bruto sem liquido", STX + b(" 0 kg L 2500 kg T 4000 kg B "), 4},
        {M::balLucasTec, "bruto abaixo da tara", STX + b(" 1500 kg L 2500 kg T 1000 kg B "), -2},
        {M::balLucasTec, "sem bruto", STX + b(" 1500 kg L"), 0},
        // Magna
        {M::balMagna, "peso", b("\tP 01500kg") + CR, 1.5},
        {M::balMagna, "negativo", b("\tP N kg") + CR, -2},
        // Digitron, Digitron UL
        {M::balDigitron, "peso", STX + b("00150") + ETX, 1.5},
        {M::balDigitron, "instavel", STX + b("IIIII") + ETX, -1},
        {M::balDigitron, "vazio", b(""), -9},
        {M::balDigitron, "ilegivel", STX + b("XX") + ETX, -9},
        {M::balDigitron_UL, "D", b("D001500"), 15},
        {M::balDigitron_UL, "E", b("E00150"), 1.5},
        {M::balDigitron_UL, "vazio", b("D"), -9},
        // Magellan
        {M::balMagellan, "curto", STX + b("01.500") + ETX, 1.5},
        {M::balMagellan, "inteiro", STX + b("01500") + CR, 1.5},
        {M::balMagellan, "virgula nao e separador", STX + b("01,500") + ETX, 0},
        {M::balMagellan, "longo com decimais", STX + b("X001500(") + rep('0', 13), 15},
        // Lider
        {M::balLider, "estavel", SOH + b(" 1.500E") + STX, 1.5},
        {M::balLider, "instavel", SOH + b(" 1.500I") + STX, -1},
        {M::balLider, "vazio", b(""), 0},
        // Rinnert, Muller
        {M::balRinnert, "peso", b("+01,500") + ETX, 1.5},
        {M::balRinnert, "instavel", b("+IIIIII"), -1},
        {M::balMuller, "com ETX", b("+01,234") + ETX, 1.234},
        {M::balMuller, "sem ETX", b("+01,234X"), 1234},
        // Saturno
        {M::balSaturno, "peso", b("1,500E"), 1.5},
        {M::balSaturno, "digitos altos", b("\xB1,\xB5\xB0\xB0O"), 1.5},
        {M::balSaturno, "ponto", b("1.500E"), 0},
        // AFTS
        {M::balAFTS, "invertido", b("X005,1  YZ"), 1.5},
        // Micheletti, Alfa
        {M::balMicheletti, "peso", b("ABC 1.500"), 1.5},
        {M::balMicheletti, "ilegivel", b("ABC XYZ"), 0},
        {M::balAlfa, "peso", b("ABCD001500"), 15},
        {M::balAlfa, "instavel", b("IBCDXXXXXX"), -1},
        // Weightech WT1000, WT3000 ABS
        {M::balWeightechWT1000, "24 caracteres", LF + rep('0', 24), 0},
        {M::balWeightechWT1000, "instavel", LF + b("1") + rep('0', 24), -1},
        {M::balWeightechWT1000, "peso", LF + rep('0', 18) + b("  1.500"), 1.5},
        {M::balWeightechWT3000_ABS, "peso", LF + b("0000000  1.500XX"), 1.5},
        {M::balWeightechWT3000_ABS, "curto", LF + b("0000000"), 0},
        // Marel
        {M::balMarelCG62XL, "peso", STX + rep('X', 13) + b("   1.500 "), 1.5},
        {M::balMarelCG62XL, "vazio", b(""), -9},
        {M::balMarelCG62XL, "sobrecarga", STX + rep('X', 13) + b("SSSSS"), -10},
        // Precision
        {M::balPrecision, "STX", STX + b("X001500") + CR, 1.5},
        {M::balPrecision, "H", b("H 001500") + CR, -2},
        {M::balPrecision, "A", b("A 001500") + CR, -1},
        {M::balPrecision, "G", b("G 001500") + CR, 0},
        // Libratek WT3000IR
        {M::balLibratekWT3000IR, "ST", b("ST,GS,   1.500  kg"), 1.5},
        {M::balLibratekWT3000IR, "US", b("US,GS,   1.500  kg"), -1},
        {M::balLibratekWT3000IR, "outro", b("XX,GS,   1.500  kg"), -9},
        // Weightech WT27R ETH
        {M::balWeightechWT27R_ETH, "sobrecarga", b("ST,kg,GS,999999"), -10},
        {M::balWeightechWT27R_ETH, "kg", b("ST,kg,GS,001500"), 1500},
        {M::balWeightechWT27R_ETH, "outra unidade", b("ST,lb,GS,001500"), 1.5},
        {M::balWeightechWT27R_ETH, "com ponto", b("ST,kg,GS,01.500"), 1.5},
        {M::balWeightechWT27R_ETH, "instavel", b("IS,kg,GS,001500"), -1},
        {M::balWeightechWT27R_ETH, "negativo", b("ST,kg,GS-001500"), -2},
        {M::balWeightechWT27R_ETH, "curto", b("ST,kg,GS,0015"), 0},
        // Capital
        {M::balCapital, "peso", b("E 1.500 ") + CR, 1.5},
        {M::balCapital, "vazio", b("E") + CR, 0},
        // Lenke LK2500
        {M::balLenkeLK2500, "peso", STX + b(" 001500GS") + CR, 1.5},
        {M::balLenkeLK2500, "MP", STX + b(" 001500MP") + CR, -1},
        {M::balLenkeLK2500, "MN", STX + b(" 001500MN") + CR, -2},
        // Weigh TRU-Test
        {M::balWeighTRUTest, "colchetes", b("[1.500]"), 1.5},
        {M::balWeighTRUTest, "virgula", b("[2,25]"), 2.25},
        {M::balWeighTRUTest, "ilegivel", b("[abc]"), 0},
        // Siciliano
        {M::balSiciliano, "IP09", STX + b("ABC 01.500XXX") + ETX, 1.5},
        {M::balSiciliano, "IP09 negativo", STX + b("ABC-01.500XXX") + ETX, -2},
        {M::balSiciliano, "IP10", STX + b("AB 01.500XXXXX00.500") + ETX, 1},
        {M::balSiciliano, "IP10 tara maior", STX + b("AB 00.500XXXXX01.500") + ETX, -2},
        // generic, Marte
        {M::balGenerica, "sem posicoes", b("1234"), 0},
        {M::balGenerica, "inteiro", b("1234"), 1.234, 1, 4},
        {M::balGenerica, "ponto", b("1.234"), 1.234, 1, 5},
        {M::balGenerica, "virgula", b("1,234"), 1.234, 1, 5},
        {M::balGenerica, "instavel", b("I"), -1, 1, 5},
        {M::balGenerica, "negativo", b("N"), -2, 1, 5},
        {M::balGenerica, "sobrecarga", b("S"), -10, 1, 5},
        {M::balGenerica, "outro", b("X"), 0, 1, 5},
        {M::balGenerica, "campo no meio", b("PESO: 01500 kg"), 1.5, 7, 5},
        {M::balNenhum, "inicio abaixo de 1", b("1234"), 1.234, -3, 4},
        {M::balMarte, "posicoes", b(" 01500"), 1.5, 2, 5},
    };
}

} // namespace

TEST(ScaleFramesTest, EachModelReadsItsFrames)
{
    for (const Quadro &q : quadros()) {
        // A new object for each row, because a reading can leave its divisor behind for the next
        // one. With a shared object the expected values would depend on the order of the rows.
        TFscBAL bal;
        bal.SetModelo(q.modelo);
        // Rows without positions leave the object's own defaults in place, which is what the
        // generic row "sem posicoes" checks: it must read 0. The test is against 0 and not for a
        // positive value, so the row with -3 still reaches the setters.
        if (q.posIni != 0 || q.posFim != 0) {
            bal.SetPosIni(q.posIni);
            bal.SetPosFim(q.posFim);
        }
        // The tolerance absorbs the rounding of the division and is far too small to confuse two
        // weights or two codes. A wrong row does not stop the loop, so one run reports them all.
        EXPECT_NEAR(bal.InterpretarRepostaPeso(q.resposta), q.esperado, 1e-9)
            << bal.ModeloStr().toStdString() << " / " << q.caso;
    }
}

// The readings share one object and their order matters: each expected value depends on the
// divisor the earlier answers left.
TEST(ScaleFramesTest, ToledoKeepsTheDecimalsOfAStatusBit)
{
    TFscBAL bal;
    bal.SetModelo(M::balToledo);
    // Must follow `SetModelo`: the cast of a reference throws `std::bad_cast` if the object behind
    // it is not the Toledo one.
    auto &toledo = dynamic_cast<TFscBALToledo &>(bal.BAL());
    // The starting point, before any status bit has been seen: 5000 / 1000.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + b("005000") + ETX), 5.0);
    // layout A, bit 3 of the 9th character set ("(" is 0x28)
    const QByteArray a = STX + b("A001234(") + rep('0', 12) + CR;
    // The 9th character counts STX as the first. Its bit 3 moves the divisor from 1000 to 100, so
    // 1234 reads 12.34.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(a), 12.34);
    EXPECT_EQ(toledo.Protocolo(), b("Protocolo A"));
    // The divisor itself, not a number of decimal places.
    EXPECT_EQ(toledo.Decimais(), 100);
    // later integer readings of the same object
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + b("005000") + ETX), 50.0);
    // The protocol name follows the latest answer, while the divisor is still the one set by the
    // answer before it.
    EXPECT_EQ(toledo.Protocolo(), b("Protocolo B"));
    // The status character is now a space (0x20, bit 3 clear), yet the divisor stays 100. A new
    // object reads these same bytes as 1.234 in the table, so a clear bit does not bring 1000
    // back.
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + b("A001234 ") + rep('0', 12) + CR), 12.34);
    // a decimal text is not divided
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + b("1,500") + ETX), 1.5);
}

// The long answer carries the status character, the short one has none and takes over the divisor:
// 1500 / 100 = 15, where a new object would read 1.5.
TEST(ScaleFramesTest, MagellanKeepsTheDecimalsOfAStatusBit)
{
    TFscBAL bal;
    bal.SetModelo(M::balMagellan);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + b("X001500(") + rep('0', 13)), 15);
    EXPECT_DOUBLE_EQ(bal.InterpretarRepostaPeso(STX + b("01500") + ETX), 15);
}

// Checks only that each model returns a finite number for malformed input, not which number it is.
TEST(ScaleFramesTest, GarbageNeverRaises)
{
    // Fixed cases at the edges: nothing at all, lone control bytes, labels with no number after
    // them, and numbers out of proportion. 300 nines still fit in a double, while 1e999 does not
    // and could come out as infinity.
    std::vector<QByteArray> lixo = {b(""),
                                    STX,
                                    ETX,
                                    CR,
                                    LF,
                                    STX + ETX,
                                    QByteArray("\xFF\xFE\x00\x01", 4),
                                    b("`"),
                                    b("+"),
                                    b("kg B "),
                                    b(":"),
                                    b("PESO"),
                                    b("PESO L:"),
                                    b("E") + STX,
                                    rep('\x02', 80),
                                    rep('9', 300),
                                    b("ST"),
                                    b("OL-----"),
                                    b("[]"),
                                    b("99999999999999999999999999"),
                                    b("1e999"),
                                    b("-"),
                                    b("\t") + CR};
    // A fixed seed gives the same 200 random answers on each run, so a failure can be repeated.
    // The unsigned arithmetic below wraps at 32 bits by definition.
    quint32 semente = 12345;
    for (int i = 0; i < 200; ++i) {
        QByteArray r;
        // Lengths run from 0 to 69; the first is 12345 % 70 = 25.
        const int n = int(semente % 70);
        for (int j = 0; j < n; ++j) {
            semente = semente * 1103515245u + 12345u;
            // Takes bits 16 to 23, because the low bits of this kind of generator repeat after
            // very few steps.
            r += char((semente >> 16) & 0xFF);
        }
        // Moves the seed on even when the length was 0 and the inner loop did not run. Without
        // this step one empty answer would make all the later ones empty too.
        semente = semente * 1103515245u + 12345u;
        lixo.push_back(r);
    }
    // The bound is included, and the cast below relies on the model values running from 0 without
    // gaps.
    for (int m = 0; m <= kUltimoModeloBAL; ++m) {
        TFscBAL bal;
        bal.SetModelo(TFscBALModelo(m));
        // With positions set, the models that read by position go through their extraction instead
        // of stopping at the defaults. Many of the answers are shorter than the field asked for,
        // some end before it starts.
        bal.SetPosIni(3);
        bal.SetPosFim(6);
        // Unlike the table test, one object takes all the answers in turn, so whatever state one
        // of them leaves behind is also tried with the next.
        for (const QByteArray &r : lixo) {
            // Stays 0 if the call throws, so that a throw is reported once and not again by the
            // check for a finite value.
            double v = 0;
            EXPECT_NO_THROW(v = bal.InterpretarRepostaPeso(r)) << m;
            EXPECT_TRUE(std::isfinite(v)) << m;
        }
    }
}

// Pins the exact text of `ModeloStr`, which does not always follow the enumerator: `balNenhum`
// gives "Generica", `balUranoPOP` gives "Urano" and `balMarelCG62XL` gives "Marel".
TEST(ScaleFramesTest, EveryModelHasItsName)
{
    const std::vector<std::pair<M, const char *>> nomes = {
        {M::balNenhum, "Generica"},
        {M::balFilizola, "Filizola"},
        {M::balToledo, "Toledo"},
        {M::balToledo2090, "Toledo 2090"},
        {M::balToledo2180, "Toledo 2180"},
        {M::balUranoPOP, "Urano"},
        {M::balToledo9091_8530_8540, "Toledo 9091 8530 8540"},
        {M::balWeightechWT3000_ABS, "Weightech WT3000_ABS"},
        {M::balWeightechWT27R_ETH, "WeightechWT27R_ETH"},
        {M::balMarelCG62XL, "Marel"},
        {M::balDigitron_UL, "Digitron_UL"},
        {M::balWeighTRUTest, "Weigh TRU-Test"},
        {M::balUranoUDC, "UranoUDC"},
        {M::balSiciliano, "Siciliano"},
    };
    for (const auto &[modelo, nome] : nomes) {
        TFscBAL bal;
        bal.SetModelo(modelo);
        // The conversion to `std::string` makes this a comparison of contents with the C string.
        EXPECT_EQ(bal.ModeloStr().toStdString(), nome);
    }
}
