#pragma once

class CMainFrame;
class CommandTable;
class ElementViewFactories;

// Called once at start-up: every subsystem registers its commands and its
// element views here, each from its own registration function.
void RegisterStartupCommands(CommandTable& table, ElementViewFactories& views, CMainFrame& frame);
