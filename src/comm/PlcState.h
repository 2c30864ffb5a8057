#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

// The link's settings, the controller's status as the link last read it and
// the working fields of the running operation. The status bar and the PLC
// dialogs take copies of the whole record; the other parts read its fields.
struct PlcState {
    static constexpr int kPayloadSize = 500;

    // Link settings, as "swconf.cof" keeps them.
    quint8 comId = 0;          // serial port number
    quint8 comAddr = 0;        // station number, 0 broadcast
    quint8 baudrate = 0;       // baud-rate index
    quint8 comMode = 0;        // 0 Modbus RTU, 1 Modbus ASCII
    quint8 protocol = 0;       // character-format index
    quint8 retryTimes = 0;     // retries of a request
    quint8 retryInterval = 0;  // seconds to wait before a retry

    // Bit 0: a failed attempt waits for its retry; bit 1: the PLC runs (bit 2
    // reserved, clear); bits 3-4: system state 0 normal, 1 warning, 2 error.
    quint8 statusFlags = 0;
    quint8 errorCode = 0;     // PLC error code of the status poll
    quint16 scanCurrent = 0;  // scan times in 0.1 ms
    quint16 scanMax = 0;
    quint16 scanMin = 0;
    quint8 plcSeries = 0;    // identity of the last identify reply
    quint16 plcModel = 0;    //
    quint16 plcVersion = 0;  // high byte major, low byte minor

    quint8 failCount = 0;  // failed attempts after the first of the current request
    quint32 failTime = 0;  // tick count (ms) of the last failed attempt
    quint32 nowTime = 0;   // tick count read while a retry waits

    std::array<quint8, kPayloadSize> payload{};  // request data of the current step
    std::array<quint8, 7> plcClock{};     // year-2000, month, day, weekday, hour, minute, second
    std::array<quint8, 7> clockToSet{};   // clock to write with the set-clock request
    std::array<quint64, 4> forceMasks{};  // force flags of the first 32 bytes of bit kind 1

    quint8 paramStation = 0;  // QZ-CAN node of the parameter requests
    quint16 paramAddress = 0;
    quint16 paramValue = 0;
    quint8 paramKind = 0;
    quint8 paramSub = 0;
    std::vector<quint32> paramData;

    qint32 rowCursor = 0;  // polling position over the monitored rows
    qint32 rowStart = 0;
    qint32 rowCount = 0;

    quint8 plcProtection = 0;  // protection level of the identify reply
    quint32 pendingStep = 0;   // online step to run after the password step

    bool IsRetryPending() const { return (statusFlags & 0x01) != 0; }
    bool IsRunning() const { return (statusFlags & 0x06) == 0x02; }
    int SystemState() const { return (statusFlags >> 3) & 0x03; }
};
