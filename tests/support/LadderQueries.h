#pragma once

// Queries on ladder networks shared by the ladder editor's tests.

#include <QStringList>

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

}  // namespace LadderQueries
