#pragma once

#include <QtGlobal>

// What a download sends besides the programs and the configuration, which
// always go: kept for the whole run of the program, never saved; an upload
// replaces it with the selection the controller reports.
struct DownloadSelection {
    // Comments and monitor table together may not reach this many bytes.
    static constexpr quint32 kTextLimit = 80000;

    bool program = true;
    bool configuration = true;
    bool comments = true;
    bool monitorTable = false;

    // The flags of the selection record.
    quint8 Flags() const;
    static DownloadSelection FromFlags(quint8 flags);

    // The dialog's rules over the download sizes of the comments and of the
    // monitor table. On opening, comments larger than the limit are
    // unchecked without a message.
    void OnOpen(quint32 commentBytes);
    // A click that checked comments or the monitor table: false (and the
    // box unchecked again) when both together reach the limit.
    [[nodiscard]] bool AcceptComments(quint32 commentBytes, quint32 monitorBytes);
    [[nodiscard]] bool AcceptMonitorTable(quint32 commentBytes, quint32 monitorBytes);
};
