#pragma once

class CMainFrame;
class CommandTable;

// Registers the commands of the workstation shell: File close and exit, the
// View toggles, the commands that go to the element window in front (Undo
// and Redo through its history), next and previous pane, the retentive and
// batch data transfers, the companion programs, the manuals and About.
void RegisterShellCommands(CommandTable& table, CMainFrame& frame);
