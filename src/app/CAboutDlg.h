#pragma once

#include <QDialog>

class QLabel;

// The About box: product name, version text, build date and notice line.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QString VersionShown() const;
    QString BuildDateShown() const;

private:
    QLabel* version_;
    QLabel* buildDate_;
};
