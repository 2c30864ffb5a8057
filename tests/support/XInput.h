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

// A left click at a point of the widget. The point is given to xdotool
// within the widget's X window, whose place on the screen the server knows
// even while the program has not yet heard where the window manager put it.
[[nodiscard]] inline bool Click(const QWidget& widget, const QPoint& point) {
    const QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, point);
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QStringLiteral("--window"), QString::number(window->winId()),
                    QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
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
