#pragma once

#include <QDialog>

#include "common/DataType.h"

class QLabel;
class QLineEdit;

// "设置值": the value to set for a monitored device, typed as text, read
// back formatted for the row's type and display format. OK takes only a
// text that reads as a value of the row's type.
class CSetValueDlg : public QDialog {
    Q_OBJECT
public:
    CSetValueDlg(const QString& device, DataType type, DisplayFormat format,
                 QWidget* parent = nullptr);

    // The trimmed text and its value after OK.
    QString ValueText() const;
    quint32 Value() const { return value_; }
    QLineEdit* Edit() const { return edit_; }
    QString ReadBack() const;

    void accept() override;

private:
    void OnValueChanged();

    DataType type_;
    DisplayFormat format_;
    quint32 value_ = 0;
    QLineEdit* edit_;
    QLabel* readBack_;
};
