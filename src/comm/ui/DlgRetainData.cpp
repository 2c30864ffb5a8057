/*
 * Shows the link's retentive data one area at a time and writes cell edits back into it. The data
 * stays in the link: the current tab picks the area, RefreshList copies that area into the table,
 * and an edit that ends comes back through EndListEdit, which changes one value or renumbers the
 * whole area. Table row N stands for entry N of the shown area, so the list has to be refilled
 * whenever the tab or the set of entries changes. Files are saved from and loaded into the same
 * link data.
 */
#include "comm/ui/DlgRetainData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "comm/DeviceDataForms.h"
#include "comm/DeviceDataTexts.h"
#include "comm/RetainAreas.h"
#include "comm/RetainDataFile.h"
#include "comm/RetainTexts.h"
#include "common/UiPrompts.h"
#include "common/ui/XListCtrl.h"

namespace {

void Say(const QString& text) {
    ThePrompts().Show(text, PromptIcon::None, PromptButtons::Ok);
}

}  // namespace

DlgRetainData::DlgRetainData(CComCom& link, const CDevLib& catalogue, QWidget* parent)
    : DeviceDataDialog(
          link, catalogue,
          {kCommRetainRead, kCommRetainWrite, &CComCom::StartRetainRead,
           &CComCom::StartRetainWrite},
          {RetainTexts::kFileName, RetainTexts::kFileFilter, RetainTexts::kFileExtension}, parent),
      tabs_(new QTabBar(this)),
      shiftButton_(BuildWidgets(RetainTexts::kNumberColumn, RetainTexts::kShiftArea)) {
    setWindowTitle(RetainTexts::kCaption.toString());
    // Tabs are added in area order, because the tab index is later used unchanged as the index
    // into RetainAreas and into the data's areas.
    for (int i = 0; i < RetainAreas::kCount; ++i)
        tabs_->addTab(RetainAreas::At(i).tab.toString());
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);

    auto* side = new QVBoxLayout;
    for (QPushButton* button :
         {ReadButton(), WriteButton(), ImportButton(), SaveButton(), shiftButton_})
        side->addWidget(button);
    side->addStretch(1);
    side->addWidget(ModelLine());
    side->addStretch(1);
    side->addWidget(CloseButton());
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(tabs_);
    left->addWidget(List(), 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Progress());
    resize(760, 460);

    connect(shiftButton_, &QPushButton::clicked, this, &DlgRetainData::OnShiftArea);
    // Connected after the tabs exist: adding the first tab already emits currentChanged, which
    // would fill the list in the middle of the construction. That is also why RefreshList is
    // called by hand below.
    connect(tabs_, &QTabBar::currentChanged, this, &DlgRetainData::RefreshList);

    // A new dialog starts empty.
    Data().Clear();
    RefreshList();
    UpdateControls();
}

DlgRetainData::~DlgRetainData() {
    // A tab change while the children go must not reach this part of the
    // dialog.
    tabs_->disconnect(this);
}

void DlgRetainData::Open(CComCom& link, const CDevLib& catalogue, QWidget* parent) {
    if (RefusedWhileOnline(link)) return;
    DlgRetainData dialog(link, catalogue, parent);
    dialog.exec();
}

// Const covers the dialog only. The data belongs to the link, so const methods can still hand out
// something the caller may change.
RetainData& DlgRetainData::Data() const {
    return link_.retain;
}

bool DlgRetainData::HasData() const {
    return Data().HasAreas();
}

const DeviceDataIdentity& DlgRetainData::Identity() const {
    return Data().identity;
}

void DlgRetainData::EnableOwnControls(bool busy, bool hasData) {
    shiftButton_->setEnabled(!busy && hasData);
}

RetainData::Area* DlgRetainData::ShownArea() const {
    const int tab = tabs_->currentIndex();
    // Covers both no current tab (-1) and data that holds fewer areas than there are tabs. The
    // pointer leads into the link's data and goes stale once the areas are replaced.
    if (tab < 0 || std::size_t(tab) >= Data().areas.size()) return nullptr;
    return &Data().areas[std::size_t(tab)];
}

void DlgRetainData::RefreshList() {
    // Selecting tab 0 emits currentChanged and so runs this method once more inside itself; the
    // outer call then fills the list again with the same rows.
    if (tabs_->currentIndex() < 0) tabs_->setCurrentIndex(0);
    XListCtrl* list = List();
    list->HideEditors();
    // Emptied before the area is looked up, so a tab without an area shows an empty list and not
    // the rows of the previous tab.
    list->setRowCount(0);
    const RetainData::Area* area = ShownArea();
    if (area == nullptr) return;
    const RetainAreas::AreaInfo& info = RetainAreas::At(tabs_->currentIndex());
    list->setRowCount(int(area->size()));
    int row = 0;
    for (const RetainEntry& entry : *area) {
        list->setItem(row, 0,
                      new QTableWidgetItem(info.prefix.toString() + QString::number(entry.number)));
        list->setItem(row, 1,
                      new QTableWidgetItem(RetainAreas::ValueText(entry.value, info.width)));
        ++row;
    }
}

void DlgRetainData::OnReadFromDevice() {
    if (!MayDropData()) return;
    StartRead();
}

void DlgRetainData::SaveFile(const QString& path) {
    QString error;
    if (!RetainDataFile::Save(path, Data(), &error)) ThePrompts().Warn(error);
}

bool DlgRetainData::LoadFile(const QString& path) {
    QString error;
    if (RetainDataFile::Load(path, &Data(), &error)) return true;
    ThePrompts().Warn(error);
    return false;
}

void DlgRetainData::OnShiftArea() {
    if (tabs_->currentIndex() < 0) {
        Say(RetainTexts::kNoTabSelected.toString());
        return;
    }
    const RetainData::Area* area = ShownArea();
    if (List()->rowCount() == 0 || area == nullptr || area->empty()) {
        Say(RetainTexts::kNoRetainData.toString());
        return;
    }
    // The editor opens on the first entry's bare number, without the prefix of the cell, because
    // ShiftArea expects a decimal number. Column 0 is what later routes the text to EndShiftEdit.
    List()->ShowEdit(0, 0, QString::number(area->front().number));
}

void DlgRetainData::EndListEdit(int row, int column, const QString& text) {
    // An edit that ends during a transfer is dropped, since the transfer works on the same data.
    if (Transferring()) return;
    if (column == 0) EndShiftEdit(text);
    if (column == 1) EndValueEdit(row, text);
}

void DlgRetainData::EndValueEdit(int row, const QString& text) {
    RetainData::Area* area = ShownArea();
    // The cast turns a negative row into a huge number, so one comparison rejects both ends of the
    // range.
    if (area == nullptr || std::size_t(row) >= area->size()) return;
    const int width = RetainAreas::At(tabs_->currentIndex()).width;
    quint32 value = 0;
    // The limit grows with the area's width: a width of 2 passes 4, a width of 4 passes 8. An
    // error leaves both the entry and its cell as they were.
    const QString error = DeviceDataForms::CheckHexValue(text, 2 * width, &value);
    if (!error.isEmpty()) {
        Say(error);
        return;
    }
    (*area)[std::size_t(row)].value = value;
    // The cell is rewritten from the stored number, so it shows the area's usual format and not
    // the text as typed.
    if (QTableWidgetItem* cell = List()->item(row, 1))
        cell->setText(RetainAreas::ValueText(value, width));
}

void DlgRetainData::EndShiftEdit(const QString& text) {
    RetainData::Area* area = ShownArea();
    if (area == nullptr || area->empty()) return;
    // ShiftArea both checks the text and moves the area. Success refills the whole list, as the
    // new first number affects the other rows too.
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
