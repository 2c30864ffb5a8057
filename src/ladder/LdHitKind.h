#pragma once

#include <QtGlobal>

// What a point of the ladder editor, or an in-place edit, refers to.
enum class LdHitKind : quint8 {
    Nothing = 0,
    ProgramHeader = 1,
    NetworkMargin = 2,
    ProgramComment = 3,
    NetworkTitle = 4,
    NetworkComment = 5,
    Element = 6,
    Node = 8,
    Wire = 9,
    FirstOperand = 10,
    BoxInput = 11,
    BoxOutput = 12,
    SecondOperand = 13,
    OperandComment = 14,
    DeviceCommentTable = 15,
};
