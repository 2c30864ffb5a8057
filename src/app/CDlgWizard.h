#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// "向导面板": the start panel. Its buttons choose a command of the main
// window (new project, open project, link settings, upload), a double click
// on a recent project chooses that project.
class CDlgWizard : public QDialog {
    Q_OBJECT
public:
    CDlgWizard(const QStringList& recentProjects, QWidget* parent = nullptr);

    // The command chosen by a button; 0 for none.
    int ChosenCommand() const { return command_; }
    // The recent project chosen; empty for none.
    const QString& ChosenPath() const { return path_; }
    QListWidget* RecentList() const { return recent_; }

private:
    void Choose(int commandId);

    QListWidget* recent_ = nullptr;
    int command_ = 0;
    QString path_;
};
