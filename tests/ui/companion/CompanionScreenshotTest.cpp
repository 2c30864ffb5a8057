/*
 * Shows each companion window, grabs it into a PNG and reads the file back, so that a shot counts
 * only if it decodes and is wider than 200 pixels. Verisum gets an input and a generated result
 * first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>

#include "Screenshots.h"
#include "ScriptedPrompts.h"
#include "gearcalc/GearcalcDlg.h"
#include "verisum/CVerisumDlg.h"

// Renders both companion windows to PNG files under build/<kind>/screenshots
// so their look can be checked by eye.
namespace {

using TestSupport::ScreenshotDir;

void Settle() {
    // Handling one event can post others, such as layout followed by paint, hence several passes.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void SaveShot(QWidget& window, const QString& name) {
    window.show();
    Settle();
    const QString path = ScreenshotDir() + "/" + name;
    ASSERT_TRUE(window.grab().save(path));
    const QImage shot(path);
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 200);
}

TEST(CompanionScreenshot, RendersBothWindows) {
    ScriptedPrompts prompts;
    GearcalcDlg gearcalc(prompts);
    SaveShot(gearcalc, "gearcalc.png");

    CVerisumDlg verisum(prompts);
    verisum.Input()->setText(QStringLiteral("0103A010000102"));
    verisum.OnGenerate();
    SaveShot(verisum, "verisum.png");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace
