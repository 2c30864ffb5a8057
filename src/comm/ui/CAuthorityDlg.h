#pragma once

#include <QDialog>

class QLineEdit;

// The PLC password prompt "获得授权": OK only with 3 to 12 characters.
class CAuthorityDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAuthorityDlg(QWidget* parent = nullptr);
    QString Password() const;
    QLineEdit* Edit() const { return edit_; }

    void accept() override;

private:
    QLineEdit* edit_;
};
