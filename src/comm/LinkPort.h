#pragma once

#include <QtGlobal>

#include <span>

// The serial port as the link uses it: synchronous, one request written and
// its reply read within the port's own receive time-out. `CComPort` is the
// real one; tests put a controller simulator behind this interface.
class LinkPort {
public:
    virtual ~LinkPort() = default;

    // Port number (COM n), bits per second, parity 0 none, 1 odd, 2 even,
    // data bits 7 or 8, stop bits 0 one, 2 two. True when the port is open.
    [[nodiscard]] virtual bool Open(int port, quint32 baud, int parity, quint8 dataBits,
                                    int stopBits) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // Sends the whole buffer; returns the count written. Input that came
    // before and was not read (a reply that arrived after the time-out of
    // an earlier request) is stale and discarded first.
    virtual int Write(std::span<const quint8> bytes) = 0;
    // Reads at most buffer.size() bytes, waiting no longer than the receive
    // time-out; returns the count read (0 when nothing came).
    virtual int Read(std::span<quint8> buffer) = 0;
    // The transmission channel: 0 RS485, 1 RS232, other values USB.
    virtual void SetChannel(quint32 channel) = 0;
};
