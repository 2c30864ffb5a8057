#pragma once

#include <QString>
#include <QtGlobal>

#include "comm/PlcState.h"
#include "common/GlobalObject.h"

// Operations the link runs (`operation`).
enum CommOperation : quint32 {
    kCommIdle = 0,
    kCommDownload = 1,
    kCommUpload = 2,
    kCommOnline = 3,  // online mode or device-monitor mode, by `monitorOnly`
    kCommRetainRead = 5,
    kCommRetainWrite = 6,
    kCommBatchRead = 7,
    kCommBatchWrite = 8,
};

// The one link to the controller. It holds the running operation, the online
// request code and the controller's status; the main frame's 10 ms timer lets
// it perform one step of the running operation per tick.
//
// This is the part of the link that the workstation shell reads and drives:
// the operation and mode fields, the status record, the link settings and
// their status-bar text. The serial port, the step machines and the Start and
// Request operations are added with the communication work.
class CComCom {
public:
    CComCom();
    virtual ~CComCom() = default;

    quint32 operation = kCommIdle;
    quint8 monitorOnly = 0;  // with operation 3: 1 device-monitor mode, 0 online mode
    quint32 onlineStep = 0;  // request code of the online operation
    PlcState state;
    // Transmission channel (0 RS485, 1 RS232, other USB); it goes into the
    // serial port object once that exists.
    quint32 channel = 0;

    bool IsOnlineMode() const { return operation == kCommOnline && monitorOnly == 0; }
    bool IsDeviceMonitorMode() const { return operation == kCommOnline && monitorOnly != 0; }

    // Reads "swconf.cof" (section "COM"); a missing file or key reads 0.
    void LoadSettings();
    // One step of the running operation. No operation can be started yet,
    // so there is nothing to step.
    void OnTimerTick(int timerId);

    // The link settings as one line for the status bar.
    QString GetSettingsText() const;
    static QString GetStationText(quint8 port, quint8 baudIndex, quint8 format, quint8 mode,
                                  quint8 station);
    static QString GetFormatText(quint8 format, quint8 mode);
};

// Bits per second of a baud-rate index; an unknown index means 9600.
quint32 BaudRateFromIndex(quint8 index);

inline CComCom& TheComCom() {
    return GlobalObject<CComCom>::Get();
}
