#include "common/ui/DialogCaptionFit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVariant>

namespace {

// The title bar beside its caption: the window's icon, the close, maximise
// and minimise buttons and the margins, at the usual desktop sizes.
constexpr int kTitleBarAllowance = 150;

// The width the caption has already been given through the window's layout.
constexpr char kFittedWidth[] = "korvaneCaptionFitWidth";

// Makes the layout of `window` at least `width` wide, so that a window that
// takes its size from its layout (a message box sets a fixed size from it
// each time it lays itself out, a dialog with a fixed-size layout likewise)
// keeps that width. False when the layout has no place for it.
bool WidenLayout(QWidget& window, int width) {
    QLayout* layout = window.layout();
    if (!layout) return false;
    if (window.property(kFittedWidth).toInt() >= width) return true;
    const QMargins margins = layout->contentsMargins();
    const int inner = width - margins.left() - margins.right();
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // Across the first row, under what is there already: no row is added.
        grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0,
                      1, qMax(1, grid->columnCount()));
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout);
               box && (box->direction() == QBoxLayout::TopToBottom ||
                       box->direction() == QBoxLayout::BottomToTop)) {
        box->addStrut(inner);
    } else {
        return false;
    }
    window.setProperty(kFittedWidth, width);
    // Now, so that the window appears at its new size.
    layout->activate();
    return true;
}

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
    const int width = CaptionWidth(window);
    if (WidenLayout(window, width)) return;
    const int fitting = qMin(width, window.maximumWidth());
    if (window.width() < fitting) window.resize(fitting, window.height());
}

bool DialogCaptionFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) Fit(*dialog);
    }
    return QObject::eventFilter(watched, event);
}
