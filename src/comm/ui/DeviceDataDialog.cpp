#include "comm/ui/DeviceDataDialog.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "comm/CommTexts.h"
#include "comm/DeviceDataForms.h"
#include "comm/DeviceDataTexts.h"
#include "comm/DeviceDataTransfer.h"
#include "comm/ui/CAuthorityDlg.h"
#include "common/UiPrompts.h"
#include "common/ui/PromptsAfterFocusChange.h"
#include "common/ui/XListCtrl.h"

namespace {

constexpr int kUpdateMs = 100;

void Say(const QString& text) {
    ThePrompts().Show(text, PromptIcon::None, PromptButtons::Ok);
}

}  // namespace

DeviceDataDialog::DeviceDataDialog(CComCom& link, const CDevLib& catalogue, Transfers transfers,
                                   FileKind file, QWidget* parent)
    : QDialog(parent),
      link_(link),
      catalogue_(catalogue),
      transfers_(transfers),
      file_(file),
      timer_(new QTimer(this)) {
    choosePath = [this](bool save) { return ChoosePathWithDialog(save); };
    askPassword = [this]() -> std::optional<QString> {
        CAuthorityDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Password();
    };
}

QPushButton* DeviceDataDialog::BuildWidgets(QStringView firstColumn, QStringView extraButton) {
    list_ = new XListCtrl(this);
    readButton_ = MakeButton(DeviceDataTexts::kReadFromDevice);
    writeButton_ = MakeButton(DeviceDataTexts::kWriteToDevice);
    importButton_ = MakeButton(DeviceDataTexts::kImportFromFile);
    saveButton_ = MakeButton(DeviceDataTexts::kSaveToFile);
    QPushButton* extra = extraButton.isEmpty() ? nullptr : MakeButton(extraButton);
    closeButton_ = MakeButton(DeviceDataTexts::kClose);
    progress_ = new QProgressBar(this);
    modelLine_ = new QLabel(this);

    list_->setColumnCount(2);
    list_->setHorizontalHeaderLabels(
        {firstColumn.toString(), DeviceDataTexts::kValueColumn.toString()});
    list_->horizontalHeader()->resizeSection(0, 100);
    list_->horizontalHeader()->resizeSection(1, 250);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    modelLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progress_->setTextVisible(false);

    connect(readButton_, &QPushButton::clicked, this, &DeviceDataDialog::OnReadFromDevice);
    connect(writeButton_, &QPushButton::clicked, this, &DeviceDataDialog::OnWriteToDevice);
    connect(importButton_, &QPushButton::clicked, this, &DeviceDataDialog::OnLoadFromFile);
    connect(saveButton_, &QPushButton::clicked, this, &DeviceDataDialog::OnSaveToFile);
    connect(closeButton_, &QPushButton::clicked, this, &DeviceDataDialog::reject);
    connect(list_, &XListCtrl::DblClk, this, &DeviceDataDialog::OnListDblClick);
    // The box ends when it loses the focus: a message shows after the focus
    // change.
    connect(list_, &XListCtrl::EndEdit, this, [this] {
        const PromptsAfterFocusChange later(this);
        OnListEndEdit();
    });
    connect(timer_, &QTimer::timeout, this, &DeviceDataDialog::UpdateControls);
    timer_->start(kUpdateMs);
    return extra;
}

DeviceDataDialog::~DeviceDataDialog() {
    // The children go after this part of the dialog: an editor losing the
    // focus on the way must not reach it.
    timer_->stop();
    if (list_ != nullptr) list_->disconnect(this);
}

bool DeviceDataDialog::RefusedWhileOnline(const CComCom& link) {
    if (link.operation != kCommOnline) return false;
    ThePrompts().Warn(DeviceDataTexts::kRefusedWhileOnline.toString());
    return true;
}

QPushButton* DeviceDataDialog::MakeButton(QStringView text) {
    auto* button = new QPushButton(text.toString(), this);
    // Enter presses no button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

bool DeviceDataDialog::Transferring() const {
    return link_.operation == transfers_.readOperation ||
           link_.operation == transfers_.writeOperation;
}

void DeviceDataDialog::UpdateControls() {
    const bool busy = Transferring();
    const bool hasData = HasData();
    for (QPushButton* button : {readButton_, importButton_, closeButton_})
        button->setEnabled(!busy);
    for (QPushButton* button : {writeButton_, saveButton_})
        button->setEnabled(!busy && hasData);
    EnableOwnControls(busy, hasData);
    progress_->setVisible(busy);
    if (busy && link_.DeviceData() != nullptr) {
        progress_->setRange(0, int(link_.DeviceData()->TotalBytes()));
        progress_->setValue(int(link_.DeviceData()->BytesDone()));
    }
    if (link_.operation != transfers_.readOperation && hasData)
        modelLine_->setText(DeviceDataForms::ModelLine(catalogue_, Identity()));
}

bool DeviceDataDialog::MayDropData() {
    return !HasData() || ThePrompts().AskYesNo(DeviceDataTexts::kLoseDataQuestion.toString());
}

void DeviceDataDialog::StartTransfer(StartFunction start, bool refreshWhenDone) {
    QPointer<DeviceDataDialog> self(this);
    const bool started =
        (link_.*start)(askPassword, [self, refreshWhenDone](const DeviceDataTransfer& transfer) {
            // Only a dialog that is still open follows the transfer's end.
            if (self) {
                if (refreshWhenDone && transfer.GetState() == DeviceDataTransfer::State::Done)
                    self->RefreshList();
                self->UpdateControls();
            }
            if (!transfer.Message().isEmpty()) Say(transfer.Message());
        });
    if (!started) ThePrompts().Inform(QStringView(CommTexts::kPortOpenFailed).toString());
    UpdateControls();
}

void DeviceDataDialog::StartRead() {
    list_->setRowCount(0);
    StartTransfer(transfers_.startRead, true);
}

void DeviceDataDialog::OnWriteToDevice() {
    if (!HasData()) {
        Say(DeviceDataTexts::kNoData.toString());
        return;
    }
    StartTransfer(transfers_.startWrite, false);
}

QString DeviceDataDialog::ChoosePathWithDialog(bool save) {
    QFileDialog dialog(this, windowTitle(), file_.name.toString(), file_.filter.toString());
    dialog.setDefaultSuffix(file_.suffix.toString());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void DeviceDataDialog::OnSaveToFile() {
    if (!HasData()) return;
    const QString path = choosePath(true);
    if (path.isEmpty()) return;
    SaveFile(path);
}

void DeviceDataDialog::OnLoadFromFile() {
    if (!MayDropData()) return;
    const QString path = choosePath(false);
    if (path.isEmpty()) return;
    // A file that cannot be taken leaves the data as it was.
    if (!LoadFile(path)) return;
    RefreshList();
    UpdateControls();
}

void DeviceDataDialog::OnListDblClick(QPoint point) {
    if (Transferring()) return;
    const XListCtrl::HitTest hit = list_->SubItemHitTest(point);
    if (hit.row < 0 || hit.column != 1) return;
    list_->ShowEdit(hit.row, hit.column, QString());
}

void DeviceDataDialog::OnListEndEdit() {
    const int row = list_->GetEditRow();
    const int column = list_->GetEditColumn();
    const QString text = list_->GetEditText();
    list_->HideEditors();
    if (list_->IsEditCancelled() || row < 0) return;
    EndListEdit(row, column, text);
}

void DeviceDataDialog::reject() {
    if (Transferring()) return;
    QDialog::reject();
}

void DeviceDataDialog::closeEvent(QCloseEvent* event) {
    if (Transferring()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
