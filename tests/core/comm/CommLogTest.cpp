#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "LinkFixture.h"
#include "TestSupport.h"
#include "comm/CommLog.h"
#include "common/ProgramPaths.h"

namespace {

TEST(CommLog, LineFormat) {
    const std::array<quint8, 4> frame{0x01, 0x11, 0xC0, 0x2C};
    EXPECT_EQ(CommLog::FormatLine(QStringLiteral("09:05:01"), CommLog::Direction::Tx, frame),
              QStringLiteral("09:05:01  Tx:   01 11 C0 2C \r\n"));
    EXPECT_EQ(CommLog::FormatLine(QStringLiteral("23:59:59"), CommLog::Direction::Rx, {}),
              QStringLiteral("23:59:59  Rx:   \r\n"));
    const std::array<CommLog::Mask, 1> mask{{{1, 2}}};
    EXPECT_EQ(CommLog::FormatLine(QStringLiteral("00:00:00"), CommLog::Direction::Tx, frame, mask),
              QStringLiteral("00:00:00  Tx:   01 ** ** 2C \r\n"));
}

// The password of a clear request never reaches the log, in either framing.
class PasswordLogTest : public ::testing::TestWithParam<quint8> {};

TEST_P(PasswordLogTest, PasswordBytesAreMaskedInTheLog) {
    LinkFixture f(GetParam());
    f.plc->protection = 1;
    f.plc->password = "Se7ret";
    f.host.password = QStringLiteral("Se7ret");
    ASSERT_TRUE(f.GoOnline());
    f.link.RequestClearRetain();
    ASSERT_EQ(f.link.onlineStep, kStepPassword);
    f.Tick(2);  // the password, then the clear
    EXPECT_EQ(f.plc->retainClears, 1);
    f.link.StartOnline();  // stops and closes the log
    ASSERT_EQ(f.link.operation, kCommIdle);

    const QByteArray log = TestSupport::ReadAll(ProgramPaths::UserFile("monitorTest.txt"));
    ASSERT_FALSE(log.isEmpty());
    const QStringList lines =
        QString::fromLatin1(log).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QRegularExpression form(
        QStringLiteral(R"(^\d\d:\d\d:\d\d  (Tx|Rx):   ((\*\*|[0-9A-F]{2}) )*$)"));
    for (const QString& line : lines)
        EXPECT_TRUE(form.match(line).hasMatch()) << line.toStdString();
    // The secret in hexadecimal (RTU bytes) and as ASCII-frame characters.
    EXPECT_FALSE(log.contains("53 65 37 72 65 74")) << log.constData();
    EXPECT_FALSE(log.contains("35 33 36 35 33 37")) << log.constData();
    EXPECT_TRUE(log.contains("** ** **"));
}

INSTANTIATE_TEST_SUITE_P(BothFramings, PasswordLogTest, ::testing::Values(quint8(0), quint8(1)));

}  // namespace

namespace {

TEST(CommLog, EachAttemptLogsRequestAndReplyAndTheWaitLogsNothing) {
    LinkFixture f(0, 1, 5);
    f.plc->Inject(PlcSimulator::FaultKind::NoReply);
    f.link.StartOnline();
    f.Tick();   // identify, no reply
    f.Tick(3);  // waiting
    f.clock->AdvanceSeconds(5);
    f.Tick();              // identify again, answered
    f.link.StartOnline();  // stop
    const QStringList lines =
        QString::fromLatin1(TestSupport::ReadAll(ProgramPaths::UserFile("monitorTest.txt")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  Tx:   01 11 C0 2C ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("  Rx:   "))) << "written when nothing came";
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("  Tx:   01 11 C0 2C ")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral("  Rx:   01 11 0B 12 FF ")));
}

}  // namespace
