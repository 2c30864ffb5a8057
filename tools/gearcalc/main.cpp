#include <QApplication>

#include "app/MessageBoxPrompts.h"
#include "common/QtTranslations.h"
#include "common/ui/DialogCaptionFit.h"
#include "gearcalc/GearcalcDlg.h"

// Gearcalc: one modal window; the program ends when it closes. It reads and
// writes nothing.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QtTranslations translations;  // the message boxes' buttons in Chinese
    DialogCaptionFit captionFit;        // no box cuts its caption short
    app.installEventFilter(&captionFit);
    MessageBoxPrompts prompts(QCoreApplication::applicationName());
    GearcalcDlg dialog(prompts);
    dialog.exec();
    return 0;
}
