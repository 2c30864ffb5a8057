#pragma once

#include <QDialog>

#include "model/CMem.h"

class QLineEdit;
class CMemLib;

// "添加装置": a device to monitor and a count of consecutive devices (1-1000).
class CAddMemDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddMemDlg(const CMemLib& memLib, QWidget* parent = nullptr);

    QLineEdit* DeviceEdit() const { return device_; }
    QLineEdit* CountEdit() const { return count_; }

    // After OK: the parsed device and the count.
    const CMem& Device() const { return parsed_; }
    quint32 Count() const { return countValue_; }

    void accept() override;

private:
    const CMemLib& memLib_;
    QLineEdit* device_;
    QLineEdit* count_;
    CMem parsed_;
    quint32 countValue_ = 1;
};
