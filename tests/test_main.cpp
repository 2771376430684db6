#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "support/test_end_checks.h"
#include "support/write_transaction_guard.h"

namespace {

// A seed as GoogleTest counts them (1 to 99999); 0 when the text holds none.
int semente(const QByteArray &texto)
{
    bool ok = false;
    const long long valor = texto.trimmed().toLongLong(&ok);
    return ok && valor > 0 ? static_cast<int>((valor - 1) % 99999 + 1) : 0;
}

// The order of the tests: GTEST_RANDOM_SEED when it holds a seed (to run a failure's order again),
// otherwise the commit's own, written in the build folder when the build was configured (one commit always
// runs one order, the next commit another), 1 when there is none.
int sementeDaOrdem()
{
    if (const int doAmbiente = semente(qgetenv("GTEST_RANDOM_SEED")))
        return doAmbiente;
    QFile arquivo(QStringLiteral("tests/test-order-seed"));
    if (arquivo.open(QIODevice::ReadOnly))
        if (const int doCommit = semente(arquivo.readAll()))
            return doCommit;
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Test binaries live in <build>/tests and name the folders they read relative to <build>: run there,
    // however the binary was started.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    QDir::setCurrent(QFileInfo(exe.canonicalFilePath()).dir().absoluteFilePath(QStringLiteral("..")));
    // Every binary runs its tests in the seed's shuffled order, the seed on the first line: a test that needs
    // another to run first, or fails because of what another left, shows at once and is run again with it.
    const int ordem = sementeDaOrdem();
    std::printf("Test order seed: %d (GTEST_RANDOM_SEED=%d runs this order again)\n", ordem, ordem);
    std::fflush(stdout);
    // Run every test under a non-Brazilian locale: the system's texts must not depend on it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(shuffle, true);
    GTEST_FLAG_SET(random_seed, ordem);
    tavil::test::InstalaGuardaTransacoes();
    tavil::test::InstalaConferenciasFimDeTeste();
    return RUN_ALL_TESTS();
}
