// The station identity: a number derived from the machine id, the same on every run, replaced by the
// station setting; empty when there is no machine id.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "pos/station/station_files.h"
#include "pos/station/station_identity.h"
#include "station_fixture.h"

namespace {

using namespace tavil::pos;
using estacao_teste::escreve;

class IdentidadeDaEstacao : public ::testing::Test
{
protected:
    QString arquivo(const char *nome) const { return m_dir.filePath(QString::fromLatin1(nome)); }
    QTemporaryDir m_dir;
};

TEST_F(IdentidadeDaEstacao, NumeroDerivadoDaMachineIdEstavel)
{
    // Fixed values: a change of the derivation would change every station's identity.
    EXPECT_EQ(IdentidadeDaMachineId(QStringLiteral("0123456789abcdef0123456789abcdef")), "283881317");
    EXPECT_EQ(IdentidadeDaMachineId(QStringLiteral("5f2b8e0c9a7d4e1f8b3c6a2d9e0f1a4b")), "2379709459");
    // As the file holds it (upper case, line end).
    EXPECT_EQ(IdentidadeDaMachineId(QStringLiteral("5F2B8E0C9A7D4E1F8B3C6A2D9E0F1A4B\n")), "2379709459");

    escreve(arquivo("machine-id"), "5f2b8e0c9a7d4e1f8b3c6a2d9e0f1a4b\n");
    const QString primeira = IdentidadeEstacao(arquivo("tavilcfe.ini"), arquivo("machine-id"));
    const QString segunda = IdentidadeEstacao(arquivo("tavilcfe.ini"), arquivo("machine-id"));
    EXPECT_EQ(primeira, "2379709459");
    EXPECT_EQ(segunda, primeira);
}

TEST_F(IdentidadeDaEstacao, SemMachineIdVazia)
{
    for (const char *conteudo :
         {"", "\n", "uninitialized\n", "0123456789abcdef", "0123456789abcdef0123456789abcdeg"}) {
        SCOPED_TRACE(conteudo);
        escreve(arquivo("machine-id"), conteudo);
        EXPECT_EQ(IdentidadeEstacao(arquivo("tavilcfe.ini"), arquivo("machine-id")), "");
    }
    EXPECT_EQ(IdentidadeEstacao(arquivo("tavilcfe.ini"), arquivo("nao-existe")), "");
}

TEST_F(IdentidadeDaEstacao, ConfiguracaoDaEstacaoPrevalece)
{
    escreve(arquivo("machine-id"), "5f2b8e0c9a7d4e1f8b3c6a2d9e0f1a4b\n");
    escreve(arquivo("tavilcfe.ini"), "[ESTACAO]\r\nSERIAL_HD= 1002 \r\n");
    EXPECT_EQ(IdentidadeEstacao(arquivo("tavilcfe.ini"), arquivo("machine-id")), "1002");
    // Also without a machine id.
    EXPECT_EQ(IdentidadeEstacao(arquivo("tavilcfe.ini"), arquivo("nao-existe")), "1002");
    // A blank setting leaves the derived number.
    escreve(arquivo("tavilcfe.ini"), "[ESTACAO]\r\nSERIAL_HD=  \r\n");
    EXPECT_EQ(IdentidadeEstacao(arquivo("tavilcfe.ini"), arquivo("machine-id")), "2379709459");
}

TEST_F(IdentidadeDaEstacao, DestaEstacaoPeloArquivoDaPastaLocal)
{
    estacao_teste::PastaLocalTeste::pasta();
    estacao_teste::PastaLocalTeste::limpa();
    // From the system's machine id: the same on each call, an unsigned 32-bit number or empty.
    const QString sistema = SerialDoDiscoC();
    EXPECT_EQ(SerialDoDiscoC(), sistema);
    if (!sistema.isEmpty()) {
        bool numero = false;
        sistema.toUInt(&numero);
        EXPECT_TRUE(numero) << sistema.toStdString();
    }
    escreve(ArquivoIniEstacao(), "[ESTACAO]\r\nSERIAL_HD=7788\r\n");
    EXPECT_EQ(SerialDoDiscoC(), "7788");
    estacao_teste::PastaLocalTeste::limpa();
}

} // namespace
