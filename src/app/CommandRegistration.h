#pragma once

class CMainFrame;
class CommandTable;
class ElementViewFactories;

// Called once at start-up: every subsystem registers its commands and its
// element views here, each from its own registration function.
void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame);

// Registers the views of the project's own elements (hardware, device
// comments, used devices, device monitor) over the project object.
void RegisterProjectElementViews(ElementViewFactories& views);

// Registers the link's commands over the main window and the project.
void RegisterLinkCommands(CommandTable& table, CMainFrame& frame);
