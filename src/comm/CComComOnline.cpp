// The online operation: online mode and device-monitor mode, their start and
// stop, the request methods and the step machine with its replies.
#include "comm/CComCom.h"
#include "comm/CommTexts.h"
#include "comm/LinkPort.h"
#include "comm/OnlineHost.h"
#include "common/UiPrompts.h"

namespace {

// Keeps a connected PLC under watch with a step machine that sends at most one request per tick.
// RunOnlineStep builds the request for onlineStep, Transact sends it, and OnOnlineReply stores the
// answer and picks the next step: identify first, then the cycle of status, node states, node
// identity, servo state, monitor slices and force masks. The Request methods only put their data
// into state and replace onlineStep; a later tick sends the command, after which the cycle
// restarts at the status. rowStart, rowCursor and sliceCount_ tie a slice reply to its request.
quint16 Word(const std::array<quint8, CComCom::kFrameSize>& reply, int at) {
    return quint16(reply[at] | (reply[at + 1] << 8));
}

// Only 0xFF and 0 have an effect; another value leaves the flags as they are. From flags 0x05,
// 0xFF gives 0x03 and 0 gives 0x01.
void SetRunIndicator(quint8 indicator, quint8& flags) {
    if (indicator == 0xFF) flags = quint8((flags | 0x02) & ~0x04);
    if (indicator == 0) flags &= quint8(~0x06);
}

}  // namespace

// --- start and stop

void CComCom::StartOnline() {
    StartOnlineMode(0);
}

void CComCom::StartDeviceMonitor() {
    StartOnlineMode(1);
}

void CComCom::StartOnlineMode(quint8 deviceMonitor) {
    if (port_->IsOpen()) port_->Close();
    // Starting while the mode runs stops it instead, whichever of the two modes was asked for.
    if (operation == kCommOnline) {
        StopOnline();
        return;
    }
    if (!OpenPort()) {
        ThePrompts().Show(CommTexts::kPortOpenFailed.toString(), PromptIcon::Information,
                          PromptButtons::Ok);
        EndOnlineDisplay();
        return;
    }
    StartLog(CommTexts::kLogMonitor);
    state.statusFlags &= quint8(~0x01);
    state.failCount = 0;
    monitorOnly = deviceMonitor;
    // A new session reports each refused poll again.
    reportedPollExceptions_.clear();
    operation = kCommOnline;
    onlineStep = kStepIdentify;
}

void CComCom::StopOnline() {
    EndOperation();
    EndOnlineDisplay();
}

void CComCom::EndOnline(const QString& message) {
    // The operation ends before the box opens, so ticks that run under the box send nothing more
    // for this session.
    EndOperation();
    ThePrompts().Warn(message);
    EndOnlineDisplay();
}

void CComCom::EndOnlineDisplay() {
    if (host_) host_->EndOnlineDisplay();
}

// --- requests

void CComCom::SetOnlineStep(quint32 step) {
    // Whatever poll was due is dropped, and the failure count starts again at 0, so failures of
    // that poll do not use up the attempts of the command.
    onlineStep = step;
    state.statusFlags &= quint8(~0x01);
    state.failCount = 0;
}

bool CComCom::RequestAllowed(bool onlineModeOnly) const {
    return operation == kCommOnline && (!onlineModeOnly || monitorOnly == 0);
}

void CComCom::RequestRunStop(bool run) {
    if (!RequestAllowed(false)) return;
    if (!ThePrompts().AskYesNo((run ? CommTexts::kAskRun : CommTexts::kAskStop).toString())) return;
    SetOnlineStep(run ? kStepRun : kStepStop);
}

void CComCom::RequestResetPlc() {
    if (!RequestAllowed(true) || !ThePrompts().AskYesNo(CommTexts::kAskReset.toString())) return;
    SetOnlineStep(kStepResetPlc);
}

void CComCom::RequestFactoryReset() {
    if (!RequestAllowed(false) || !ThePrompts().AskYesNo(CommTexts::kAskFactoryReset.toString()))
        return;
    SetOnlineStep(kStepFactoryReset);
}

void CComCom::RequestClearRetain() {
    if (!RequestAllowed(false) || !ThePrompts().AskYesNo(CommTexts::kAskClearRetain.toString()))
        return;
    // pendingStep remembers the command across the password step: a good password reply continues
    // with it, and a declined prompt uses it to choose the message. plcProtection comes from the
    // identify reply.
    state.pendingStep = kStepClearRetain;
    SetOnlineStep(state.plcProtection != 0 ? kStepPassword : kStepClearRetain);
}

void CComCom::RequestClearNonRetain() {
    if (!RequestAllowed(false) || !ThePrompts().AskYesNo(CommTexts::kAskClearNonRetain.toString()))
        return;
    state.pendingStep = kStepClearNonRetain;
    SetOnlineStep(state.plcProtection != 0 ? kStepPassword : kStepClearNonRetain);
}

void CComCom::RequestSetClock() {
    // The payload is copied from state.clockToSet when the request is built, so the clock must be
    // filled in before that tick.
    if (RequestAllowed(false)) SetOnlineStep(kStepSetClock);
}

void CComCom::RequestCancelForces() {
    if (RequestAllowed(false)) SetOnlineStep(kStepCancelAllForces);
}

void CComCom::RequestReadParam(quint8 station, quint16 address) {
    if (!RequestAllowed(true)) return;
    // Kept in state because the payload is built on a later tick; the reply then stores the value
    // read in paramValue.
    state.paramStation = station;
    state.paramAddress = address;
    SetOnlineStep(kStepReadParam);
}

void CComCom::RequestWriteParam(quint8 station, quint16 address, quint16 value) {
    if (!RequestAllowed(true)) return;
    state.paramStation = station;
    state.paramAddress = address;
    state.paramValue = value;
    SetOnlineStep(kStepWriteParam);
}

void CComCom::RequestWriteParams(quint8 kind, quint8 station, quint8 sub,
                                 const std::vector<quint32>& data) {
    if (!RequestAllowed(true)) return;
    state.paramKind = kind;
    state.paramStation = station;
    state.paramSub = sub;
    state.paramData = data;
    SetOnlineStep(kStepWriteParams);
}

// --- the step machine

QString CComCom::CommandFailureText(quint32 step) {
    // An empty text also steers RunOnlineStep: when the attempts run out without a good reply, a
    // step with a text goes to OnCommandGaveUp and the mode goes on, while a step without one goes
    // to OnPollGaveUp, which ends the mode. Adding a text for a step changes that choice too.
    switch (step) {
        case kStepWriteBit:
        case kStepWriteWord:
            return CommTexts::kSetValueFailed.toString();
        case kStepRun:
        case kStepStop:
            return CommTexts::kRunStopFailed.toString();
        case kStepSetClock:
            return CommTexts::kSetClockFailed.toString();
        case kStepFactoryReset:
            return CommTexts::kFactoryResetFailed.toString();
        case kStepResetPlc:
            return CommTexts::kResetFailed.toString();
        case kStepClearRetain:
            return CommTexts::kClearRetainFailed.toString();
        case kStepClearNonRetain:
            return CommTexts::kClearNonRetainFailed.toString();
        default:
            return QString();
    }
}

void CComCom::OnCommandGaveUp(quint32 step, const QString& exceptionText) {
    // Forces and parameter writes have no failure text of their own, and some
    // exceptions have none either: the box still says what failed.
    QString text = CommandFailureText(step) + exceptionText;
    if (text.isEmpty()) text = CommTexts::kOnlineFailed.toString();
    ThePrompts().Warn(text);
    ClearRetry();
    state.rowStart = 0;
    onlineStep = kStepStatus;
}

void CComCom::OnPollGaveUp(const QString& exceptionText) {
    if (exceptionText.isEmpty())
        EndOnline(CommTexts::kReplyError.toString());
    else
        EndOnline(CommTexts::kMonitorFailed.toString() + exceptionText);
}

// Fills state.payload for the steps without a builder of their own and returns the number of
// bytes, or -1 for a step it does not know. secret is set only for the password step and counts
// from the start of the payload, not of the frame.
int CComCom::BuildOnlinePayload(quint32 step, CommLog::Mask* secret) {
    auto& p = state.payload;
    switch (step) {
        case kStepStatus:
            p[0] = 0;
            return 1;
        case kStepCancelAllForces:
            p[0] = 5;
            p[1] = 0;
            p[2] = 0;
            p[3] = 0;
            return 4;
        case kStepRun:
        case kStepStop:
            p[0] = 1;
            p[1] = 0;
            p[2] = step == kStepRun ? 0xFF : 0;
            return 3;
        case kStepSetClock:
            p[0] = 6;
            std::copy(state.clockToSet.begin(), state.clockToSet.end(), p.begin() + 1);
            return 8;
        case kStepReadParam:
        case kStepWriteParam:
            // Address and value go low byte first: writing 5 to address 0x1234 gives 8, station,
            // 1, 0x34, 0x12, 5, 0.
            p[0] = step == kStepReadParam ? 7 : 8;
            p[1] = state.paramStation;
            p[2] = 1;
            p[3] = quint8(state.paramAddress & 0xFF);
            p[4] = quint8(state.paramAddress >> 8);
            if (step == kStepReadParam) return 5;
            p[5] = quint8(state.paramValue & 0xFF);
            p[6] = quint8(state.paramValue >> 8);
            return 7;
        case kStepFactoryReset:
            p[0] = 4;
            p[1] = 0;
            return 2;
        case kStepResetPlc:
            p[0] = 4;
            p[1] = 3;
            return 2;
        case kStepClearRetain:
            p[0] = 4;
            p[1] = 1;
            return 2;
        case kStepClearNonRetain:
            p[0] = 4;
            p[1] = 2;
            return 2;
        case kStepPassword:
            // payload[1..12] was filled from the prompt.
            p[0] = 0;
            *secret = {1, 12};
            return 13;
        default:
            break;
    }
    if (step >= kStepForceMask0 && step <= kStepForceMask3) {
        p[0] = 6;
        // The four mask steps must have consecutive numbers, since the distance from the first is
        // the mask number sent.
        p[1] = quint8(step - kStepForceMask0);
        return 2;
    }
    if (step == kStepWriteParams) {
        // Missing data words read 0.
        auto word = [&](std::size_t i) {
            return i < state.paramData.size() ? state.paramData[i] : 0u;
        };
        // The first three bytes are the header filled in below, so the data starts at index 3.
        int n = 3;
        auto put = [&](quint32 value, int bytes) {
            for (int b = 0; b < bytes; ++b)
                p[n++] = quint8(value >> (8 * b));
        };
        p[0] = state.paramKind;
        p[1] = state.paramStation;
        p[2] = state.paramSub;
        const quint8 v = quint8(word(0) & 0xFF);
        const quint8 sub = state.paramSub;
        // Here word 0 decides the width of word 1: 1 and 2 take four bytes (8 in all with the
        // header), 3 to 7 take two (6 in all), and another value sends the header alone. Kind 10
        // must be tested before the general cases, whose last range would also match sub 1 and 2.
        if (state.paramKind == 10 && sub == 1) {
            if (v >= 1 && v <= 7) put(v, 1);
            if (v == 1 || v == 2)
                put(word(1), 4);
            else if (v >= 3 && v <= 7)
                put(word(1), 2);
        } else if (state.paramKind == 10 && sub == 2) {
            // Two words of four bytes and five of two bytes: 18 bytes, 21 with the header.
            put(word(0), 4);
            put(word(1), 4);
            for (std::size_t i = 2; i <= 6; ++i)
                put(word(i), 2);
        } else if (sub == 5 || sub == 6) {
            put(v, 1);
            // Word 1 follows only when the byte before it is not 0, so the payload has 4 or 8
            // bytes.
            if (v != 0) put(word(1), 4);
        } else if (sub == 8) {
            put(v, 1);
            put(word(1), 4);
            put(word(2), 4);
        } else if (sub >= 1 && sub <= 10 && sub != 9) {
            put(v, 1);
        }
        return n;
    }
    return -1;
}

// Leaves the password in payload[1..12], or moves to the status step when none was given;
// RunOnlineStep looks at onlineStep afterwards to tell the two apart.
void CComCom::OnPasswordStep() {
    // A retry sends the password already taken.
    if (state.IsRetryPending()) return;
    operation = kCommIdle;  // ticks under the prompt do nothing
    QString password;
    const bool given = host_ && host_->AskPlcPassword(&password);
    operation = kCommOnline;
    if (!given) {
        if (state.pendingStep == kStepClearRetain)
            ThePrompts().Warn(CommTexts::kClearRetainFailed.toString());
        if (state.pendingStep == kStepClearNonRetain)
            ThePrompts().Warn(CommTexts::kClearNonRetainFailed.toString());
        state.rowStart = 0;
        onlineStep = kStepStatus;
        return;
    }
    // The field has a fixed width of 12 bytes: a shorter password is filled up with zeros, a
    // longer one is cut, and of each character only the low byte is sent.
    for (int i = 0; i < 12; ++i)
        state.payload[1 + i] = i < password.size() ? quint8(password[i].unicode() & 0xFF) : 0;
    password.fill(QChar(0));
}

// The two ranges rely on the numeric order of the step constants; a new step placed inside them is
// treated as a command when the PLC refuses it.
bool CComCom::IsCommandStep(quint32 step) {
    return (step >= kStepWriteBit && step <= kStepSetClock) ||
           (step >= kStepReadParam && step <= kStepPassword);
}

// Used after a refused poll. Good replies and skipped polls set their next step themselves, so a
// change of the order has to be made in those places as well.
quint32 CComCom::NextCycleStep(quint32 step) {
    switch (step) {
        case kStepStatus:
            return kStepNodeStates;
        case kStepNodeStates:
            return kStepNodeIdentity;
        case kStepNodeIdentity:
            return kStepServoState;
        case kStepServoState:
        case kStepOnlineSetting:
            return kStepBits;
        case kStepTempVars:
            return kStepForceMask0;
        case kStepForceMask3:
            return kStepStatus;
        default:
            return step >= kStepBits && step < kStepForceMask3 ? step + 1 : quint32(kStepStatus);
    }
}

void CComCom::MoveCycleOn(quint32 step) {
    const quint32 next = NextCycleStep(step);
    // rowStart belongs to the slice being polled; a refused slice gives up its remaining rows, and
    // the next one starts at the first row.
    if (next >= kStepBits && next <= kStepTempVars) state.rowStart = 0;
    if (next == kStepStatus) state.rowStart = 0;
    onlineStep = next;
}

// A false result means nothing is to be sent on this tick; onlineStep is then already back at the
// status.
bool CComCom::BuildWriteStep(quint32 step, OnlineRequest* request) {
    if (monitorOnly != 0) {
        // Device-monitor mode only reads.
        ThePrompts().Warn(CommTexts::kMonitorModeReadOnly.toString());
        onlineStep = kStepStatus;
        return false;
    }
    // A row of 0 or more also proves that host_ is set, which the call below relies on.
    const int row = host_ ? host_->SelectedMonitorRow() : -1;
    if (row < 0) {
        onlineStep = kStepStatus;
        return false;
    }
    std::array<quint8, 32> data{};
    int length = 0;
    const quint16 address = host_->BuildWriteRequest(step != kStepWriteWord, data, &length, row);
    if (length <= 0 || length > int(data.size())) {
        onlineStep = kStepStatus;
        return false;
    }
    auto& p = state.payload;
    if (step == kStepWriteBit || step == kStepWriteWord) {
        // Two data bytes select the Modbus single write (5 for a coil, 6 for a register), other
        // lengths the multiple write (15 or 16).
        request->function = step == kStepWriteBit ? (length == 2 ? 5 : 15) : (length == 2 ? 6 : 16);
        request->reg = address;
        request->hasRegister = true;
        std::copy_n(data.begin(), length, p.begin());
        request->payloadLength = length;
        // The reply repeats the register and the value or count, two bytes each.
        request->dataLength = 4;
        return true;
    }
    // The force address is shifted by 0xB900 in 16 bits: 0x0010 becomes 0xB910 and is sent as
    // 0x10, 0xB9.
    const quint16 f = quint16(address + 0xB900);
    p[0] = 5;
    // 3 cancels the force; otherwise a first data byte of 0xFF selects 1 and another value 2.
    p[1] = step == kStepCancelForce ? 3 : (data[0] == 0xFF ? 1 : 2);
    p[2] = quint8(f & 0xFF);
    p[3] = quint8(f >> 8);
    request->function = 0x42;
    request->payloadLength = 4;
    request->dataLength = 1;
    return true;
}

bool CComCom::BuildQZCanStep(quint32 step, OnlineRequest* request) {
    const bool online = monitorOnly == 0 && host_ != nullptr;
    auto& p = state.payload;
    if (step == kStepNodeStates || step == kStepNodeIdentity) {
        const int station = online ? host_->SdoPageNode() : -1;
        if (station < 0) {
            onlineStep = step + 1;
            return false;
        }
        state.paramStation = quint8(station);
        if (step == kStepNodeStates) {
            const std::vector<quint8> stations = host_->QZCanSlaveStations();
            const int n = int(std::min<std::size_t>(stations.size(), 250));
            p[0] = 7;
            p[1] = quint8(n);
            std::copy_n(stations.begin(), n, p.begin() + 2);
            // OnOnlineReply cuts this many states out of the reply. Three stations give 5 payload
            // bytes and 5 reply data bytes, as both carry two bytes in front of the list.
            sliceCount_ = n;
            request->payloadLength = 2 + n;
            request->dataLength = quint32(n + 2);
        } else {
            p[0] = 8;
            p[1] = quint8(station);
            request->payloadLength = 2;
            request->dataLength = 7;
        }
        return true;
    }
    // The servo state of the debug page; the online-setting page is never
    // shown, so its poll is never sent.
    const int station = online && step == kStepServoState ? host_->DebugPageNode() : -1;
    if (station < 0) {
        state.rowStart = 0;
        onlineStep = kStepBits;
        return false;
    }
    state.paramStation = quint8(station);
    p[0] = 9;
    p[1] = quint8(station);
    request->payloadLength = 2;
    request->dataLength = 24;
    return true;
}

void CComCom::RunOnlineStep() {
    if (onlineStep == kStepNone || onlineStep > kStepPassword) return;
    if (RetryWaiting()) return;
    // Later lines need the step this tick started with, while the builders and the prompt may
    // change onlineStep.
    const quint32 step = onlineStep;
    OnlineRequest request;
    // Marks a payload still to be built. Steps that fill state.payload themselves replace it with
    // the real length, and the identify request with 0.
    constexpr int kBuildPayload = -1;
    request.payloadLength = kBuildPayload;
    switch (step) {
        case kStepIdentify:
            request.function = 17;
            request.extra = 1;
            request.dataLength = 11;
            request.payloadLength = 0;
            break;
        case kStepNothing:
            return;
        case kStepStatus:
            request.dataLength = 19;
            break;
        case kStepBits:
        case kStepBytes:
        case kStepWords:
        case kStepIoVars:
        case kStepTempVars:
            if (!BuildSlice(step, &request)) return;
            break;
        case kStepWriteBit:
        case kStepWriteWord:
        case kStepForce:
        case kStepCancelForce:
            if (!BuildWriteStep(step, &request)) return;
            break;
        case kStepNodeStates:
        case kStepNodeIdentity:
        case kStepServoState:
        case kStepOnlineSetting:
            if (!BuildQZCanStep(step, &request)) return;
            break;
        case kStepReadParam:
            request.function = 0x42;
            request.dataLength = 5;
            break;
        case kStepWriteParam:
        case kStepWriteParams:
            request.function = 0x42;
            request.dataLength = 2;
            break;
        case kStepPassword:
            OnPasswordStep();
            // A declined prompt has moved onlineStep to the status, and then there is nothing to
            // send.
            if (onlineStep != kStepPassword || operation != kCommOnline) return;
            request.function = 0x42;
            break;
        default:
            if (step >= kStepForceMask0 && step <= kStepForceMask3) {
                request.dataLength = 10;
            } else {
                // Cancel all forces, run, stop, clock, factory settings,
                // reset, clears.
                request.function = 0x42;
            }
            break;
    }
    CommLog::Mask secret;
    if (request.payloadLength == kBuildPayload)
        request.payloadLength = BuildOnlinePayload(step, &secret);
    const Attempt attempt =
        Transact(request.function, request.reg, request.hasRegister, request.payloadLength,
                 request.extra, request.dataLength, secret);
    // The password stays only as long as a retry may need it.
    if (step == kStepPassword && attempt != Attempt::Failed)
        std::fill_n(state.payload.begin() + 1, 12, quint8(0));
    switch (attempt) {
        case Attempt::Good:
            OnOnlineReply();
            break;
        // onlineStep stays as it is, so a later tick sends the same request again.
        case Attempt::Failed:
            break;
        case Attempt::GaveUp:
            if (CommandFailureText(step).isEmpty())
                OnPollGaveUp(QString());
            else
                OnCommandGaveUp(step, QString());
            break;
    }
}

// Chooses between ending the mode, dropping the command, retrying, and moving the poll cycle on,
// in that order of tests. A wrong password (code 9) does not end the mode, so the password step
// falls into the second branch: the box shows the text alone and polling resumes.
void CComCom::OnOnlineException(quint32 step) {
    const quint8 code = replyFrame[2];
    QString text;
    const bool ends = GetExceptionText(code, &text, true, step);
    const QString failure = CommandFailureText(step);
    const bool valueOrRun =
        step == kStepWriteBit || step == kStepWriteWord || step == kStepRun || step == kStepStop;
    if (ends) {
        EndOnline((valueOrRun ? failure : CommTexts::kMonitorFailed.toString()) + text);
    } else if (valueOrRun || step == kStepPassword) {
        ClearRetry();
        ThePrompts().Warn(step == kStepPassword ? text : failure + text);
        state.rowStart = 0;
        onlineStep = kStepStatus;
    } else if (IsCommandStep(step)) {
        // Retried like a failed attempt, so that no command repeats forever;
        // reported once when the retries run out.
        if (FailAttempt() == Attempt::GaveUp) OnCommandGaveUp(step, text);
    } else if (step == kStepIdentify) {
        // Nothing runs before the PLC passed its model check: the
        // identification is asked again by the retry rule, and a PLC that
        // keeps refusing it ends the mode.
        if (FailAttempt() == Attempt::GaveUp)
            EndOnline(CommTexts::kMonitorFailed.toString() + text);
    } else {
        // A poll the PLC refuses is reported once while it keeps refusing,
        // and the cycle moves on.
        ClearRetry();
        // The step sits above the 8-bit code, so step 3 with code 2 gives 0x302, and shifting
        // right by 8 gives the step back; OnOnlineReply uses that to forget a step's entries.
        const quint32 key = (step << 8) | code;
        if (!reportedPollExceptions_.contains(key)) {
            reportedPollExceptions_.insert(key);
            ThePrompts().Warn(CommTexts::kMonitorFailed.toString() + text);
        }
        MoveCycleOn(step);
    }
}

void CComCom::OnOnlineReply() {
    const quint32 step = onlineStep;
    // Tested before the exception check, so even an exception from another station ends the mode.
    if (replyFrame[0] != state.comAddr) {
        EndOnline(CommTexts::kWrongStation.toString());
        return;
    }
    if (IsExceptionReply()) {
        OnOnlineException(step);
        return;
    }
    // A poll answered again may report a refusal again later.
    for (auto it = reportedPollExceptions_.begin(); it != reportedPollExceptions_.end();)
        it = (*it >> 8) == step ? reportedPollExceptions_.erase(it) : std::next(it);
    switch (step) {
        case kStepIdentify:
            OnIdentifyReply();
            return;
        case kStepStatus:
            OnStatusReply();
            onlineStep = kStepNodeStates;
            return;
        case kStepBits:
        case kStepBytes:
        case kStepWords:
        case kStepIoVars:
        case kStepTempVars:
            OnSliceReply(step);
            return;
        case kStepNodeStates:
            if (host_)
                host_->StoreNodeStates(std::span<const quint8>(replyFrame).subspan(4, sliceCount_));
            onlineStep = kStepNodeIdentity;
            return;
        case kStepNodeIdentity:
            if (host_)
                host_->ShowDeviceIdentity(state.paramStation, replyFrame[4], Word(replyFrame, 5),
                                          Word(replyFrame, 7));
            onlineStep = kStepServoState;
            return;
        case kStepServoState:
            if (host_)
                host_->ShowServoState(state.paramStation,
                                      std::span<const quint8>(replyFrame).subspan(3, 23));
            state.rowStart = 0;
            onlineStep = kStepBits;
            return;
        case kStepReadParam:
            state.paramValue = Word(replyFrame, 5);
            if (host_) host_->ShowReadValue(state.paramStation, state.paramValue);
            break;
        case kStepWriteParam:
        case kStepWriteParams:
            if (replyFrame[3] == 1) ThePrompts().Warn(CommTexts::kParamWriteRefused.toString());
            break;
        case kStepPassword:
            // The password was accepted, so the command saved by the request follows on a later
            // tick.
            onlineStep = state.pendingStep;
            return;
        default:
            if (step >= kStepForceMask0 && step <= kStepForceMask3) {
                quint64 mask = 0;
                // Eight bytes from index 4, lowest first, so the loop starts with the highest:
                // bytes 0x01, 0x80 and six zeros give 0x8001.
                for (int i = 7; i >= 0; --i)
                    mask = (mask << 8) | replyFrame[4 + i];
                state.forceMasks[step - kStepForceMask0] = mask;
                onlineStep = step == kStepForceMask3 ? kStepStatus : step + 1;
                return;
            }
            break;
    }
    // Commands and parameter steps end up here; the interrupted cycle starts again from the top
    // with the first row.
    state.rowStart = 0;
    onlineStep = kStepStatus;
}

// The reply holds the series at 3, the run indicator at 4, the model at 5, the version at 7, the
// protection at 9 and a four-byte checksum at 10; the longer values come low byte first. Without a
// host the comparisons are skipped and the cycle starts.
void CComCom::OnIdentifyReply() {
    const std::array<quint8, kFrameSize>& r = replyFrame;
    state.plcSeries = r[3];
    SetRunIndicator(r[4], state.statusFlags);
    state.plcModel = Word(r, 5);
    state.plcVersion = Word(r, 7);
    const quint32 checksum =
        quint32(r[10]) | (quint32(r[11]) << 8) | (quint32(r[12]) << 16) | (quint32(r[13]) << 24);
    if (host_) {
        const OnlineHost::Model model = host_->ProjectModel();
        const bool seriesOk = state.plcSeries == model.kind;
        const bool modelOk = state.plcModel == model.code1 && state.plcVersion == model.code2;
        // The series must match in both modes; model and version matter only in online mode.
        if (!seriesOk || (monitorOnly == 0 && !modelOk)) {
            EndOnline(
                CommTexts::kOnlineFailed.toString() +
                (seriesOk ? CommTexts::kModelMismatch : CommTexts::kSeriesMismatch).toString());
            return;
        }
        // The model fits but the checksum differs: the session ends first, and only then is the
        // user asked, so that the host can take over with a download.
        if (monitorOnly == 0 && checksum != host_->ProjectChecksum()) {
            EndOperation();
            EndOnlineDisplay();
            if (ThePrompts().AskYesNo(CommTexts::kOnlineFailed.toString() +
                                      CommTexts::kAskDownload.toString()))
                host_->DownloadThenGoOnline();
            return;
        }
    }
    state.plcProtection = r[9];
    onlineStep = kStepStatus;
}

void CComCom::OnStatusReply() {
    const std::array<quint8, kFrameSize>& r = replyFrame;
    SetRunIndicator(r[3], state.statusFlags);
    // Values 0 to 2 go into bits 3 and 4, so 2 sets 0x10; a larger value leaves the earlier bits.
    if (r[4] <= 2) state.statusFlags = quint8((state.statusFlags & ~0x18) | (r[4] << 3));
    state.errorCode = r[5];
    state.scanCurrent = Word(r, 6);
    state.scanMax = Word(r, 8);
    state.scanMin = Word(r, 10);
    state.plcVersion = Word(r, 12);
    std::copy(r.begin() + 14, r.begin() + 21, state.plcClock.begin());
}

// --- the polling slices

namespace {

OnlineHost::Slice SliceOf(quint32 step) {
    switch (step) {
        case kStepBits:
            return OnlineHost::Slice::Bits;
        case kStepBytes:
            return OnlineHost::Slice::Bytes;
        case kStepWords:
            return OnlineHost::Slice::Words;
        case kStepIoVars:
            return OnlineHost::Slice::IoVars;
        default:
            return OnlineHost::Slice::TempVars;
    }
}

// Where the addresses or numbers start in the payload, and where the values
// start in the reply.
int SliceHeader(quint32 step) {
    // One byte each for operation and count; IO variables add the program number, temporary
    // variables the scope and the number.
    return step == kStepIoVars ? 3 : step == kStepTempVars ? 4 : 2;
}

}  // namespace

bool CComCom::BuildSlice(quint32 step, OnlineRequest* request) {
    const int last = host_ ? host_->GetLastMonitorIndex() : -1;
    // An empty table or a missing host gives last = -1 and sends the cycle back to the status.
    // Past this test host_ is set, which the calls below rely on.
    if (state.rowStart < 0 || state.rowStart > last) {
        state.rowStart = 0;
        onlineStep = kStepStatus;
        return false;
    }
    auto& p = state.payload;
    const bool variables = step == kStepIoVars || step == kStepTempVars;
    // The variables belong to the program of the active window; with another
    // window in front there are none to poll.
    const std::optional<OnlineHost::ProgramHeader> program =
        variables && monitorOnly == 0 ? host_->ActiveProgram() : std::nullopt;
    int n = 0;
    if (!variables || program) {
        const int header = SliceHeader(step);
        // Upper limits for one request. Addresses take two bytes each and variable numbers one, so
        // 26 bits fill 52 payload bytes and 12 variables fill 12.
        const int most = step == kStepBits    ? 26
                         : step == kStepBytes ? 29
                         : step == kStepWords ? 27
                                              : 12;
        const int width = variables ? 1 : 2;
        // The host moves the cursor on while it collects; rowStart stays put, because the reply is
        // stored from that row on.
        state.rowCursor = state.rowStart;
        n = host_->CollectMonitorAddresses(
            SliceOf(step),
            std::span<quint8>(p).subspan(std::size_t(header), std::size_t(width * most)),
            &state.rowCursor);
        n = std::clamp(n, 0, most);
    }
    if (n == 0) {
        // No row was found for this slice from rowStart on, so the next step takes over without a
        // request.
        state.rowStart = 0;
        onlineStep = step == kStepTempVars ? quint32(kStepForceMask0) : step + 1;
        return false;
    }
    sliceCount_ = n;
    // Variable slices come here only with a program.
    const OnlineHost::ProgramHeader owner = program.value_or(OnlineHost::ProgramHeader{});
    switch (step) {
        case kStepIoVars:
            p[0] = 4;
            p[1] = owner.number;
            p[2] = quint8(n);
            state.rowCount = n;
            request->payloadLength = 3 + n;
            request->dataLength = quint32(4 * n + 3);
            return true;
        case kStepTempVars:
            p[0] = 5;
            p[1] = owner.scope;
            p[2] = owner.scope == 0 ? 0 : owner.number;
            p[3] = quint8(n);
            state.rowCount = n;
            request->payloadLength = 4 + n;
            request->dataLength = quint32(4 * n + 4);
            return true;
        default:
            p[0] = step == kStepBits ? 1 : step == kStepBytes ? 3 : 2;
            p[1] = quint8(n);
            // Here rowCount holds the number of value bytes, not of rows: 26 bits pack into 4
            // bytes, and 27 words take 54. The variable slices store the number of variables
            // instead.
            state.rowCount = step == kStepBits ? (n + 7) / 8 : step == kStepBytes ? n : 2 * n;
            request->payloadLength = 2 + 2 * n;
            request->dataLength = quint32(state.rowCount + 2);
            return true;
    }
}

void CComCom::OnSliceReply(quint32 step) {
    const int n = sliceCount_;
    // The values follow station, function and a header as long as the one in the request: 2 + 2, 2
    // + 3 or 2 + 4.
    const int from = step == kStepIoVars ? 5 : step == kStepTempVars ? 6 : 4;
    const int bytes = step == kStepBits    ? (n + 7) / 8
                      : step == kStepBytes ? n
                      : step == kStepWords ? 2 * n
                                           : 4 * n;
    // Must run before rowStart moves, since rowStart and n tell the host which rows the values are
    // for. host_ needs no test here, because BuildSlice sends nothing without it.
    host_->StoreMonitorValues(
        SliceOf(step),
        std::span<const quint8>(replyFrame).subspan(std::size_t(from), std::size_t(bytes)),
        state.rowStart, n);
    // A cursor past the last row ends this slice; otherwise the same step continues from the
    // cursor on a later tick. With 40 rows and the cursor at 26, the next request looks through
    // rows 26 to 39.
    if (state.rowCursor > host_->GetLastMonitorIndex()) {
        state.rowStart = 0;
        onlineStep = step == kStepTempVars ? quint32(kStepForceMask0) : step + 1;
    } else {
        state.rowStart = state.rowCursor;
    }
}
