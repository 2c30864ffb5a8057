#pragma once

#include <QDialog>

#include "model/CMem.h"

class QLineEdit;
class CMemLib;

// "添加注释": a device, a count of consecutive devices (1-1000) and the
// comment of the first one.
class CDlgAddComm : public QDialog {
    Q_OBJECT
public:
    CDlgAddComm(const CMemLib& memLib, const QString& deviceText, QWidget* parent = nullptr);

    QLineEdit* DeviceEdit() const { return device_; }
    QLineEdit* CountEdit() const { return count_; }
    QLineEdit* CommentEdit() const { return comment_; }

    // After OK: the parsed device, the count and the trimmed comment.
    const CMem& Device() const { return parsed_; }
    quint32 Count() const { return countValue_; }
    const QString& Comment() const { return commentText_; }

    void accept() override;

private:
    const CMemLib& memLib_;
    QLineEdit* device_;
    QLineEdit* count_;
    QLineEdit* comment_;
    CMem parsed_;
    quint32 countValue_ = 1;
    QString commentText_;
};
