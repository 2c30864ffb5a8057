#pragma once

#include <QDialog>

// The About box of a companion program: its icon, its name and its version.
// The window manager owns the title bar's menu, so the box is reached from
// the dialog's own context menu instead: AddTo puts the entry there.
class CompanionAboutDlg : public QDialog {
    Q_OBJECT

public:
    CompanionAboutDlg(const QString& programName, const QIcon& icon, QWidget* parent = nullptr);

    // Puts `entryText` ("&About Gearcalc...") on the context menu of `dialog`
    // (a right click on the dialog itself, not on an edit field, which keeps
    // its own); choosing it shows the About box of `programName` with the
    // dialog's icon.
    static void AddTo(QDialog& dialog, const QString& entryText, const QString& programName);
};
