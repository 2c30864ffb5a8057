#pragma once

#include <QObject>

class QWidget;

// Widens every dialog, message boxes included, as it is shown, to the width
// its title bar needs for the whole caption beside the window's icon and
// buttons, so that a narrow dialog never shows its caption cut short. A
// dialog that sizes itself from its layout is widened through the layout.
// Installed on the application.
class DialogCaptionFit : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The width a window needs for its caption in the title bar.
    static int CaptionWidth(const QWidget& window);
    // Widens `window` to that width when it is narrower.
    static void Fit(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
