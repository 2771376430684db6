/*
 * Checks how a message is handed to the desktop mail client through xdg-email, and how sending to
 * a list of addresses goes through a replaceable sender. A small script takes the place of the
 * real command, records its arguments and ends with a chosen code, so no mail program opens. The
 * tests compare the argument list, the messages caught by the hook and the exceptions thrown. PATH
 * and the installed sender outlast a single test, so both have to be put back.
 */
#include "shared/routines/messaging/mail_client.h"

#include <stdexcept>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil::shared;

namespace {

// A recording xdg-email first on PATH: it writes its arguments (NUL-separated) to a file and ends with
// the code the test asks for.
class MailClient : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    QByteArray pathAnterior = qgetenv("PATH");
    std::shared_ptr<tavil::test::RecordingMessageHook> hook = tavil::test::RecordingMessageHook::install();

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        QFile script(pasta.filePath("xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Each run overwrites args, so only the latest call can be read back. With no code file
        // the script ends with 0, so success is the default.
        script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$(dirname \"$0\")/args\"\nexit $(cat \"$(dirname "
                     "\"$0\")/code\" "
                     "2>/dev/null || echo 0)\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(pasta.path()) + ":" + pathAnterior);
    }
    void TearDown() override { qputenv("PATH", pathAnterior); }

    // The code stays in force for later calls in the same test until it is set again.
    void codigoDeSaida(int codigo)
    {
        QFile f(pasta.filePath("code"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(codigo));
    }
    // Gives "<not run>" when the script has left no file, so a call that never happened shows up
    // plainly in the comparison. NUL as separator keeps line breaks inside an argument intact.
    QStringList argumentos()
    {
        QFile f(pasta.filePath("args"));
        if (!f.open(QIODevice::ReadOnly))
            return {"<not run>"};
        QStringList out;
        for (const QByteArray &parte : f.readAll().split('\0'))
            out << QString::fromUtf8(parte);
        out.removeLast(); // after the last NUL
        return out;
    }
    QString arquivo(const QString &nome)
    {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return pasta.filePath(nome);
    }
};

TEST_F(MailClient, ComposesWithEveryPartAsAnArgument)
{
    const QString nota = arquivo("nota fiscal.xml");
    QStringList anexos{nota, pasta.filePath("sumiu.pdf")};
    // The subject and body must arrive exactly as typed: quotes, line breaks and $(...) are plain
    // text to the command, not something for a shell to run.
    EXPECT_TRUE(EnviaEmailMAPI("NF-e 123; \"urgente\"", "Olá,\nsegue a nota.\n$(rm -rf /)", &anexos,
                               "ana@x.com", "Ana Souza", "loja@x.com", "Loja"));
    EXPECT_EQ(anexos, QStringList{nota}); // the missing file left the caller's list
    EXPECT_EQ(argumentos(),
              (QStringList{"--utf8", "--subject", "NF-e 123; \"urgente\"", "--body",
                           "Olá,\nsegue a nota.\n$(rm -rf /)", "--attach", nota, "Ana Souza <ana@x.com>"}));
    EXPECT_TRUE(hook->texts().isEmpty());

    // Without a name the address names itself; without anything only the encoding flag goes.
    EXPECT_TRUE(EnviaEmailMAPI("", "", nullptr, "bia@x.com", "", "", ""));
    EXPECT_EQ(argumentos(), (QStringList{"--utf8", "bia@x.com"}));
}

TEST_F(MailClient, FailuresOfTheMailClient)
{
    // The exit code appears in the message shown, in parentheses.
    codigoDeSaida(3);
    EXPECT_FALSE(EnviaEmailMAPI("a", "b", nullptr, "ana@x.com", "", "", ""));
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, "Error sending mail (3).");

    hook->clear();
    // PATH now names only a folder that was never created, so xdg-email cannot be found. This too
    // returns false, but shows no message.
    qputenv("PATH", QFile::encodeName(pasta.filePath("vazia")));
    EXPECT_FALSE(EnviaEmailMAPI("a", "b", nullptr, "ana@x.com", "", "", ""));
    EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(MailClient, DefaultSenderOpensTheMailClientWithTheCleanList)
{
    auto &conexao = tavil::test::TestDatabase::instance().connection();
    EnviaEmailEnderecos(conexao, -1, ";a@x.com;;;b@y.com;;");
    EXPECT_EQ(argumentos(), (QStringList{"--utf8", "a@x.com;b@y.com"}));

    codigoDeSaida(1);
    // The inner catch checks the text and throws again, so that EXPECT_THROW can check the type as
    // well.
    EXPECT_THROW(
        {
            try {
                EnviaEmailEnderecos(conexao, -1, "a@x.com");
            } catch (const std::runtime_error &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()),
                          "Não foi possível abrir o gerenciador de e-mail padrão.");
                throw;
            }
        },
        std::runtime_error);

    // An installed sender takes over, and the default comes back.
    QString recebido;
    int cliente = 0;
    // Installing a sender returns the one it replaces. The lambda refers to local variables of
    // this test, so the earlier sender must be back before the test ends.
    const RemetenteEmail anterior = InstalaRemetenteEmail([&](auto &, int id, const QString &enderecos) {
        cliente = id;
        recebido = enderecos;
    });
    EnviaEmailEnderecos(conexao, 7, "c@z.com;");
    // The installed sender gets the list as given, final ";" included; the cleaning seen above
    // belongs to the default one.
    EXPECT_EQ(recebido, "c@z.com;");
    EXPECT_EQ(cliente, 7);
    InstalaRemetenteEmail(anterior);
    // The script was still set to fail with 1.
    codigoDeSaida(0);
    EnviaEmailEnderecos(conexao, -1, "d@z.com");
    EXPECT_EQ(argumentos(), (QStringList{"--utf8", "d@z.com"}));
}

TEST(MailList, Cleaning)
{
    // Empty entries vanish wherever they stand, and the result has no ";" at either end.
    EXPECT_EQ(LimpaListaEmails(";a;;b;;;c;"), "a;b;c");
    EXPECT_EQ(LimpaListaEmails("a"), "a");
    EXPECT_EQ(LimpaListaEmails(";;"), "");
}

} // namespace
