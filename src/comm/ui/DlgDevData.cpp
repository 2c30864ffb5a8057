#include "comm/ui/DlgDevData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "comm/BatchDataFile.h"
#include "comm/DeviceDataForms.h"
#include "comm/DeviceDataTexts.h"
#include "common/UiPrompts.h"
#include "common/ui/XListCtrl.h"

namespace {

constexpr int kValueDigits = 4;

QString ValueText(quint32 value) {
    return QStringLiteral("%1").arg(value, 4, 16, QChar(u'0')).toUpper();
}

}  // namespace

DlgDevData::DlgDevData(CComCom& link, const CDevLib& catalogue, QWidget* parent)
    : DeviceDataDialog(
          link, catalogue,
          {kCommBatchRead, kCommBatchWrite, &CComCom::StartBatchRead, &CComCom::StartBatchWrite},
          {DeviceDataTexts::kBatchFileName, DeviceDataTexts::kBatchFileFilter,
           DeviceDataTexts::kBatchFileSuffix},
          parent),
      startEdit_(new QLineEdit(this)),
      endEdit_(new QLineEdit(this)) {
    setWindowTitle(DeviceDataTexts::kBatchCaption.toString());
    BuildWidgets(DeviceDataTexts::kAddressColumn);
    ModelLine()->setMinimumHeight(2 * ModelLine()->fontMetrics().lineSpacing() + 4);

    auto* range = new QHBoxLayout;
    range->addWidget(startEdit_);
    range->addWidget(new QLabel(QStringLiteral("~"), this));
    range->addWidget(endEdit_);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(DeviceDataTexts::kAddressPrompt.toString(), this));
    left->addLayout(range);
    left->addWidget(List(), 1);
    left->addWidget(ModelLine());
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ReadButton(), WriteButton(), ImportButton(), SaveButton()})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton());
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Progress());
    resize(560, 440);

    // A new dialog starts empty.
    link_.batch.entries.clear();
    UpdateControls();
}

void DlgDevData::Open(CComCom& link, const CDevLib& catalogue, QWidget* parent) {
    if (RefusedWhileOnline(link)) return;
    DlgDevData dialog(link, catalogue, parent);
    dialog.exec();
}

bool DlgDevData::HasData() const {
    return !link_.batch.entries.empty();
}

const DeviceDataIdentity& DlgDevData::Identity() const {
    return link_.batch.identity;
}

void DlgDevData::EnableOwnControls(bool busy, bool /*hasData*/) {
    startEdit_->setEnabled(!busy);
    endEdit_->setEnabled(!busy);
}

void DlgDevData::RefreshList() {
    XListCtrl* list = List();
    list->HideEditors();
    list->setRowCount(0);
    list->setRowCount(int(link_.batch.entries.size()));
    int row = 0;
    for (const BatchEntry& entry : link_.batch.entries) {
        list->setItem(row, 0, new QTableWidgetItem(QString::number(entry.address)));
        list->setItem(row, 1, new QTableWidgetItem(ValueText(entry.value)));
        ++row;
    }
}

void DlgDevData::OnReadFromDevice() {
    if (!MayDropData()) return;
    const DeviceDataForms::AddressRange range =
        DeviceDataForms::CheckAddressRange(startEdit_->text(), endEdit_->text());
    if (!range.error.isEmpty()) {
        ThePrompts().Show(range.error, PromptIcon::None, PromptButtons::Ok);
        QLineEdit* bad =
            range.badField == DeviceDataForms::AddressRange::Field::Start ? startEdit_ : endEdit_;
        bad->setFocus();
        bad->selectAll();
        return;
    }
    link_.batch.startAddress = range.start;
    link_.batch.endAddress = range.end;
    StartRead();
}

void DlgDevData::SaveFile(const QString& path) {
    QString error;
    if (!BatchDataFile::Save(path, link_.batch, &error))
        ThePrompts().Show(error, PromptIcon::None, PromptButtons::Ok);
}

bool DlgDevData::LoadFile(const QString& path) {
    QString error;
    if (BatchDataFile::Load(path, &link_.batch, &error)) return true;
    ThePrompts().Show(error, PromptIcon::None, PromptButtons::Ok);
    return false;
}

void DlgDevData::EndListEdit(int row, int column, const QString& text) {
    if (column != 1 || std::size_t(row) >= link_.batch.entries.size()) return;
    quint32 value = 0;
    const QString error = DeviceDataForms::CheckHexValue(text, kValueDigits, &value);
    if (!error.isEmpty()) {
        ThePrompts().Show(error, PromptIcon::None, PromptButtons::Ok);
        return;
    }
    link_.batch.entries[std::size_t(row)].value = value;
    if (QTableWidgetItem* cell = List()->item(row, column)) cell->setText(ValueText(value));
}
