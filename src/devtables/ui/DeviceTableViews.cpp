/*
 * Creates the comment, used-device and monitor windows, remembers the latest of each and passes
 * refreshes on to them. A refresh tests the remembered pointer first and does nothing without a
 * window, so callers need not know what is open.
 */
#include "devtables/ui/DeviceTableViews.h"

#include "devtables/CMemCom.h"
#include "devtables/ui/CViewCom.h"
#include "devtables/ui/CViewMon.h"
#include "devtables/ui/CViewUse.h"

CViewCom* DeviceTableViews::CreateCommentView(QWidget* parent) {
    comments_ = new CViewCom(*this, parent);
    return comments_;
}

CViewUse* DeviceTableViews::CreateUsedDeviceView(QWidget* parent) {
    used_ = new CViewUse(*this, parent);
    return used_;
}

CViewMon* DeviceTableViews::CreateMonitorView(QWidget* parent) {
    // Hands over the accessor and not the table, so the view can look the table up at each use;
    // false makes it a full, not embedded, monitor.
    monitor_ = new CViewMon(*this, access_.monitorTable, false, parent);
    return monitor_;
}

CViewCom* DeviceTableViews::CommentView() const {
    return comments_;
}

CViewUse* DeviceTableViews::UsedDeviceView() const {
    return used_;
}

CViewMon* DeviceTableViews::MonitorView() const {
    return monitor_;
}

void DeviceTableViews::RefreshMonitorView(bool commentsOnly) const {
    if (!monitor_) return;
    if (commentsOnly)
        monitor_->RefreshComments();
    else
        monitor_->Reload();
}

void DeviceTableViews::RefreshUsedDevicesIfOpen() const {
    if (used_) used_->Fill();
}

void DeviceTableViews::RefreshCommentsOfKind(quint8 kind) const {
    if (!comments_) return;
    const quint8 filter = access_.comments().kindFilter;
    // A change outside the shown kind needs no refill: with the filter on kind 3, a comment of
    // kind 5 is not listed.
    if (filter == CMemCom::kAllKinds || filter == kind) comments_->Fill();
}

void DeviceTableViews::SetDeviceComment(const CMem& device, const QString& text) const {
    CMemCom& comments = access_.comments();
    int position = 0;
    const int group = comments.FindGroup(device.GetKind());
    // FindEntry runs only when the group exists, and position is used only when it succeeds.
    if (group >= 0 && comments.FindEntry(device, &position)) {
        comments.GetGroups()[group].entries[position].comment = text;
    } else {
        // SetComment reports through this flag whether the project has to be marked.
        bool modified = false;
        static_cast<void>(comments.SetComment({device, text}, &modified));
        if (modified) MarkModified();
    }
    RefreshCommentsOfKind(device.GetKind());
}
