#pragma once

#include <QStringList>

#include "model/InsGroup.h"

// A library group of the given name holding one record per mnemonic.
inline InsGroup MakeInsGroup(const QString& name, const QStringList& mnemonics) {
    InsGroup group;
    group.name = name;
    for (const QString& mnemonic : mnemonics) {
        InsRecord record;
        record.mnemonic = mnemonic;
        group.records.append(record);
    }
    return group;
}
