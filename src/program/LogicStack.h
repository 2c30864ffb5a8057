#pragma once

#include <QString>
#include <QtGlobal>

// The logic stack that the checkers follow through a program's power flow:
// results waiting on the stack, loads since the last branch instruction or
// output, open MPS levels, and what the last step was. Each step returns
// false when the power flow fails at it (the state is then unchanged).
// Shared by the instruction-list and the ladder checker.
struct LogicStack {
    int pending = 0;
    int blocks = 0;
    int branchDepth = 0;
    bool afterLoad = false;
    bool afterOutput = false;

    bool StackFree() const { return branchDepth == 0 && pending == 0; }

    // INV: nothing with results pending; after an output it acts as a load.
    // False when it stands where it has nothing to invert.
    bool Inv();
    bool Load();
    // MRD, or MPP when `pop`.
    bool ReadBranch(bool pop);
    bool Anb();
    bool Orb();
    bool Mps();
    bool And();
    bool Or() const { return afterLoad; }
    // An output instruction uses the result.
    bool Output();
};

// Edge-triggered outputs: pulse variants, CNT, DCNT, HCNT, PLF, PLS and STMR.
bool IsEdgeTriggeredOutput(quint16 code, const QString& mnemonic);
// Instructions that use the result: bit outputs, their pulse variants,
// function-block calls, OUT, SET, PLF and PLS.
bool IsOutputInstruction(quint16 code, const QString& mnemonic);
