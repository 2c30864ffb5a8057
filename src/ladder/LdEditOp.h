/*
 * Numbers the edits of a ladder program. LdEditor casts a value to qint32 and passes it to
 * CLadder::Execute, with an LdUndoRecord that carries what the edit works on, such as networks,
 * blocks or text.
 */
#pragma once

#include <QtGlobal>

// The logged edit operations of a ladder program.
enum class LdEditOp : qint32 {
    NewProgram = 0,
    ClearAll = 1,
    SetProgramComment = 2,
    SetNetworkTitle = 3,
    SetNetworkComment = 4,
    SetOperandText = 5,
    ReplaceBlock = 6,
    InsertSeriesBefore = 7,
    InsertSeriesAfter = 8,
    InsertParallelBelow = 9,
    InsertParallelAbove = 10,
    DeleteBlock = 11,
    InsertBlockParallelAbove = 12,
    InsertBlockParallelBelow = 13,
    InsertBlockSeriesBefore = 14,
    InsertBlockSeriesAfter = 15,
    InsertNetworks = 16,
    DeleteNetworks = 17,
    EnableNetworks = 18,
    DisableNetworks = 19,
};
