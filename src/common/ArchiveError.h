#pragma once

#include <QString>
#include <stdexcept>

// Thrown by Archive when a stream ends early, a length or count claims more
// than the stream still holds, or the device refuses a write. Readers catch it
// at the record boundary and turn it into their own message.
class ArchiveError : public std::runtime_error {
public:
    enum class Kind { Truncated, BadLength, WriteFailed };

    ArchiveError(Kind kind, const char* what) : std::runtime_error(what), kind_(kind) {}

    Kind GetKind() const { return kind_; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    Kind kind_;
};
