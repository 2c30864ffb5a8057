#pragma once

#include <QDialog>

#include "comm/DownloadSelection.h"

class QCheckBox;

// "请选择要下载的内容": what a download sends. Programs and configuration
// always go (their boxes check themselves again); comments and the monitor
// table together stay below the size limit.
class CSelDld : public QDialog {
    Q_OBJECT
public:
    CSelDld(const DownloadSelection& selection, quint32 commentBytes, quint32 monitorBytes,
            QWidget* parent = nullptr);

    // The selection as the dialog holds it (after OK: the user's choice).
    const DownloadSelection& Selection() const { return selection_; }

    QCheckBox* ProgramBox() const { return program_; }
    QCheckBox* ConfigurationBox() const { return configuration_; }
    QCheckBox* CommentsBox() const { return comments_; }
    QCheckBox* MonitorTableBox() const { return monitorTable_; }

private:
    void OnProgram();
    void OnConfiguration();
    void OnComments();
    void OnMonitorTable();
    void Show();

    DownloadSelection selection_;
    quint32 commentBytes_;
    quint32 monitorBytes_;
    QCheckBox* program_;
    QCheckBox* configuration_;
    QCheckBox* comments_;
    QCheckBox* monitorTable_;
};
