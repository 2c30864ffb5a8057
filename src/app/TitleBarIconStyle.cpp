#include "app/TitleBarIconStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

namespace {

bool IsTitleBarIcon(QStyle::StandardPixmap icon) {
    switch (icon) {
        case QStyle::SP_TitleBarMenuButton:
        case QStyle::SP_TitleBarMinButton:
        case QStyle::SP_TitleBarMaxButton:
        case QStyle::SP_TitleBarCloseButton:
        case QStyle::SP_TitleBarNormalButton:
        case QStyle::SP_TitleBarShadeButton:
        case QStyle::SP_TitleBarUnshadeButton:
        case QStyle::SP_TitleBarContextHelpButton:
            return true;
        default:
            return false;
    }
}

}  // namespace

TitleBarIconStyle::TitleBarIconStyle(QStyle* base) : QProxyStyle(base) {}

void TitleBarIconStyle::Install() {
    if (dynamic_cast<TitleBarIconStyle*>(QApplication::style())) return;
    // The same style as the one in place (the desktop's, or one named with
    // -style), made anew for the wrapper to own.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base) return;
    QApplication::setStyle(new TitleBarIconStyle(base));
}

QIcon TitleBarIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (option || !IsTitleBarIcon(icon)) return QProxyStyle::standardIcon(icon, option, widget);
    const bool rightToLeft = (widget ? widget->layoutDirection()
                                     : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    const int key = int(icon) * 2 + (rightToLeft ? 1 : 0);
    auto it = icons_.find(key);
    if (it == icons_.end())
        it = icons_.insert(key, QProxyStyle::standardIcon(icon, option, widget));
    return it.value();
}
