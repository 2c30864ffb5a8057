/*
 * Binds the project's command ids to calls on the main frame. The handlers keep a reference to the
 * frame and run later, when the table dispatches a command, so the frame must outlive their use.
 */
#include "app/ProjectCommands.h"

#include "app/CMainFrame.h"
#include "app/ElementWindows.h"
#include "common/ProjectItemCode.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

void RegisterProjectCommands(CommandTable& table, CMainFrame& frame) {
    // Each of these reports a refusal, a cancel or a failure itself.
    table.Register(kIdFileNew, [&frame] { frame.OnFileNew(); });
    table.Register(kIdFileOpen, [&frame] { frame.OpenProject(QString()); });
    table.Register(kIdFileSave, [&frame] { static_cast<void>(frame.SaveProject()); });
    table.Register(kIdFileSaveAs, [&frame] { static_cast<void>(frame.SaveProjectAs()); });
    table.Register(kIdChangeModel, [&frame] { frame.ChangeModel(); });
    table.Register(kIdProjectProperties,
                   [&frame] { static_cast<void>(frame.EditProjectProperties()); });

    // Commands that differ just in the window they bring up; another such window needs one more
    // row here.
    const struct {
        int command;
        ProjectItemCode element;
    } views[] = {
        {kIdViewHardware, ItemCode::kHardware},
        {kIdViewDeviceComments, ItemCode::kDeviceComments},
        {kIdViewUsedDevices, ItemCode::kUsedDevices},
        {kIdViewMonitorTable, ItemCode::kDeviceMonitor},
    };
    for (const auto& view : views) {
        // Copied so that the handler owns its code: the views array is gone once this function
        // returns, while the handler stays in the table.
        const ProjectItemCode element = view.element;
        table.Register(view.command,
                       [&frame, element] { frame.ElementViews().ActivateView(element); });
    }
}
