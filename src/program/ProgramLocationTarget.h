#pragma once

#include <QtGlobal>

struct MsgLocator;

// What following an output line into a program opens; the element windows
// implement it. The program exists and is not locked when it is called.
class ProgramLocationTarget {
public:
    virtual ~ProgramLocationTarget() = default;
    // Opens or activates the window of the program with `itemCode`; shows
    // the body's place (part 1: the instruction-list line or the ladder
    // network, column and row, selected) or the variable row (any other
    // part), redraws and focuses the window.
    virtual void ShowProgramPlace(quint32 itemCode, const MsgLocator& locator) = 0;
};
