#include "common/ui/DialogCaptionFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>

namespace {

// The title bar beside its caption: the window's icon, the close, maximise
// and minimise buttons and the margins, at the usual desktop sizes.
constexpr int kTitleBarAllowance = 150;

}  // namespace

int DialogCaptionFit::CaptionWidth(const QWidget& window) {
    // Title bars mostly draw their caption in a bold face of the desktop's
    // font, a little larger than the dialog's own.
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.1);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarAllowance;
}

void DialogCaptionFit::Fit(QWidget& window) {
    if (window.windowTitle().isEmpty()) return;
    const int width = qMin(CaptionWidth(window), window.maximumWidth());
    if (window.width() < width) window.resize(width, window.height());
}

bool DialogCaptionFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) Fit(*dialog);
    }
    return QObject::eventFilter(watched, event);
}
