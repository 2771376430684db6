// The schema packages installed into a data folder: the NF-e/NFC-e and CT-e packages of the reference
// folder copied where the programs read them, a second run keeping what is there, a tavil.ini folder name
// for the CT-e followed, and a folder without packages refused.
#include "shared/routines/settings/schema_folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavil::shared;

namespace {

const QString kPacotes = QStringLiteral(TAVIL_SHARED_DIR "/schemas");

int schemasEm(const QString &pasta)
{
    return int(QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files).size());
}

TEST(PacotesSchemas, InstaladosOndeOsProgramasLeem)
{
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    const TInstalacaoSchemas r = InstalaPacotesSchemas(kPacotes, dados.path());
    ASSERT_TRUE(r.erro.isEmpty()) << qPrintable(r.erro);
    EXPECT_EQ(r.pastaNFe, dados.path() + QStringLiteral("/Schemas/"));
    EXPECT_EQ(r.pastaCTe, dados.path() + QStringLiteral("/SchemasCTe/"));
    EXPECT_TRUE(QFile::exists(r.pastaNFe + QStringLiteral("nfe_v4.00.xsd")));
    EXPECT_TRUE(QFile::exists(r.pastaNFe + QStringLiteral("consStatServ_v4.00.xsd")));
    EXPECT_TRUE(QFile::exists(r.pastaCTe + QStringLiteral("cte_v4.00.xsd")));
    EXPECT_EQ(r.copiadosNFe, schemasEm(kPacotes + QStringLiteral("/nfe/PL_009_V4")));
    EXPECT_EQ(r.copiadosCTe, schemasEm(kPacotes + QStringLiteral("/cte/PL_CTe_400")));
    EXPECT_EQ(r.presentesNFe, r.copiadosNFe);

    // Run again: nothing copied, everything there.
    const TInstalacaoSchemas outra = InstalaPacotesSchemas(kPacotes, dados.path());
    EXPECT_TRUE(outra.erro.isEmpty());
    EXPECT_EQ(outra.copiadosNFe, 0);
    EXPECT_EQ(outra.copiadosCTe, 0);
    EXPECT_EQ(outra.presentesNFe, r.presentesNFe);
    EXPECT_EQ(outra.presentesCTe, r.presentesCTe);
}

TEST(PacotesSchemas, PastaCTeDoTavilIni)
{
    QTemporaryDir dados;
    ASSERT_TRUE(dados.isValid());
    QFile ini(dados.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FISCAL]\nSCHEMAS_CTE=fiscal/cte\n");
    ini.close();
    const TInstalacaoSchemas r = InstalaPacotesSchemas(kPacotes, dados.path());
    ASSERT_TRUE(r.erro.isEmpty()) << qPrintable(r.erro);
    EXPECT_EQ(r.pastaCTe, dados.path() + QStringLiteral("/fiscal/cte/"));
    EXPECT_TRUE(QFile::exists(dados.filePath(QStringLiteral("fiscal/cte/cte_v4.00.xsd"))));
}

TEST(PacotesSchemas, PastaSemPacotesRecusada)
{
    QTemporaryDir dados;
    QTemporaryDir vazia;
    ASSERT_TRUE(dados.isValid() && vazia.isValid());
    EXPECT_FALSE(InstalaPacotesSchemas(vazia.path(), dados.path()).erro.isEmpty());
    EXPECT_FALSE(InstalaPacotesSchemas(vazia.filePath(QStringLiteral("nada")), dados.path()).erro.isEmpty());
    EXPECT_FALSE(QDir(dados.filePath(QStringLiteral("Schemas"))).exists());
}

} // namespace
