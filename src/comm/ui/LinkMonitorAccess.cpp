/*
 * Answers a device monitor view from the installed link and project, which are looked up at each
 * call and not kept here. Set-value requests are the exception: they go to a modal dialog.
 */
#include "comm/ui/LinkMonitorAccess.h"

#include <QApplication>

#include "comm/CComCom.h"
#include "comm/ui/CSetValueDlg.h"
#include "project/CData.h"

LinkMonitorAccess::LinkMonitorAccess(std::function<int()> rowBase) : rowBase_(std::move(rowBase)) {}

LinkMonitorAccess& LinkMonitorAccess::ForDeviceMonitor() {
    // Built on first use without a row base, so its rows count as global rows already.
    static LinkMonitorAccess access;
    return access;
}

bool LinkMonitorAccess::IsOnline() const {
    return TheComCom().operation == kCommOnline;
}

// Offline, the masks are not consulted and no device counts as forced.
bool LinkMonitorAccess::IsForced(const CMem& device) const {
    return IsOnline() && device.IsForced(TheComCom().state.forceMasks);
}

void LinkMonitorAccess::RequestOnlineStep(int step) {
    CComCom& link = TheComCom();
    if (link.operation == kCommOnline) link.SetOnlineStep(quint32(step));
}

void LinkMonitorAccess::RequestCancelForces() {
    TheComCom().RequestCancelForces();
}

void LinkMonitorAccess::SetSelectedMonitorRow(int row) {
    // With a base of 100, row 3 becomes 103; a negative row means no selection and is stored as -1
    // without the base.
    TheData().selectedMonitorRow = row < 0 ? -1 : row + (rowBase_ ? rowBase_() : 0);
}

std::optional<QString> LinkMonitorAccess::AskSetValue(const QString& deviceText, DataType type,
                                                      DisplayFormat format) {
    CSetValueDlg dialog(deviceText, type, format, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.ValueText();
}
