#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "ladder/LdOperand.h"

struct LdNode;

// A contact, coil or box that runs from its start node to its end node (or
// to the right rail). Owned by the outgoing list of its start node.
struct LdElement {
    // Flag bits.
    static constexpr quint8 Selected = 0x01;       // bit 0
    static constexpr quint8 PowerIn = 0x02;        // bit 1
    static constexpr quint8 PowerOut = 0x04;       // bit 2
    static constexpr quint8 Fresh = 0x08;          // bit 3: set when made or read
    static constexpr quint8 CompileMark = 0x10;    // bit 4
    static constexpr quint8 BlockSelected = 0x20;  // bit 5

    // Largest width or height an element takes (and a stream may give).
    static constexpr qint32 MaxSize = 0xFFFF;

    qint32 column = 0;
    qint32 row = 0;
    qint32 width = 2;
    qint32 height = 1;
    quint8 kind = 0;  // LdElementKind
    QString mnemonic;
    quint16 code = 0;
    quint8 flags = Fresh;
    LdNode* endNode = nullptr;  // null: the element ends at the right rail
    LdNode* startNode = nullptr;
    QList<LdOperand> operands;  // inputs and in-outs first, then outputs
    // Per-element data of the network compiler; never copied.
    std::shared_ptr<void> compileData;

    // A new element with this one's place, size, instruction, flags and
    // operands, linked to no node and without compiled data.
    std::unique_ptr<LdElement> CopyUnlinked() const {
        auto copy = std::make_unique<LdElement>();
        copy->column = column;
        copy->row = row;
        copy->width = width;
        copy->height = height;
        copy->kind = kind;
        copy->mnemonic = mnemonic;
        copy->code = code;
        copy->flags = flags;
        copy->operands = operands;
        return copy;
    }
};
