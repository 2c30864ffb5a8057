#include <gtest/gtest.h>

#include <QApplication>

#include "app/CMainFrame.h"

TEST(MainFrameStart, OpensTitledKorvaneAndCloses) {
    CMainFrame frame;
    frame.show();
    QApplication::processEvents();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Korvane"));
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(frame.isVisible());
}
