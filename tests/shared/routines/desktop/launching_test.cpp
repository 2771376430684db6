/*
 * Checks how external programs, documents and internet addresses are started. The files are
 * created in a temporary folder set as the program folder, and the launcher in hooks records each
 * request: programs in programas, documents and addresses in abertos. Its sucesso flag lets a test
 * imitate a failed opening. An updated copy, the program's name with a 1 added, is preferred to
 * the program itself, provided that its location, type and permissions pass
 * CopiaAtualizadaConfiavel.
 */
#include "shared/routines/desktop/launching.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../db/routine_test_hooks.h"
#include "platform/core/field_type.h"
#include "platform/core/program_folder.h"
#include "shared/routines/settings/ini_access.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

class LaunchingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A temporary folder may be reached through a link. The canonical path keeps the
        // comparisons with recorded paths exact and keeps the folder from being mistaken for a
        // linked one.
        pasta = QDir(m_dir.path()).canonicalPath();
        platform::setProgramFolder(pasta);
    }
    void TearDown() override { platform::setProgramFolder(QString()); }

    // Creates a small script in the program folder and returns its full path. By default it can be
    // run by everybody and written by its owner alone, the form accepted for an updated copy.
    QString cria(const QString &nome, QFile::Permissions permissoes = QFile::ReadOwner | QFile::WriteOwner |
                                                                      QFile::ExeOwner | QFile::ReadGroup |
                                                                      QFile::ExeGroup | QFile::ReadOther |
                                                                      QFile::ExeOther)
    {
        const QString caminho = QDir(pasta).filePath(nome);
        QFile f(caminho);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // Set explicitly after closing, since the permissions a new file gets depend on the
        // process's umask.
        EXPECT_TRUE(QFile::setPermissions(caminho, permissoes));
        return caminho;
    }

    QTemporaryDir m_dir;
    QString pasta;
    test::RoutineHooks hooks;
};

TEST_F(LaunchingTest, CopyNames)
{
    // The 1 goes before the extension, or at the end of a name without one.
    EXPECT_EQ(CopiaAtualizadaPrograma(QStringLiteral("/opt/tavil/Fiscor.exe")),
              QStringLiteral("/opt/tavil/Fiscor1.exe"));
    EXPECT_EQ(CopiaAtualizadaPrograma(QStringLiteral("/opt/tavil/fiscor")),
              QStringLiteral("/opt/tavil/fiscor1"));
}

TEST_F(LaunchingTest, UpdatedCopyIsStartedInsteadOfTheProgram)
{
    const QString programa = cria(QStringLiteral("fiscor"));
    const QString copia = cria(QStringLiteral("fiscor1"));
    // True means that the updated copy was started, not merely that something was.
    EXPECT_TRUE(ExecutaProgramaExterno(programa, false));
    ASSERT_EQ(hooks.launcher->programas.size(), 1u);
    EXPECT_EQ(hooks.launcher->programas[0].programa, copia);
    EXPECT_TRUE(hooks.messages->entries().empty());
}

TEST_F(LaunchingTest, ProgramWithoutCopyIsStartedAndAMissingOneIsReported)
{
    const QString programa = cria(QStringLiteral("fiscor"));
    // The program does start, as the recorded entry shows; false only says that no updated copy
    // took its place.
    EXPECT_FALSE(ExecutaProgramaExterno(programa, false));
    ASSERT_EQ(hooks.launcher->programas.size(), 1u);
    EXPECT_EQ(hooks.launcher->programas[0].programa, programa);

    const QString falta = QDir(pasta).filePath(QStringLiteral("Fiscor.exe"));
    EXPECT_FALSE(ExecutaProgramaExterno(falta, false));
    EXPECT_EQ(hooks.messages->texts(),
              QStringList{QStringLiteral("O arquivo \"") + falta + QStringLiteral("\" não foi encontrado.")});
    // The count is still the 1 from before: a missing file is reported and does not reach the
    // launcher.
    EXPECT_EQ(hooks.launcher->programas.size(), 1u);
}

TEST_F(LaunchingTest, OwnExecutableWithoutCopyStartsNothingAndSaysNothing)
{
    // The empty path with true stands for the running program itself. Without an updated copy
    // there is nothing to switch to, and that is not an error.
    EXPECT_FALSE(ExecutaProgramaExterno(QString(), true));
    EXPECT_TRUE(hooks.launcher->programas.empty());
    EXPECT_TRUE(hooks.messages->entries().empty());
}

TEST_F(LaunchingTest, UnsafeCopiesAreNeverStarted)
{
    const QString programa = cria(QStringLiteral("fiscor"));

    // Writable by the group.
    cria(QStringLiteral("fiscor1"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
    // The file is in the right folder and can be run; the group's write permission is what rules
    // it out, because others could replace its content.
    EXPECT_FALSE(CopiaAtualizadaConfiavel(QDir(pasta).filePath(QStringLiteral("fiscor1"))));
    EXPECT_FALSE(ExecutaProgramaExterno(programa, false));
    ASSERT_EQ(hooks.launcher->programas.size(), 1u);
    EXPECT_EQ(hooks.launcher->programas[0].programa, programa); // the program itself runs

    // A link, even to a sound file.
    QFile::remove(QDir(pasta).filePath(QStringLiteral("fiscor1")));
    // The target has the accepted permissions and lies in the same folder, so the refusal below is
    // due to the link alone.
    const QString alvo = cria(QStringLiteral("outro"));
    ASSERT_TRUE(QFile::link(alvo, QDir(pasta).filePath(QStringLiteral("fiscor1"))));
    EXPECT_FALSE(CopiaAtualizadaConfiavel(QDir(pasta).filePath(QStringLiteral("fiscor1"))));

    // Not executable.
    QFile::remove(QDir(pasta).filePath(QStringLiteral("fiscor1")));
    // The previous fiscor1 has to be removed first, otherwise the new content would be written
    // through the link into its target.
    cria(QStringLiteral("fiscor1"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(CopiaAtualizadaConfiavel(QDir(pasta).filePath(QStringLiteral("fiscor1"))));

    // Outside the installation's folder.
    QTemporaryDir fora;
    const QString estranho = QDir(fora.path()).filePath(QStringLiteral("fiscor1"));
    // Copied from a sound file and then given strict permissions, so that the folder is the one
    // thing wrong with it.
    QFile::copy(alvo, estranho);
    QFile::setPermissions(estranho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(CopiaAtualizadaConfiavel(estranho));

    // The sound form.
    QFile::remove(QDir(pasta).filePath(QStringLiteral("fiscor1")));
    // Same name and folder as the refused files, with the default permissions: this shows that the
    // check does not simply refuse everything.
    EXPECT_TRUE(CopiaAtualizadaConfiavel(cria(QStringLiteral("fiscor1"))));
}

TEST_F(LaunchingTest, AbreArquivo)
{
    const QString falta = QDir(pasta).filePath(QStringLiteral("nada.pdf"));
    EXPECT_FALSE(AbreArquivo(falta));
    EXPECT_EQ(hooks.messages->texts(),
              QStringList{QStringLiteral("Arquivo ") + falta + QStringLiteral(" não encontrado. ")});

    // Without permission to run, the file is handed over as a document and shows up in abertos,
    // not in programas.
    const QString documento = cria(QStringLiteral("relatorio.pdf"), QFile::ReadOwner | QFile::WriteOwner);
    hooks.launcher->sucesso = false; // no program associated: still true
    // The result says that the file existed and was handed over, whatever the launcher answered.
    EXPECT_TRUE(AbreArquivo(documento));
    EXPECT_EQ(hooks.launcher->abertos, QStringList{documento});

    const QString programa = cria(QStringLiteral("ferramenta"));
    EXPECT_TRUE(AbreArquivo(programa, QStringLiteral("-a \"b c\""), QStringLiteral("/tmp")));
    ASSERT_EQ(hooks.launcher->programas.size(), 1u);
    // The quotes keep b c together as one argument and are themselves removed.
    EXPECT_EQ(hooks.launcher->programas[0].argumentos,
              (QStringList{QStringLiteral("-a"), QStringLiteral("b c")}));
    EXPECT_EQ(hooks.launcher->programas[0].pasta, QStringLiteral("/tmp"));
}

TEST_F(LaunchingTest, AbreNavegador)
{
    // Results above 32 mean success, as with the Windows ShellExecute function; lower values are
    // error codes.
    EXPECT_GT(AbreNavegador(QStringLiteral("www.exemplo.com.br")), 32);
    EXPECT_GT(AbreNavegador(QStringLiteral("HTTPS://Exemplo.com.br/A")), 32);
    // An address without a scheme gets https in front. Scheme and host become lower case, while
    // the path keeps its capital A because paths may depend on case.
    EXPECT_EQ(hooks.launcher->abertos, (QStringList{QStringLiteral("https://www.exemplo.com.br"),
                                                    QStringLiteral("https://exemplo.com.br/A")}));

    // Paths and other schemes are refused before the opener, with a message.
    for (const char *recusado : {"/home/u/a@b.sh#http://x", "file:///etc/passwd", "javascript:alert(1)"}) {
        EXPECT_EQ(AbreNavegador(QString::fromLatin1(recusado)), 0) << recusado;
        // Still the two addresses opened above; a refused one does not get as far as the launcher.
        EXPECT_EQ(hooks.launcher->abertos.size(), 2) << recusado;
    }
    EXPECT_EQ(hooks.messages->texts(),
              QStringList(3, QStringLiteral("Endereço de internet inválido (URL) ")));
    hooks.messages->clear();

    // An empty address opens the maker's site from the settings.
    GravaValorIni(QDir(pasta).filePath(QStringLiteral("tavil.ini")), QStringLiteral("CONFIG"),
                  QStringLiteral("SITE_FABRICANTE"), platform::ftString,
                  QStringLiteral("fabricante.example"));
    // The address in the settings has no scheme either and goes through the same completion to
    // https.
    EXPECT_GT(AbreNavegador(QString()), 32);
    EXPECT_EQ(hooks.launcher->abertos.last(), QStringLiteral("https://fabricante.example"));
    EXPECT_TRUE(hooks.messages->entries().empty());

    hooks.launcher->sucesso = false;
    // The launcher's failure becomes code 2, and the message ends with the text belonging to that
    // code.
    EXPECT_EQ(AbreNavegador(QStringLiteral("exemplo.com.br")), 2);
    EXPECT_EQ(
        hooks.messages->texts(),
        QStringList{QStringLiteral("Não foi possível abrir navegador de internet Arquivo não encontrado.")});
    EXPECT_EQ(TextoResultadoAbertura(31),
              QStringLiteral("Nenhum associação encontrada para a extensão de arquivo."));
    // A code without a known text gives an empty string instead of a made-up description.
    EXPECT_TRUE(TextoResultadoAbertura(99).isEmpty());
}

} // namespace
