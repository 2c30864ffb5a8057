/*
 * Converts the download choices to and from a flag byte and enforces the size limit on texts. The
 * Accept methods expect the clicked box to be set already, and clear it again when they refuse.
 */
#include "comm/DownloadSelection.h"

#include "comm/TransferProject.h"

quint8 DownloadSelection::Flags() const {
    return quint8((configuration ? TransferSelection::kConfiguration : 0) |
                  (program ? TransferSelection::kProgram : 0) |
                  (comments ? TransferSelection::kComments : 0) |
                  (monitorTable ? TransferSelection::kMonitorTable : 0));
}

DownloadSelection DownloadSelection::FromFlags(quint8 flags) {
    DownloadSelection selection;
    selection.configuration = (flags & TransferSelection::kConfiguration) != 0;
    selection.program = (flags & TransferSelection::kProgram) != 0;
    selection.comments = (flags & TransferSelection::kComments) != 0;
    selection.monitorTable = (flags & TransferSelection::kMonitorTable) != 0;
    return selection;
}

void DownloadSelection::OnOpen(quint32 commentBytes) {
    // Looks at the comments alone; exactly 80000 bytes stay checked.
    if (comments && commentBytes > kTextLimit) comments = false;
}

bool DownloadSelection::AcceptComments(quint32 commentBytes, quint32 monitorBytes) {
    // Summed in 64 bits so that two large sizes cannot wrap below the limit. An unchecked monitor
    // table counts as 0: 50000 with 30000 is refused, 50000 alone passes.
    const quint64 sum = quint64(commentBytes) + (monitorTable ? monitorBytes : 0);
    if (comments && sum >= kTextLimit) {
        comments = false;
        return false;
    }
    return true;
}

bool DownloadSelection::AcceptMonitorTable(quint32 commentBytes, quint32 monitorBytes) {
    const quint64 sum = quint64(monitorBytes) + (comments ? commentBytes : 0);
    if (monitorTable && sum >= kTextLimit) {
        // The box just clicked gives way; the comments stay checked.
        monitorTable = false;
        return false;
    }
    return true;
}
