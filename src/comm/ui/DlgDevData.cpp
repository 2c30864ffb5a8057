#include "comm/ui/DlgDevData.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "comm/BatchDataFile.h"
#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/DeviceDataForms.h"
#include "comm/DeviceDataTexts.h"
#include "comm/DeviceDataTransfer.h"
#include "comm/ui/CAuthorityDlg.h"
#include "common/UiPrompts.h"
#include "common/ui/XListCtrl.h"

namespace {

constexpr int kUpdateMs = 100;
constexpr int kValueDigits = 4;

QString ValueText(quint32 value) {
    return QStringLiteral("%1").arg(value, 4, 16, QChar(u'0')).toUpper();
}

QPushButton* MakeButton(QStringView text, QWidget* parent) {
    auto* button = new QPushButton(text.toString(), parent);
    // Enter presses no button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

DlgDevData::DlgDevData(CComCom& link, const CDevLib& catalogue, QWidget* parent)
    : QDialog(parent),
      link_(link),
      catalogue_(catalogue),
      startEdit_(new QLineEdit(this)),
      endEdit_(new QLineEdit(this)),
      list_(new XListCtrl(this)),
      readButton_(MakeButton(DeviceDataTexts::kReadFromDevice, this)),
      writeButton_(MakeButton(DeviceDataTexts::kWriteToDevice, this)),
      importButton_(MakeButton(DeviceDataTexts::kImportFromFile, this)),
      saveButton_(MakeButton(DeviceDataTexts::kSaveToFile, this)),
      closeButton_(MakeButton(DeviceDataTexts::kClose, this)),
      progress_(new QProgressBar(this)),
      modelLine_(new QLabel(this)),
      timer_(new QTimer(this)) {
    setWindowTitle(DeviceDataTexts::kBatchCaption.toString());
    choosePath = [this](bool save) { return ChoosePathWithDialog(save); };
    askPassword = [this]() -> std::optional<QString> {
        CAuthorityDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Password();
    };

    list_->setColumnCount(2);
    list_->setHorizontalHeaderLabels(
        {DeviceDataTexts::kAddressColumn.toString(), DeviceDataTexts::kValueColumn.toString()});
    list_->horizontalHeader()->resizeSection(0, 100);
    list_->horizontalHeader()->resizeSection(1, 250);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    modelLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    modelLine_->setMinimumHeight(2 * modelLine_->fontMetrics().lineSpacing() + 4);
    progress_->setTextVisible(false);

    auto* range = new QHBoxLayout;
    range->addWidget(startEdit_);
    range->addWidget(new QLabel(QStringLiteral("~"), this));
    range->addWidget(endEdit_);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(DeviceDataTexts::kAddressPrompt.toString(), this));
    left->addLayout(range);
    left->addWidget(list_, 1);
    left->addWidget(modelLine_);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {readButton_, writeButton_, importButton_, saveButton_})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(progress_);
    resize(560, 440);

    connect(readButton_, &QPushButton::clicked, this, &DlgDevData::OnReadFromDevice);
    connect(writeButton_, &QPushButton::clicked, this, &DlgDevData::OnWriteToDevice);
    connect(importButton_, &QPushButton::clicked, this, &DlgDevData::OnLoadFromFile);
    connect(saveButton_, &QPushButton::clicked, this, &DlgDevData::OnSaveToFile);
    connect(closeButton_, &QPushButton::clicked, this, &DlgDevData::reject);
    connect(list_, &XListCtrl::DblClk, this, &DlgDevData::OnListDblClick);
    connect(list_, &XListCtrl::EndEdit, this, &DlgDevData::OnListEndEdit);
    connect(timer_, &QTimer::timeout, this, &DlgDevData::UpdateControls);

    // A new dialog starts empty.
    link_.batch.entries.clear();
    timer_->start(kUpdateMs);
    UpdateControls();
}

DlgDevData::~DlgDevData() {
    // The children go after this part of the dialog: an editor losing the
    // focus on the way must not reach it.
    timer_->stop();
    list_->disconnect(this);
}

void DlgDevData::Open(CComCom& link, const CDevLib& catalogue, QWidget* parent) {
    if (link.operation == kCommOnline) {
        ThePrompts().Warn(DeviceDataTexts::kRefusedWhileOnline.toString());
        return;
    }
    DlgDevData dialog(link, catalogue, parent);
    dialog.exec();
}

bool DlgDevData::Transferring() const {
    return link_.operation == kCommBatchRead || link_.operation == kCommBatchWrite;
}

void DlgDevData::UpdateControls() {
    const bool busy = Transferring();
    const bool hasEntries = !link_.batch.entries.empty();
    for (QWidget* widget :
         {static_cast<QWidget*>(startEdit_), static_cast<QWidget*>(endEdit_),
          static_cast<QWidget*>(readButton_), static_cast<QWidget*>(importButton_),
          static_cast<QWidget*>(closeButton_)})
        widget->setEnabled(!busy);
    writeButton_->setEnabled(!busy && hasEntries);
    saveButton_->setEnabled(!busy && hasEntries);
    progress_->setVisible(busy);
    if (busy && link_.DeviceData() != nullptr) {
        progress_->setRange(0, int(link_.DeviceData()->TotalBytes()));
        progress_->setValue(int(link_.DeviceData()->BytesDone()));
    }
    if (link_.operation != kCommBatchRead && hasEntries)
        modelLine_->setText(DeviceDataForms::ModelLine(catalogue_, link_.batch.identity));
}

void DlgDevData::RefreshList() {
    list_->HideEditors();
    list_->setRowCount(0);
    list_->setRowCount(int(link_.batch.entries.size()));
    int row = 0;
    for (const BatchEntry& entry : link_.batch.entries) {
        list_->setItem(row, 0, new QTableWidgetItem(QString::number(entry.address)));
        list_->setItem(row, 1, new QTableWidgetItem(ValueText(entry.value)));
        ++row;
    }
}

bool DlgDevData::KeepEntriesAsked() {
    if (link_.batch.entries.empty()) return true;
    return ThePrompts().AskYesNo(DeviceDataTexts::kLoseDataQuestion.toString());
}

void DlgDevData::OnReadFromDevice() {
    if (!KeepEntriesAsked()) return;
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
    list_->setRowCount(0);
    link_.batch.startAddress = range.start;
    link_.batch.endAddress = range.end;
    QPointer<DlgDevData> self(this);
    const bool started =
        link_.StartBatchRead(askPassword, [self](const DeviceDataTransfer& transfer) {
            // Only a dialog that is still open rebuilds its list.
            if (self && transfer.GetState() == DeviceDataTransfer::State::Done) self->RefreshList();
            if (self) self->UpdateControls();
            if (!transfer.Message().isEmpty())
                ThePrompts().Show(transfer.Message(), PromptIcon::None, PromptButtons::Ok);
        });
    if (!started) ThePrompts().Inform(QStringView(CommTexts::kPortOpenFailed).toString());
    UpdateControls();
}

void DlgDevData::OnWriteToDevice() {
    if (link_.batch.entries.empty()) {
        ThePrompts().Show(DeviceDataTexts::kNoData.toString(), PromptIcon::None, PromptButtons::Ok);
        return;
    }
    QPointer<DlgDevData> self(this);
    const bool started =
        link_.StartBatchWrite(askPassword, [self](const DeviceDataTransfer& transfer) {
            if (self) self->UpdateControls();
            if (!transfer.Message().isEmpty())
                ThePrompts().Show(transfer.Message(), PromptIcon::None, PromptButtons::Ok);
        });
    if (!started) ThePrompts().Inform(QStringView(CommTexts::kPortOpenFailed).toString());
    UpdateControls();
}

QString DlgDevData::ChoosePathWithDialog(bool save) {
    const QString filter = DeviceDataTexts::kBatchFileFilter.toString();
    QFileDialog dialog(this, windowTitle(), DeviceDataTexts::kBatchFileName.toString(), filter);
    dialog.setDefaultSuffix(DeviceDataTexts::kBatchFileSuffix.toString());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void DlgDevData::OnSaveToFile() {
    if (link_.batch.entries.empty()) return;
    const QString path = choosePath(true);
    if (path.isEmpty()) return;
    QString error;
    if (!BatchDataFile::Save(path, link_.batch, &error))
        ThePrompts().Show(error, PromptIcon::None, PromptButtons::Ok);
}

void DlgDevData::OnLoadFromFile() {
    if (!KeepEntriesAsked()) return;
    const QString path = choosePath(false);
    if (path.isEmpty()) return;
    QString error;
    // A file that cannot be taken leaves the table as it was.
    if (!BatchDataFile::Load(path, &link_.batch, &error)) {
        ThePrompts().Show(error, PromptIcon::None, PromptButtons::Ok);
        return;
    }
    RefreshList();
    UpdateControls();
}

void DlgDevData::OnListDblClick(QPoint point) {
    if (Transferring()) return;
    const XListCtrl::HitTest hit = list_->SubItemHitTest(point);
    if (hit.row < 0 || hit.column != 1) return;
    list_->ShowEdit(hit.row, hit.column, QString());
}

void DlgDevData::OnListEndEdit() {
    const int row = list_->GetEditRow();
    const int column = list_->GetEditColumn();
    const QString text = list_->GetEditText();
    list_->HideEditors();
    if (list_->IsEditCancelled() || row < 0 || column != 1) return;
    if (std::size_t(row) >= link_.batch.entries.size()) return;
    quint32 value = 0;
    const QString error = DeviceDataForms::CheckHexValue(text, kValueDigits, &value);
    if (!error.isEmpty()) {
        ThePrompts().Show(error, PromptIcon::None, PromptButtons::Ok);
        return;
    }
    link_.batch.entries[std::size_t(row)].value = value;
    if (QTableWidgetItem* cell = list_->item(row, column)) cell->setText(ValueText(value));
}

void DlgDevData::reject() {
    if (Transferring()) return;
    QDialog::reject();
}

void DlgDevData::closeEvent(QCloseEvent* event) {
    if (Transferring()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
