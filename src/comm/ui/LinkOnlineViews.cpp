/*
 * Passes the calls of the online operation on to whichever hooks are filled. Every hook is tested
 * at the call, so a window may set or clear its hook while the program runs. The password prompt
 * is handled here with a modal dialog and takes just its parent from a hook.
 */
#include "comm/ui/LinkOnlineViews.h"

#include <QApplication>

#include "comm/ui/CAuthorityDlg.h"

MonitorRowView* LinkOnlineViews::DeviceMonitorView() {
    return deviceMonitorView ? deviceMonitorView() : nullptr;
}

MonitorRowView* LinkOnlineViews::QZCanMonitorView() {
    return qzcanMonitorView ? qzcanMonitorView() : nullptr;
}

quint32 LinkOnlineViews::ActiveElementCode() const {
    return activeElementCode ? activeElementCode() : 0;
}

int LinkOnlineViews::SdoPageNode(quint32 networkCode) const {
    // No page is reported as -1, unlike the element code above, where 0 says none.
    return sdoPageNode ? sdoPageNode(networkCode) : -1;
}

int LinkOnlineViews::DebugPageNode(quint32 networkCode) const {
    return debugPageNode ? debugPageNode(networkCode) : -1;
}

void LinkOnlineViews::ShowNodeStates(quint32 networkCode) {
    if (showNodeStates) showNodeStates(networkCode);
}

void LinkOnlineViews::ShowDeviceIdentity(quint32 networkCode, quint8 station, quint8 type,
                                         quint16 model, quint16 version) {
    if (showDeviceIdentity) showDeviceIdentity(networkCode, station, type, model, version);
}

void LinkOnlineViews::ShowServoState(quint32 networkCode, quint8 station,
                                     std::span<const quint8> state) {
    // The span merely refers to the caller's bytes; a hook that needs them later must copy them.
    if (showServoState) showServoState(networkCode, station, state);
}

void LinkOnlineViews::ShowReadValue(quint32 networkCode, quint8 station, quint16 value) {
    if (showReadValue) showReadValue(networkCode, station, value);
}

void LinkOnlineViews::RefreshAfterComm() {
    if (refreshAfterComm) refreshAfterComm();
}

bool LinkOnlineViews::AskPlcPassword(QString* password) {
    // The active window steps in when the hook is empty, not when the hook returns null.
    CAuthorityDlg dialog(dialogParent ? dialogParent() : QApplication::activeWindow());
    // Cancelling leaves *password untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    *password = dialog.Password();
    return true;
}

void LinkOnlineViews::DownloadThenGoOnline() {
    if (downloadThenGoOnline) downloadThenGoOnline();
}
