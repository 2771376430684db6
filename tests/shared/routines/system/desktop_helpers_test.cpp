/*
 * Checks the desktop helpers: panel widths, opening of addresses and help, starting the update
 * client, local paths, reseller data and picture resizing. Tests that would open or start
 * something use a fixture whose launcher only records the request, so results are read from its
 * lists and from the recorded messages. Settings are read from a tavil.ini in a temporary program
 * folder, so a test writes its setting before the call that needs it. Several helpers depend on
 * process-wide state such as the program folder, the current directory or an environment variable,
 * which is put back afterwards.
 */
#include "shared/routines/system/desktop_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/system/image_resize.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/process_helpers.h"
#include "shared/routines/system/system_info.h"
#include "support/recording_message_hook.h"

using namespace tavil::shared;
namespace platform = tavil::platform;
using tavil::test::RecordingMessageHook;

namespace {

// Takes the place of the real launcher: it notes what was requested, starts nothing and reports
// success.
class RecordingLauncher : public LancadorDesktop
{
public:
    QStringList programas;
    QStringList abertos;
    bool iniciaPrograma(const QString &programa, const QStringList &argumentos, const QString &) override
    {
        // Trimming removes the blank left when there are no arguments, so such a call is recorded
        // as the bare program path.
        programas << (programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' '))).trimmed();
        return true;
    }
    bool abreComAplicativo(const QString &alvo) override
    {
        abertos << alvo;
        return true;
    }
};

// A program folder with a tavil.ini of its own and a recording launcher, for one test.
class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setProgramFolder(dir.path());
        launcher = std::make_shared<RecordingLauncher>();
        // The launcher is global; the previous one is kept so that TearDown can restore it.
        previous = instalaLancadorDesktop(launcher);
        hook = RecordingMessageHook::install();
    }
    void TearDown() override
    {
        instalaLancadorDesktop(previous);
        platform::setProgramFolder(QString());
    }
    // Returns void because ASSERT_TRUE needs that; a failed write is reported but does not end the
    // calling test.
    void setting(const QString &key, const QString &value)
    {
        platform::IniFile ini(dir.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("CONFIG"), key, value));
    }

    QTemporaryDir dir;
    std::shared_ptr<RecordingLauncher> launcher;
    std::shared_ptr<LancadorDesktop> previous;
    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace

TEST(DesktopHelpers, StatusBarPanelsKeepTheirShare)
{
    // Each width is its share of the total: 100 of 400 parts of 800 is 200.
    EXPECT_EQ(LargurasProporcionaisPaineis({100, 100, 200}, 800), (QList<int>{200, 200, 400}));
    // 50 / 150 of 3 is 1.0; 100 / 150 of 3 is 2.0; of 5: 1.666.. and 3.333..
    EXPECT_EQ(LargurasProporcionaisPaineis({50, 100}, 5), (QList<int>{2, 3}));
    // halves go to the even neighbour: 1/4 of 10 = 2.5 -> 2; 3/4 of 10 = 7.5 -> 8
    EXPECT_EQ(LargurasProporcionaisPaineis({1, 3}, 10), (QList<int>{2, 8}));
    EXPECT_EQ(LargurasProporcionaisPaineis({}, 800), QList<int>{});
    // Widths that add up to zero give zeros, with no division by the total.
    EXPECT_EQ(LargurasProporcionaisPaineis({0, 0}, 800), (QList<int>{0, 0}));
}

TEST(DesktopHelpers, UrlValidation)
{
    struct Case
    {
        const char *url;
        bool valid;
    };
    const Case cases[] = {
        {"www.tavil.com.br", true},
        {"http://www.tavil.com.br", true},
        {"https://tavil.com.br/suporte", true},
        {"HTTPS://Tavil.com.br/A?q=http://x", true},
        {"www.google.com/maps?q=Rua+Um,+10", true},
        {"loja.com.br:8080/pedido", true},
        {"192.168.0.10", true},
        {"http://localhost", true},
        {"mailto:suporte@tavil.com.br", true},
        {"www.tavil.com.br/a;b", true},
        {"/home/u/a@b.sh#http://x", false}, // a local path with "http://" inside
        {"/home/u/nota.pdf", false},
        {"file:///home/u/a.sh", false},
        {"FILE:/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://arquivos.tavil.com.br", false},
        {"C:\\Tavil\\a.exe", false},
        {"suporte@tavil.com.br", false}, // a mail box without mailto:
        {"a@b.sh#http://x", false},
        {"mailto:suporte", false},
        {"tavil", false}, // a single word is no host
        {"www..tavil.com", false},
        {"www.tavil .com", false},
        {"www.tavil(1).com", false},
        {"https://", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValidaURL(QString::fromUtf8(c.url)), c.valid) << c.url;
}

TEST_F(DesktopTest, OpenAddressWithSchemeSiteAndValidation)
{
    setting(QStringLiteral("SITE_FABRICANTE"), QStringLiteral("https://www.quenbar.com.br"));
    // An empty address opens the site from the settings. Results above 32 mean success, as with
    // the Windows ShellExecute call.
    EXPECT_GT(AbreURL(QString(), false), 32);
    EXPECT_GT(AbreURL(QStringLiteral("www.tavil.com.br/ajuda"), true), 32);
    EXPECT_EQ(launcher->abertos, (QStringList{QStringLiteral("https://www.quenbar.com.br"),
                                              QStringLiteral("https://www.tavil.com.br/ajuda")}));
    EXPECT_TRUE(hook->texts().isEmpty());

    EXPECT_EQ(AbreURL(QStringLiteral("www..tavil.com.br"), true), 0);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Endereço de internet inválido (URL) ")});
    // A path never reaches the desktop's opener, asked to check or not.
    EXPECT_EQ(AbreURL(QStringLiteral("/home/u/a@b.sh#http://x"), false), 0);
    EXPECT_EQ(AbreURL(QStringLiteral("/home/u/a@b.sh#http://x"), true), 0);
    // One message from the double dot and one from each attempt with the path, so the path is
    // refused aloud even with checking off.
    EXPECT_EQ(hook->texts().size(), 3);
    EXPECT_EQ(launcher->abertos.size(), 2); // nothing more was opened
}

TEST_F(DesktopTest, HelpOpensTheTopicWhereTheSettingsSay)
{
    // With no setting, help is taken from the ajuda folder below the program folder.
    EXPECT_TRUE(AbreAjuda(QStringLiteral("inicial.htm")));
    setting(QStringLiteral("ENDERECO_AJUDA"), QStringLiteral("https://ajuda.tavil.com.br/"));
    EXPECT_TRUE(AbreAjuda(QStringLiteral("vendas.htm")));
    // A folder passed by the caller wins over the address in the settings. The setting above ends
    // in a slash and this folder does not, yet both results have exactly one.
    EXPECT_TRUE(AbreAjuda(QStringLiteral("x.htm"), QStringLiteral("/opt/outra_ajuda")));
    EXPECT_EQ(launcher->abertos, (QStringList{dir.path() + QStringLiteral("/ajuda/inicial.htm"),
                                              QStringLiteral("https://ajuda.tavil.com.br/vendas.htm"),
                                              QStringLiteral("/opt/outra_ajuda/x.htm")}));
}

TEST_F(DesktopTest, UpdateClientHandOff)
{
    // The process id makes the name unique, so the search for a running copy cannot match a
    // process of another test run.
    const QString nome = QStringLiteral("atualizador%1").arg(::getpid());
    setting(QStringLiteral("PROGRAMA_ATUALIZADOR"), nome);
    const QString pasta = dir.filePath(QStringLiteral("atualizador"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString programa = pasta + QLatin1Char('/') + nome;
    // A copy of sleep is a real program that can later be kept running under this name.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), programa));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        // A leftover file with a foreign section; it must be replaced, not extended, as the list
        // of sections shows below. The block closes it before the call.
        QFile velho(pasta + QStringLiteral("/update.ini"));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("[VELHO]\r\nX=1\r\n");
    }

    ChamaAtualizador(pasta, QStringLiteral("tavil.zip"), QStringLiteral("2024.001.50"),
                     QStringLiteral("2024.1.50.1"), QStringLiteral("SP"), QStringLiteral("1"), false);
    platform::IniFile ini(pasta + QStringLiteral("/update.ini"));
    EXPECT_EQ(ini.ReadSections(), QStringList{QStringLiteral("PARAMETROS")});
    const QString s = QStringLiteral("PARAMETROS");
    // Fixes the order of the keys as well as their names.
    EXPECT_EQ(ini.ReadSection(s),
              (QStringList{"UF", "BUILD_BASE", "BUILD_EXE", "ARQUIVO", "CONECTA", "MANTERMAXIMIZADO"}));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("UF")), QStringLiteral("SP"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("BUILD_EXE")), QStringLiteral("2024.1.50.1"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("ARQUIVO")), QStringLiteral("tavil.zip"));
    EXPECT_EQ(ini.ReadString(s, QStringLiteral("MANTERMAXIMIZADO")), QStringLiteral("N"));
    EXPECT_EQ(launcher->programas, QStringList{programa});

    // While the update client runs, nothing is written or started.
    QFile::remove(pasta + QStringLiteral("/update.ini"));
    // Starts a real process, not a recorded one, so the launcher's list still holds one entry
    // afterwards.
    const qint64 pid = ExecutaProcessoOculto(programa + QStringLiteral(" 30"));
    ASSERT_GT(pid, 0);
    // The process may not be visible at once, so this polls up to 100 times at 50 ms, about 5
    // seconds in all.
    for (int i = 0; i < 100 && !ProcessoEmExecucao(programa, true); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ChamaAtualizador(pasta, QStringLiteral("tavil.zip"), QString(), QString(), QStringLiteral("SP"),
                     QStringLiteral("1"), true);
    ::kill(pid_t(pid), SIGKILL);
    // The file was removed beforehand, so finding it now would mean the call had written it.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/update.ini")));
    EXPECT_EQ(launcher->programas.size(), 1);

    // A folder that cannot be written: the message, nothing started.
    ChamaAtualizador(dir.filePath(QStringLiteral("nao_existe")), QString(), QString(), QString(), QString(),
                     QString(), false);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível gravar no arquivo ") +
                          dir.filePath(QStringLiteral("nao_existe")) + QStringLiteral("/update.ini")});
    EXPECT_EQ(launcher->programas.size(), 1);
}

TEST_F(DesktopTest, LocalPathsUnderTheDataFolder)
{
    // Set just for this one call; the resulting paths stay in globals and are compared after the
    // variable is gone.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("dados"))));
    DefineCaminhosLocais();
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ArquivoIniLocal, dir.filePath(QStringLiteral("dados/Quenbar/Tavil/tavil_local.ini")));
    EXPECT_EQ(PastaLocal, dir.filePath(QStringLiteral("dados/Quenbar/Tavil/")));
    // PastaLocal ends in a slash, so names are appended directly, and %s stays in the mask as a
    // placeholder.
    EXPECT_EQ(MascaraImagemTemporaria, PastaLocal + QStringLiteral("temp%s.jpg"));
    EXPECT_TRUE(QDir(PastaLocal).exists());
    // An unknown folder code gives an empty text.
    EXPECT_EQ(ObtemPastaEspecial(12345), QString());
}

TEST_F(DesktopTest, ResellerContact)
{
    // The reseller file is looked up in the current directory, so the test moves into its own
    // folder and must move back before that folder is deleted.
    const QString anterior = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    TDadosRevenda dados;
    dados.Email = QStringLiteral("fica@x.com");
    LeDadosRevenda(dados); // no file: unchanged
    EXPECT_EQ(dados.Email, QStringLiteral("fica@x.com"));

    // Truncates, so each case replaces the one before. A failed ASSERT leaves only this lambda,
    // not the test.
    auto write = [&](const QByteArray &text) {
        QFile f(dir.filePath(QStringLiteral("DadosParceiro.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // The JSON stands on the line after REVENDA, and the line after it must be ignored. The name
    // contains escaped quotes and is longer than the limit.
    write("REVENDA\n{\"nome\":\"Loja \\\"Boa\\\" Informática e Sistemas de Automação "
          "Comercial\",\"classificacao\":\"Ouro\","
          "\"email\":\"a@b.com\",\"telefone\":\"(11) 3333-4444\"}\nmais\n");
    LeDadosRevenda(dados);
    // Quotes are removed first and the name is then cut to 44 characters, which ends exactly after
    // Automação and drops the last word.
    EXPECT_EQ(dados.Revenda, QStringLiteral("Loja Boa Informática e Sistemas de Automação").left(44));
    EXPECT_EQ(dados.Revenda.size(), 44);
    EXPECT_FALSE(dados.Revenda.contains(QLatin1Char('"')));
    EXPECT_EQ(dados.Parceiro, QStringLiteral("Parceiro Ouro"));
    EXPECT_EQ(dados.Email, QStringLiteral("a@b.com"));
    EXPECT_EQ(dados.Fone, QStringLiteral("(11) 3333-4444"));

    write("REVENDA\nnão é json\n");
    LeDadosRevenda(dados);
    // Unreadable JSON clears the earlier values, whereas a missing file left them untouched.
    EXPECT_TRUE(dados.Revenda.isEmpty() && dados.Email.isEmpty() && dados.Parceiro.isEmpty());

    write("REVENDA\n{\"nome\":\"X\"}\n");
    LeDadosRevenda(dados);
    // Without a classification only the bare word remains, with no trailing blank.
    EXPECT_EQ(dados.Parceiro, QStringLiteral("Parceiro"));
    QDir::setCurrent(anterior);
}

TEST(DesktopHelpers, ShrinksAWidePicture)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("pequena.jpg"));
    QImage a(640, 480, QImage::Format_RGB888);
    a.fill(QColor(200, 30, 30));
    ASSERT_TRUE(a.save(small, "JPEG", 90));
    // The bytes are kept because saving a JPEG again is lossy: a picture already within 800 pixels
    // must not be rewritten at all.
    const QByteArray before = [&] {
        QFile f(small);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    RedimensionaImagem(small, 800);
    EXPECT_EQ(
        [&] {
            QFile f(small);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }(),
        before);

    const QString big = dir.filePath(QStringLiteral("grande.jpg"));
    QImage b(1600, 1200, QImage::Format_RGB888);
    b.fill(QColor(20, 120, 220));
    ASSERT_TRUE(b.save(big, "JPEG", 90));
    RedimensionaImagem(big, 800);
    const QImage result(big);
    // The height follows the width: 1600 to 800 halves it, so 1200 becomes 600.
    EXPECT_EQ(result.size(), QSize(800, 600));
    const QColor c = result.pixelColor(400, 300);
    // The tolerance of 6 allows for the losses of two JPEG compressions.
    EXPECT_NEAR(c.red(), 20, 6);
    EXPECT_NEAR(c.green(), 120, 6);
    EXPECT_NEAR(c.blue(), 220, 6);
    // No working file with this extension may stay behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("grande.$$$"))));

    // An empty path and a missing file must simply be passed over; reaching the end of the test is
    // the check.
    RedimensionaImagem(QString(), 100); // nothing
    RedimensionaImagem(dir.filePath(QStringLiteral("nao_existe.jpg")), 100);
}

TEST(DesktopHelpers, BilinearResamplingKeepsGradients)
{
    // A horizontal ramp 0..255 over 256 pixels shrunk to 128: the ramp stays monotonic and spans the range.
    QImage ramp(256, 4, QImage::Format_RGB888);
    // Column x has grey level x, so a wrong sample position shows up directly as a wrong value.
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y)
            ramp.setPixelColor(x, y, QColor(x, x, x));
    const QImage half = ReamostraBilinear(ramp, 128, 2);
    ASSERT_EQ(half.size(), QSize(128, 2));
    EXPECT_EQ(half.pixelColor(0, 0).red(), 0);
    // Starts below any colour value, so the first comparison holds for a level of 0.
    int last = -1;
    for (int x = 0; x < 128; ++x) {
        const int v = half.pixelColor(x, 0).red();
        EXPECT_GE(v, last);
        last = v;
    }
    // The last column blends its neighbours, so it may fall slightly short of 255.
    EXPECT_GE(last, 250);
}
