/*
 * Checks reading and writing of typed values in INI files, then the system settings read from
 * tavil.ini. Two pairs of functions are compared, LeParametroIni with GravaParametroIni and
 * LeValorIni with GravaValorIni; they differ in the types and values they accept. The fixture
 * tests work on a file in their own temporary folder, and messages go to a recording hook instead
 * of the screen. A refused value leads to a fallback, whereas a failed write shows a message and
 * raises IniWriteError.
 */
#include "shared/routines/settings/ini_access.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "../db/routine_test_hooks.h"
#include "shared/routines/messages/messages.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

// Holds a temporary folder, the path of one INI file inside it and the hooks that catch messages.
// The folder is deleted along with the fixture.
class IniAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Only a path is set here; the file does not exist until a test or a writer creates it,
        // which the missing-file test relies on.
        arquivo = m_dir.filePath(QStringLiteral("teste.ini"));
    }
    void escreve(const QByteArray &conteudo)
    {
        // WriteOnly replaces any earlier content, and leaving the function closes the file, so the
        // bytes are on disk before a reader opens it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray conteudo()
    {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir m_dir;
    QString arquivo;
    test::RoutineHooks hooks;
};

TEST_F(IniAccessTest, ReadersKeepTheDefaultUnlessTheValueCounts)
{
    // Decimal commas and day-first dates are the regional forms. The key falta is left out on
    // purpose to cover a missing key in an existing file.
    escreve("[S]\r\nzero=0\r\nneg=-5\r\nsete=7\r\nfalso=0\r\nverdade=1\r\nfzero=0\r\nfneg=-1,5\r\n"
            "fpos=1234,5\r\nfponto=1234.5\r\ntexto=abc\r\nvazio=\r\ndata=15/03/2024\r\nruim=32/13/2024\r\n");
    const QVariant def(99);
    // Each row gives a key, a type, a default and the result expected from each reader. Zero
    // counts as not set for both: falso=0 with a default of true yields true. LeParametroIni
    // accepts -5 as an integer but LeValorIni does not, and floats must be positive in both. For
    // dates, LeParametroIni falls back to today's date and not to the default, while LeValorIni
    // returns the default even for a valid date. ftMemo gives the default in both.
    const struct
    {
        const char *chave;
        int tipo;
        QVariant padrao;
        QVariant parametro; // LeParametroIni
        QVariant valor;     // LeValorIni
    } casos[] = {
        {"zero", platform::ftInteger, def, def, def},
        {"neg", platform::ftInteger, def, QVariant(-5), def},
        {"sete", platform::ftInteger, def, QVariant(7), QVariant(7)},
        {"falso", platform::ftBoolean, QVariant(true), QVariant(true), QVariant(true)},
        {"verdade", platform::ftBoolean, QVariant(false), QVariant(true), QVariant(true)},
        {"fzero", platform::ftFloat, QVariant(2.5), QVariant(2.5), QVariant(2.5)},
        {"fneg", platform::ftFloat, QVariant(2.5), QVariant(2.5), QVariant(2.5)},
        {"fpos", platform::ftFloat, QVariant(2.5), QVariant(1234.5), QVariant(1234.5)},
        {"fponto", platform::ftFloat, QVariant(2.5), QVariant(2.5), QVariant(2.5)}, // not the regional form
        {"texto", platform::ftString, QVariant(QStringLiteral("d")), QVariant(QStringLiteral("abc")),
         QVariant(QStringLiteral("abc"))},
        {"vazio", platform::ftString, QVariant(QStringLiteral("d")), QVariant(QStringLiteral("d")),
         QVariant(QStringLiteral("d"))},
        {"data", platform::ftDate, QVariant(QDate(2000, 1, 1)), QVariant(QDate(2024, 3, 15)),
         QVariant(QDate(2000, 1, 1))},
        {"ruim", platform::ftDate, QVariant(QDate(2000, 1, 1)), QVariant(QDate::currentDate()),
         QVariant(QDate(2000, 1, 1))},
        {"falta", platform::ftDate, QVariant(QDate(2000, 1, 1)), QVariant(QDate::currentDate()),
         QVariant(QDate(2000, 1, 1))},
        {"texto", platform::ftMemo, def, def, def},
    };
    for (const auto &c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        EXPECT_EQ(LeParametroIni(arquivo, QStringLiteral("S"), chave, c.tipo, c.padrao), c.parametro)
            << c.chave;
        EXPECT_EQ(LeValorIni(arquivo, QStringLiteral("S"), chave, c.tipo, c.padrao), c.valor) << c.chave;
    }
}

TEST_F(IniAccessTest, MissingFileGivesTheDefaultAndIsNotCreated)
{
    // A missing file returns the default even for ftDate, unlike a missing key in an existing
    // file, which gives today's date.
    EXPECT_EQ(
        LeParametroIni(arquivo, QStringLiteral("S"), QStringLiteral("k"), platform::ftDate, QVariant(5)),
        QVariant(5));
    EXPECT_EQ(LeValorIni(arquivo, QStringLiteral("S"), QStringLiteral("k"), platform::ftString,
                         QStringLiteral("d")),
              QVariant(QStringLiteral("d")));
    // Checked after both readers ran, so neither may create the file as a side effect.
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(IniAccessTest, WritersUseTheRegionalForms)
{
    // The decimal comma is written without a thousands separator: 1234.5 is stored as 1234,5.
    EXPECT_TRUE(
        GravaParametroIni(arquivo, QStringLiteral("S"), QStringLiteral("f"), platform::ftFloat, 1234.5));
    EXPECT_TRUE(GravaParametroIni(arquivo, QStringLiteral("S"), QStringLiteral("d"), platform::ftDate,
                                  QDate(2024, 3, 15)));
    EXPECT_TRUE(
        GravaParametroIni(arquivo, QStringLiteral("S"), QStringLiteral("b"), platform::ftBoolean, true));
    EXPECT_TRUE(GravaValorIni(arquivo, QStringLiteral("S"), QStringLiteral("n"), platform::ftBoolean, false));
    EXPECT_TRUE(GravaValorIni(arquivo, QStringLiteral("S"), QStringLiteral("i"), platform::ftInteger, 42));
    EXPECT_TRUE(GravaValorIni(arquivo, QStringLiteral("S"), QStringLiteral("s"), platform::ftString,
                              QStringLiteral("São Paulo")));
    // GravaValorIni returns true for a date but writes nothing, which is why the expected content
    // below has no key x.
    EXPECT_TRUE(GravaValorIni(arquivo, QStringLiteral("S"), QStringLiteral("x"), platform::ftDate,
                              QDate(2024, 3, 15)));
    // The whole file is compared, which fixes the key order as the order of the calls, the CRLF
    // line ends and the UTF-8 encoding.
    EXPECT_EQ(QString::fromUtf8(conteudo()),
              QStringLiteral("[S]\r\nf=1234,5\r\nd=15/03/2024\r\nb=1\r\nn=0\r\ni=42\r\ns=São Paulo\r\n"));
    // Reads the value back to show that writer and reader agree on the decimal comma.
    EXPECT_EQ(LeParametroIni(arquivo, QStringLiteral("S"), QStringLiteral("f"), platform::ftFloat, 0),
              QVariant(1234.5));
    EXPECT_TRUE(hooks.messages->entries().empty());
}

TEST_F(IniAccessTest, FailedWriteShowsTheMessageAndRaises)
{
    // The parent folders are not there and the writers do not create them, so both writes must
    // fail.
    const QString semPasta = m_dir.filePath(QStringLiteral("nao/existe/teste.ini"));
    EXPECT_THROW(GravaParametroIni(semPasta, QStringLiteral("S"), QStringLiteral("k"), platform::ftString,
                                   QStringLiteral("v")),
                 IniWriteError);
    EXPECT_THROW(GravaValorIni(semPasta, QStringLiteral("S"), QStringLiteral("k"), platform::ftInteger, 1),
                 IniWriteError);
    // One message per failed call: the user is told even if the caller catches the exception.
    EXPECT_EQ(hooks.messages->texts(), (QStringList{QStringLiteral("Não foi possível gravar o parâmetro"),
                                                    QStringLiteral("Não foi possível gravar o parâmetro")}));
    EXPECT_EQ(hooks.messages->entries().front().kind, platform::MessageKind::Information);
}

TEST_F(IniAccessTest, MessagesAndScriptedAnswersGoThroughTheHook)
{
    // Answers are used up by questions alone, in order; the two plain messages below take none.
    hooks.messages->answers = {platform::AnswerYes, platform::AnswerNo};
    MostraMensagem(QStringLiteral("Linha 1\rLinha 2"), MessageKind::Warning);
    ExibeMensagem(QStringLiteral("Erro"), MessageKind::Error);
    // The result is the Windows code for the button, 6 for Yes and 7 for No.
    EXPECT_EQ(CaixaMensagem(QStringLiteral("Continuar?"), QStringLiteral("Atenção"),
                            platform::MbYesNo | platform::MbIconQuestion),
              6);
    EXPECT_EQ(CaixaMensagem(QStringLiteral("De novo?"), QStringLiteral("Atenção"),
                            platform::MbYesNo | platform::MbIconQuestion),
              7);
    const auto e = hooks.messages->entries();
    // Stops the test here if an entry is missing, since the lines below index up to e[3].
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].text, QStringLiteral("Linha 1\rLinha 2"));
    EXPECT_EQ(e[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(e[1].kind, platform::MessageKind::Error);
    EXPECT_TRUE(e[2].question);
    EXPECT_EQ(e[2].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(e[3].answer, 7);
}

} // namespace

#include "platform/core/scramble.h"
#include "shared/routines/settings/system_settings.h"

// Runs without the fixture: it reads the settings from a folder with no tavil.ini, then again
// after writing one, so each value is seen both as default and as override.
TEST(ConfiguracaoSistema, ShippedValuesAndTheirOverride)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // No tavil.ini: the shipped administrator password, no support address.
    ConfiguracaoSistema c = LeConfiguracaoSistema(pasta.path());
    EXPECT_EQ(c.senhaAdministradorPadrao, QStringLiteral("plumbicor"));
    EXPECT_TRUE(c.enderecoSuporte.isEmpty());
    EXPECT_TRUE(c.programaCapturaFoto.isEmpty());
    EXPECT_FALSE(c.instalacaoInterna);

    QFile ini(pasta.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The password is stored scrambled and must come back in clear. The other values show that a
    // lower-case s counts as yes and that blanks around a program name are trimmed.
    ini.write("[CONFIG]\r\nSENHA_ADMIN=" + platform::EmbaralhaTexto(QStringLiteral("outra")).toUtf8() +
              "\r\nENDERECO_SUPORTE=https://suporte.exemplo/artigo\r\nINSTALACAO_INTERNA=s\r\n"
              "CAPTURA_FOTO= captura_webcam \r\n");
    // The object lives until the end of the test, so without this close the text could still sit
    // in its buffer during the next read.
    ini.close();
    c = LeConfiguracaoSistema(pasta.path());
    EXPECT_EQ(c.senhaAdministradorPadrao, QStringLiteral("outra"));
    EXPECT_EQ(c.enderecoSuporte, QStringLiteral("https://suporte.exemplo/artigo"));
    EXPECT_TRUE(c.instalacaoInterna);
    EXPECT_EQ(c.programaCapturaFoto, QStringLiteral("captura_webcam"));
}
