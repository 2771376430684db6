#include "shared/routines/settings/installation_secret.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "shared/routines/text/stored_secret.h"

using namespace tavil;
using namespace tavil::shared;

namespace {

class SegredoInstalacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
    }
    void TearDown() override
    {
        InstalaVerificacaoSegredosGravados({});
        platform::setProgramFolder(QString());
    }
    void escreve(const QByteArray &conteudo)
    {
        QFile f(pasta.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray conteudo()
    {
        QFile f(pasta.filePath(QStringLiteral("tavil.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir pasta;
};

// The secrets of tavil.ini an earlier installation scrambled are read once and left in the protected form:
// afterwards the file holds no scrambled value, the next read gives the same secret and the rest of the file
// stays as it was.
TEST_F(SegredoInstalacao, AnOlderScrambledValueIsReadOnceAndMovedToTheProtectedForm)
{
    struct Caso
    {
        const char *secao, *chave, *segredo;
    };
    const Caso casos[] = {{"IMENDES", "SENHA", "senha-imendes"},
                          {"IBPT", "TOKEN", "token-ibpt"},
                          {"CRESOL", "CLIENT_SECRET", "segredo-cresol"},
                          {"NOTELIO", "TOKEN_PRODUCAO", "token-arquivo"},
                          {"NOTELIO", "TOKEN_HOMOLOGACAO", "token-arquivo-h"}};
    QByteArray ini = "; configured by hand\n";
    QByteArray secao;
    for (const Caso &c : casos) {
        if (secao != c.secao)
            ini += QByteArray("[") + c.secao + "]\nENDERECO=https://exemplo\n";
        secao = c.secao;
        ini += QByteArray(c.chave) + "=" + platform::EmbaralhaTexto(QLatin1String(c.segredo)).toUtf8() + "\n";
    }
    escreve(ini);
    for (const Caso &c : casos)
        EXPECT_EQ(LeSegredoInstalacao(QLatin1String(c.secao), QLatin1String(c.chave)),
                  QLatin1String(c.segredo))
            << c.chave;
    const QByteArray depois = conteudo();
    EXPECT_TRUE(depois.startsWith("; configured by hand"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_FALSE(depois.contains(platform::EmbaralhaTexto(QLatin1String(c.segredo)).toUtf8()));
        EXPECT_FALSE(depois.contains(c.segredo));
        EXPECT_EQ(LeSegredoInstalacao(QLatin1String(c.secao), QLatin1String(c.chave)),
                  QLatin1String(c.segredo));
    }
    EXPECT_EQ(depois.count("=#GCM#"), qsizetype(std::size(casos)));
    EXPECT_EQ(depois.count("ENDERECO=https://exemplo"), 4);
    EXPECT_EQ(LeSegredoInstalacao(QStringLiteral("IBPT"), QStringLiteral("AUSENTE")), QString());
}

// A station without the installation's key file, where the database already holds protected secrets, makes no
// key of its own: the older value is still read and stays as it was, to be moved where the key is.
TEST_F(SegredoInstalacao, AStationWithoutTheKeyKeepsReadingTheOlderValue)
{
    InstalaVerificacaoSegredosGravados([] { return true; });
    const QByteArray ini =
        "[IBPT]\nTOKEN=" + platform::EmbaralhaTexto(QStringLiteral("token-ibpt")).toUtf8() + "\n";
    escreve(ini);
    EXPECT_EQ(LeSegredoInstalacao(QStringLiteral("IBPT"), QStringLiteral("TOKEN")),
              QStringLiteral("token-ibpt"));
    EXPECT_EQ(conteudo(), ini);
    EXPECT_FALSE(QFile::exists(ArquivoChaveSegredos()));
}

} // namespace
