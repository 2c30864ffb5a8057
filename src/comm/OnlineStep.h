#pragma once

#include <QtGlobal>

// The online operation's step number, which is also the request code that
// editors, views and the Request methods write to ask for online work.
enum OnlineStep : quint32 {
    kStepNone = 0,
    kStepIdentify = 1,
    kStepNothing = 2,
    kStepStatus = 3,
    kStepBits = 4,
    kStepBytes = 5,
    kStepWords = 6,
    kStepIoVars = 7,
    kStepTempVars = 8,
    kStepForceMask0 = 9,
    kStepForceMask3 = 12,
    kStepWriteBit = 13,
    kStepWriteWord = 14,
    kStepForce = 15,
    kStepCancelForce = 16,
    kStepCancelAllForces = 17,
    kStepRun = 18,
    kStepStop = 19,
    kStepSetClock = 20,
    kStepNodeStates = 21,
    kStepNodeIdentity = 22,
    kStepServoState = 23,
    kStepOnlineSetting = 24,
    kStepReadParam = 25,
    kStepWriteParam = 26,
    kStepWriteParams = 27,
    kStepFactoryReset = 28,
    kStepResetPlc = 29,
    kStepClearRetain = 30,
    kStepClearNonRetain = 31,
    kStepPassword = 32,
};
