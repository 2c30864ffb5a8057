#pragma once

#include <QtGlobal>

#include "common/ProjectItemCode.h"
#include "output/MsgLocator.h"

// The three kinds of programs, their number ranges and limits.
enum ProgramKind : qint32 {
    PK_MAIN = 0,
    PK_FUNCTION_BLOCK = 1,
    PK_INTERRUPT = 2,
};

// The language a program is written in. Only ladder diagram and instruction
// list have a body; the others can be recorded but are never edited.
enum ProgramLanguage : qint32 {
    PL_LADDER = 0,
    PL_IL = 1,
    PL_FBD = 2,
    PL_SFC = 3,
    PL_ST = 5,
};

inline constexpr int kProgramKindCount = 3;

// Most programs of each kind (numbers run from 0 to the limit - 1).
inline constexpr int ProgramKindLimit(ProgramKind kind) {
    return kind == PK_MAIN ? 20 : kind == PK_FUNCTION_BLOCK ? 60 : 6;
}

inline constexpr bool IsProgramKind(qint64 value) {
    return value >= PK_MAIN && value <= PK_INTERRUPT;
}

// ProjectItemCode of the lists and of program n of a list.
inline constexpr quint32 kProgramsItemCode = ItemCode::kProgramGroup;
inline constexpr quint32 kProgramListMask = 0xFFF00000;
inline constexpr quint32 ProgramListItemCode(ProgramKind kind) {
    return ItemCode::ListCode(ItemCode::ProgramList(kind));
}
inline constexpr quint32 ProgramItemCode(ProgramKind kind, int number) {
    return ItemCode::Program(ItemCode::ProgramList(kind), number);
}

// ProgramId of program n of a kind (in diagnostics and compiled data).
inline constexpr quint16 ProgramIdOf(ProgramKind kind, int number) {
    return kind == PK_MAIN        ? MainProgramId(number)
           : kind == PK_INTERRUPT ? InterruptProgramId(number)
                                  : FunctionBlockId(number);
}
