/*
 * Runs the whole-project compile and the refresh that follows a compile. The command and other
 * callers go through CompileAllFromFrame, which prepares the window, compiles, then refreshes the
 * views and passes on the result.
 */
#include "app/CompileCommands.h"

#include <QToolBar>

#include "app/CCoolBar.h"
#include "app/CMainFrame.h"
#include "app/CMsgList.h"
#include "app/CPrjTree.h"
#include "app/ElementWindows.h"
#include "app/OutputLocator.h"
#include "devtables/ui/DeviceTableViews.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

bool CompileAllFromFrame(CMainFrame& frame) {
    // The focus has to move before the compile, so that a pending edit is part of what is
    // compiled. A missing toolbar or pane only skips its own step.
    if (QToolBar* system = frame.ToolBar(CMainFrame::kToolbarSystem)) system->setFocus();
    if (CCoolBar* output = frame.OutputPane()) output->show();
    int errors = 0;
    int warnings = 0;
    quint32 codeSize = 0;
    const bool compiled = TheData().CompileAll(errors, warnings, codeSize,
                                               ModelLibraries::FromGlobals(), TheOutputList());
    // Also runs after a failed compile, so the windows never wait for an error-free one.
    RefreshAfterCompile(frame);
    return compiled;
}

void RefreshAfterCompile(ProjectViews& views, const DeviceTableViews* deviceTables) {
    views.RedrawAllViews();
    if (deviceTables) deviceTables->RefreshUsedDevicesIfOpen();
}

void RefreshAfterCompile(CMainFrame& frame) {
    const CPrjTree* tree = frame.ProjectTree();
    // Without a project tree there are no device tables to refill, and only the element windows
    // are redrawn.
    RefreshAfterCompile(frame.ElementViews(), tree ? tree->Host().deviceTables.get() : nullptr);
}

void RegisterCompileCommands(CommandTable& table, CMainFrame& frame) {
    // Double-clicking a diagnostic or a find hit opens its place.
    if (CMsgList* list = frame.MessageList()) list->SetLocatorTarget(new OutputLocator(frame));
    // The output list carries the result.
    table.Register(kIdCompileAll, [&frame] { static_cast<void>(CompileAllFromFrame(frame)); });
}
