// Where a file the installation ships beside its programs is found: beside the running executable first,
// then in the program folder (a data folder named by TAVIL_DIR), and the executable's folder named when it
// is in neither.
#include "platform/core/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavil::platform;

namespace {

void cria(const QString &arquivo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(ArquivoInstalado, AoLadoDoExecutavelAntesDaPastaDoPrograma)
{
    QTemporaryDir programas;
    QTemporaryDir dados;
    ASSERT_TRUE(programas.isValid() && dados.isValid());
    setExecutableFolder(programas.path());
    setProgramFolder(dados.path());
    struct Caso
    {
        const char *nome;
        bool aoLado;
        bool naPasta;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"fiscor", true, true, programas.filePath(QStringLiteral("fiscor"))},
        {"tavilcfe", false, true, dados.filePath(QStringLiteral("tavilcfe"))},
        {"css", true, false, programas.filePath(QStringLiteral("css"))},
        {"ausente", false, false, programas.filePath(QStringLiteral("ausente"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        if (c.aoLado)
            cria(programas.filePath(nome));
        if (c.naPasta)
            cria(dados.filePath(nome));
        EXPECT_EQ(installedFile(nome), c.esperado);
    }
    setExecutableFolder(QString());
    setProgramFolder(QString());
}

} // namespace
