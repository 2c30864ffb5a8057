#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "comm/CComCom.h"

namespace {

TEST(CComComSettings, StatusTextByChannelPortBaudFormatAndStation) {
    struct Case {
        quint32 channel;
        quint8 port, baud, format, mode, station;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, 3, 1, 0, 1, "COM3, 9600, 8 E 1, RTU, 站号1"},
        {1, 1, 7, 5, 1, 247, "COM1, 115200, 7 O 1, ASCII, 站号247"},
        {0, 2, 0, 0, 0, 0, "COM2, 1200, 8 N 2, RTU, 广播"},
        {0, 4, 9, 6, 0, 2, "COM4, 9600, , RTU, 站号2"},
        {0, 4, 2, 3, 2, 2, "COM4, 4800, 7 N 2, 站号2"},
        {2, 3, 3, 1, 0, 1, " USB "},
        {7, 3, 3, 1, 0, 1, " USB "},
    };
    for (const Case& c : cases) {
        CComCom link;
        link.channel = c.channel;
        link.state.comId = c.port;
        link.state.baudrate = c.baud;
        link.state.protocol = c.format;
        link.state.comMode = c.mode;
        link.state.comAddr = c.station;
        EXPECT_EQ(link.GetSettingsText(), QString::fromUtf8(c.text));
    }
}

TEST(CComComSettings, ReadsLinkSettingsFileOfTheUser) {
    QTemporaryDir dir;
    const QByteArray previous = qgetenv("KORVANE_USER_DIR");
    qputenv("KORVANE_USER_DIR", dir.path().toUtf8());
    ASSERT_TRUE(TestSupport::WriteAll(dir.filePath("swconf.cof"),
                                      "[COM]\r\nbaudrate=4\r\ncomAddr=258\r\ncomId=5\r\n"
                                      "channel=1\r\nprotocol=2\r\n"));
    CComCom link;
    qputenv("KORVANE_USER_DIR", previous);

    EXPECT_EQ(link.state.comAddr, 2) << "cut to the low byte";
    EXPECT_EQ(link.state.comMode, 0) << "missing key reads 0";
    EXPECT_EQ(link.GetSettingsText(), QStringLiteral("COM5, 19200, 8 O 1, RTU, 站号2"));
}

}  // namespace
