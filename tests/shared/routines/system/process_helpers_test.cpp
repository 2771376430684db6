#include "shared/routines/system/process_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <csignal>
#include <unistd.h>

#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/cp1252.h"
#include "platform/core/program_folder.h"
#include "shared/routines/system/system_info.h"

using namespace tavil::shared;
namespace platform = tavil::platform;

namespace {

void writeGzip(const QString &path, const QByteArray &data)
{
    gzFile f = gzopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gzwrite(f, data.constData(), unsigned(data.size())), int(data.size()));
    gzclose(f);
}

bool waitUntil(const std::function<bool()> &condition)
{
    for (int i = 0; i < 100; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace

TEST(ProcessHelpers, ProgramFolderAndItsParent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sistema/bin")));
    const QString bin = dir.path() + QStringLiteral("/Sistema/bin");
    platform::setProgramFolder(bin);
    EXPECT_EQ(PastaSistema(), bin);
    EXPECT_EQ(PastaSistema(false, true), bin + QLatin1Char('/'));
    EXPECT_EQ(PastaSistema(true, true), dir.path() + QStringLiteral("/Sistema/"));
    platform::setProgramFolder(QStringLiteral("/"));
    EXPECT_EQ(PastaSistema(true, false), QStringLiteral(".."));
    platform::setProgramFolder(QString());
}

TEST(ProcessHelpers, FileInUse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banco.fbk"));
    EXPECT_TRUE(ArquivoEmUso(path)); // missing
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        EXPECT_TRUE(ArquivoEmUso(path)); // held open (by this process)
    }
    EXPECT_FALSE(ArquivoEmUso(path));
    QFile::setPermissions(path, QFile::ReadOwner);
    if (::geteuid() != 0) {
        EXPECT_TRUE(ArquivoEmUso(path)); // cannot be opened for writing
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    // Held by another process.
    const qint64 pid =
        ExecutaProcessoOculto(QStringLiteral("/bin/sh -c \"exec 3<'%1'; exec sleep 30\"").arg(path));
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(waitUntil([&] { return ArquivoEmUso(path); }));
    ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(waitUntil([&] { return !ArquivoEmUso(path); }));
}

TEST(ProcessHelpers, HiddenProcessStartsAndIsEndedByExecutableName)
{
    QTemporaryDir dir;
    const QString nome = QStringLiteral("tavilsono%1").arg(::getpid());
    const QString copia = dir.filePath(nome);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(EncerraProcesso(nome)); // none runs yet
    const qint64 pid = ExecutaProcessoOculto(copia + QStringLiteral(" 30"));
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntil([&] { return ProcessoEmExecucao(nome, true); }));
    EXPECT_TRUE(EncerraProcesso(nome.toUpper())); // ASCII case ignored
    EXPECT_TRUE(waitUntil([&] { return !ProcessoEmExecucao(nome, true); }));

    EXPECT_EQ(ExecutaProcessoOculto(QString()), -1);
    EXPECT_EQ(ExecutaProcessoOculto(dir.filePath(QStringLiteral("nao_existe"))), -1);
    EXPECT_EQ(
        ExecutaProcessoOculto(copia + QLatin1Char(' ') + QString(kMaximoLinhaComando, QLatin1Char('1'))), -1);
}

TEST(ProcessHelpers, GzipTextInItsEncoding)
{
    QTemporaryDir dir;
    const QString ansi = dir.filePath(QStringLiteral("ansi.gz"));
    writeGzip(ansi, platform::toCp1252(QStringLiteral("ação;1\nfim")));
    EXPECT_EQ(LeTextoGZip(ansi), QStringLiteral("ação;1\r\nfim\r\n"));

    const QString utf8 = dir.filePath(QStringLiteral("utf8.gz"));
    writeGzip(utf8, QByteArray("\xEF\xBB\xBF") + QStringLiteral("preço\r\ncartão\r\n").toUtf8());
    EXPECT_EQ(LeTextoGZip(utf8), QStringLiteral("preço\r\ncartão\r\n"));

    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not gzip at all");
    f.close();
    EXPECT_THROW(LeTextoGZip(plain), ErroArquivo);
    EXPECT_THROW(LeTextoGZip(dir.filePath(QStringLiteral("missing.gz"))), ErroArquivo);
}
