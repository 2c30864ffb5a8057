#include "comm/CComCom.h"

#include "comm/CComPort.h"
#include "comm/CharFormat.h"
#include "comm/CommTexts.h"
#include "comm/DeviceDataTransfer.h"
#include "comm/LinkClock.h"
#include "comm/LinkPort.h"
#include "comm/SteadyLinkClock.h"
#include "comm/TransferLink.h"
#include "common/IniFile.h"
#include "common/ProgramPaths.h"

namespace {

const char* const kSettingKeys[] = {"baudrate", "comAddr",  "comId",         "channel",
                                    "comMode",  "protocol", "retryInterval", "retryTimes"};

}  // namespace

CComCom::CComCom() : CComCom(std::make_unique<CComPort>(), std::make_unique<SteadyLinkClock>()) {}

CComCom::CComCom(std::unique_ptr<LinkPort> port, std::unique_ptr<LinkClock> clock)
    : port_(std::move(port)), clock_(std::move(clock)) {
    LoadSettings();
}

CComCom::~CComCom() {
    log_.Close();
    if (port_->IsOpen()) port_->Close();
}

// --- settings

void CComCom::LoadSettings() {
    const IniFile ini(ProgramPaths::UserFileWithDefault(CommTexts::kSettingsFile.toString()));
    const QString section = QStringLiteral("COM");
    auto byte = [&](const char* key) { return quint8(ini.GetInt(section, key) & 0xFF); };
    state.baudrate = byte("baudrate");
    state.comAddr = byte("comAddr");
    state.comId = byte("comId");
    channel = quint32(ini.GetInt(section, QStringLiteral("channel")));
    state.comMode = byte("comMode");
    state.protocol = byte("protocol");
    state.retryInterval = byte("retryInterval");
    state.retryTimes = byte("retryTimes");
    port_->SetChannel(channel);
}

bool CComCom::SaveSettings(QString* error) const {
    IniFile ini;
    const QString path = ProgramPaths::UserFileWithDefault(CommTexts::kSettingsFile.toString());
    if (!ini.Load(path)) ini = IniFile();
    const quint32 values[] = {
        state.baudrate, state.comAddr,  state.comId,         channel,
        state.comMode,  state.protocol, state.retryInterval, state.retryTimes};
    for (std::size_t i = 0; i < std::size(kSettingKeys); ++i)
        ini.SetString(QStringLiteral("COM"), QString::fromLatin1(kSettingKeys[i]),
                      QString::number(qint32(values[i])));
    return ini.SaveAs(path, error);
}

bool CComCom::OpenPort() {
    port_->SetChannel(channel);
    const CharFormat& format = CharFormatOf(state.protocol);
    return port_->Open(state.comId, BaudRateFromIndex(state.baudrate), format.parity,
                       format.dataBits, format.stopBits);
}

// --- the timer

void CComCom::OnTimerTick(int /*timerId*/) {
    if (afterPause_ && clock_->TickCount() - pauseFrom_ >= pauseMs_) {
        const std::function<void()> action = std::move(afterPause_);
        afterPause_ = nullptr;
        if (operation == kCommIdle) action();
        return;
    }
    // The download and upload run on their own timer beneath the progress
    // dialog; the online mode and the device-value transfers run here.
    if (operation == kCommOnline) RunOnlineStep();
    if (operation >= kCommRetainRead && operation <= kCommBatchWrite) RunDeviceDataStep();
}

void CComCom::RunAfterPause(quint32 pauseMs, std::function<void()> action) {
    afterPause_ = std::move(action);
    pauseFrom_ = clock_->TickCount();
    pauseMs_ = pauseMs;
}

// --- the common transaction

bool CComCom::RetryWaiting() {
    if (!state.IsRetryPending()) return false;
    state.nowTime = clock_->TickCount();
    return state.nowTime - state.failTime < quint32(state.retryInterval) * 1000u;
}

CComCom::Attempt CComCom::FailAttempt() {
    if (!state.IsRetryPending()) {
        state.statusFlags |= 0x01;
        state.failCount = 0;
    } else {
        ++state.failCount;
        if (state.failCount >= state.retryTimes) return Attempt::GaveUp;
    }
    state.failTime = clock_->TickCount();
    return Attempt::Failed;
}

CComCom::Attempt CComCom::Transact(quint8 function, quint16 reg, bool hasRegister,
                                   int payloadLength, quint8 extra, quint32 dataLength,
                                   CommLog::Mask secret, CommLog::Mask replySecret) {
    replyLength_ = 0;
    const quint8 mode = state.comMode;
    if (payloadLength < 0 || payloadLength > PlcState::kPayloadSize) return FailAttempt();
    const int length = BuildFrame(
        state.comAddr, mode, function, reg, hasRegister,
        std::span<const quint8>(state.payload).first(std::size_t(payloadLength)), requestFrame);
    const int expected = GetResponseLength(mode, function, extra, dataLength);
    if (length == 0 || expected == 0 || expected > kFrameSize) return FailAttempt();

    const std::span<const quint8> request = std::span<const quint8>(requestFrame).first(length);
    port_->Write(request);
    if (secret.length > 0)
        log_.WriteFrame(CommLog::Direction::Tx, request,
                        SecretMasks(mode, request, hasRegister ? 4 : 2, secret));
    else
        log_.WriteFrame(CommLog::Direction::Tx, request);

    const int read = port_->Read(std::span<quint8>(replyFrame).first(std::size_t(expected)));
    const int count = std::clamp(read, 0, expected);
    const std::span<quint8> reply = std::span<quint8>(replyFrame).first(std::size_t(count));
    const bool checked = CheckResponse(mode, reply);
    if (replySecret.length > 0) {
        // A reply that failed its check may be cut or shifted anywhere, so
        // none of it is shown.
        const std::array<CommLog::Mask, 2> masks =
            checked ? SecretMasks(mode, reply, 2, replySecret)
                    : std::array<CommLog::Mask, 2>{{{0, count}, {}}};
        log_.WriteFrame(CommLog::Direction::Rx, reply, masks);
    } else {
        log_.WriteFrame(CommLog::Direction::Rx, reply);
    }

    const bool fullLength = count == expected;
    if ((!fullLength && count != ExceptionLength(mode)) || !checked) return FailAttempt();
    // An ASCII reply is one frame that fills what was read: its ':' comes
    // first and it decodes to as many bytes (station, function, data, LRC)
    // as its length promises. Noise before the ':' or bytes after the CR LF
    // pad a shorter frame out; a CR LF between the characters of a pair
    // leaves the decoding running past it.
    if (mode != 0 && (reply[0] & 0x7F) != ':') return FailAttempt();
    const int binary = mode == 0 ? count : AsciiToBinary(reply);
    if (mode != 0 && binary != (count - 3) / 2) return FailAttempt();
    // A reply of the exception length must be an exception reply; anything
    // else is too short for its handler.
    if (!fullLength && (binary < 3 || (replyFrame[1] & 0x80) == 0)) return FailAttempt();
    replyLength_ = binary;
    // An exception reply leaves the retry count to its handler, which may
    // count it as a failed attempt.
    if (!IsExceptionReply()) ClearRetry();
    return Attempt::Good;
}

void CComCom::ClearRetry() {
    state.statusFlags &= quint8(~0x01);
    state.failCount = 0;
}

void CComCom::EndOperation() {
    log_.Close();
    if (port_->IsOpen()) port_->Close();
    state.statusFlags &= quint8(~0x01);
    state.failCount = 0;
    operation = kCommIdle;
    onlineStep = kStepNone;
    downloadStep = uploadStep = 0;
    retainReadStep = retainWriteStep = batchReadStep = batchWriteStep = 0;
}

void CComCom::StartLog(QStringView name) {
    static_cast<void>(log_.Open(ProgramPaths::UserFile(name.toString())));
}
