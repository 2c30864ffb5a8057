/*
 * Writes frames as hexadecimal text, one line each, with masked bytes starred out before anything
 * reaches the file. Opening closes the previous log first, and FormatLine needs no open file.
 */
#include "comm/CommLog.h"

#include <algorithm>

#include "common/DateText.h"

bool CommLog::Open(const QString& path) {
    Close();
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void CommLog::Close() {
    if (file_.isOpen()) file_.close();
}

void CommLog::WriteFrame(Direction direction, std::span<const quint8> bytes,
                         std::span<const Mask> masks) {
    // Without an open log this does nothing, so an operation can run on unlogged.
    if (!file_.isOpen()) return;
    file_.write(FormatLine(GetTimeString(), direction, bytes, masks).toLatin1());
    // Flushed per frame, so the lines so far survive if the program ends abruptly.
    file_.flush();
}

QString CommLog::FormatLine(const QString& time, Direction direction, std::span<const quint8> bytes,
                            std::span<const Mask> masks) {
    static const char digits[] = "0123456789ABCDEF";
    QString line = time;
    line += direction == Direction::Tx ? QStringLiteral("  Tx:   ") : QStringLiteral("  Rx:   ");
    line.reserve(line.size() + 3 * int(bytes.size()) + 2);
    for (int i = 0; i < int(bytes.size()); ++i) {
        const bool hidden =
            std::any_of(masks.begin(), masks.end(), [i](const Mask& m) { return m.Covers(i); });
        if (hidden) {
            line += QStringLiteral("** ");
        } else {
            // High half first: 0x3F gives digits[3] and digits[15], hence "3F ".
            line += QLatin1Char(digits[bytes[i] >> 4]);
            line += QLatin1Char(digits[bytes[i] & 0x0F]);
            line += QLatin1Char(' ');
        }
    }
    line += QStringLiteral("\r\n");
    return line;
}
