// Entry point of the desktop test executables: one QApplication for all
// tests, on a virtual X desktop with a window manager. Where no desktop can
// start, the application runs offscreen and each test skips, saying why.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "VirtualDesktop.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const VirtualDesktop& desktop = VirtualDesktop::Get();
    if (desktop.Ready()) {
        qputenv("DISPLAY", desktop.Display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        std::fprintf(stderr, "no desktop, the tests skip: %s\n", qPrintable(desktop.Problem()));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
