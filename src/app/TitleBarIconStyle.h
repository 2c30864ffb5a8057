#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The application's style, with the title-bar icons of the element windows
// made once: the MDI area asks for them for every window it adds, and the
// style reads them from their pictures each time. Everything else is the
// style's own.
class TitleBarIconStyle final : public QProxyStyle {
public:
    // Wraps `base`, which it then owns.
    explicit TitleBarIconStyle(QStyle* base);

    // Puts the style in place over the application's style, once.
    static void Install();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> icons_;
};
