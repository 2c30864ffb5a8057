/*
 * Shows the used devices in a read-only table under a row of kind tabs. The constructor builds the
 * tabs and the list, resets the filter to all kinds and fills the rows. A tab change writes the
 * chosen kind into the used-device table's kindFilter, and Fill reads it back from there, so the
 * filter lives in the shared table and not in the window.
 */
#include "devtables/ui/CViewUse.h"

#include <QTabBar>
#include <QTableWidget>

#include "devtables/CMemCom.h"
#include "devtables/CMemUse.h"
#include "devtables/DevTablesTexts.h"
#include "devtables/ui/DeviceTableLook.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/CMemLib.h"
#include "shell/CommandId.h"

CViewUse::CViewUse(DeviceTableViews& views, QWidget* parent)
    : QWidget(parent), views_(views), tabs_(new QTabBar(this)), list_(new QTableWidget(this)) {
    setWindowTitle(QStringLiteral("已使用装置"));
    StackTabsOverList(this, tabs_, list_);
    SetUpTableTabs(tabs_);
    SetUpTableList(
        list_,
        {QString(), DevTablesTexts::kDeviceNameColumn.toString(),
         DevTablesTexts::kCountColumn.toString(), DevTablesTexts::kCommentColumn.toString()},
        {0, 90, 50, 900});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabs_->addTab(DevTablesTexts::kAllKindsTab.toString());
    // tabKinds_ runs parallel to the tabs: entry 0 stands for all kinds and entry n for the
    // model's n-th kind, so an addTab needs a matching append.
    tabKinds_.append(CMemUse::kAllKinds);
    for (const DeviceKind& kind : views_.Access().memLib().GetKinds()) {
        tabs_->addTab(kind.name);
        tabKinds_.append(kind.code);
    }
    views_.Access().usedDevices().kindFilter = CMemUse::kAllKinds;
    Fill();
    // Connected last because QTabBar emits currentChanged when its first tab is added, which would
    // run Fill while the tabs are still being built.
    connect(tabs_, &QTabBar::currentChanged, this, &CViewUse::OnTabChanged);
}

ProjectItemCode CViewUse::ItemCode() const {
    return ItemCode::kUsedDevices;
}

void CViewUse::OnTabChanged(int index) {
    // QTabBar reports -1 when no tab is current; that index and tab 0 both select all kinds.
    views_.Access().usedDevices().kindFilter =
        index > 0 && index < tabKinds_.size() ? tabKinds_[index] : CMemUse::kAllKinds;
    Fill();
}

void CViewUse::Fill() {
    const CMemUse& used = views_.Access().usedDevices();
    const CMemCom& comments = views_.Access().comments();
    const CMemLib& lib = views_.Access().memLib();
    list_->setUpdatesEnabled(false);
    list_->clearContents();
    list_->setRowCount(0);
    for (int i = 0; i < used.GetCount(); ++i) {
        const UsedDevice& entry = used.GetAt(i);
        if (used.kindFilter != CMemUse::kAllKinds && entry.device.GetKind() != used.kindFilter)
            continue;
        // Rows are appended, so the row differs from i once an entry was skipped: if only entries
        // 1 and 4 match, they land in rows 0 and 1.
        const int row = list_->rowCount();
        list_->insertRow(row);
        list_->setItem(row, 0, ReadOnlyItem(QString()));
        list_->setItem(row, 1, ReadOnlyItem(entry.device.Format(lib)));
        list_->setItem(row, 2, ReadOnlyItem(QString::number(entry.count)));
        list_->setItem(row, 3, ReadOnlyItem(comments.GetComment(entry.device)));
    }
    list_->setUpdatesEnabled(true);
}

bool CViewUse::QueryCommand(int commandId, CommandState* state) const {
    if (commandId != kIdEditSelectAll) return false;
    // A null state asks only whether the command is handled.
    if (state) state->enabled = list_->rowCount() > 0;
    return true;
}

bool CViewUse::ExecuteCommand(int commandId) {
    if (commandId != kIdEditSelectAll) return false;
    list_->selectAll();
    return true;
}
