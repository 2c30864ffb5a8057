#include "app/CommandRegistration.h"

#include "app/ShellCommands.h"

void RegisterStartupCommands(CommandTable& table, ElementViewFactories& /*views*/,
                             CMainFrame& frame) {
    RegisterShellCommands(table, frame);
}
