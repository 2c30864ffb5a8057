#pragma once

class CMainFrame;
class CommandTable;
class DeviceTableViews;
class ProjectViews;

// Registers Compile all (menu, toolbar and F7): the whole project is checked
// and compiled and the result goes to the output list; a double-click on a
// diagnostic of the output list opens its place. The single-program
// Compile belongs to the program editors, which call
// CData::CompileProgramAndReport.
void RegisterCompileCommands(CommandTable& table, CMainFrame& frame);

// What Compile all does, also for the commands that compile first: moves
// the focus to the system toolbar so that an open in-place editor commits,
// shows the output pane, compiles the project into the output list, redraws
// every element window and reloads an open used-device window. True when
// there was no error.
[[nodiscard]] bool CompileAllFromFrame(CMainFrame& frame);

// What every compile does once it has compiled (Compile all, the project
// tree's Compile, the program editors' Compile): redraws every element
// window and refills the used-device window when it is open, so that it
// lists what the compile found. `deviceTables` may be null.
void RefreshAfterCompile(ProjectViews& views, const DeviceTableViews* deviceTables);
// The same over the main window's element windows and device-table windows.
void RefreshAfterCompile(CMainFrame& frame);
