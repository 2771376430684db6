#include "shared/routines/system/system_info.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "shared/routines/system/file_version.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/program_values.h"

using namespace tavil::shared;

TEST(SystemInfo, WindowsVersionNumbersAndNames)
{
    struct Case
    {
        int plataforma, maior, menor;
        const char *descricao;
        int numero;
        const char *nome;
    };
    const Case cases[] = {
        {1, 4, 0, "", 1, "Win95"},
        {1, 4, 10, "", 2, "Win98"},
        {1, 4, 90, "", 3, "WinME"},
        {2, 5, 0, "", 6, "Win2k"},
        {2, 5, 1, "", 7, "WinXP"},
        {2, 5, 2, "", 9, "Win2003"},
        {2, 6, 0, "", 8, "WinVista"},
        {2, 6, 1, "", 10, "WinSeven"},
        {2, 6, 2, "", 11, "Win8"},
        {2, 6, 3, "", 0, "Unknow"},
        {2, 10, 0, "Windows 10 Pro - 6.3 - 19045", 12, "Win10"},
        {2, 10, 0, "Windows 11 Pro - 6.3 - 22631", 0, "Unknow"},
    };
    for (const Case &c : cases) {
        const int numero =
            NumeroVersaoWindows(c.plataforma, c.maior, c.menor, QString::fromLatin1(c.descricao));
        EXPECT_EQ(numero, c.numero) << c.maior << "." << c.menor;
        EXPECT_EQ(NomeVersaoWindows(numero), QLatin1String(c.nome));
    }
    EXPECT_EQ(NomeVersaoWindows(4), QStringLiteral("WinNT351"));
    EXPECT_EQ(NomeVersaoWindows(5), QStringLiteral("WinNT40"));
    EXPECT_EQ(NomeVersaoWindows(13), QStringLiteral("Unknow"));

    // This system is not Windows: a version not recognised, which counts as supported.
    EXPECT_EQ(VersaoWindows(), 0);
    EXPECT_TRUE(WindowsSuportado());
    for (int v = 1; v <= 9; ++v)
        EXPECT_FALSE(WindowsSuportado(v)) << v;
    for (int v : {0, 10, 11, 12})
        EXPECT_TRUE(WindowsSuportado(v)) << v;

    EXPECT_EQ(DescricaoArquitetura(0), QStringLiteral("32-bit"));
    EXPECT_EQ(DescricaoArquitetura(1), QStringLiteral("64-bit"));
    EXPECT_EQ(DescricaoArquitetura(2), QStringLiteral("Desconhecida"));
    EXPECT_FALSE(NomeSistemaOperacional().isEmpty());
    EXPECT_TRUE(DescricaoSistemaOperacional().contains(QStringLiteral("(versão ")));
}

TEST(SystemInfo, VersionStampedIntoProgramFiles)
{
    const QString programa = ExecutavelPrograma();
    ASSERT_TRUE(QFile::exists(programa));
    EXPECT_EQ(LeInformacaoVersao(programa, kInfoVersaoArquivo), QStringLiteral(TAVIL_VERSION_TEXT));
    EXPECT_EQ(LeInformacaoVersao(programa, kInfoDescricaoArquivo), QStringLiteral("Tavil"));
    EXPECT_EQ(LeInformacaoVersao(programa, 1), QString());
    EXPECT_EQ(VersaoBuildAtual(), QStringLiteral(TAVIL_VERSION_TEXT));

    QTemporaryDir dir;
    const QString semCarimbo = dir.filePath(QStringLiteral("texto.txt"));
    QFile f(semCarimbo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("TAVIL-FILE") + "VERSION=\nnada aqui"); // a marker without a value

    f.close();
    EXPECT_EQ(LeInformacaoVersao(semCarimbo, kInfoVersaoArquivo), QString());
    EXPECT_EQ(LeInformacaoVersao(dir.filePath(QStringLiteral("nao_existe")), kInfoVersaoArquivo), QString());

    EXPECT_EQ(VersaoNumerica(QStringLiteral("2024.1.50.7")), QStringLiteral("v2024.1.50.7"));
    EXPECT_EQ(VersaoNumerica(QStringLiteral("2024.1")), QStringLiteral("v2024.1.0.0"));
    EXPECT_EQ(VersaoNumerica(QString()), QString());
}

TEST(SystemInfo, RunningProcessByExecutableName)
{
    const QString nome = NomeArquivoPrograma();
    EXPECT_TRUE(ProcessoEmExecucao(nome, false));
    EXPECT_TRUE(ProcessoEmExecucao(nome.toUpper(), false)); // case ignored
    EXPECT_TRUE(ProcessoEmExecucao(ExecutavelPrograma(), false));
    // No second copy of this very file runs (by name alone, copies built elsewhere on a shared machine
    // may be running at the same moment).
    EXPECT_FALSE(ProcessoEmExecucao(ExecutavelPrograma(), true));
    EXPECT_FALSE(ProcessoEmExecucao(QStringLiteral("nenhum_programa_assim_7f3a"), false));
}

TEST(SystemInfo, MachineNameAndAddress)
{
    EXPECT_FALSE(NomeComputador().isEmpty());
    EXPECT_LE(NomeComputador().size(), 31);
    const QString ip = IPLocal();
    if (!ip.isEmpty()) {
        EXPECT_EQ(ip.count(QLatin1Char('.')), 3) << ip.toStdString();
    }
}
