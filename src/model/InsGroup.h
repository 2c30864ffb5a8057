#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "model/InsRecord.h"

// A named group of instructions (a category of the project tree). The last
// group of a library holds the project's function-block calls.
struct InsGroup {
    QString name;
    QString text1;
    QString text2;
    QString text3;
    quint16 word = 0;  // kept and written back; nothing reads it
    QList<InsRecord> records;

    bool operator==(const InsGroup&) const = default;
};
