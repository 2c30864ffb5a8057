#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "model/OperandSpec.h"

// One instruction of the library: code, mnemonic, description and operands.
struct InsRecord {
    quint16 code = 0;
    QString mnemonic;
    QString description;
    QList<OperandSpec> operands;
    QStringList furtherTexts;  // kept and written back; nothing reads them

    bool operator==(const InsRecord&) const = default;
};
