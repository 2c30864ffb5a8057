/*
 * Splits a locator's program id into a program kind and number and has the target open it.
 */
#include "output/MsgLocator.h"

bool FollowLocator(const MsgLocator& locator, LocatorTarget& target) {
    if (locator.kind != MsgLocator::kCompileMessage && locator.kind != MsgLocator::kFindHit)
        return false;
    const int program = locator.program;
    if (program == kHardwareProgramId) {
        target.GotoHwPage(locator);
        return true;
    }
    // The highest base is tested first: 0x85 is function block 5, whereas testing 0x20 first would
    // make it main program 0x65.
    if (program >= 0x80) return target.GotoLocation(program - 0x80, 1, locator);
    if (program >= 0x40) return target.GotoLocation(program - 0x40, 2, locator);
    if (program >= 0x20) return target.GotoLocation(program - 0x20, 0, locator);
    return false;  // 0 and the values no producer writes
}
