#pragma once

class CMainFrame;
class CommandTable;

// The commands of the project's life: File > New, Open, Save and Save As,
// PLC > Change model, and the View commands that show the hardware and
// device-table windows.
void RegisterProjectCommands(CommandTable& table, CMainFrame& frame);
