#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "comm/BatchData.h"
#include "comm/CommLog.h"
#include "comm/CommOperation.h"
#include "comm/OnlineStep.h"
#include "comm/PlcState.h"
#include "comm/RetainData.h"
#include "common/GlobalObject.h"

class DeviceDataTransfer;
class LinkClock;
class LinkPort;
class OnlineHost;
class TransferLink;

// The one link to the controller. It holds the running operation, the online
// request code, the controller's status, the serial port and the operation
// log; the main frame's 10 ms timer lets it perform one transaction (one
// request and its reply) of the running operation per tick.
class CComCom {
public:
    static constexpr int kFrameSize = 500;

    // The serial port over the system's ports and the steady clock.
    CComCom();
    // A port and a clock of the caller's (tests: a simulator and a fake clock).
    CComCom(std::unique_ptr<LinkPort> port, std::unique_ptr<LinkClock> clock);
    virtual ~CComCom();
    CComCom(const CComCom&) = delete;
    CComCom& operator=(const CComCom&) = delete;

    quint32 operation = kCommIdle;
    quint32 downloadStep = 0;
    quint32 uploadStep = 0;
    quint8 monitorOnly = 0;  // with operation 3: 1 device-monitor mode, 0 online mode
    quint32 onlineStep = kStepNone;
    quint32 retainReadStep = 0;
    quint32 retainWriteStep = 0;
    quint32 batchReadStep = 0;
    quint32 batchWriteStep = 0;
    std::array<quint8, kFrameSize> requestFrame{};
    std::array<quint8, kFrameSize> replyFrame{};
    PlcState state;
    // Transmission channel (0 RS485, 1 RS232, other USB), handed to the port.
    quint32 channel = 0;
    // The batch device-data table and its range (operations 7 and 8).
    BatchData batch;
    // The retentive data (operations 5 and 6).
    RetainData retain;

    bool IsOnlineMode() const { return operation == kCommOnline && monitorOnly == 0; }
    bool IsDeviceMonitorMode() const { return operation == kCommOnline && monitorOnly != 0; }

    // The project side of the online operation; not owned, may be null.
    void SetOnlineHost(OnlineHost* host) { host_ = host; }
    LinkPort& Port() { return *port_; }

    // --- settings ("swconf.cof", section "COM", in the per-user directory)
    // A missing file or key reads 0.
    void LoadSettings();
    [[nodiscard]] bool SaveSettings(QString* error = nullptr) const;
    // Opens `comId` with the baud rate and character format of the settings.
    [[nodiscard]] bool OpenPort();

    // --- the timer
    // One step of the running operation.
    void OnTimerTick(int timerId);
    // The pause after the download that a checksum difference led to, before
    // online mode starts again.
    static constexpr quint32 kOnlineAgainPauseMs = 1000;
    // Runs `action` at the first tick at least `pauseMs` after this call on
    // the link's clock, provided that the link is idle then (otherwise it is
    // dropped). A later call replaces an action still waiting.
    void RunAfterPause(quint32 pauseMs, std::function<void()> action);

    // --- device-data transfers (operations 5 to 8), one request per tick
    // Runs once after a transfer ended and the link ended its operation.
    using DeviceDataFinished = std::function<void(const DeviceDataTransfer&)>;
    // Opens the port anew with the current settings and starts `transfer`
    // as operation `op` with a new log `logName`; false, with nothing
    // started, when the port cannot be opened. While the transfer's password
    // prompt is open the operation is 0, so that the ticks under it do
    // nothing.
    [[nodiscard]] bool StartDeviceData(quint32 op, QStringView logName,
                                       std::unique_ptr<DeviceDataTransfer> transfer,
                                       DeviceDataFinished finished);
    // The running transfer, or the last one after it ended; null before any.
    const DeviceDataTransfer* DeviceData() const { return deviceData_.get(); }
    // Batch read of batch.startAddress..batch.endAddress into batch.entries,
    // and batch write of batch.entries.
    [[nodiscard]] bool StartBatchRead(std::function<std::optional<QString>()> askPassword,
                                      DeviceDataFinished finished);
    [[nodiscard]] bool StartBatchWrite(std::function<std::optional<QString>()> askPassword,
                                       DeviceDataFinished finished);
    // Retentive read of the controller's seven areas into `retain` (emptied
    // first), and retentive write of `retain`. Neither starts beside another
    // operation.
    [[nodiscard]] bool StartRetainRead(std::function<std::optional<QString>()> askPassword,
                                       DeviceDataFinished finished);
    [[nodiscard]] bool StartRetainWrite(std::function<std::optional<QString>()> askPassword,
                                        DeviceDataFinished finished);

    // --- the two online modes; a second mode command stops whichever runs
    void StartOnline();
    void StartDeviceMonitor();

    // --- requests to the online operation (each does nothing while its
    // condition does not hold; questions are asked through the prompts)
    void RequestRunStop(bool run);
    void RequestResetPlc();
    void RequestFactoryReset();
    void RequestClearRetain();
    void RequestClearNonRetain();
    void RequestSetClock();
    void RequestCancelForces();
    void RequestReadParam(quint8 station, quint16 address);
    void RequestWriteParam(quint8 station, quint16 address, quint16 value);
    void RequestWriteParams(quint8 kind, quint8 station, quint8 sub,
                            const std::vector<quint32>& data);
    // Sets the online step and cancels a waiting retry, as every request does.
    void SetOnlineStep(quint32 step);

    // --- frames
    // Builds a request (mode 0 RTU, other ASCII) into `out`; returns its
    // length, 0 when it does not fit.
    [[nodiscard]] static int BuildFrame(quint8 station, quint8 mode, quint8 function, quint16 reg,
                                        bool hasRegister, std::span<const quint8> data,
                                        std::span<quint8> out);
    // Whether the CRC-16 (mode 0) or the LRC (other modes) of a reply is right.
    [[nodiscard]] static bool CheckResponse(quint8 mode, std::span<const quint8> frame);
    // Decodes an ASCII reply in place into the bytes of an RTU reply (station,
    // function, data, LRC); returns the count of bytes decoded.
    static int AsciiToBinary(std::span<quint8> frame);
    // Length of the normal reply: extra + n + 4 (RTU), (extra + n) * 2 + 9
    // (ASCII) for the known functions, 0 for others.
    static int GetResponseLength(quint8 mode, quint8 function, quint8 extra, quint32 dataLength);
    static int ExceptionLength(quint8 mode) { return mode == 0 ? 5 : 11; }
    // The text of an exception code; returns whether it ends the operation.
    // `online` is set by the online operation, whose step picks a text.
    static bool GetExceptionText(quint8 code, QString* text, bool online, quint32 step = 0);

    // --- link detection
    // The settings a detection tries and, after a success, found.
    struct DetectSettings {
        quint8 port = 1;
        quint8 baudIndex = 0;
        quint8 format = 0;
        quint8 mode = 0;  // framing: 0 RTU, 1 ASCII
        quint8 station = 1;
    };
    // Which settings a detection scans; the others keep the given value.
    struct DetectSwitches {
        bool port = false;      // COM1 to COM16
        bool baudrate = false;  // indexes 0 to 7
        bool protocol = false;  // RTU and ASCII, formats 0 to 5
        bool nodeId = false;    // stations 1 to 254
    };
    // What a detection tells its dialog: the settings about to be probed,
    // and after every failed probe whether the user stopped it (the dialog
    // serves its events there).
    struct DetectProgress {
        std::function<void(const QString& probing)> show;
        std::function<bool()> cancelled;
    };
    // Sends the identify request with each combination (stations, ports,
    // baud rates, formats, framings, outermost first; RTU skips the 7-bit
    // formats) until a PLC answers with a whole reply of the right station
    // whose check is right and that is not an echo of the request. True with
    // the combination in *settings; false when none answered or the user
    // stopped it (*settings then holds the last one tried). The port is
    // closed afterwards; nothing is logged and nothing retried.
    [[nodiscard]] bool AutoDetect(const DetectSwitches& switches, DetectSettings* settings,
                                  const DetectProgress& progress);

    // --- settings texts
    QString GetSettingsText() const;
    static QString GetStationText(quint8 port, quint8 baudIndex, quint8 format, quint8 mode,
                                  quint8 station);
    static QString GetFormatText(quint8 format, quint8 mode);

    // --- the common transaction
    enum class Attempt {
        Good,    // a reply of the expected or exception length passed its check
                 // and decoded to as many bytes as that length promises
        Failed,  // no good reply; the same request goes again after the wait
        GaveUp,  // the last allowed attempt failed
    };
    // True while a failed attempt waits for its retry interval.
    bool RetryWaiting();
    // Frames payload[0, payloadLength) with the settings' station and mode,
    // sends it, reads the reply of `dataLength` data bytes (after `extra`)
    // and applies the retry rule. `secret` marks payload bytes and
    // `replySecret` bytes of the reply's data (counted after station and
    // function) that never reach the log. On Good the reply is in
    // replyFrame, replyLength() long (converted to binary in ASCII mode).
    Attempt Transact(quint8 function, quint16 reg, bool hasRegister, int payloadLength,
                     quint8 extra, quint32 dataLength, CommLog::Mask secret = {},
                     CommLog::Mask replySecret = {});
    // Counts a failed attempt by the retry rule (a reply that its handler
    // cannot use counts the same).
    Attempt FailAttempt();
    // Clears the retry pending and the failure count.
    void ClearRetry();
    int replyLength() const { return replyLength_; }
    // Whether the last good reply is an exception reply.
    bool IsExceptionReply() const { return replyLength_ >= 3 && (replyFrame[1] & 0x80) != 0; }

    // Creates the operation's log in the per-user directory. An operation
    // whose log cannot be created runs without one.
    void StartLog(QStringView name);
    // Ends the running operation: log and port closed, retry and steps cleared.
    void EndOperation();

private:
    // The log masks of a frame that passed its check and whose data bytes
    // `secret` (counted after `head` bytes: station, function and the
    // register field) carry a secret: those bytes and the frame's check,
    // which would give them away.
    static std::array<CommLog::Mask, 2> SecretMasks(quint8 mode, std::span<const quint8> frame,
                                                    int head, CommLog::Mask secret);
    void RunDeviceDataStep();
    void RunOnlineStep();
    void OnOnlineReply();
    void StartOnlineMode(quint8 deviceMonitor);
    void StopOnline();
    void EndOnline(const QString& message);
    void EndOnlineDisplay();
    bool RequestAllowed(bool onlineModeOnly) const;
    // One request of the online operation, as a step builds it.
    struct OnlineRequest {
        quint8 function = 0x43;
        quint16 reg = 0;
        bool hasRegister = false;
        int payloadLength = 0;
        quint8 extra = 0;
        quint32 dataLength = 1;
    };
    static bool IsCommandStep(quint32 step);
    static quint32 NextCycleStep(quint32 step);
    void MoveCycleOn(quint32 step);
    // Write and force steps; false when the step passed on without a
    // transaction.
    bool BuildWriteStep(quint32 step, OnlineRequest* request);
    bool BuildQZCanStep(quint32 step, OnlineRequest* request);
    void OnOnlineException(quint32 step);
    bool ProbeIdentify(const DetectSettings& settings);
    void OnIdentifyReply();
    void OnStatusReply();
    // Builds the payload of a polling slice; false when the step passed on
    // without a transaction.
    bool BuildSlice(quint32 step, OnlineRequest* request);
    void OnSliceReply(quint32 step);
    void OnCommandGaveUp(quint32 step, const QString& exceptionText);
    void OnPasswordStep();
    void OnPollGaveUp(const QString& exceptionText);
    int BuildOnlinePayload(quint32 step, CommLog::Mask* secret);
    static QString CommandFailureText(quint32 step);

    std::unique_ptr<DeviceDataTransfer> deviceData_;
    std::unique_ptr<TransferLink> deviceDataLink_;
    DeviceDataFinished deviceDataFinished_;
    std::unique_ptr<LinkPort> port_;
    std::unique_ptr<LinkClock> clock_;
    std::function<void()> afterPause_;
    quint32 pauseFrom_ = 0;
    quint32 pauseMs_ = 0;
    OnlineHost* host_ = nullptr;
    CommLog log_;
    int replyLength_ = 0;
    int sliceCount_ = 0;  // addresses, numbers or stations of the request sent
    // Polls whose refusal was reported (step << 8 | exception code); a poll
    // answered again may report again.
    std::set<quint32> reportedPollExceptions_;
};

// Bits per second of a baud-rate index; an unknown index means 9600.
quint32 BaudRateFromIndex(quint8 index);

inline CComCom& TheComCom() {
    return GlobalObject<CComCom>::Get();
}
