#include "catalogue/CatalogueRows.h"

#include <QString>

namespace Catalogue {

namespace {

constexpr quint16 PulseBit = 0x1000;
constexpr quint16 DoubleBit = 0x0800;

QList<OperandSpec> MakeOperands(const QList<Operand>& operands) {
    QList<OperandSpec> specs;
    int counters[4] = {0, 0, 0, 0};
    for (const Operand& operand : operands) {
        OperandSpec spec;
        const int direction = operand.flags & OperandSpec::DirectionMask;
        ++counters[direction];
        if (operand.name) {
            spec.name = QString::fromUtf8(operand.name);
        } else {
            static const char* const prefixes[4] = {"In", "Out", "InOut", ""};
            spec.name =
                QString::fromLatin1(prefixes[direction]) + QString::number(counters[direction]);
        }
        spec.secondText = QString::fromUtf8(operand.typeText);
        spec.deviceKinds = operand.kinds;
        spec.flags = operand.flags & 0x03FF;  // bits 10-15 carry nothing
        specs.append(spec);
    }
    return specs;
}

quint16 FirstFormOffset(quint8 forms) {
    if (forms & Base) return 0;
    if (forms & Pulse) return PulseBit;
    if (forms & Double) return DoubleBit;
    return PulseBit | DoubleBit;
}

}  // namespace

void AppendForms(InsGroup& group, const Instruction& row) {
    const QString first = QString::fromUtf8(row.mnemonic);
    const quint16 baseCode = row.code - FirstFormOffset(row.forms);
    const bool hasBaseOrPulse = row.forms & (Base | Pulse);

    // The base mnemonic, where the operation has a base or P form.
    QString baseName = first;
    if (!(row.forms & Base) && (row.forms & Pulse)) baseName.chop(1);
    QString doubleName;
    if (row.doubleMnemonic) {
        doubleName = QString::fromUtf8(row.doubleMnemonic);
    } else if (hasBaseOrPulse) {
        doubleName = QStringLiteral("D") + baseName;
    } else {
        doubleName = first;
    }

    const QString description = QString::fromUtf8(row.description);
    const QString doubleDescription =
        row.doubleDescription ? QString::fromUtf8(row.doubleDescription) : description;
    const QList<OperandSpec> operands = MakeOperands(row.operands);
    const QList<OperandSpec> doubleOperands =
        hasBaseOrPulse ? MakeOperands(row.doubleOperands) : operands;

    auto append = [&](Form form, quint16 code, const QString& mnemonic,
                      const QList<OperandSpec>& ops) {
        if (!(row.forms & form)) return;
        InsRecord record;
        record.code = code;
        record.mnemonic = mnemonic;
        // The first form, or the 32-bit forms, may carry a text of their own.
        if (code == row.code && row.firstDescription)
            record.description = QString::fromUtf8(row.firstDescription);
        else
            record.description = (form & (Double | DoublePulse)) ? doubleDescription : description;
        record.operands = ops;
        group.records.append(record);
    };

    const bool doubleKeepsName = doubleName == baseName && hasBaseOrPulse;
    append(Base, baseCode, baseName, operands);
    if (doubleKeepsName) append(Double, baseCode | DoubleBit, doubleName, doubleOperands);
    append(Pulse, baseCode | PulseBit, baseName + QLatin1Char('P'), operands);
    if (!doubleKeepsName) append(Double, baseCode | DoubleBit, doubleName, doubleOperands);
    append(DoublePulse, baseCode | PulseBit | DoubleBit, doubleName + QLatin1Char('P'),
           doubleOperands);
}

InsGroup MakeGroup(const char* name, const char* makerText, const char* infoText,
                   const char* remarkText) {
    InsGroup group;
    group.name = QString::fromUtf8(name);
    group.text1 = QString::fromUtf8(makerText);
    group.text2 = QString::fromUtf8(infoText);
    group.text3 = QString::fromUtf8(remarkText);
    group.word = 0x0100;
    return group;
}

}  // namespace Catalogue
