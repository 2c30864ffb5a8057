#include "app/CompileCommands.h"

#include <QMdiArea>
#include <QToolBar>

#include "app/CCoolBar.h"
#include "app/CMainFrame.h"
#include "app/CMsgList.h"
#include "app/ElementWindows.h"
#include "app/OutputLocator.h"
#include "devtables/ui/CViewUse.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "project/CData.h"
#include "shell/CommandId.h"
#include "shell/CommandTable.h"

bool CompileAllFromFrame(CMainFrame& frame) {
    if (QToolBar* system = frame.ToolBar(CMainFrame::kToolbarSystem)) system->setFocus();
    if (CCoolBar* output = frame.OutputPane()) output->show();
    int errors = 0;
    int warnings = 0;
    quint32 codeSize = 0;
    const bool compiled = TheData().CompileAll(errors, warnings, codeSize,
                                               ModelLibraries::FromGlobals(), TheOutputList());
    frame.ElementViews().RedrawAllViews();
    for (CViewUse* used : frame.MdiArea()->findChildren<CViewUse*>())
        used->Fill();
    return compiled;
}

void RegisterCompileCommands(CommandTable& table, CMainFrame& frame) {
    // Double-clicking a diagnostic or a find hit opens its place.
    if (CMsgList* list = frame.MessageList()) list->SetLocatorTarget(new OutputLocator(frame));
    // The output list carries the result.
    table.Register(kIdCompileAll, [&frame] { static_cast<void>(CompileAllFromFrame(frame)); });
}
