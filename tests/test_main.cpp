#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "support/test_end_checks.h"
#include "support/write_transaction_guard.h"

int main(int argc, char **argv)
{
    // Test binaries live in <build>/tests and name the folders they read relative to <build>: run there,
    // however the binary was started.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    QDir::setCurrent(QFileInfo(exe.canonicalFilePath()).dir().absoluteFilePath(QStringLiteral("..")));
    // Run every test under a non-Brazilian locale: the system's texts must not depend on it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    tavil::test::InstalaGuardaTransacoes();
    tavil::test::InstalaConferenciasFimDeTeste();
    return RUN_ALL_TESTS();
}
