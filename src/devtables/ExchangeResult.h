#pragma once

// The result of exporting or importing a device-comment or monitor-table
// file; the project tree's commands show their message from it.
enum class ExchangeResult : int {
    Done = 0,
    Cancelled = 1,
    OpenFailed = 2,    // the file could not be opened or read
    CreateFailed = 3,  // the file could not be created or written
    PartlyImported = 5,
};
