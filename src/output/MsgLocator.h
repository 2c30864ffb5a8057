#pragma once

#include <QtGlobal>

// Where an output-list line leads: the place of a compile diagnostic or a
// find hit.
struct MsgLocator {
    enum Kind : quint8 { kCompileMessage = 2, kFindHit = 3 };

    quint8 kind = kCompileMessage;
    // ProgramId: 0x20 + n main program n, 0x40 + n interrupt program n,
    // 0x80 + n function block n, 1 the hardware configuration.
    quint16 program = 0;
    quint16 part = 1;  // for a program: 1 its body, any other value its local variables
    // The instruction-list line, the ladder network, the variable row, or the
    // first number of the hardware page to show.
    quint16 index = 0;
    // For a ladder element its column; for the hardware configuration the
    // second number of the page to show.
    quint16 position1 = 0;
    quint16 position2 = 0;  // for a ladder element its row

    friend bool operator==(const MsgLocator&, const MsgLocator&) = default;
};

// ProgramId of a program of each kind.
inline constexpr quint16 kHardwareProgramId = 1;
inline constexpr quint16 MainProgramId(int number) {
    return quint16(0x20 + number);
}
inline constexpr quint16 InterruptProgramId(int number) {
    return quint16(0x40 + number);
}
inline constexpr quint16 FunctionBlockId(int number) {
    return quint16(0x80 + number);
}

// What following a locator opens; the project's windows implement it.
class LocatorTarget {
public:
    virtual ~LocatorTarget() = default;
    // Shows the hardware window at the page of the locator's index and
    // first position.
    virtual void GotoHwPage(const MsgLocator& locator) = 0;
    // Opens program `number` of `kind` (0 main program, 1 function block,
    // 2 interrupt program) at the locator's place; false when there is no
    // such program or it is locked.
    [[nodiscard]] virtual bool GotoLocation(int number, int kind, const MsgLocator& locator) = 0;
};

// Follows a line's locator: only compile messages and find hits lead
// anywhere; the program field chooses the hardware window or a program.
// False when the locator leads nowhere.
[[nodiscard]] bool FollowLocator(const MsgLocator& locator, LocatorTarget& target);
