/*
 * Writes a station ini with a [PORTAS_COM] section, reads it through PortasCOMEstacao and checks
 * the device path a TFscDevice gives for a COM name. The map reaches the device either through its
 * own field or through a default set on the class before the device is created.
 */
#include "pos/station/com_ports.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/device/device.h"

TEST(ComPortsTest, TheStationNamesItsComPorts)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("tavilcfe.ini"));
    EXPECT_TRUE(tavil::pos::PortasCOMEstacao(ini).empty());
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[PORTAS_COM]\r\nCOM1=/dev/ttyUSB0\r\nCOM3=ttyACM0\r\nCOM4=\r\n");
    f.close();
    tavil::platform::device::TFscDevice d;
    d.PortasCOM = tavil::pos::PortasCOMEstacao(ini);
    // Three keys give two entries: the empty COM4 is no mapping, so below it falls back to
    // /dev/ttyS3, the COM number less one.
    EXPECT_EQ(d.PortasCOM.size(), 2u);
    d.SetPorta(QStringLiteral("COM1"));
    EXPECT_EQ(d.CaminhoDispositivo(), QStringLiteral("/dev/ttyUSB0"));
    d.SetPorta(QStringLiteral("COM3"));
    // A bare name in the file is taken as relative to /dev.
    EXPECT_EQ(d.CaminhoDispositivo(), QStringLiteral("/dev/ttyACM0"));
    d.SetPorta(QStringLiteral("COM4"));
    EXPECT_EQ(d.CaminhoDispositivo(), QStringLiteral("/dev/ttyS3"));
}

// The ports the program set at start (from the station file) are every new device's.
TEST(ComPortsTest, TheProgramsDefaultPortsApplyToEveryNewDevice)
{
    using tavil::platform::device::TFscDevice;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("tavilcfe.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[PORTAS_COM]\r\nCOM2=/dev/ttyUSB1\r\n");
    f.close();
    TFscDevice::DefinePortasCOMPadrao(tavil::pos::PortasCOMEstacao(ini));
    TFscDevice d;
    d.SetPorta(QStringLiteral("COM2"));
    EXPECT_EQ(d.CaminhoDispositivo(), QStringLiteral("/dev/ttyUSB1"));
    d.SetPorta(QStringLiteral("COM1"));
    EXPECT_EQ(d.CaminhoDispositivo(), QStringLiteral("/dev/ttyS0"));
    // The default belongs to the class and outlives this test, so it is cleared; a device created
    // afterwards finds COM2 at /dev/ttyS1 again.
    TFscDevice::DefinePortasCOMPadrao({});
    TFscDevice e;
    e.SetPorta(QStringLiteral("COM2"));
    EXPECT_EQ(e.CaminhoDispositivo(), QStringLiteral("/dev/ttyS1"));
}
