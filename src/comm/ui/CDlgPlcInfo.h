#pragma once

#include <QDialog>
#include <QTimer>

class CComCom;
class QLineEdit;

// "PLC信息": what the online status poll brings in, refreshed every 100 ms;
// empty while the online operation does not run.
class CDlgPlcInfo : public QDialog {
    Q_OBJECT
public:
    CDlgPlcInfo(const CComCom& link, QWidget* parent = nullptr);
    // One refresh, as the timer makes it.
    void OnTimer();
    QString FieldText(int index) const;  // 0 type, 1 version, 2 state, 3-5 scan times

private:
    const CComCom& link_;
    QLineEdit* fields_[6];
    QTimer timer_;
};
