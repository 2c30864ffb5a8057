#pragma once

#include <functional>
#include <memory>

#include "comm/DownloadSelection.h"

class CommandTable;
class QWidget;

// What the Download and Upload commands need of the main window.
struct TransferCommandContext {
    // The parent of the dialogs.
    std::function<QWidget*()> parent;
    // A download compiles all first; false when that failed.
    std::function<bool()> compileAll;
    // An upload closes the project first; false when the user refused.
    std::function<bool()> closeProject;
    // After a successful upload: shows the uploaded project.
    std::function<void()> projectUploaded;
    // What the last download sent, or what the last upload reported: the
    // next download-selection dialog opens with it. Copies of the context
    // share it.
    std::shared_ptr<DownloadSelection> selection = std::make_shared<DownloadSelection>();
};

// Compiles all, asks what to download and runs the download beneath the
// progress dialog; true when the controller took the whole project.
bool DownloadProject(const TransferCommandContext& context);

// Registers PLC > Download and PLC > Upload, each running its transfer over the
// link beneath the progress dialog, and Debug > "批量数据读写" and
// "掉电保持数据读写", the batch device-data and retentive-data dialogs.
void RegisterTransferCommands(CommandTable& table, TransferCommandContext context);
