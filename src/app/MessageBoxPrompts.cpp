/*
 * Turns a prompt request into a modal message box and the button pressed back into a PromptAnswer.
 * Show adds the object's own caption and hands over to ShowCaptioned, which maps the icon and
 * button set to Qt's, picks the owner window and blocks in exec() until the user answers.
 */
#include "app/MessageBoxPrompts.h"

#include <QApplication>
#include <QMessageBox>

PromptAnswer MessageBoxPrompts::Show(const QString& text, PromptIcon icon, PromptButtons buttons) {
    return ShowCaptioned(caption_, text, icon, buttons);
}

PromptAnswer MessageBoxPrompts::ShowCaptioned(const QString& caption, const QString& text,
                                              PromptIcon icon, PromptButtons buttons) {
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
        case PromptIcon::None:
            break;
        case PromptIcon::Information:
            boxIcon = QMessageBox::Information;
            break;
        case PromptIcon::Exclamation:
            boxIcon = QMessageBox::Warning;
            break;
        case PromptIcon::Question:
            boxIcon = QMessageBox::Question;
            break;
        case PromptIcon::Stop:
            boxIcon = QMessageBox::Critical;
            break;
    }
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    switch (buttons) {
        case PromptButtons::Ok:
            break;
        case PromptButtons::OkCancel:
            standard = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case PromptButtons::YesNo:
            standard = QMessageBox::Yes | QMessageBox::No;
            break;
        case PromptButtons::YesNoCancel:
            standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    // Over the active window, but never over the splash picture: it closes
    // itself after its second and would take the box with it.
    QWidget* owner = QApplication::activeWindow();
    // A splash without a parent leaves the owner null, and the box then opens as a window of its
    // own.
    if (owner && owner->windowType() == Qt::SplashScreen) owner = owner->parentWidget();
    // An empty caption falls back to the object's own, so a caller need not know it.
    QMessageBox box(boxIcon, caption.isEmpty() ? caption_ : caption, text, standard, owner);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        // Escape reaches this case through the Cancel button. Without one, Qt takes a lone Ok, or
        // the No of a Yes/No box, as the escape button, so those boxes answer Ok or No.
        default:
            return PromptAnswer::Cancel;
    }
}
