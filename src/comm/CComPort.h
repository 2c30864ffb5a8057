#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>

#include "comm/LinkPort.h"

class IniFile;

// The serial port of the link over QSerialPort, used synchronously. COM n
// is the device that section "Ports" of the link settings pins
// ("COM3=/dev/ttyUSB0"), else the n-th of the system's ports sorted by
// location, counted from 1.
class CComPort final : public LinkPort {
public:
    // How long Read waits for the rest of a reply.
    static constexpr int kReceiveTimeoutMs = 500;

    [[nodiscard]] bool Open(int port, quint32 baud, int parity, quint8 dataBits,
                            int stopBits) override;
    bool IsOpen() const override { return port_.isOpen(); }
    void Close() override;
    int Write(std::span<const quint8> bytes) override;
    int Read(std::span<quint8> buffer) override;
    void SetChannel(quint32 channel) override { channel_ = channel; }
    quint32 Channel() const { return channel_; }

    // A port of the settings dialog's list: COM n, and whether another
    // program holds it.
    struct PortEntry {
        int number = 0;
        bool inUse = false;
        friend bool operator==(const PortEntry&, const PortEntry&) = default;
    };
    // COM1 to COM`last` that exist, each tried for reading and writing.
    static QList<PortEntry> ListPorts(int last = 63);

    // The device path of COM n: pinned in `settings` or the n-th (from 1) of
    // `systemPorts`; empty when there is none.
    static QString DevicePathOf(int port, const IniFile& settings, QStringList systemPorts);

private:
    QSerialPort port_;
    quint32 channel_ = 0;
};
