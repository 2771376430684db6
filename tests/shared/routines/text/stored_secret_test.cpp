// The stored secrets: the current form enciphered with the installation's key file, the forms of earlier
// versions still read, and the messages when this station's key is missing or another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/crypto/secret_cipher.h"
#include "shared/routines/text/stored_secret.h"

using namespace tavil;

namespace {

// Gives each test an empty temporary program folder, so it starts without a key file and does not
// touch a real one. The folder setting is global to the process, which is why TearDown clears it
// before the directory is removed.
class SegredoGuardado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
    }
    void TearDown() override { platform::setProgramFolder(QString()); }

    // Returns the message of the ESegredo raised while reading, or an empty text when the reading
    // succeeds. Any other exception escapes and fails the test.
    QString erro(const QString &armazenado) const
    {
        try {
            shared::LeSegredo(armazenado);
        } catch (const platform::ESegredo &e) {
            return e.mensagem();
        }
        return QString();
    }

    QTemporaryDir pasta;
};

} // namespace

TEST_F(SegredoGuardado, TheCurrentFormIsEncipheredWithTheInstallationsKeyFile)
{
    const QString segredo = QStringLiteral("cl13nt-S3cr3t&ção");
    // No key file exists yet; this first call creates the one examined below.
    const QString guardado = shared::ProtegeSegredo(segredo);
    EXPECT_TRUE(guardado.startsWith(QLatin1String("#GCM#")));
    EXPECT_TRUE(shared::SegredoProtegido(guardado));
    EXPECT_FALSE(guardado.contains(segredo));
    EXPECT_NE(shared::ProtegeSegredo(segredo), guardado); // a nonce of its own each time
    EXPECT_EQ(shared::LeSegredo(guardado), segredo);
    // An empty secret stays empty, without marker or ciphertext.
    EXPECT_TRUE(shared::ProtegeSegredo(QString()).isEmpty());

    const QFileInfo chave(shared::ArquivoChaveSegredos());
    EXPECT_EQ(chave.absolutePath(), QDir(pasta.path()).absolutePath());
    EXPECT_EQ(chave.fileName(), QStringLiteral("tavil-banco.key"));
    EXPECT_EQ(chave.size(), 32);
    // Masks the permissions down to reading by group and others; neither may be granted on the
    // key.
    EXPECT_EQ(QFile::permissions(chave.filePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(SegredoGuardado, EveryEarlierFormStillReads)
{
    const QString segredo = QStringLiteral("senha-antiga-42");
    struct Caso
    {
        const char *nome;
        QString armazenado;
        // What LeSegredo and LeSenhaParametro must return for the same stored text. They differ
        // when it has no marker: LeSegredo returns it as it stands, while LeSenhaParametro takes
        // it for a digits scramble and decodes it. A caller must therefore use the reader that
        // matches where the value was stored.
        QString segredo, senhaParametro;
    };
    const QString ini = platform::CifraSegredoIni(segredo, {}, pasta.path());
    const Caso casos[] = {
        {"scrambled with its marker", QStringLiteral("#EMB#") + platform::EmbaralhaTexto(segredo), segredo,
         segredo},
        {"the station's INI key", ini, segredo, segredo},
        {"in the clear", segredo, segredo, platform::DesembaralhaTexto(segredo)},
        {"a setting's digits scramble", platform::EmbaralhaTexto(segredo), platform::EmbaralhaTexto(segredo),
         segredo},
        {"empty", QString(), QString(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // None of the earlier forms counts as protected, even the enciphered INI one; that answer
        // is kept for the current form.
        EXPECT_FALSE(shared::SegredoProtegido(c.armazenado));
        EXPECT_EQ(shared::LeSegredo(c.armazenado), c.segredo);
        EXPECT_EQ(shared::LeSenhaParametro(c.armazenado), c.senhaParametro);
    }
    // The current form carries its own marker, so both readers give the same secret.
    EXPECT_EQ(shared::LeSenhaParametro(shared::ProtegeSegredo(segredo)), segredo);
}

TEST_F(SegredoGuardado, AStationWithoutTheKeyOrWithAnotherIsToldWhereTheKeyLives)
{
    const QString guardado = shared::ProtegeSegredo(QStringLiteral("segredo"));
    // Deleting the key imitates a station that received the database but not the file.
    ASSERT_TRUE(QFile::remove(shared::ArquivoChaveSegredos()));
    EXPECT_EQ(
        erro(guardado),
        QStringLiteral("A chave dos segredos desta instalação não está nesta estação: copie o arquivo "
                       "tavil-banco.key da estação que atualizou o banco de dados para a pasta do programa "
                       "(%1).")
            .arg(QDir::toNativeSeparators(QDir(pasta.path()).absolutePath())));
    // This must be checked before the next ProtegeSegredo, which creates a key. A key made while
    // reading would turn the "missing" message into the "another key" one.
    EXPECT_FALSE(QFile::exists(shared::ArquivoChaveSegredos())); // reading never makes a key

    shared::ProtegeSegredo(QStringLiteral("outro")); // this station's own, another key
    EXPECT_EQ(
        erro(guardado),
        QStringLiteral("Não foi possível decifrar um segredo gravado no banco de dados: o arquivo %1 desta "
                       "estação não é o da instalação. Copie-o da estação que atualizou o banco de dados.")
            .arg(QDir::toNativeSeparators(shared::ArquivoChaveSegredos())));
    EXPECT_FALSE(erro(shared::kMarcaSegredo + QStringLiteral("bGl4bw==")).isEmpty()); // cut or garbage
}
