/*
 * Maps COM numbers to device paths and drives one serial port with blocking calls. Listing and
 * opening both resolve a number through DevicePathOf with the same settings file, so a listed
 * number leads to the same device as long as the ports stay unchanged. An exchange is a Write,
 * which discards old input, followed by a Read, which collects bytes until the buffer is full or
 * the time runs out. On a closed port both return 0.
 */
#include "comm/CComPort.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

#include "comm/CommTexts.h"
#include "common/IniFile.h"
#include "common/ProgramPaths.h"

QString CComPort::DevicePathOf(int port, const IniFile& settings, QStringList systemPorts) {
    const QString pinned =
        settings.GetString(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(port));
    // A pinned path is returned unchecked and does not shift the others: with COM1 pinned, COM2 is
    // still the second sorted location.
    if (!pinned.isEmpty()) return pinned;
    // The order is by text, so /dev/ttyS0 comes before /dev/ttyUSB0, and /dev/ttyUSB10 before
    // /dev/ttyUSB2.
    std::sort(systemPorts.begin(), systemPorts.end());
    if (port < 1 || port > systemPorts.size()) return QString();
    return systemPorts[port - 1];
}

QList<CComPort::PortEntry> CComPort::ListPorts(int last) {
    QStringList locations;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        locations.append(info.systemLocation());
    const IniFile settings(ProgramPaths::UserFileWithDefault(CommTexts::kSettingsFile.toString()));
    QList<PortEntry> entries;
    for (int n = 1; n <= last; ++n) {
        const QString path = DevicePathOf(n, settings, locations);
        if (path.isEmpty()) continue;
        QSerialPort probe;
        probe.setPortName(path);
        if (probe.open(QIODevice::ReadWrite)) {
            probe.close();
            // The probe is closed first, so that listing does not itself keep the port busy.
            entries.append({n, false});
        } else if (probe.error() != QSerialPort::DeviceNotFoundError) {
            // Any failure except a missing device counts as in use; a pinned device that is absent
            // drops out of the list.
            entries.append({n, true});
        }
    }
    return entries;
}

bool CComPort::Open(int port, quint32 baud, int parity, quint8 dataBits, int stopBits) {
    Close();
    QStringList locations;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        locations.append(info.systemLocation());
    const IniFile settings(ProgramPaths::UserFileWithDefault(CommTexts::kSettingsFile.toString()));
    const QString path = DevicePathOf(port, settings, locations);
    if (path.isEmpty()) return false;
    port_.setPortName(path);
    if (!port_.open(QIODevice::ReadWrite)) return false;
    const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                            QSerialPort::EvenParity};
    // A pseudo-terminal (the tests' and the simulator's line) carries no
    // parity and refuses to be given one; its characters arrive whole anyway.
    const bool pseudoTerminal =
        QFileInfo(path).canonicalFilePath().startsWith(QStringLiteral("/dev/pts/"));
    // The range test guards the array index; parity 3, for example, means none. The call is also
    // tried on a pseudo-terminal, where only its failure is ignored.
    const bool paritySet =
        port_.setParity(parity >= 0 && parity <= 2 ? parities[parity] : QSerialPort::NoParity) ||
        pseudoTerminal;
    const bool set =
        port_.setBaudRate(qint32(baud)) &&
        port_.setDataBits(dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8) && paritySet &&
        port_.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
        port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        // A port that took only part of the settings is closed again, so IsOpen never reports a
        // half-configured line.
        port_.close();
        return false;
    }
    port_.clear();
    return true;
}

void CComPort::Close() {
    if (port_.isOpen()) port_.close();
}

int CComPort::Write(std::span<const quint8> bytes) {
    if (!port_.isOpen()) return 0;
    port_.clear(QSerialPort::Input);  // a late reply of an earlier request is stale
    const qint64 written =
        port_.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // Without an event loop this wait is what pushes the buffered bytes out; the result is the
    // count that write accepted.
    port_.waitForBytesWritten(kReceiveTimeoutMs);
    return written < 0 ? 0 : int(written);
}

int CComPort::Read(std::span<quint8> buffer) {
    if (!port_.isOpen()) return 0;
    int count = 0;
    QElapsedTimer timer;
    timer.start();
    while (count < int(buffer.size())) {
        if (port_.bytesAvailable() == 0) {
            // The limit covers the whole reply, not each byte: if 5 of 8 bytes arrive after 120
            // ms, at most 380 ms remain for the rest, and then 5 is returned.
            const qint64 left = kReceiveTimeoutMs - timer.elapsed();
            if (left <= 0 || !port_.waitForReadyRead(int(left))) break;
        }
        const qint64 got = port_.read(reinterpret_cast<char*>(buffer.data()) + count,
                                      qint64(buffer.size()) - count);
        if (got < 0) break;
        count += int(got);
    }
    return count;
}
