#include "comm/ui/CDlgPlcInfo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/OnlineDialogTexts.h"

CDlgPlcInfo::CDlgPlcInfo(const CComCom& link, QWidget* parent) : QDialog(parent), link_(link) {
    setWindowTitle(CommTexts::kInfoTitle.toString());
    for (QLineEdit*& field : fields_) {
        field = new QLineEdit(this);
        field->setReadOnly(true);
    }
    auto* top = new QFormLayout;
    top->addRow(CommTexts::kTypeLabel.toString(), fields_[0]);
    top->addRow(CommTexts::kVersionLabel.toString(), fields_[1]);
    top->addRow(CommTexts::kStateLabel.toString(), fields_[2]);
    auto* scan = new QGroupBox(CommTexts::kScanGroup.toString(), this);
    auto* scanLayout = new QFormLayout(scan);
    scanLayout->addRow(CommTexts::kScanCurrent.toString(), fields_[3]);
    scanLayout->addRow(CommTexts::kScanMax.toString(), fields_[4]);
    scanLayout->addRow(CommTexts::kScanMin.toString(), fields_[5]);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(CommTexts::kOk.toString());
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgPlcInfo::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scan);
    layout->addWidget(buttons);
    connect(&timer_, &QTimer::timeout, this, &CDlgPlcInfo::OnTimer);
    timer_.start(100);
    OnTimer();
}

void CDlgPlcInfo::OnTimer() {
    const PlcInfoTexts texts = MakePlcInfoTexts(link_.operation == kCommOnline, link_.state);
    fields_[1]->setText(texts.version);
    fields_[2]->setText(texts.state);
    fields_[3]->setText(texts.scanCurrent);
    fields_[4]->setText(texts.scanMax);
    fields_[5]->setText(texts.scanMin);
}

QString CDlgPlcInfo::FieldText(int index) const {
    return index >= 0 && index < 6 ? fields_[index]->text() : QString();
}
