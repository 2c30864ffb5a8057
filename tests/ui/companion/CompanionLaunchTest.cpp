#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "../app/ShellFixture.h"
#include "TestSupport.h"
#include "app/CMainFrame.h"
#include "shell/CommandId.h"

namespace {

using CompanionLaunch = ShellTest;

// The Tools menu starts the programs that the build puts beside korvane, and
// they run as programs of their own.
TEST_F(CompanionLaunch, ToolsMenuStartsTheBuiltProgramsBesideKorvane) {
    CMainFrame frame;
    frame.Action(kIdGearcalc)->trigger();
    frame.Action(kIdVerisum)->trigger();
    ASSERT_EQ(launcher->started.size(), 2);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    for (const QString& program : launcher->started) {
        SCOPED_TRACE(qPrintable(program));
        const QFileInfo file(program);
        EXPECT_TRUE(file.isExecutable());
        EXPECT_EQ(file.absolutePath(), QFileInfo(TestSupport::DataDir()).absoluteFilePath());
        EXPECT_TRUE(launcher->startedArguments.takeFirst().isEmpty());

        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {});
        ASSERT_TRUE(process.waitForStarted(10000));
        // The window stays open until it is closed.
        EXPECT_FALSE(process.waitForFinished(1500)) << process.readAllStandardError().data();
        process.kill();
        process.waitForFinished(10000);
    }
}

}  // namespace
