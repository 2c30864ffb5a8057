#pragma once

// Real X input on the test desktop, sent with xdotool while the program's
// event loop goes on, as a user's mouse and keyboard would.

#include <QProcess>
#include <QStringList>
#include <QWidget>

#include "WaitFor.h"

namespace XInput {

// Runs xdotool with these arguments; true when it ran and succeeded.
[[nodiscard]] inline bool Xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted(10000)) return false;
    if (!TestSupport::WaitFor([&tool] { return tool.state() == QProcess::NotRunning; }))
        return false;
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Where the X server has a window's top left corner on the screen, as
// xwininfo reads it. The program hears of a move by the window manager only
// later, so its own idea can be off by the title bar just after the window
// came up.
[[nodiscard]] inline bool WindowOrigin(const QWidget& window, QPoint* origin) {
    QProcess info;
    info.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    info.start(QStringLiteral("xwininfo"),
               {QStringLiteral("-id"), QString::number(window.winId())});
    if (!info.waitForStarted(10000) ||
        !TestSupport::WaitFor([&info] { return info.state() == QProcess::NotRunning; }) ||
        info.exitCode() != 0)
        return false;
    bool xRead = false;
    bool yRead = false;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
        const QString field = line.section(u':', 0, 0).trimmed();
        const QString value = line.section(u':', 1).trimmed();
        if (field == QStringLiteral("Absolute upper-left X")) origin->setX(value.toInt(&xRead));
        if (field == QStringLiteral("Absolute upper-left Y")) origin->setY(value.toInt(&yRead));
    }
    return xRead && yRead;
}

// A left click at a point of the widget, where the X server has it. The
// button goes down once the widget has seen the pointer come in, as under a
// hand; a press sent with the move can reach the window before it knows
// where the pointer is.
[[nodiscard]] inline bool Click(const QWidget& widget, const QPoint& point) {
    const QWidget* window = widget.window();
    QPoint at;
    if (!WindowOrigin(*window, &at)) return false;
    at += widget.mapTo(window, point);
    if (!Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y())}))
        return false;
    if (!TestSupport::WaitFor([&widget] { return widget.underMouse(); })) return false;
    return Xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// Text typed as fast as the server takes it.
[[nodiscard]] inline bool Type(const QString& text) {
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"), text});
}

// Keys by their X names ("Delete", "ctrl+n", "alt+e"), one after another.
[[nodiscard]] inline bool Keys(const QStringList& keys) {
    return Xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
}

}  // namespace XInput
