/*
 * Checks that the printer library names come from tavil.ini, and that a name not set there keeps
 * its default.
 */
#include "shared/routines/settings/posprinter_libraries.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/device/posprinter/pos_printer_hook.h"

using namespace tavil;

TEST(PosPrinterLibrariesTest, TheFileNamesComeFromTheInstallationSettings)
{
    QTemporaryDir dir;
    // The folder is still empty, so both defaults apply.
    shared::DefineBibliotecasImpressoraUSB(dir.path());
    EXPECT_EQ(platform::posprinter::ElginLibraryName(), QStringLiteral("libhprtprinter.so"));
    EXPECT_EQ(platform::posprinter::EpsonLibraryName(), QStringLiteral("libinterfaceepsonnf.so"));

    QFile ini(dir.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[IMPRESSORA_USB]\r\nBIBLIOTECA_EPSON=libepson_nf.so\r\n");
    ini.close();
    // Only one key was written, so the other library must keep its default.
    shared::DefineBibliotecasImpressoraUSB(dir.path());
    EXPECT_EQ(platform::posprinter::ElginLibraryName(), QStringLiteral("libhprtprinter.so"));
    EXPECT_EQ(platform::posprinter::EpsonLibraryName(), QStringLiteral("libepson_nf.so"));
    // The name is global and would otherwise carry over into later tests.
    platform::posprinter::SetEpsonLibraryName(QString());
}
