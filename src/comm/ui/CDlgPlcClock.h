#pragma once

#include <QDateTime>
#include <QDialog>
#include <QTimer>

class CComCom;
class QComboBox;
class QLineEdit;

// "PLC时钟": the PLC's clock from the status poll, refreshed every 100 ms,
// and lists to choose a clock to set (the PC's local time at first).
class CDlgPlcClock : public QDialog {
    Q_OBJECT
public:
    enum Field { kYear, kMonth, kDay, kWeekday, kHour, kMinute, kSecond, kFieldCount };

    CDlgPlcClock(CComCom& link, QWidget* parent = nullptr);

    void OnTimer();
    // Selects a date and time in the lists (the days refilled for its month).
    void SelectDateTime(const QDateTime& time);
    // "读取电脑时钟" and "设置PLC时钟".
    void OnReadPcClock();
    void OnSetPlcClock();

    QString ShownText(Field field) const;
    QComboBox* List(Field field) const { return lists_[field]; }

private:
    void FillDays(int keepDay);
    void OnDateChanged();
    int Selected(Field field) const;

    CComCom& link_;
    QLineEdit* shown_[kFieldCount];
    QComboBox* lists_[kFieldCount];
    QTimer timer_;
};
