#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace TestSupport {

// The folder screenshots are written to, build/<kind>/screenshots beside the
// test programs, so that what a window shows can be judged by eye.
inline QString ScreenshotDir() {
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath("../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

}  // namespace TestSupport
