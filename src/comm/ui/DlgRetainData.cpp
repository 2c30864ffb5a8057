#include "comm/ui/DlgRetainData.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/DeviceDataForms.h"
#include "comm/DeviceDataTexts.h"
#include "comm/DeviceDataTransfer.h"
#include "comm/RetainAreas.h"
#include "comm/RetainDataFile.h"
#include "comm/RetainTexts.h"
#include "comm/ui/CAuthorityDlg.h"
#include "common/UiPrompts.h"
#include "common/ui/XListCtrl.h"

namespace {

constexpr int kUpdateMs = 100;

void Say(const QString& text) {
    ThePrompts().Show(text, PromptIcon::None, PromptButtons::Ok);
}

}  // namespace

DlgRetainData::DlgRetainData(CComCom& link, const CDevLib& catalogue, QWidget* parent)
    : QDialog(parent),
      link_(link),
      catalogue_(catalogue),
      tabs_(new QTabBar(this)),
      list_(new XListCtrl(this)),
      progress_(new QProgressBar(this)),
      modelLine_(new QLabel(this)),
      timer_(new QTimer(this)) {
    setWindowTitle(RetainTexts::kCaption.toString());
    choosePath = [this](bool save) { return ChoosePathWithDialog(save); };
    askPassword = [this]() -> std::optional<QString> {
        CAuthorityDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Password();
    };

    for (int i = 0; i < RetainAreas::kCount; ++i)
        tabs_->addTab(RetainAreas::At(i).tab.toString());
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    list_->setColumnCount(2);
    list_->setHorizontalHeaderLabels(
        {RetainTexts::kNumberColumn.toString(), DeviceDataTexts::kValueColumn.toString()});
    list_->horizontalHeader()->resizeSection(0, 100);
    list_->horizontalHeader()->resizeSection(1, 250);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    modelLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progress_->setTextVisible(false);

    const QStringView texts[] = {DeviceDataTexts::kReadFromDevice, DeviceDataTexts::kWriteToDevice,
                                 DeviceDataTexts::kImportFromFile, DeviceDataTexts::kSaveToFile,
                                 RetainTexts::kShiftArea,          DeviceDataTexts::kClose};
    auto* side = new QVBoxLayout;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = new QPushButton(texts[i].toString(), this);
        // Enter presses no button.
        buttons_[i]->setAutoDefault(false);
        if (i == buttons_.size() - 1) {
            side->addStretch(1);
            side->addWidget(modelLine_);
            side->addStretch(1);
        }
        side->addWidget(buttons_[i]);
    }
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(tabs_);
    left->addWidget(list_, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(progress_);
    resize(760, 460);

    connect(ReadButton(), &QPushButton::clicked, this, &DlgRetainData::OnReadFromDevice);
    connect(WriteButton(), &QPushButton::clicked, this, &DlgRetainData::OnWriteToDevice);
    connect(ImportButton(), &QPushButton::clicked, this, &DlgRetainData::OnLoadFromFile);
    connect(SaveButton(), &QPushButton::clicked, this, &DlgRetainData::OnSaveToFile);
    connect(ShiftButton(), &QPushButton::clicked, this, &DlgRetainData::OnShiftArea);
    connect(CloseButton(), &QPushButton::clicked, this, &DlgRetainData::reject);
    connect(tabs_, &QTabBar::currentChanged, this, &DlgRetainData::RefreshList);
    connect(list_, &XListCtrl::DblClk, this, &DlgRetainData::OnListDblClick);
    connect(list_, &XListCtrl::EndEdit, this, &DlgRetainData::OnListEndEdit);
    connect(timer_, &QTimer::timeout, this, &DlgRetainData::UpdateControls);

    // A new dialog starts empty.
    Data().Clear();
    timer_->start(kUpdateMs);
    RefreshList();
    UpdateControls();
}

DlgRetainData::~DlgRetainData() {
    // An editor losing the focus while the children go must not reach this
    // part of the dialog.
    timer_->stop();
    list_->disconnect(this);
    tabs_->disconnect(this);
}

void DlgRetainData::Open(CComCom& link, const CDevLib& catalogue, QWidget* parent) {
    if (link.operation == kCommOnline) {
        ThePrompts().Warn(DeviceDataTexts::kRefusedWhileOnline.toString());
        return;
    }
    DlgRetainData dialog(link, catalogue, parent);
    dialog.exec();
}

RetainData& DlgRetainData::Data() const {
    return link_.retain;
}

bool DlgRetainData::Transferring() const {
    return link_.operation == kCommRetainRead || link_.operation == kCommRetainWrite;
}

RetainData::Area* DlgRetainData::ShownArea() const {
    const int tab = tabs_->currentIndex();
    if (tab < 0 || std::size_t(tab) >= Data().areas.size()) return nullptr;
    return &Data().areas[std::size_t(tab)];
}

void DlgRetainData::UpdateControls() {
    const bool busy = Transferring();
    const bool hasData = Data().HasAreas();
    ReadButton()->setEnabled(!busy);
    ImportButton()->setEnabled(!busy);
    CloseButton()->setEnabled(!busy);
    for (QPushButton* button : {WriteButton(), SaveButton(), ShiftButton()})
        button->setEnabled(!busy && hasData);
    progress_->setVisible(busy);
    if (busy && link_.DeviceData() != nullptr) {
        progress_->setRange(0, int(link_.DeviceData()->TotalBytes()));
        progress_->setValue(int(link_.DeviceData()->BytesDone()));
    }
    if (link_.operation != kCommRetainRead && hasData)
        modelLine_->setText(DeviceDataForms::ModelLine(catalogue_, Data().identity));
}

void DlgRetainData::RefreshList() {
    if (tabs_->currentIndex() < 0) tabs_->setCurrentIndex(0);
    list_->HideEditors();
    list_->setRowCount(0);
    const RetainData::Area* area = ShownArea();
    if (area == nullptr) return;
    const RetainAreas::AreaInfo& info = RetainAreas::At(tabs_->currentIndex());
    list_->setRowCount(int(area->size()));
    int row = 0;
    for (const RetainEntry& entry : *area) {
        list_->setItem(
            row, 0, new QTableWidgetItem(info.prefix.toString() + QString::number(entry.number)));
        list_->setItem(row, 1,
                       new QTableWidgetItem(RetainAreas::ValueText(entry.value, info.width)));
        ++row;
    }
}

bool DlgRetainData::MayDropData() {
    return !Data().HasAreas() ||
           ThePrompts().AskYesNo(DeviceDataTexts::kLoseDataQuestion.toString());
}

void DlgRetainData::OnReadFromDevice() {
    if (!MayDropData()) return;
    list_->setRowCount(0);
    QPointer<DlgRetainData> self(this);
    const bool started =
        link_.StartRetainRead(askPassword, [self](const DeviceDataTransfer& transfer) {
            // Only a dialog that is still open rebuilds its list.
            if (self) {
                if (transfer.GetState() == DeviceDataTransfer::State::Done) self->RefreshList();
                self->UpdateControls();
            }
            if (!transfer.Message().isEmpty()) Say(transfer.Message());
        });
    if (!started) ThePrompts().Inform(QStringView(CommTexts::kPortOpenFailed).toString());
    UpdateControls();
}

void DlgRetainData::OnWriteToDevice() {
    if (!Data().HasAreas()) {
        Say(DeviceDataTexts::kNoData.toString());
        return;
    }
    QPointer<DlgRetainData> self(this);
    const bool started =
        link_.StartRetainWrite(askPassword, [self](const DeviceDataTransfer& transfer) {
            if (self) self->UpdateControls();
            if (!transfer.Message().isEmpty()) Say(transfer.Message());
        });
    if (!started) ThePrompts().Inform(QStringView(CommTexts::kPortOpenFailed).toString());
    UpdateControls();
}

QString DlgRetainData::ChoosePathWithDialog(bool save) {
    QFileDialog dialog(this, windowTitle(), RetainTexts::kFileName.toString(),
                       RetainTexts::kFileFilter.toString());
    dialog.setDefaultSuffix(RetainTexts::kFileExtension.toString());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void DlgRetainData::OnSaveToFile() {
    if (!Data().HasAreas()) return;
    const QString path = choosePath(true);
    if (path.isEmpty()) return;
    QString error;
    if (!RetainDataFile::Save(path, Data(), &error)) ThePrompts().Warn(error);
}

void DlgRetainData::OnLoadFromFile() {
    if (!MayDropData()) return;
    const QString path = choosePath(false);
    if (path.isEmpty()) return;
    QString error;
    // A file that cannot be taken leaves the data as it was.
    if (!RetainDataFile::Load(path, &Data(), &error)) {
        ThePrompts().Warn(error);
        return;
    }
    RefreshList();
    UpdateControls();
}

void DlgRetainData::OnShiftArea() {
    if (tabs_->currentIndex() < 0) {
        Say(RetainTexts::kNoTabSelected.toString());
        return;
    }
    const RetainData::Area* area = ShownArea();
    if (list_->rowCount() == 0 || area == nullptr || area->empty()) {
        Say(RetainTexts::kNoRetainData.toString());
        return;
    }
    list_->ShowEdit(0, 0, QString::number(area->front().number));
}

void DlgRetainData::OnListDblClick(QPoint point) {
    if (Transferring()) return;
    const XListCtrl::HitTest hit = list_->SubItemHitTest(point);
    if (hit.row < 0 || hit.column != 1) return;
    list_->ShowEdit(hit.row, hit.column, QString());
}

void DlgRetainData::OnListEndEdit() {
    const int row = list_->GetEditRow();
    const int column = list_->GetEditColumn();
    const QString text = list_->GetEditText();
    list_->HideEditors();
    if (list_->IsEditCancelled() || row < 0 || Transferring()) return;
    if (column == 0) EndShiftEdit(text);
    if (column == 1) EndValueEdit(row, text);
}

void DlgRetainData::EndValueEdit(int row, const QString& text) {
    RetainData::Area* area = ShownArea();
    if (area == nullptr || std::size_t(row) >= area->size()) return;
    const int width = RetainAreas::At(tabs_->currentIndex()).width;
    quint32 value = 0;
    const QString error = DeviceDataForms::CheckHexValue(text, 2 * width, &value);
    if (!error.isEmpty()) {
        Say(error);
        return;
    }
    (*area)[std::size_t(row)].value = value;
    if (QTableWidgetItem* cell = list_->item(row, 1))
        cell->setText(RetainAreas::ValueText(value, width));
}

void DlgRetainData::EndShiftEdit(const QString& text) {
    RetainData::Area* area = ShownArea();
    if (area == nullptr || area->empty()) return;
    switch (RetainAreas::ShiftArea(*area, tabs_->currentIndex(), text)) {
        case RetainAreas::ShiftCheck::NotDecimal:
            Say(RetainTexts::kBadDeviceIndex.toString());
            return;
        case RetainAreas::ShiftCheck::OutOfRange:
            Say(RetainTexts::kAreaOutOfRange.toString());
            return;
        case RetainAreas::ShiftCheck::Ok:
            RefreshList();
            return;
    }
}

void DlgRetainData::reject() {
    if (Transferring()) return;
    QDialog::reject();
}

void DlgRetainData::closeEvent(QCloseEvent* event) {
    if (Transferring()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
