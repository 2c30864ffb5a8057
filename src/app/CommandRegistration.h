#pragma once

#include <memory>

#include "program/ui/ProgramViewAccess.h"

class CMainFrame;
class DeviceTableViews;
class CommandTable;
class ElementViewFactories;

// Called once at start-up: every subsystem registers its commands and its
// element views here, each from its own registration function.
void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame);

// Registers the views of the project's own elements (hardware, device
// comments, used devices, device monitor, ladder programs) over the project
// object; the device-table windows are returned for the project tree's
// commands.
std::shared_ptr<DeviceTableViews> RegisterProjectElementViews(ElementViewFactories& views);

// Registers the instruction-list program windows, Edit > Find in programs and
// the completion popup's hand-over to the main window over the project object.
void RegisterProgramWindows(CommandTable& table, ElementViewFactories& views, CMainFrame& frame);

// Registers the link's commands over the main window and the project.
void RegisterLinkCommands(CommandTable& table, CMainFrame& frame);

// What the program windows (instruction list and ladder diagram, with their
// local-variable panes) read from the project and the main window.
ProgramViewAccess MakeProgramViewAccess(CMainFrame& frame);
