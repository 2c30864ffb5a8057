#pragma once

// Queries on ladder networks shared by the ladder editor's tests.

#include <QPoint>
#include <QStringList>

#include "ladder/CLadder.h"
#include "ladder/LdNetwork.h"
#include "ladder/LdWalk.h"

namespace LadderQueries {

// The elements of a network in walk order as "mnemonic operand...".
inline QStringList ElementTexts(const LdNetwork& network) {
    QStringList list;
    WalkElements(network.root.get(), [&](const LdElement& element) {
        QString text = element.mnemonic;
        for (const LdOperand& operand : element.operands)
            text += u' ' + operand.text;
        list << text;
        return false;
    });
    return list;
}

// The first element, in walk order, whose first operand reads `text`.
inline LdElement* FindByOperand(const LdNetwork& network, const QString& text) {
    LdElement* found = nullptr;
    WalkElements(network.root.get(), [&](LdElement& element) {
        if (element.operands.isEmpty() || element.operands[0].text != text) return false;
        found = &element;
        return true;
    });
    return found;
}

// The centre of an element's symbol band in the view's coordinates.
inline QPoint SymbolPoint(const CLadder& ladder, std::size_t network, const LdElement& element) {
    const LdMetrics& m = ladder.Metrics();
    const qint32 k = m.deviceCommentsShown ? 2 : 1;
    const QPoint doc(
        m.leftMargin + element.column * m.cellWidth + m.cellWidth / 2,
        ladder.ElementTop(network) + element.row * m.cellHeight + k * m.unit + m.unit / 2);
    return doc - QPoint(ladder.Scroll().horizontalPosition * m.unit,
                        ladder.Scroll().verticalPosition * m.unit);
}

}  // namespace LadderQueries
