#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTimer>

#include "shell/ui/CProgressDlg.h"

namespace {

TEST(ProgressDialog, ShowsTheLinksProgressAndEndsItselfWhenDone) {
    CProgressDlg dialog;
    dialog.caption = QStringLiteral("下载");
    dialog.position = 0;
    dialog.SetMax(400);
    dialog.statusText = QStringLiteral("读取机种与固件版本号");

    QString titleSeen;
    QString statusSeen;
    int valueSeen = -1;
    int step = 0;
    QTimer driver;  // plays the link: moves the position, then sets done
    QObject::connect(&driver, &QTimer::timeout, [&] {
        ++step;
        if (step == 1) dialog.position = 300;
        if (step == 4) {
            titleSeen = dialog.windowTitle();
            statusSeen = dialog.ShownStatus();
            valueSeen = dialog.Bar()->value();
            dialog.doneFlag = 1;
        }
    });
    driver.start(60);
    QTimer::singleShot(5000, &dialog, [&] { dialog.reject(); });  // never hang

    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(titleSeen, QStringLiteral("进度: 75%"));
    EXPECT_EQ(statusSeen, QStringLiteral("读取机种与固件版本号"));
    EXPECT_EQ(valueSeen, 300);
}

TEST(ProgressDialog, CancelEndsItRejected) {
    CProgressDlg dialog;
    dialog.SetMax(10);
    QTimer::singleShot(50, &dialog, [&] { dialog.reject(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

}  // namespace
