#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/core/currency.h"
#include "platform/scale/scale_test_clock.h"
#include "pos/station/scale_weight.h"
#include "shared/routines/settings/ini_access.h"
#include "standins/device_scale.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"

using tavil::platform::Currency;
using tavil::pos::LePesoBalanca;
using tavil::test::PtyScale;
using tavil::test::ScaleStep;

namespace {

const QByteArray ENQ(1, '\x05');

// Wraps the digits in STX and ETX, so Quadro("01250") is a seven-byte reply.
QByteArray Quadro(const char *gramas)
{
    return QByteArray(1, '\x02') + gramas + QByteArray(1, '\x03');
}

// The 10-second limit's clock: every look moves it `passo` further.
struct RelogioDeTeste
{
    std::chrono::steady_clock::time_point agora = std::chrono::steady_clock::now();
    std::chrono::milliseconds passo{0};
    int olhadas = 0;
    // The lambda keeps a pointer to this object, which must outlive the reader using it. The step
    // is added before returning, so with a 3 s step the first look already shows 3 s. With the
    // default step of zero time stands still and the ten-second limit cannot fire.
    tavil::pos::RelogioPeso relogio()
    {
        return [this] {
            ++olhadas;
            return agora += passo;
        };
    }
};

class LePesoBalancaTest : public ::testing::Test
{
protected:
    // the monitoring timer the reader turns on needs the thread's application object
    static void SetUpTestSuite() { tavil::test::garantirAplicacao(); }

    // A Filizola scale (model 1) on the stand-in's pty, 9600 8 N 1.
    QString config(PtyScale &balanca, const char *velocidade = "9600")
    {
        // The same file name is reused within the test's own folder, so an old copy is removed
        // before writing.
        const QString arquivo = m_dir.filePath(QStringLiteral("BalancaFsc.ini"));
        QFile::remove(arquivo);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The speed goes in as text because one test passes an index instead of a rate.
        f.write(QByteArray("[BALANCA]\nBALANCA=1\nPORTA=") + balanca.devicePath().toUtf8() +
                "\nBITS POR SEGUNDO=" + velocidade +
                "\nBITS DE DADOS=8\nBITS DE PARADA=0\nHANDSHAKE=0\n"
                "PARIDADE=0\nGRAVAR_LOG=N\n");
        return arquivo;
    }

    // One scripted step per weight: a request byte comes in, one frame goes out. The count of
    // answered steps is therefore the count of readings made.
    static std::vector<ScaleStep> Leituras(std::initializer_list<const char *> gramas)
    {
        std::vector<ScaleStep> passos;
        for (const char *g : gramas)
            passos.push_back({ENQ, Quadro(g)});
        return passos;
    }

    QTemporaryDir m_dir;
    // Neither the pause recorder nor the hook is passed to LePesoBalanca, so both must exist
    // before the call. As fixture members they are made anew for every test.
    tavil::test::CountingSleeper pausas;
    std::shared_ptr<tavil::test::RecordingMessageHook> hook = tavil::test::RecordingMessageHook::install();
    RelogioDeTeste relogio;
};

TEST_F(LePesoBalancaTest, TwoEqualReadingsAreStableAfterA150msPause)
{
    PtyScale balanca(Leituras({"01250", "01250"}));
    ASSERT_TRUE(balanca.isOpen());
    // 1250 grams are 1.25 kg, which is 12500 in Currency's raw form with four decimals.
    EXPECT_EQ(LePesoBalanca(true, config(balanca), relogio.relogio()), Currency::fromRaw(12500));
    EXPECT_EQ(balanca.answered(), 2);
    // back() on an empty vector is undefined, so the test stops here if no pause was recorded.
    ASSERT_FALSE(pausas.pauses().empty());
    EXPECT_EQ(pausas.pauses().back(), std::chrono::milliseconds(150));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(LePesoBalancaTest, AlternatingReadingsGiveUpAfter20PairsWithTheWarning)
{
    std::vector<ScaleStep> passos;
    for (int i = 0; i < 20; ++i) {
        passos.push_back({ENQ, Quadro("01250")});
        passos.push_back({ENQ, Quadro("01300")});
    }
    PtyScale balanca(passos);
    // The weight is still returned when no pair agrees: it is the last reading, 1300 g, not zero.
    // Callers can't take a nonzero result as proof of a stable weight.
    EXPECT_EQ(LePesoBalanca(true, config(balanca), relogio.relogio()), Currency::fromRaw(13000));
    EXPECT_EQ(balanca.answered(), 40);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(
        hook->texts().first(),
        QStringLiteral("Peso não capturado.\r\n1 - Balança ligada e conectada ao computador.\r\n"
                       "2 - Produto sobre a balança e peso estabilizado.\r\n\r\n- Verifique as configurações "
                       "da balança no TavilStore> Configurações > Parâmetros > Balança."));
}

TEST_F(LePesoBalancaTest, WithoutTheFlagOneDifferingPairEndsSilently)
{
    // The third reading would have made an equal pair with the second, but it stays unread:
    // without the flag there is no retry.
    PtyScale balanca(Leituras({"01250", "01300", "01300"}));
    EXPECT_EQ(LePesoBalanca(false, config(balanca), relogio.relogio()), Currency::fromRaw(13000));
    EXPECT_EQ(balanca.answered(), 2);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(LePesoBalancaTest, NoWeightForMoreThanTenSecondsStopsEarly)
{
    // The script has one step but four answers are expected, so this relies on the second argument
    // making the step repeat.
    PtyScale balanca(Leituras({"00000"}), true);
    relogio.passo = std::chrono::seconds(3);
    EXPECT_EQ(LePesoBalanca(true, config(balanca), relogio.relogio()), Currency(0));
    // looks at 3 s (start), 6, 9, 12, 15: the fourth empty reading finds 12 s gone
    EXPECT_EQ(balanca.answered(), 4);
    int de50 = 0;
    for (auto p : pausas.pauses())
        de50 += p == std::chrono::milliseconds(50);
    // Three pauses for four empty readings: the one that finds the limit passed ends the loop
    // without pausing.
    EXPECT_EQ(de50, 3);
    EXPECT_EQ(hook->texts().size(), 1);
}

TEST_F(LePesoBalancaTest, AnOlderBaudIndexIsRewrittenFirst)
{
    PtyScale balanca(Leituras({"02000", "02000"}));
    const QString arquivo = config(balanca, "6");
    EXPECT_EQ(LePesoBalanca(true, arquivo, relogio.relogio()), Currency(2));
    // Reading the file again shows that index 6 was replaced on disk by 9600, not merely converted
    // in memory.
    EXPECT_EQ(tavil::shared::LeValorIni(arquivo, QStringLiteral("BALANCA"),
                                        QStringLiteral("BITS POR SEGUNDO"), 1, QString())
                  .toString(),
              QStringLiteral("9600"));
}

TEST(ConfigBalancaPdvTest, IndexesAndDefaults)
{
    const struct
    {
        // Indexes outside the table, here 12 and -1, fall back to 9600.
        int indice, velocidade;
    } velocidades[] = {{0, 110}, {1, 300}, {6, 9600}, {7, 14400}, {11, 57600}, {12, 9600}, {-1, 9600}};
    for (const auto &v : velocidades)
        EXPECT_EQ(tavil::pos::VelocidadeDoIndice(v.indice), v.velocidade) << v.indice;
    // Index 0 means 5 data bits and index 3 means 8; index 4, past the end, stays at 8.
    EXPECT_EQ(tavil::pos::BitsDadosDoIndice(0), 5);
    EXPECT_EQ(tavil::pos::BitsDadosDoIndice(3), 8);
    EXPECT_EQ(tavil::pos::BitsDadosDoIndice(4), 8);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("BalancaFsc.ini"));
    const auto c = tavil::pos::LeConfigBalancaPdv(arquivo); // absent keys read as 1
    EXPECT_EQ(c.modelo, 1);
    EXPECT_EQ(c.porta, QStringLiteral("COM1"));
    // The default of 1 is taken as an index, which gives 300 baud and 6 data bits.
    EXPECT_EQ(c.velocidade, 300);
    EXPECT_EQ(c.bitsDados, 6);
    EXPECT_FALSE(c.gravarLog);
    // Loading also writes: the file did not exist before, and now holds the converted 6 rather
    // than the index 1.
    EXPECT_EQ(tavil::shared::LeValorIni(arquivo, QStringLiteral("BALANCA"), QStringLiteral("BITS DE DADOS"),
                                        1, QString())
                  .toString(),
              QStringLiteral("6"));
}

TEST(BalancaFscTest, AnUnopenablePortShowsTheHintAndGivesZero)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    QTemporaryDir dir;
    // Nothing exists at this path inside the new folder, so opening the port must fail.
    tavil::pos::TBalancaFsc balanca(1, false, 0, 0, 0, 8, dir.filePath(QStringLiteral("sem-porta")), 9600);
    EXPECT_EQ(balanca.CapturarPeso(), Currency(0));
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().first().endsWith(QString::fromUtf8(tavil::pos::kMsgConfigBalanca)))
        << hook->texts().first().toStdString();
    EXPECT_TRUE(hook->texts().first().contains(QStringLiteral("\rFalha ao ativar Balança\r")));
}

// One reading of a Filizola scale (model 1) on the stand-in's pty, 9600 8 N 1, the component's deadlines on a
// clock that moves 500 ms at every look.
class BalancaFscPtyTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { tavil::test::garantirAplicacao(); }

    // The clock's time point is shared with `fim`, so a test can still see how far time moved
    // after the reader is gone. `inicio` is copied before the first look.
    Currency le(PtyScale &pty)
    {
        tavil::pos::TBalancaFsc balanca(1, false, 0, 0, 0, 8, pty.devicePath(), 9600);
        auto agora = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        inicio = *agora;
        fim = agora;
        balanca.setClock([agora] { return *agora += std::chrono::milliseconds(500); });
        return balanca.CapturarPeso();
    }

    std::shared_ptr<tavil::test::RecordingMessageHook> hook = tavil::test::RecordingMessageHook::install();
    std::chrono::steady_clock::time_point inicio;
    std::shared_ptr<std::chrono::steady_clock::time_point> fim;
};

TEST_F(BalancaFscPtyTest, AStableWeight)
{
    PtyScale pty({{ENQ, Quadro("01500")}});
    ASSERT_TRUE(pty.isOpen());
    EXPECT_EQ(le(pty), Currency::fromRaw(15000));
    // One answer is enough here, since the comparing of pairs belongs to LePesoBalanca.
    EXPECT_EQ(pty.answered(), 1);
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(BalancaFscPtyTest, AnUnstableOrNegativeReadingIsZero)
{
    // The frame is well formed but holds letters in place of digits; it gives zero after one
    // request, with no retry.
    PtyScale pty({{ENQ, Quadro("IIIII")}});
    EXPECT_EQ(le(pty), Currency(0));
    EXPECT_EQ(pty.answered(), 1);
}

TEST_F(BalancaFscPtyTest, SilenceIsZeroAfterTheFourSecondWait)
{
    PtyScale pty; // answers nothing
    EXPECT_EQ(le(pty), Currency(0));
    EXPECT_EQ(pty.answered(), 0);
    // At 500 ms a look, the clock must have been read at least eight times. Unlike a port that
    // won't open, a silent scale shows no message.
    EXPECT_GE(*fim - inicio, std::chrono::milliseconds(4000));
    EXPECT_TRUE(hook->texts().isEmpty());
}

} // namespace
