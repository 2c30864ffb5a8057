/*
 * Checks how the status bar and the progress title are derived from plain facts.
 * ComputeStatusPanes turns the operation, the PLC's status flags and scan time, the model and the
 * link settings into a text and colour per pane, and ProgressTitle turns a position and maximum
 * into a percentage. Both are called with values only, so no window or link is needed.
 */
#include <gtest/gtest.h>

#include "shell/ProgressTitle.h"
#include "shell/StatusPanes.h"

namespace {

constexpr quint8 kRunning = 0x02;
constexpr quint8 kWarning = 0x08;
constexpr quint8 kError = 0x10;

StatusPaneFacts Facts(quint32 operation, bool monitorOnly, quint8 flags, quint16 scan = 0) {
    StatusPaneFacts f;
    f.operation = operation;
    f.monitorOnly = monitorOnly;
    f.state.statusFlags = flags;
    f.state.scanCurrent = scan;
    f.settingsText = QStringLiteral("COM1, 9600, 8 N 2, RTU, 站号1");
    return f;
}

TEST(StatusPanes, IdleLinkShowsOnlyTheLinkSettings) {
    // Flags and scan time are filled in on purpose: with operation 0 they must not show in any
    // pane.
    StatusPaneFacts f = Facts(0, false, kRunning | kError, 123);
    f.modelName = QStringLiteral("K1-16");
    const StatusPanes p = ComputeStatusPanes(f);
    for (const StatusPane* pane : {&p.scanTime, &p.mode, &p.runState, &p.systemState})
        EXPECT_EQ(*pane, StatusPane{}) << pane->text.toStdString();
    // The model name is already set, so only projectOpen keeps it hidden.
    EXPECT_EQ(p.model.text, QString()) << "no project open";
    EXPECT_EQ(p.link.text, f.settingsText);
    EXPECT_EQ(p.link.colour, PaneColour::ButtonFace);

    f.projectOpen = true;
    EXPECT_EQ(ComputeStatusPanes(f).model.text, QStringLiteral("K1-16"));
}

TEST(StatusPanes, OnlineOperationShowsModeRunStateAndSystemState) {
    struct Case {
        bool monitorOnly;
        quint8 flags;
        quint16 scan;
        const char* scanText;
        const char* mode;
        StatusPane run;
        StatusPane system;
    };
    // The scan time counts tenths of a millisecond, so 123 reads 12.3ms and the largest value,
    // 65535, reads 6553.5ms. An error outranks a warning when both bits are set, and bit 0x04
    // shows the PLC as stopped even though the running bit is set.
    const Case cases[] = {
        {true,
         kWarning,
         123,
         "扫描周期: 12.3ms",
         "监控",
         {"停机", PaneColour::Red},
         {"系统警告", PaneColour::Yellow}},
        {false,
         kRunning,
         5,
         "扫描周期: 0.5ms",
         "在线",
         {"运行", PaneColour::Green},
         {"系统正常", PaneColour::Green}},
        {false,
         kRunning | kError,
         0,
         "扫描周期: 0.0ms",
         "在线",
         {"运行", PaneColour::Green},
         {"系统错误", PaneColour::Red}},
        {false,
         kRunning | 0x04 | kWarning | kError,
         65535,
         "扫描周期: 6553.5ms",
         "在线",
         {"停机", PaneColour::Red},
         {"系统错误", PaneColour::Red}},
        {true,
         0x01,
         10,
         "扫描周期: 1.0ms",
         "监控",
         {"停机", PaneColour::Red},
         {"系统正常", PaneColour::Green}},
    };
    for (const Case& c : cases) {
        const StatusPanes p = ComputeStatusPanes(Facts(3, c.monitorOnly, c.flags, c.scan));
        EXPECT_EQ(p.scanTime.text, QString::fromUtf8(c.scanText));
        EXPECT_EQ(p.scanTime.colour, PaneColour::ButtonFace);
        EXPECT_EQ(p.mode.text, QString::fromUtf8(c.mode));
        EXPECT_EQ(p.mode.colour, PaneColour::ButtonFace);
        EXPECT_EQ(p.runState, c.run) << c.scanText;
        EXPECT_EQ(p.systemState, c.system) << c.scanText;
    }
}

TEST(StatusPanes, OtherOperationsShowNoPlcState) {
    // These are operations other than 3; the running flag is set in each, yet must not be shown.
    for (quint32 op : {1u, 2u, 5u, 6u, 7u, 8u}) {
        const StatusPanes p = ComputeStatusPanes(Facts(op, false, kRunning));
        EXPECT_TRUE(p.runState.text.isEmpty()) << op;
        EXPECT_EQ(p.runState.colour, PaneColour::ButtonFace) << op;
        EXPECT_TRUE(p.mode.text.isEmpty()) << op;
    }
}

TEST(StatusPanes, PaneColoursAreTheirRgb) {
    EXPECT_EQ(PaneColourRgb(PaneColour::Green), 0x00FF00u);
    EXPECT_EQ(PaneColourRgb(PaneColour::Yellow), 0xFFFF00u);
    EXPECT_EQ(PaneColourRgb(PaneColour::Red), 0xFF0000u);
}

TEST(ProgressTitle, WholePercentCappedAtOneHundred) {
    struct Case {
        qint32 position;
        qint32 maximum;
        const char* title;
    };
    // Percentages are cut, not rounded: 2 of 3 gives 66. A negative position gives 0. With a
    // maximum of 0, position 0 gives 0% and position 7 gives 100%, without a division by zero. In
    // the last row 100 times the position exceeds 32 bits, so the product must not be formed in a
    // qint32.
    const Case cases[] = {
        {0, 10000, "进度: 0%"},       {1, 3, "进度: 33%"},          {2, 3, "进度: 66%"},
        {10000, 10000, "进度: 100%"}, {15000, 10000, "进度: 100%"}, {-5, 100, "进度: 0%"},
        {0, 0, "进度: 0%"},           {7, 0, "进度: 100%"},         {2147483647, 1, "进度: 100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressTitle(c.position, c.maximum), QString::fromUtf8(c.title))
            << c.position << "/" << c.maximum;
}

}  // namespace
