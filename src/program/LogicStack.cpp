/*
 * Models power flow as a few counters that each instruction step tests and then updates, refusing
 * before it changes anything. Loads raise `pending` and `blocks`, the combining steps lower them,
 * and an output resets both but sets `afterOutput`, which lets a following step take up the used
 * result again.
 */
#include "program/LogicStack.h"

#include <QStringList>

#include "model/CInsLib.h"

bool LogicStack::Inv() {
    if (pending != 0) return true;
    if (!afterOutput) return false;
    ++blocks;
    pending = 1;
    afterOutput = false;
    afterLoad = true;
    return true;
}

bool LogicStack::Load() {
    if (pending >= 16) return false;
    ++pending;
    ++blocks;
    afterLoad = true;
    return true;
}

bool LogicStack::ReadBranch(bool pop) {
    if (branchDepth < 1 || pending != 0 || !afterOutput) return false;
    if (pop) --branchDepth;
    pending = 1;
    // Results from before a branch no longer count as blocks. After MPS, one LD gives pending 2
    // but blocks 1, so ANB is accepted while ORB, which needs two loads, is refused.
    blocks = 0;
    afterOutput = false;
    afterLoad = false;
    return true;
}

bool LogicStack::Anb() {
    if (pending >= 2) {
        --pending;
        --blocks;
        return true;
    }
    // Load leaves `afterOutput` set, so an output, LD, ANB joins the new block to the result just
    // used. Clearing the flag makes a second ANB fail.
    if (pending == 1 && afterOutput) {
        afterOutput = false;
        return true;
    }
    return false;
}

bool LogicStack::Orb() {
    if (blocks < 2) return false;
    --pending;
    --blocks;
    return true;
}

bool LogicStack::Mps() {
    const bool reuse = pending == 0 && afterOutput;
    if (!(pending == 1 || reuse) || branchDepth >= 16) return false;
    ++branchDepth;
    blocks = 0;
    afterLoad = false;
    if (reuse) {
        pending = 1;
        afterOutput = false;
    }
    return true;
}

bool LogicStack::And() {
    if (pending != 0) return true;
    if (!afterOutput) return false;
    ++blocks;
    pending = 1;
    afterOutput = false;
    return true;
}

bool LogicStack::Output() {
    if (!(pending == 1 || (pending == 0 && afterOutput))) return false;
    pending = 0;
    blocks = 0;
    afterLoad = false;
    afterOutput = true;
    return true;
}

bool IsEdgeTriggeredOutput(quint16 code, const QString& mnemonic) {
    const quint16 form = code & 0xF800;
    // The mask keeps the top five bits, so this matches codes 0x1000 to 0x1FFF.
    if (code < 0x2000 && (form == 0x1000 || form == 0x1800)) return true;
    static const QStringList edges{"CNT", "DCNT", "HCNT", "PLF", "PLS", "STMR"};
    return edges.contains(mnemonic);
}

bool IsOutputInstruction(quint16 code, const QString& mnemonic) {
    if (code < 0x2000 || CInsLib::IsFbCallCode(code)) return true;
    return mnemonic == u"OUT" || mnemonic == u"SET" || mnemonic == u"PLF" || mnemonic == u"PLS";
}
