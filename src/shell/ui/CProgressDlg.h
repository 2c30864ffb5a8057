#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

class QLabel;
class QProgressBar;

// The modal progress dialog beneath which download and upload run. The link
// writes the position, maximum, done flag and status text while it runs; the
// dialog shows them every 100 ms and ends itself (accepted) once done is set.
// Cancel ends it rejected.
class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPollMs = 100;

    explicit CProgressDlg(QWidget* parent = nullptr);

    qint32 position = 0;
    qint32 maximum = 0;
    quint8 doneFlag = 0;
    QString caption;
    QString statusText;

    void SetMax(qint32 n);

    QProgressBar* Bar() const { return bar_; }
    QString ShownStatus() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void OnTimer();
    void ShowPosition();

    QProgressBar* bar_;
    QLabel* status_;
    QTimer timer_;
};
