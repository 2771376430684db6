#include "shared/routines/system/desktop_probes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavil::shared;

namespace {

void escreve(const QString &arquivo, const QByteArray &texto, bool executavel = false)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    if (executavel)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A desktop whose xdg-mime answers from a table, with one browser installed.
class DesktopProbes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        caminhoAntes = qgetenv("PATH");
        dadosAntes = qgetenv("XDG_DATA_HOME");
        const QString bin = pasta.filePath("bin");
        QDir().mkpath(bin);
        QDir().mkpath(pasta.filePath("dados/applications"));
        escreve(bin + "/xdg-mime",
                "#!/bin/sh\n"
                "case \"$3\" in\n"
                "  text/html) echo navegador-teste.desktop ;;\n"
                "  application/vnd.oasis.opendocument.spreadsheet) echo planilha.desktop ;;\n"
                "  *) echo ;;\n"
                "esac\n",
                true);
        escreve(bin + "/navegador-teste", "#!/bin/sh\nexit 0\n", true);
        escreve(pasta.filePath("dados/applications/navegador-teste.desktop"),
                "[Desktop Entry]\nName=Navegador\n[Desktop Action nova]\nExec=outro\n");
        escreve(pasta.filePath("dados/applications/navegador-teste.desktop"),
                "[Desktop Action nova]\nExec=outro %u\n[Desktop Entry]\nName=Navegador\nExec=navegador-teste "
                "%u\n");
        qputenv("PATH", (bin + ":").toUtf8() + caminhoAntes);
        qputenv("XDG_DATA_HOME", pasta.filePath("dados").toUtf8());
    }
    void TearDown() override
    {
        qputenv("PATH", caminhoAntes);
        qputenv("XDG_DATA_HOME", dadosAntes);
    }
    QTemporaryDir pasta;
    QByteArray caminhoAntes, dadosAntes;
};

} // namespace

TEST_F(DesktopProbes, TheDefaultBrowserIsTheProgramOfTheHtmlApplication)
{
    EXPECT_EQ(AplicativoPadraoMime("text/html"), "navegador-teste.desktop");
    EXPECT_EQ(NavegadorPadrao(), pasta.filePath("bin/navegador-teste"));
}

TEST_F(DesktopProbes, SpreadsheetProbesAskForXlsxAndOds)
{
    EXPECT_FALSE(ExcelInstalado());
    EXPECT_TRUE(CalcInstalado());
    qputenv("PATH", pasta.filePath("nenhum").toUtf8()); // no xdg-mime at all
    EXPECT_FALSE(CalcInstalado());
    EXPECT_TRUE(NavegadorPadrao().isEmpty());
}

TEST_F(DesktopProbes, StartAndWaitSplitsTheParametersAsWords)
{
    const QString saida = pasta.filePath("argumentos.txt");
    escreve(pasta.filePath("bin/mostra"),
            "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/../argumentos.txt\"\n"
            "pwd >> \"$(dirname \"$0\")/../argumentos.txt\"\n",
            true);
    ASSERT_TRUE(ExecutaEAguarda(pasta.filePath("bin/mostra"), "-a \"dois nomes\" 'c;d' $(x)", 1));
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              "[-a]\n[dois nomes]\n['c;d']\n[$(x)]\n" + pasta.filePath("bin") + "\n");
    EXPECT_FALSE(ExecutaEAguarda(pasta.filePath("bin/nao-existe"), "", 1));
}
