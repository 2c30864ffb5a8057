/*
 * Opens the dialogs for a new main program, interrupt program and CAM in turn and saves a picture
 * of each to the screenshot directory. The test fills the dialog's fields, then Shoot runs its
 * modal loop and ends it again from a queued call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include "Screenshots.h"
#include "ScriptedPrompts.h"
#include "program/ui/CNewCamDlg.h"
#include "program/ui/CNewIntPgDlg.h"
#include "program/ui/CNewMpgDlg.h"

namespace {

// Shows a dialog as exec() would prepare it and saves what it shows.
void Shoot(NewElementDlg& dialog, const QString& name) {
    // Queued ahead of exec(), which blocks: the call waits until the modal loop runs, so the
    // dialog is prepared by then. The reject() at its end is what lets exec() return.
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog, name] {
            QApplication::processEvents();
            const QPixmap shot = dialog.grab();
            EXPECT_FALSE(shot.isNull());
            EXPECT_TRUE(shot.save(QDir(TestSupport::ScreenshotDir()).filePath(name)));
            dialog.reject();
        },
        Qt::QueuedConnection);
    dialog.exec();
}

TEST(NewProgramDialogScreenshots, MainInterruptAndCamDialogs) {
    ScriptedPrompts prompts;
    CNewMpgDlg main;
    main.name = QStringLiteral("主程序");
    main.taken = {0, 1, 3};
    Shoot(main, QStringLiteral("new-main-program.png"));

    CNewIntPgDlg interrupt;
    interrupt.name = QStringLiteral("中断程序");
    interrupt.taken = {0, 1, 2, 3};
    Shoot(interrupt, QStringLiteral("new-interrupt-program.png"));
    EXPECT_TRUE(interrupt.TimerEdit()->isVisibleTo(&interrupt)) << "INT4 is the first free source";

    CNewCamDlg cam;
    Shoot(cam, QStringLiteral("new-cam.png"));
}

}  // namespace
