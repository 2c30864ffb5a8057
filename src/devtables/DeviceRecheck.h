#pragma once

#include <QList>
#include <QStringList>

#include "model/CMem.h"
#include "model/CMemLib.h"

// Parses a device read from a file or kept across a change of model against
// the model's device table `lib`. When it fails, its text and the parser's
// message are appended to `dropped` (when given) and false is returned.
bool RecheckDevice(CMem& device, QStringList* dropped, const CMemLib& lib = TheMemLib());

// Removes the elements whose device (`device(element)`, a CMem&) fails
// RecheckDevice; returns how many were removed.
template <typename T, typename DeviceOf>
qsizetype DropUnparsedDevices(QList<T>& list, DeviceOf&& device, QStringList* dropped) {
    qsizetype kept = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (!RecheckDevice(device(list[i]), dropped)) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    const qsizetype removed = list.size() - kept;
    list.resize(kept);
    return removed;
}
