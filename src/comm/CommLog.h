#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <span>

// The text log of one operation in the per-user directory: created anew when
// the operation starts, one line per frame ("hh:mm:ss", "  Tx:   " or
// "  Rx:   ", then each byte as "%02X "), CR LF line ends. Bytes that carry a
// secret are written as "** " so that no password ever reaches the file.
class CommLog {
public:
    enum class Direction { Tx, Rx };

    // The frame bytes [offset, offset + length) that must not be logged.
    struct Mask {
        int offset = 0;
        int length = 0;
        bool Covers(int index) const { return index >= offset && index < offset + length; }
    };

    // Creates (truncates) the file; false when it cannot be created, and the
    // operation then runs without a log.
    [[nodiscard]] bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }

    // Writes one line stamped with the local time.
    void WriteFrame(Direction direction, std::span<const quint8> bytes,
                    std::span<const Mask> masks = {});

    static QString FormatLine(const QString& time, Direction direction,
                              std::span<const quint8> bytes, std::span<const Mask> masks = {});

private:
    QFile file_;
};
