#pragma once

#include <QString>
#include <stdexcept>

// Thrown by Archive when a stream ends early, a length or count claims more
// than the stream still holds, or the device refuses a write, and by record
// readers when a record is of a version they do not know or holds a value
// they cannot take (BadRecord, with the user's message). Nested records let
// it propagate; only the outermost reader (a file, a clipboard payload, a
// controller reply) catches it and turns it into its own message.
class ArchiveError : public std::runtime_error {
public:
    enum class Kind { Truncated, BadLength, WriteFailed, BadRecord };

    ArchiveError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}
    ArchiveError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), kind_(kind) {}

    Kind GetKind() const { return kind_; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    Kind kind_;
};
