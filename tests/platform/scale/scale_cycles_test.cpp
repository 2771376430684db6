// The read cycles and the requests of the scale models, against a scale at the far end of a pty.
#include <cmath>

#include <gtest/gtest.h>

#include <QThread>

#include "platform/device/scale/scale.h"
#include "platform/device/scale/scale_models.h"
#include "scale_test_clock.h"
#include "standins/device_scale.h"

using namespace tavil::platform::device;
using tavil::test::PtyScale;
using tavil::test::ScaleStep;
using tavil::test::TempoDeBalanca;
using M = TFscBALModelo;
using std::chrono::milliseconds;

namespace {

const QByteArray STX(1, '\x02'), ETX(1, '\x03'), ENQ(1, '\x05'), CR(1, '\r');

// A component of the model on the stand-in's port, on the test's clock.
struct Montagem
{
    Montagem(TempoDeBalanca &tempo, PtyScale &balanca, M modelo)
    {
        tempo.instalar(bal);
        bal.SetModelo(modelo);
        bal.SetPorta(balanca.devicePath());
    }
    TFscBAL bal;
};

// Makes one line per weight, a backquote, the digits and CR, and joins them into a single answer:
// "001.20" becomes "`001.20\r".
QByteArray leituras2180(std::initializer_list<const char *> pesos)
{
    QByteArray r;
    for (const char *p : pesos)
        r += QByteArray("`") + p + CR;
    return r;
}

} // namespace

TEST(ScaleCyclesTest, Toledo2180WantsTheLastThreeReadingsEqual)
{
    TempoDeBalanca tempo;
    const struct
    {
        // In the first case readings three to five are all 001.30, so the earlier 001.20 does not
        // matter. The second has four equal readings out of five, but the fourth differs, so the
        // last three disagree and the result is -1, unstable.
        QByteArray leituras;
        double esperado;
    } casos[] = {
        {leituras2180({"001.20", "001.20", "001.30", "001.30", "001.30"}), 1.3},
        {leituras2180({"001.30", "001.30", "001.30", "001.20", "001.30"}), -1},
    };
    for (const auto &c : casos) {
        PtyScale balanca({{ENQ, c.leituras}});
        Montagem m(tempo, balanca, M::balToledo2180);
        EXPECT_DOUBLE_EQ(m.bal.LePeso(1000), c.esperado);
    }
    // Ti420 reads the same way; fewer than five lines is a read error
    PtyScale curta({{ENQ, leituras2180({"001.30", "001.30"})}});
    Montagem m(tempo, curta, M::balToledoTi420);
    EXPECT_DOUBLE_EQ(m.bal.LePeso(1000), -9);
}

TEST(ScaleCyclesTest, LucasTecDropsTheFirstOfFourReadings)
{
    TempoDeBalanca tempo;
    // The figures fit together: 4000 less 2500 leaves 1500. In the second line the last figure,
    // 1000, is below 2500, which reads as -2 even though the first figure is still 1500.
    const QByteArray liquido = STX + " 1500 kg L 2500 kg T 4000 kg B " + CR;
    const QByteArray abaixo = STX + " 1500 kg L 2500 kg T 1000 kg B " + CR;
    const QByteArray outro = STX + " 1000 kg L 2500 kg T 4000 kg B " + CR;
    const struct
    {
        // A different first reading is dropped and 1.5 stands; a different third one is among the
        // three compared and gives -1.
        QByteArray leituras;
        double esperado;
    } casos[] = {
        {abaixo + abaixo + abaixo + abaixo, -2},
        {outro + liquido + liquido + liquido, 1.5},
        {liquido + liquido + outro + liquido, -1},
    };
    for (const auto &c : casos) {
        PtyScale balanca({{ENQ, c.leituras}});
        Montagem m(tempo, balanca, M::balLucasTec);
        EXPECT_DOUBLE_EQ(m.bal.LePeso(1000), c.esperado);
    }
    // a missing line: -9, and the answer holds the error's message
    PtyScale muda({{ENQ, liquido}});
    Montagem m(tempo, muda, M::balLucasTec);
    EXPECT_DOUBLE_EQ(m.bal.LePeso(500), -9);
    EXPECT_TRUE(m.bal.UltimaResposta().startsWith("Tempo de espera esgotado"));
}

TEST(ScaleCyclesTest, AnUnstableGenericScaleIsAskedUntilTheDeadline)
{
    TempoDeBalanca tempo;
    PtyScale balanca({{ENQ, "I"}}, true);
    Montagem m(tempo, balanca, M::balGenerica);
    // The generic model cuts the weight out of the answer by position, counted from 1 with both
    // ends included: 1 to 6 takes all of "001500".
    m.bal.SetPosIni(1);
    m.bal.SetPosFim(6);
    EXPECT_DOUBLE_EQ(m.bal.LePeso(2000), -1);
    EXPECT_GE(balanca.answered(), 3);
    // As many ENQ bytes as answers: no request was lost and nothing else was sent.
    EXPECT_EQ(balanca.received(), QByteArray(balanca.answered(), '\x05'));
    // one 200 ms pause after each request, and nothing else slept
    EXPECT_EQ(tempo.pausas(), std::vector<milliseconds>(balanca.answered(), milliseconds(200)));
}

TEST(ScaleCyclesTest, AShortTimeOutStillReadsOnceWithASecond)
{
    TempoDeBalanca tempo;
    PtyScale balanca; // silent
    Montagem m(tempo, balanca, M::balGenerica);
    m.bal.SetPosIni(1);
    m.bal.SetPosFim(6);
    // 300 ms leaves little after the 200 ms pause, yet one full read is still made, and only one
    // request goes out.
    EXPECT_DOUBLE_EQ(m.bal.LePeso(300), -9);
    EXPECT_EQ(balanca.received(), ENQ);
    // the pause after the request, then a read that kept looking at the test clock for a whole second of its
    // steps, not the 300 ms asked for
    EXPECT_EQ(tempo.pausas(), std::vector<milliseconds>{milliseconds(200)});
    // The test clock moves one step per look, so a second is counted in looks: with a step of 10
    // ms that would be 100. Real time would make the check depend on the machine's load.
    const int olhadasEsperadas = int(1000 / tempo.passo().count()); // looks of the test clock, not time
    const int olhadas = tempo.olhadas();
    EXPECT_GE(olhadas, olhadasEsperadas);
}

TEST(ScaleCyclesTest, AWaitCycleEndsAtTheFirstStableReading)
{
    TempoDeBalanca tempo;
    // The steps are played in order, one per ENQ. Two unstable frames make the cycle ask again,
    // and the third ends it well before 4000 ms.
    PtyScale balanca({{ENQ, STX + "IIIII" + ETX}, {ENQ, STX + "IIIII" + ETX}, {ENQ, STX + "01500" + ETX}});
    Montagem m(tempo, balanca, M::balFilizola);
    EXPECT_DOUBLE_EQ(m.bal.LePeso(4000), 1.5);
    EXPECT_EQ(balanca.answered(), 3);
}

TEST(ScaleCyclesTest, SilenceAndGarbageReadAsCodes)
{
    TempoDeBalanca tempo;
    for (M modelo : {M::balToledo, M::balFilizola, M::balToledo2180, M::balLucasTec, M::balWeighTRUTest}) {
        PtyScale muda;
        Montagem m(tempo, muda, modelo);
        double v = 0;
        EXPECT_NO_THROW(v = m.bal.LePeso(1000)) << int(modelo);
        EXPECT_DOUBLE_EQ(v, -9) << int(modelo);
    }
    // The bytes come from a formula, 11, 48, 85 and so on modulo 256, so a failure can be
    // repeated. As 37 is odd, all 64 are different.
    QByteArray lixo;
    for (int i = 0; i < 64; ++i)
        lixo += char((i * 37 + 11) & 0xFF);
    for (M modelo : {M::balToledo, M::balToledo2090, M::balMagellan, M::balSiciliano, M::balLider}) {
        PtyScale balanca({{ENQ, lixo}}, true);
        Montagem m(tempo, balanca, modelo);
        // This model sends no request, so the scripted step would never be triggered; the garbage
        // has to be sent unasked.
        if (modelo == M::balLider)
            balanca.send(lixo);
        double v = 0;
        EXPECT_NO_THROW(v = m.bal.LePeso(1000)) << int(modelo);
        // Garbage may read as zero or as one of the negative codes, but never as a positive weight
        // that could be sold. The finite check also rules out NaN and infinity.
        EXPECT_TRUE(std::isfinite(v) && v <= 0) << int(modelo);
    }
}

TEST(ScaleCyclesTest, EachModelSendsItsRequest)
{
    TempoDeBalanca tempo;
    const struct
    {
        M modelo;
        // An empty request means the model only listens. Comparing all received bytes also shows
        // that a silent scale is asked just once within 500 ms.
        QByteArray pedido;
    } casos[] = {
        {M::balFilizola, ENQ},
        {M::balToledo, ENQ},
        {M::balToledo2090, ENQ},
        {M::balMagna, "P"},
        {M::balMagellan, "W"},
        {M::balPrecision, ""},
        {M::balLenkeLK2500, ""},
        {M::balMarte, ENQ + "D05"},
        {M::balWeighTRUTest, "{RW}"},
        {M::balUranoUDC, QByteArray(1, '\x04')},
        {M::balLider, ""},
        {M::balLibratek, ""},
    };
    for (const auto &c : casos) {
        PtyScale balanca;
        Montagem m(tempo, balanca, c.modelo);
        m.bal.LePeso(500);
        EXPECT_EQ(balanca.received(), c.pedido) << m.bal.ModeloStr().toStdString();
    }
}

TEST(ScaleCyclesTest, TheRequestComesAfterAPurge)
{
    TempoDeBalanca tempo;
    PtyScale balanca({{ENQ, "001500"}});
    Montagem m(tempo, balanca, M::balGenerica);
    m.bal.SetPosIni(1);
    m.bal.SetPosFim(6);
    // The port has to be open before the old bytes are sent, and they must have arrived before the
    // reading starts; otherwise there would be nothing to purge and the test would prove nothing.
    // Without the purge, positions 1 to 6 would hold 999999.
    m.bal.Ativar();
    balanca.send("999999"); // an old reading nobody took
    ASSERT_TRUE(tavil::test::esperarBytes(m.bal));
    EXPECT_DOUBLE_EQ(m.bal.LePeso(1000), 1.5);
    EXPECT_EQ(m.bal.UltimaResposta(), QByteArray("001500"));
}

TEST(ScaleCyclesTest, LiderReadsWhatTheScaleSendsFromThePort)
{
    TempoDeBalanca tempo;
    PtyScale balanca;
    Montagem m(tempo, balanca, M::balLider);
    // Opened first so that the frame collects in the port. The model asks nothing, so purging
    // before the read would throw away the very weight it waits for.
    m.bal.Ativar();
    balanca.send(QByteArray(1, '\x01') + " 2.250E" + STX);
    ASSERT_TRUE(tavil::test::esperarBytes(m.bal));
    EXPECT_DOUBLE_EQ(m.bal.LePeso(1000), 2.25);
    EXPECT_TRUE(balanca.received().isEmpty());
}

TEST(ScaleCyclesTest, UranoPopGivesTheScale600Milliseconds)
{
    TempoDeBalanca tempo;
    PtyScale balanca({{ENQ, "PESO L: 1,500 kg"}});
    Montagem m(tempo, balanca, M::balUranoPOP);
    EXPECT_DOUBLE_EQ(m.bal.LePeso(1000), 1.5);
    const auto pausas = tempo.pausas();
    // Searches the whole list, because other pauses may surround the one of 600 ms.
    EXPECT_NE(std::find(pausas.begin(), pausas.end(), milliseconds(600)), pausas.end());
}

TEST(ScaleCyclesTest, TheSelfCheckoutCommandsSendTheirLetters)
{
    TempoDeBalanca tempo;
    PtyScale balanca;
    Montagem m(tempo, balanca, M::balToledo);
    QStringList linhas;
    // The flag is left alone; the handler only collects the lines.
    m.bal.SetOnGravarLog([&](const QString &linha, bool &) { linhas << linha; });
    m.bal.Ativar();
    // The cast to a reference throws if the model's protocol lacks these commands, which fails the
    // test at once.
    auto &auto_ = dynamic_cast<TFscBALSelfCheckout &>(m.bal.BAL());
    auto_.AtivarTara();
    auto_.DesativarTara();
    auto_.ZerarDispositivo();
    auto_.LigarDisplay();
    auto_.DesligarDisplay();
    // Switching on and switching off send the same letter, T for the tare and L for the display,
    // so only the log tells the two directions apart.
    EXPECT_EQ(balanca.received(), QByteArray("TTZLL"));
    const QStringList esperadas = {
        QStringLiteral(" - 10:11:12:345 Ativar Tara"), QStringLiteral(" - 10:11:12:345 Desativar Tara"),
        QStringLiteral(" - 10:11:12:345 Zerar Dispositivo"), QStringLiteral(" - 10:11:12:345 LigarDisplay"),
        QStringLiteral(" - 10:11:12:345 DesligarDisplay")};
    // The first line is the activation banner, so the comparison starts at the second.
    EXPECT_EQ(linhas.mid(1), esperadas);
}

TEST(ScaleCyclesTest, LibratekReadsTheStatusPrefix)
{
    TempoDeBalanca tempo;
    PtyScale balanca;
    Montagem m(tempo, balanca, M::balLibratek);
    m.bal.Ativar();
    const struct
    {
        // The prefix decides before the digits do: ST gives the weight, US -1, and an unknown one
        // 0. For OL the sign chooses, minus giving -2 and plus -10.
        QByteArray quadro;
        double esperado;
    } casos[] = {
        {"ST,GS,   1.500 kg\r\n", 1.5}, {"OL,GS,-  9.999 kg\r\n", -2}, {"OL,GS,+  9.999 kg\r\n", -10},
        {"US,GS,   1.500 kg\r\n", -1},  {"XX,GS,   1.500 kg\r\n", 0},
    };
    for (const auto &c : casos) {
        balanca.send(c.quadro);
        ASSERT_TRUE(tavil::test::esperarBytes(m.bal));
        // Reads one frame directly, without the cycle around it, so each prefix shows its own
        // code; the result is left in UltimoPesoLido.
        m.bal.BAL().LeSerial(1000);
        EXPECT_DOUBLE_EQ(m.bal.UltimoPesoLido(), c.esperado) << c.quadro.constData();
    }
    // the cycle reads until a weight comes
    balanca.send("ST,GS,   2.250 kg\r\n");
    ASSERT_TRUE(tavil::test::esperarBytes(m.bal));
    EXPECT_DOUBLE_EQ(m.bal.LePeso(1000), 2.25);
    EXPECT_TRUE(balanca.received().isEmpty());
}

TEST(ScaleCyclesTest, WeighTruTestReadsTheBytesWaiting)
{
    TempoDeBalanca tempo;
    // The first answer holds no weight, so the cycle has to ask again and take the second.
    PtyScale balanca({{"{RW}", "[U]"}, {"{RW}", "[1.500]"}});
    Montagem m(tempo, balanca, M::balWeighTRUTest);
    // The default locale belongs to the whole process. Its decimal point is checked after the
    // reading to show that parsing the weight left it unchanged.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(m.bal.LePeso(3000), 1.5);
    EXPECT_EQ(m.bal.UltimaResposta(), QByteArray("[1.500]"));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
}
