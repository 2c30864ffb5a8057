/*
 * Passes a program window's request to the online link, provided the link exists and online mode
 * runs.
 */
#include "program/ui/ProgramMonitorRequest.h"

#include "devtables/MonitorLink.h"
#include "program/CProgram.h"

bool RequestProgramMonitor(const ProgramViewAccess& access, CProgram& program, int step,
                           bool needsSelection) {
    MonitorLink* link = access.monitorLink ? access.monitorLink() : nullptr;
    if (!link || !access.isOnlineMode || !access.isOnlineMode()) return false;
    // Cleared before the rebuild, so a refused request leaves no stale row selected. With base 12
    // and selected item 3, row 15 is chosen.
    link->SetSelectedMonitorRow(-1);
    const int selected = program.RefreshMonitorList();
    const int base = access.monitorRowBase ? access.monitorRowBase(program) : -1;
    const bool hasRow = selected >= 0 && base >= 0;
    if (hasRow) link->SetSelectedMonitorRow(base + selected);
    if (needsSelection && !hasRow) return false;
    link->RequestOnlineStep(step);
    return true;
}
