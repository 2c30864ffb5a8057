/*
 * Shows the PLC's clock beside a set of lists for choosing a new one. A timer copies the clock
 * from the link's state into the read-only fields, while the lists keep their own selection and
 * are not touched by it. A change of year, month or day passes through OnDateChanged, which keeps
 * the day list and the weekday in step with the date. Setting the clock puts the chosen time into
 * the link's state and then makes the request.
 */
#include "comm/ui/CDlgPlcClock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/OnlineDialogTexts.h"
#include "common/DateText.h"

CDlgPlcClock::CDlgPlcClock(CComCom& link, QWidget* parent) : QDialog(parent), link_(link) {
    setWindowTitle(CommTexts::kClockTitle.toString());
    auto* shownBox = new QGroupBox(CommTexts::kClockShown.toString(), this);
    auto* setBox = new QGroupBox(CommTexts::kClockSet.toString(), this);
    auto* shownLayout = new QHBoxLayout(shownBox);
    auto* setLayout = new QHBoxLayout(setBox);
    for (int f = 0; f < kFieldCount; ++f) {
        shown_[f] = new QLineEdit(shownBox);
        shown_[f]->setReadOnly(true);
        shownLayout->addWidget(shown_[f]);
        lists_[f] = new QComboBox(setBox);
        setLayout->addWidget(lists_[f]);
    }
    // The rows ascend without gaps from `first`, which lets Selected() turn a row number back into
    // a value by adding that first value. The day list is filled later, by FillDays.
    auto fill = [this](Field field, int first, int last) {
        for (int v = first; v <= last; ++v)
            lists_[field]->addItem(QString::number(v));
    };
    fill(kYear, 2000, 2099);
    fill(kMonth, 1, 12);
    fill(kHour, 0, 23);
    fill(kMinute, 0, 59);
    fill(kSecond, 0, 59);
    for (int d = 0; d < 7; ++d)
        lists_[kWeekday]->addItem(WeekdayName(d));
    lists_[kWeekday]->setEnabled(false);  // follows the date
    connect(lists_[kYear], &QComboBox::currentIndexChanged, this, &CDlgPlcClock::OnDateChanged);
    connect(lists_[kMonth], &QComboBox::currentIndexChanged, this, &CDlgPlcClock::OnDateChanged);
    connect(lists_[kDay], &QComboBox::currentIndexChanged, this, &CDlgPlcClock::OnDateChanged);

    auto* setButton = new QPushButton(CommTexts::kSetPlcClock.toString(), this);
    auto* readButton = new QPushButton(CommTexts::kReadPcClock.toString(), this);
    connect(setButton, &QPushButton::clicked, this, &CDlgPlcClock::OnSetPlcClock);
    connect(readButton, &QPushButton::clicked, this, &CDlgPlcClock::OnReadPcClock);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(readButton);
    buttons->addWidget(setButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shownBox);
    layout->addWidget(setBox);
    layout->addLayout(buttons);

    SelectDateTime(QDateTime::currentDateTime());
    connect(&timer_, &QTimer::timeout, this, &CDlgPlcClock::OnTimer);
    timer_.start(100);
    // Called once directly, so that the fields need not wait for the first tick.
    OnTimer();
}

// An empty list has row -1, which counts as the first row. Row 24 of the years gives 2024 and row
// 0 of the months gives 1, while hours, minutes and seconds equal their row.
int CDlgPlcClock::Selected(Field field) const {
    const int position = std::max(lists_[field]->currentIndex(), 0);
    switch (field) {
        case kYear:
            return position + 2000;
        case kMonth:
        case kDay:
            return position + 1;
        default:
            return position;
    }
}

// Needs the year and month selected first, as they decide the number of days. A kept day past the
// end moves to the last one: 31 in a month of 28 days becomes 28, row 27. The block keeps clearing
// and refilling from calling OnDateChanged for passing rows.
void CDlgPlcClock::FillDays(int keepDay) {
    const QSignalBlocker block(lists_[kDay]);
    const int days = DaysInMonth(Selected(kYear), Selected(kMonth));
    lists_[kDay]->clear();
    for (int d = 1; d <= days; ++d)
        lists_[kDay]->addItem(QString::number(d));
    lists_[kDay]->setCurrentIndex(std::clamp(keepDay, 1, days) - 1);
}

void CDlgPlcClock::OnDateChanged() {
    // A choice in the day list itself leaves the number of days unchanged, so the list is not
    // rebuilt. Otherwise the old day is read before FillDays clears it.
    if (sender() != lists_[kDay]) FillDays(Selected(kDay));
    // DayOfWeek counts from 1 and the rows from 0, hence the subtraction.
    lists_[kWeekday]->setCurrentIndex(DayOfWeek(Selected(kYear), Selected(kMonth), Selected(kDay)) -
                                      1);
}

void CDlgPlcClock::SelectDateTime(const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    {
        // Year and month change together: unblocked, each would refill the days for a half-changed
        // date. Since OnDateChanged is held off, the weekday is set by hand at the end.
        const QSignalBlocker y(lists_[kYear]);
        const QSignalBlocker m(lists_[kMonth]);
        // Years outside the list go to its nearest end: 1999 selects 2000, row 0.
        lists_[kYear]->setCurrentIndex(std::clamp(date.year(), 2000, 2099) - 2000);
        lists_[kMonth]->setCurrentIndex(date.month() - 1);
    }
    FillDays(date.day());
    lists_[kHour]->setCurrentIndex(clock.hour());
    lists_[kMinute]->setCurrentIndex(clock.minute());
    lists_[kSecond]->setCurrentIndex(clock.second());
    lists_[kWeekday]->setCurrentIndex(DayOfWeek(Selected(kYear), Selected(kMonth), Selected(kDay)) -
                                      1);
}

void CDlgPlcClock::OnReadPcClock() {
    SelectDateTime(QDateTime::currentDateTime());
}

void CDlgPlcClock::OnSetPlcClock() {
    // The bytes must be in place before the request is made. The weekday is not passed, as it
    // follows from the date.
    link_.state.clockToSet = MakeClockBytes(Selected(kYear), Selected(kMonth), Selected(kDay),
                                            Selected(kHour), Selected(kMinute), Selected(kSecond));
    link_.RequestSetClock();
}

void CDlgPlcClock::OnTimer() {
    // The fields are emptied first, so they stay blank when the link is not online instead of
    // showing an old time.
    for (QLineEdit* field : shown_)
        field->clear();
    if (link_.operation != kCommOnline) return;
    // The values stand in the order of Field, with the weekday between day and hour. The year is
    // counted from 2000, so 24 shows as 2024.
    const auto& c = link_.state.plcClock;
    shown_[kYear]->setText(QString::number(c[0] + 2000));
    shown_[kMonth]->setText(QString::number(c[1]));
    shown_[kDay]->setText(QString::number(c[2]));
    shown_[kWeekday]->setText(WeekdayName(c[3]));
    shown_[kHour]->setText(QString::number(c[4]));
    shown_[kMinute]->setText(QString::number(c[5]));
    shown_[kSecond]->setText(QString::number(c[6]));
}

QString CDlgPlcClock::ShownText(Field field) const {
    return shown_[field]->text();
}
