// The scale component: model changes, activation, the reading call, prices, monitoring and the log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "platform/core/program_folder.h"
#include "platform/device/scale/scale.h"
#include "platform/device/scale/scale_models.h"
#include "scale_test_clock.h"
#include "standins/device_scale.h"

using namespace tavil::platform::device;
using tavil::platform::Currency;
using tavil::test::PtyScale;
using tavil::test::TempoDeBalanca;
using M = TFscBALModelo;

namespace {

// Built with a count and a character, so each holds exactly one control byte.
const QByteArray STX(1, '\x02'), ETX(1, '\x03'), ENQ(1, '\x05'), ACK(1, '\x06');

// Gives an empty array when the file cannot be opened, so a missing log shows up as a failed
// comparison and not as a crash.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ScaleComponentTest, StartsAsTheGenericProtocolOnCOM1)
{
    TFscBAL bal;
    EXPECT_EQ(bal.Modelo(), M::balNenhum);
    EXPECT_EQ(bal.ModeloStr(), QStringLiteral("Generica"));
    EXPECT_EQ(bal.Porta(), QStringLiteral("COM1"));
    EXPECT_EQ(bal.Device().Name, QStringLiteral("FscDevice"));
    EXPECT_EQ(bal.Device().TimeOutMilissegundos, 1000);
    EXPECT_EQ(bal.Intervalo(), 200);
    EXPECT_FALSE(bal.MonitorarBalanca());
    EXPECT_FALSE(bal.Ativo());
    EXPECT_EQ(bal.PosIni(), 0);
    EXPECT_EQ(bal.PosFim(), 0);
    try {
        // A protocol object cannot exist without its component: a null owner throws in the
        // constructor. FAIL returns from the test without throwing, so the catch below does not
        // hide it.
        TFscBALClass semDono(nullptr);
        FAIL() << "a protocol without its component";
    } catch (const EFscBAL &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Essa Classe deve ser instanciada por TFscBAL"));
    }
}

TEST(ScaleComponentTest, TheSameModelCreatesNothing)
{
    TFscBAL bal;
    bal.SetModelo(M::balToledo);
    // Both values differ from what a new component has, so a needless rebuild or reset would show.
    bal.SetPosIni(3);
    bal.Device().Baud = 2400;
    // The address tells whether the protocol object was replaced; equal settings alone would not
    // prove it.
    TFscBALClass *antes = &bal.BAL();
    bal.SetModelo(M::balToledo);
    EXPECT_EQ(&bal.BAL(), antes);
    EXPECT_EQ(bal.PosIni(), 3);
    EXPECT_EQ(bal.Device().Baud, 2400);
}

TEST(ScaleComponentTest, AModelChangeResetsTheSerialSettingsAndKeepsTheRest)
{
    TFscBAL bal;
    // All five serial settings are moved off the values expected later, so each one has to be
    // reset by the model change to pass.
    bal.Device().Baud = 2400;
    bal.Device().DataBits = 7;
    bal.Device().Parity = TFscSerialParity::pEven;
    bal.Device().StopBits = 2;
    bal.Device().HandShake = TFscSerialHandShake::hsRTS_CTS;
    bal.SetPosIni(3);
    bal.SetPosFim(5);
    bal.SetArqLOG(QStringLiteral("Log_balanca.txt"));
    int linhas = 0;
    // Counts the lines and marks them as handled, which keeps them out of the log file. It is set
    // before the model change to show that the new protocol object still reaches it.
    bal.SetOnGravarLog([&](const QString &, bool &tratado) {
        ++linhas;
        tratado = true;
    });
    bal.SetModelo(M::balToledo);
    EXPECT_EQ(bal.ModeloStr(), QStringLiteral("Toledo"));
    EXPECT_EQ(bal.Device().Baud, 9600);
    EXPECT_EQ(bal.Device().DataBits, 8);
    EXPECT_EQ(bal.Device().Parity, TFscSerialParity::pNone);
    EXPECT_EQ(bal.Device().StopBits, 1);
    EXPECT_EQ(bal.Device().HandShake, TFscSerialHandShake::hsNenhum);
    EXPECT_EQ(bal.PosIni(), 3);
    EXPECT_EQ(bal.PosFim(), 5);
    EXPECT_EQ(bal.ArqLOG(), QStringLiteral("Log_balanca.txt"));
    // Goes through the protocol object made by the change, not the one that existed when the
    // handler was set.
    bal.BAL().RegistrarLog(QStringLiteral("linha"));
    EXPECT_EQ(linhas, 1);
}

TEST(ScaleComponentTest, LibratekKeepsItsOwnPositionsUnlessTheCallerSetOthers)
{
    TFscBAL nova;
    // With the positions still 0, the model brings its own 7 and 9. Positions that are already set
    // win, as the second component shows with 2 and 4.
    nova.SetModelo(M::balLibratek);
    EXPECT_EQ(nova.PosIni(), 7);
    EXPECT_EQ(nova.PosFim(), 9);

    TFscBAL ajustada;
    ajustada.SetPosIni(2);
    ajustada.SetPosFim(4);
    ajustada.SetModelo(M::balLibratek);
    EXPECT_EQ(ajustada.PosIni(), 2);
    EXPECT_EQ(ajustada.PosFim(), 4);

    // from Libratek to another model its positions carry over as set positions
    nova.SetModelo(M::balGenerica);
    EXPECT_EQ(nova.PosIni(), 7);
    EXPECT_EQ(nova.PosFim(), 9);
}

TEST(ScaleComponentTest, TheModelCannotChangeWhileActive)
{
    PtyScale balanca;
    ASSERT_TRUE(balanca.isOpen());
    TFscBAL bal;
    bal.SetPorta(balanca.devicePath());
    bal.Ativar();
    try {
        bal.SetModelo(M::balToledo);
        FAIL() << "model changed while active";
    } catch (const EFscBAL &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é possível mudar o Modelo com FscBAL Ativo"));
    }
    // The refused change must leave the old model and its name in place, not a half made switch.
    EXPECT_EQ(bal.Modelo(), M::balNenhum);
    EXPECT_EQ(bal.ModeloStr(), QStringLiteral("Generica"));
    // Once the port is closed the same change is accepted.
    bal.Desativar();
    EXPECT_FALSE(bal.Device().Ativo());
    bal.SetModelo(M::balToledo);
    EXPECT_EQ(bal.ModeloStr(), QStringLiteral("Toledo"));
}

TEST(ScaleComponentTest, AReadingOpensThePortForTheCallAndRestoresMonitoring)
{
    tavil::test::garantirAplicacao();
    TempoDeBalanca tempo;
    // One step and true: the same answer is given to each request, which this test needs because
    // it reads twice.
    PtyScale balanca({{ENQ, STX + "001500" + ETX}}, true);
    TFscBAL bal;
    tempo.instalar(bal);
    bal.SetModelo(M::balToledo);
    bal.SetPorta(balanca.devicePath());
    bal.SetMonitorarBalanca(true);
    // SetMonitorarBalanca only stores the wish; monitoring runs once the component is also active.
    EXPECT_FALSE(bal.MonitorandoAgora());

    double lido = 0;
    QByteArray resposta;
    bal.OnLePeso = [&](double peso, const QByteArray &r) {
        lido = peso;
        resposta = r;
    };
    // The six digits count thousandths, so 001500 reads as 1.5. The callback gets the same weight
    // together with the raw answer, frame bytes included.
    EXPECT_DOUBLE_EQ(bal.LePeso(1000), 1.5);
    EXPECT_DOUBLE_EQ(lido, 1.5);
    EXPECT_EQ(resposta, STX + "001500" + ETX);
    // The component was inactive before the call, so the call opened the port and has to close it
    // again. Further down it is active beforehand and must stay so.
    EXPECT_FALSE(bal.Ativo());
    EXPECT_FALSE(bal.Device().Ativo());
    EXPECT_TRUE(bal.MonitorarBalanca());
    EXPECT_FALSE(bal.MonitorandoAgora());

    // active and monitoring: the timer is off during the call and back after it
    bal.Ativar();
    EXPECT_TRUE(bal.MonitorandoAgora());
    EXPECT_DOUBLE_EQ(bal.LePeso(1000), 1.5);
    EXPECT_TRUE(bal.Ativo());
    EXPECT_TRUE(bal.MonitorandoAgora());
    bal.Desativar();
    EXPECT_FALSE(bal.MonitorandoAgora());
}

TEST(ScaleComponentTest, APortThatCannotOpenRaisesAndRestoresTheState)
{
    TFscBAL bal;
    bal.SetPorta(QStringLiteral("/dev/pts/nao-existe"));
    bal.SetMonitorarBalanca(true);
    // A port that is named but cannot be opened throws out of LePeso. The state is checked
    // afterwards because the exception leaves in the middle of the call, when monitoring may have
    // been suspended.
    EXPECT_THROW(bal.LePeso(1000), EFscDevice);
    EXPECT_FALSE(bal.Ativo());
    EXPECT_TRUE(bal.MonitorarBalanca());

    // without a port nothing opens and the request fails: a read error, not an exception
    TempoDeBalanca tempo;
    tempo.instalar(bal);
    bal.SetPorta(QString());
    // -9 is the code for a failed read, so callers must test for negative results as well as catch
    // exceptions.
    EXPECT_DOUBLE_EQ(bal.LePeso(1000), -9);
    EXPECT_FALSE(bal.Ativo());
}

TEST(ScaleComponentTest, ToledoSendsThePricePerKilogram)
{
    TempoDeBalanca tempo;
    const struct
    {
        QByteArray resposta;
        // Only a single ACK counts as accepted. Two of them, or another byte, return false without
        // an exception.
        bool esperado;
    } casos[] = {{ACK, true}, {ACK + ACK, false}, {QByteArray(1, '\x15'), false}};
    for (const auto &c : casos) {
        // The step waits for ETX, the last byte of the price frame, so the answer comes once the
        // frame is complete.
        PtyScale balanca({{ETX, c.resposta}});
        TFscBAL bal;
        tempo.instalar(bal);
        bal.SetModelo(M::balToledo);
        bal.SetPorta(balanca.devicePath());
        Currency preco;
        // The text has a decimal comma, and the price travels as cents padded to six digits: 12,99
        // becomes 001299.
        ASSERT_TRUE(Currency::tryParse(QStringLiteral("12,99"), &preco));
        EXPECT_EQ(bal.EnviarPrecoKg(1000, preco), c.esperado);
        EXPECT_EQ(balanca.received(), STX + "001299" + ETX);
        EXPECT_FALSE(bal.Ativo());
    }
}

TEST(ScaleComponentTest, APriceNobodyAnswersRaisesTheTimeOut)
{
    TempoDeBalanca tempo;
    PtyScale balanca;
    TFscBAL bal;
    tempo.instalar(bal);
    bal.SetModelo(M::balToledo);
    bal.SetPorta(balanca.devicePath());
    // Silence differs from a refusal: it throws where a wrong answer returns false. The frame was
    // still sent, 5.00 as 000500, and the port is closed again.
    EXPECT_THROW(bal.EnviarPrecoKg(500, Currency(5)), EFscDevice);
    EXPECT_FALSE(bal.Ativo());
    EXPECT_EQ(balanca.received(), STX + "000500" + ETX);
}

TEST(ScaleComponentTest, OtherModelsHaveNoPriceToSend)
{
    PtyScale balanca;
    // The name is part of the expected message, so each model must report its own, for example
    // "Modelo Filizola não possui essa funcionalidade".
    for (const auto &[modelo, nome] :
         {std::pair{M::balFilizola, "Filizola"}, std::pair{M::balGenerica, "Generica"},
          std::pair{M::balToledo2090, "Toledo 2090"}}) {
        TFscBAL bal;
        bal.SetModelo(modelo);
        bal.SetPorta(balanca.devicePath());
        try {
            bal.EnviarPrecoKg(1000, Currency(10));
            FAIL() << nome;
        } catch (const EFscBAL &e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Modelo %1 não possui essa funcionalidade").arg(QString::fromUtf8(nome)));
        }
        EXPECT_FALSE(bal.Ativo());
    }
}

TEST(ScaleComponentTest, AMonitoringTickReadsWhatIsWaiting)
{
    tavil::test::garantirAplicacao();
    TempoDeBalanca tempo;
    PtyScale balanca;
    TFscBAL bal;
    tempo.instalar(bal);
    bal.SetModelo(M::balToledo);
    bal.SetPorta(balanca.devicePath());
    int chamadas = 0;
    double lido = 0;
    bal.OnLePeso = [&](double peso, const QByteArray &) {
        ++chamadas;
        lido = peso;
    };
    bal.SetMonitorarBalanca(true);
    bal.Ativar();
    EXPECT_TRUE(bal.MonitorandoAgora());

    // The tick is called directly, so the test does not depend on when a real timer fires. With no
    // bytes waiting it makes no callback and leaves monitoring on.
    bal.ProcessarTimer(); // nothing waiting
    EXPECT_EQ(chamadas, 0);
    EXPECT_TRUE(bal.MonitorandoAgora());

    balanca.send(STX + "002250" + ETX);
    // Bytes take a moment to cross the pty; without this wait the tick could run too early and
    // find nothing.
    ASSERT_TRUE(tavil::test::esperarBytes(bal));
    bal.ProcessarTimer();
    EXPECT_EQ(chamadas, 1);
    EXPECT_DOUBLE_EQ(lido, 2.25);
    EXPECT_TRUE(bal.MonitorandoAgora());
    EXPECT_TRUE(balanca.received().isEmpty()); // a tick asks nothing

    // Interval 0 stops monitoring although the wish is still set, and a negative value is stored
    // as 0. A positive one starts it again with no new call to SetMonitorarBalanca or Ativar.
    bal.SetIntervalo(0);
    EXPECT_FALSE(bal.MonitorandoAgora());
    bal.SetIntervalo(-5);
    EXPECT_EQ(bal.Intervalo(), 0);
    bal.SetIntervalo(150);
    EXPECT_TRUE(bal.MonitorandoAgora());
    bal.SetMonitorarBalanca(false);
    EXPECT_FALSE(bal.MonitorandoAgora());
}

TEST(ScaleComponentTest, TheLogHoldsTheBannerAndTheExchange)
{
    TempoDeBalanca tempo;
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The relative log name resolves to the "log" folder below the program folder. That folder is
    // global to the process, so it is cleared again after the reading to keep later tests out of
    // this temporary path.
    tavil::platform::setProgramFolder(pasta.path());
    PtyScale balanca({{ENQ, STX + "001500" + ETX}});
    TFscBAL bal;
    tempo.instalar(bal);
    bal.SetModelo(M::balToledo);
    bal.SetPorta(balanca.devicePath());
    bal.SetArqLOG(QStringLiteral("Log_balanca.txt"));
    EXPECT_DOUBLE_EQ(bal.LePeso(1000), 1.5);
    tavil::platform::setProgramFolder(QString());

    const QByteArray log = lerArquivo(pasta.filePath(QStringLiteral("log/Log_balanca.txt")));
    const QByteArray tracos(80, '-');
    // The test clock supplies the date and time, which is what makes a comparison of the whole
    // file possible.
    const QByteArray prefixo = "-- 19/12 10:11:12:345 - ";
    // The order follows the call: the activation banner between two rules of 80 dashes, the
    // request, the answer, then the weight with its protocol. Control bytes are written raw here,
    // so the request appears as the byte 0x05.
    const QByteArray esperado =
        prefixo + "\r\n" + tracos +
        "\r\nATIVAR - 19/12/26 10:11:12:345 - Modelo: Toledo - Porta: " + balanca.devicePath().toUtf8() +
        "         Device: " + bal.Device().DeviceToString().toUtf8() + "\r\n" + tracos + "\r\n\r\n" +
        prefixo + " - 10:11:12:345 TX -> \x05\r\n" + prefixo + " - 10:11:12:345 RX <- " + STX + "001500" +
        ETX + "\r\n" + prefixo + "              UltimoPesoLido: 1.5 - Resposta: " + STX + "001500" + ETX +
        " - Protocolo: Protocolo B\r\n";
    EXPECT_EQ(log, esperado);
    // The masked permissions must be empty: neither the group nor others may read the log.
    EXPECT_EQ(QFile(pasta.filePath(QStringLiteral("log/Log_balanca.txt"))).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(ScaleComponentTest, AHandledLineStaysOutOfTheFileAndLogErrorsAreSwallowed)
{
    QTemporaryDir pasta;
    TFscBAL bal;
    const QString arquivo = pasta.filePath(QStringLiteral("balanca.txt"));
    // An absolute path is used as it stands, and logging needs no activation.
    bal.SetArqLOG(arquivo);
    QStringList linhas;
    // The handler sees all three lines, and its flag decides for each whether the file gets it
    // too. Only "tratada" is held back, so the file ends up with the other two.
    bal.SetOnGravarLog([&](const QString &linha, bool &tratado) {
        linhas << linha;
        tratado = linha.contains(QStringLiteral("tratada"));
    });
    bal.BAL().RegistrarLog(QStringLiteral("tratada"));
    bal.BAL().RegistrarLog(QStringLiteral("livre"), false, false);
    // With true as the second argument the control bytes become readable names before the handler
    // sees the line: 0x02 is shown as [STX].
    bal.BAL().RegistrarLog(QStringLiteral("\x02") + QStringLiteral("A") + QStringLiteral("\x03"), true,
                           false);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("tratada"), QStringLiteral("livre"),
                                   QStringLiteral("[STX]A[ETX]")}));
    EXPECT_EQ(lerArquivo(arquivo), QByteArray("livre\r\n[STX]A[ETX]\r\n"));

    // Without a handler the line has to go to the file, and nothing can be created at this path
    // under /proc. The error must not reach the caller, or a bad log path would stop weighing.
    bal.SetOnGravarLog({});
    bal.SetArqLOG(QStringLiteral("/proc/nao-existe/balanca.txt"));
    EXPECT_NO_THROW(bal.BAL().RegistrarLog(QStringLiteral("linha")));
}
