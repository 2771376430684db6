#include "shared/routines/system/file_routines.h"

#include "platform/archive/zip_reader.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/system/process_helpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace tavil::shared;

namespace {

void grava(const QString &arquivo, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

TEST(FileRoutines, CompactaArquivos)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/xml");
    grava(base + QStringLiteral("/Log/a.xml"), "<a/>");
    grava(base + QStringLiteral("/b.xml"), "<b/>");

    // An empty list makes the folder, writes no archive.
    const QString zip = dir.path() + QStringLiteral("/COPIAS/XML.zip");
    CompactaArquivos({}, zip, base);
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/COPIAS")).exists());
    EXPECT_FALSE(QFile::exists(zip));

    CompactaArquivos({base + QStringLiteral("/Log/a.xml"), base + QStringLiteral("/b.xml")}, zip, base);
    const auto entradas = tavil::platform::archive::listZip(zip);
    ASSERT_EQ(entradas.size(), 2);
    EXPECT_EQ(entradas[0].name, QStringLiteral("Log/a.xml"));
    EXPECT_EQ(tavil::platform::archive::readZipEntry(zip, QStringLiteral("b.xml")), QByteArray("<b/>"));

    // Without a base folder: the file names alone; an existing archive is replaced.
    CompactaArquivos({base + QStringLiteral("/Log/a.xml")}, zip, QString());
    const auto sozinho = tavil::platform::archive::listZip(zip);
    ASSERT_EQ(sozinho.size(), 1);
    EXPECT_EQ(sozinho[0].name, QStringLiteral("a.xml"));

    // The archive's folder cannot be made (its parent is a file).
    grava(dir.path() + QStringLiteral("/arquivo"), "x");
    try {
        CompactaArquivos({base + QStringLiteral("/b.xml")},
                         dir.path() + QStringLiteral("/arquivo/sub/XML.zip"), base);
        FAIL() << "no error";
    } catch (const ErroArquivo &erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("Não foi possível criar o diretório de backup em: ") +
                                       dir.path() + QStringLiteral("/arquivo/sub"));
    }
}

TEST(FileRoutines, ListaModelosEtiquetaFRAndGravaLogTexto)
{
    QTemporaryDir dir;
    const QString anterior = PastaLocal;
    PastaLocal = dir.path() + QLatin1Char('/');
    EXPECT_TRUE(ListaModelosEtiquetaFR().isEmpty());
    grava(PastaLocal + QStringLiteral("EtiquetasFR/a.fr3"), "");
    grava(PastaLocal + QStringLiteral("EtiquetasFR/B.FR3"), "");
    grava(PastaLocal + QStringLiteral("EtiquetasFR/c.txt"), "");
    grava(PastaLocal + QStringLiteral("EtiquetasFR/sub/d.fr3"), "");
    EXPECT_EQ(ListaModelosEtiquetaFR(), QStringList{PastaLocal + QStringLiteral("EtiquetasFR/a.fr3")});
    PastaLocal = anterior;

    const QString pasta = dir.path() + QStringLiteral("/logs/novos");
    GravaLogTexto(pasta, QStringLiteral("envio.log"), QStringLiteral("primeiro"));
    GravaLogTexto(pasta, QStringLiteral("envio.log"), QStringLiteral("segundo"));
    QFile log(pasta + QStringLiteral("/envio.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_EQ(texto.count(QString(70, QLatin1Char('-'))), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral(":\rprimeiro\r\n")));
    EXPECT_TRUE(texto.indexOf(QStringLiteral("segundo")) > texto.indexOf(QStringLiteral("primeiro")));
    EXPECT_THROW(GravaLogTexto(pasta, QStringLiteral("../fora.txt"), QStringLiteral("x")), ErroArquivo);
    EXPECT_THROW(GravaLogTexto(pasta, QStringLiteral("..\\fora.txt"), QStringLiteral("x")), ErroArquivo);
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/logs/fora.txt")));
}

TEST(FileRoutines, ProcessoAtivoFindsAndEncerraProcessoEndsATestProcess)
{
    QTemporaryDir dir;
    const QString nome = QStringLiteral("tavil_teste_%1").arg(QCoreApplication::applicationPid());
    const QString executavel = dir.path() + QLatin1Char('/') + nome;
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), executavel));
    QFile::setPermissions(executavel, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    EXPECT_FALSE(ProcessoAtivo(nome));
    QProcess processo;
    processo.start(executavel, {QStringLiteral("60")});
    ASSERT_TRUE(processo.waitForStarted());
    EXPECT_TRUE(ProcessoAtivo(nome.toUpper()));
    EXPECT_TRUE(ProcessoAtivo(executavel));
    EXPECT_TRUE(EncerraProcesso(nome));
    EXPECT_TRUE(processo.waitForFinished(10000));
    EXPECT_FALSE(ProcessoAtivo(nome));
}
