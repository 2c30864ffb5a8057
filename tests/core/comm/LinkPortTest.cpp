#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include "LinkFixture.h"
#include "TestSupport.h"
#include "comm/CComPort.h"
#include "common/IniFile.h"

namespace {

TEST(LinkPort, OpensWithTheSettingsFormatAndBaudRate) {
    struct Case {
        quint8 baud, protocol;
        quint32 bitsPerSecond;
        int parity, dataBits, stopBits;
    };
    const Case cases[] = {
        {3, 0, 9600, 0, 8, 2},   {9, 1, 9600, 2, 8, 0}, {255, 2, 9600, 1, 8, 0},
        {7, 3, 115200, 0, 7, 2}, {0, 4, 1200, 2, 7, 0}, {6, 5, 57600, 1, 7, 0},
        {4, 6, 19200, 0, 8, 2},
    };
    for (const Case& c : cases) {
        LinkFixture f;
        f.link.state.baudrate = c.baud;
        f.link.state.protocol = c.protocol;
        f.link.channel = 2;
        ASSERT_TRUE(f.link.OpenPort());
        EXPECT_EQ(f.plc->lastOpen.port, 3);
        EXPECT_EQ(f.plc->lastOpen.baud, c.bitsPerSecond);
        EXPECT_EQ(f.plc->lastOpen.parity, c.parity);
        EXPECT_EQ(f.plc->lastOpen.dataBits, c.dataBits);
        EXPECT_EQ(f.plc->lastOpen.stopBits, c.stopBits);
        EXPECT_EQ(f.plc->channel, 2u);
    }
}

TEST(LinkPort, SavesTheEightKeysAndReadsThemBack) {
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("KORVANE_USER_DIR");
    qputenv("KORVANE_USER_DIR", dir.path().toUtf8());
    ASSERT_TRUE(TestSupport::WriteAll(dir.filePath("swconf.cof"),
                                      "[COM]\r\nisDetectPort=1\r\n[Ports]\r\nCOM2=/dev/null\r\n"));
    {
        LinkFixture f;
        f.link.state.baudrate = 6;
        f.link.state.comAddr = 247;
        f.link.state.comId = 12;
        f.link.channel = 1;
        f.link.state.comMode = 1;
        f.link.state.protocol = 4;
        f.link.state.retryInterval = 20;
        f.link.state.retryTimes = 5;
        ASSERT_TRUE(f.link.SaveSettings());
    }
    CComCom link;
    const IniFile ini(dir.filePath("swconf.cof"));
    qputenv("KORVANE_USER_DIR", previous);
    EXPECT_EQ(link.GetSettingsText(), QStringLiteral("COM12, 57600, 7 E 1, ASCII, 站号247"));
    EXPECT_EQ(link.state.retryInterval, 20);
    EXPECT_EQ(link.state.retryTimes, 5);
    EXPECT_EQ(ini.GetInt("COM", "isDetectPort"), 1) << "other keys are kept";
    EXPECT_EQ(ini.GetString("Ports", "COM2"), QStringLiteral("/dev/null"));
}

TEST(LinkPort, PortNumbersMapToDevicePaths) {
    IniFile settings;
    settings.LoadText(QStringLiteral("[ports]\ncom3=/dev/ttyUSB7\n"));
    const QStringList system{"/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyS0"};
    EXPECT_EQ(CComPort::DevicePathOf(3, settings, system), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(CComPort::DevicePathOf(1, settings, system), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(CComPort::DevicePathOf(2, settings, system), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(CComPort::DevicePathOf(4, settings, system), QString());
    EXPECT_EQ(CComPort::DevicePathOf(0, settings, system), QString());
}

// The real port on a pseudo-terminal pinned as COM9.
TEST(LinkPort, SerialPortWritesAndReadsOverAPseudoTerminal) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString slave = QString::fromLatin1(ptsname(master));
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("KORVANE_USER_DIR");
    qputenv("KORVANE_USER_DIR", dir.path().toUtf8());
    ASSERT_TRUE(TestSupport::WriteAll(dir.filePath("swconf.cof"),
                                      QStringLiteral("[Ports]\nCOM9=%1\n").arg(slave).toUtf8()));
    CComPort port;
    // "8 N 2": a pseudo-terminal takes no parity.
    const bool opened = port.Open(9, 115200, 0, 8, 2);
    qputenv("KORVANE_USER_DIR", previous);
    ASSERT_TRUE(opened) << slave.toStdString();

    const std::array<quint8, 4> request{0x01, 0x11, 0xC0, 0x2C};
    EXPECT_EQ(port.Write(request), 4);
    std::array<char, 16> got{};
    pollfd pfd{master, POLLIN, 0};
    ASSERT_GT(poll(&pfd, 1, 1000), 0);
    ASSERT_EQ(read(master, got.data(), got.size()), 4);
    EXPECT_EQ(QByteArray(got.data(), 4), QByteArray("\x01\x11\xC0\x2C", 4));

    ASSERT_EQ(write(master, "\x01\x83\x02\xC0\xF1", 5), 5);
    std::array<quint8, 8> reply{};
    EXPECT_EQ(port.Read(reply), 5) << "a shorter reply is returned after the time-out";
    EXPECT_EQ(reply[1], 0x83);
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    close(master);
}

}  // namespace
