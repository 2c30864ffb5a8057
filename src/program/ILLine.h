#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "program/ILOperand.h"

// One line of an instruction-list program with its marks and the results of
// its last check. Snapshots of the program share line objects; whether a
// line is shared is told by its owners' reference counts, never by a flag.
struct ILLine {
    static constexpr quint8 kBookmark = 0x01;
    static constexpr quint8 kSecondMark = 0x02;
    static constexpr quint8 kNoInstruction = 0x04;
    static constexpr quint8 kError = 0x08;
    static constexpr quint8 kWarning = 0x10;
    // The marks that travel with the line when it is copied or saved.
    static constexpr quint8 kKeptMarks = kBookmark | kSecondMark;

    QString text;
    quint8 flags = 0;
    quint16 code = 0;     // instruction code chosen by the last check
    QString checkedText;  // the text as the last check took it
    QString comment;      // "//" to the end of the line, trailing blanks removed
    QList<ILOperand> operands;

    ILLine() = default;
    explicit ILLine(QString lineText, quint8 marks = 0)
        : text(std::move(lineText)), flags(marks & kKeptMarks) {}
};
