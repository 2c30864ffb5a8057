/*
 * Derives pane texts and colours from the facts alone, without touching a widget. The four panes
 * about the running PLC are filled only under operation 3 and otherwise stay blank in the button
 * face colour. The model pane needs an open project, while the link pane is set in every case.
 */
#include "shell/StatusPanes.h"

#include "shell/ShellTexts.h"

StatusPanes ComputeStatusPanes(const StatusPaneFacts& f) {
    StatusPanes p;
    if (f.operation == 3) {
        // The count is in tenths of a millisecond: 123 shows as 12.3ms.
        p.scanTime.text =
            ShellTexts::kScanTime.toString() +
            ShellTexts::kScanTimeValueFormat.toString().arg(f.state.scanCurrent / 10.0, 0, 'f', 1);
        p.mode.text = f.monitorOnly ? ShellTexts::kModeMonitor.toString()
                                    : ShellTexts::kModeOnline.toString();
        const bool running = f.state.IsRunning();
        p.runState = {
            running ? ShellTexts::kPlcRunning.toString() : ShellTexts::kPlcStopped.toString(),
            running ? PaneColour::Green : PaneColour::Red};
        switch (f.state.SystemState()) {
            case 0:
                p.systemState = {ShellTexts::kSystemNormal.toString(), PaneColour::Green};
                break;
            case 1:
                p.systemState = {ShellTexts::kSystemWarning.toString(), PaneColour::Yellow};
                break;
            // A state other than 0 and 1 counts as an error, so an unexpected value shows red
            // rather than blank.
            default:
                p.systemState = {ShellTexts::kSystemError.toString(), PaneColour::Red};
                break;
        }
    }
    if (f.projectOpen) p.model.text = f.modelName;
    p.link.text = f.settingsText;
    return p;
}

quint32 PaneColourRgb(PaneColour colour) {
    switch (colour) {
        case PaneColour::Green:
            return 0x00FF00;
        case PaneColour::Yellow:
            return 0xFFFF00;
        case PaneColour::Red:
            return 0xFF0000;
        case PaneColour::ButtonFace:
            break;
    }
    // Reached for the button face; no coloured pane returns 0, so the result stays unambiguous.
    return 0;
}
