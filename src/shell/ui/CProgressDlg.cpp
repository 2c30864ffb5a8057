/*
 * Polls the public fields on a timer and copies them to the widgets, so whoever reports progress
 * only sets plain values. showEvent starts the polling, and done, which acceptance and Cancel both
 * pass through, stops it. The dialog does not clear doneFlag, so it must be 0 before each showing,
 * or the first tick closes the dialog.
 */
#include "shell/ui/CProgressDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/ProgressTitle.h"
#include "shell/ShellTexts.h"

CProgressDlg::CProgressDlg(QWidget* parent)
    : QDialog(parent), bar_(new QProgressBar(this)), status_(new QLabel(this)) {
    setObjectName(QStringLiteral("progressDialog"));
    setModal(true);
    bar_->setTextVisible(false);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(ShellTexts::kProgressStatusLabel.toString(), this));
    statusRow->addWidget(status_, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ShellTexts::kProgressCancel.toString(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addLayout(statusRow);
    layout->addWidget(buttons);
    setMinimumWidth(360);
    connect(&timer_, &QTimer::timeout, this, &CProgressDlg::OnTimer);
}

void CProgressDlg::SetMax(qint32 n) {
    maximum = n;
    ShowPosition();
}

QString CProgressDlg::ShownStatus() const {
    return status_->text();
}

void CProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowPosition();
    // The caption stands until the first tick, when the percentage title replaces it.
    setWindowTitle(caption);
    timer_.start(kPollMs);
}

void CProgressDlg::ShowPosition() {
    // The bar follows the same position and range as the title, also when
    // the range changes on the way (an upload learns its total late).
    const qint32 range = std::max(maximum, 1);
    const qint32 value = maximum > 0 ? std::clamp(position, 0, maximum) : (position > 0 ? 1 : 0);
    if (bar_->minimum() != 0 || bar_->maximum() != range) bar_->setRange(0, range);
    bar_->setValue(value);
}

void CProgressDlg::done(int result) {
    timer_.stop();
    QDialog::done(result);
}

void CProgressDlg::OnTimer() {
    // The bar is updated before the done check, so it holds the last position when the dialog
    // closes.
    ShowPosition();
    if (isVisible() && doneFlag != 0) {
        accept();
        return;
    }
    setWindowTitle(ProgressTitle(position, maximum));
    status_->setText(statusText);
}
