#pragma once

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include "devtables/ui/DeviceTableAccess.h"

class CMem;
class CViewCom;
class CViewMon;
class CViewUse;
class QWidget;

// The open device-table windows, so that one can refresh another: a comment
// change rewrites the monitor window's comment column, an insert into the
// monitor table refills it, and a compile refreshes the used-device window.
class DeviceTableViews {
public:
    explicit DeviceTableViews(DeviceTableAccess access) : access_(std::move(access)) {}

    const DeviceTableAccess& Access() const { return access_; }

    CViewCom* CreateCommentView(QWidget* parent);
    CViewUse* CreateUsedDeviceView(QWidget* parent);
    CViewMon* CreateMonitorView(QWidget* parent);

    // The open windows; none when closed.
    CViewCom* CommentView() const;
    CViewUse* UsedDeviceView() const;
    CViewMon* MonitorView() const;

    // The open monitor window: with `commentsOnly` its comment column is
    // rewritten, otherwise all its rows are built again.
    void RefreshMonitorView(bool commentsOnly) const;
    // Refills the used-device window when it is open (after every compile).
    void RefreshUsedDevicesIfOpen() const;
    // Refills the comment window when it shows all kinds or this kind.
    void RefreshCommentsOfKind(quint8 kind) const;
    // Sets a device's comment for a bus node's page: an existing comment's
    // text is replaced without marking the project modified, a missing one
    // is added (which marks it); then the comment window is refilled when it
    // shows all kinds or the device's kind.
    void SetDeviceComment(const CMem& device, const QString& text) const;
    void MarkModified() const {
        if (access_.markModified) access_.markModified();
    }

private:
    DeviceTableAccess access_;
    QPointer<CViewCom> comments_;
    QPointer<CViewUse> used_;
    QPointer<CViewMon> monitor_;
};
