#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include "common/Archive.h"

// Writing and reading records in memory, as the project file would.
namespace RecordTest {

template <typename Write>
QByteArray Store(Write&& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive ar(buffer, Archive::Mode::Store);
    write(ar);
    return bytes;
}

// Reads `bytes` through `read`; the message of the ArchiveError on failure.
// `consumedAll` tells whether the reader took every byte.
template <typename Read>
bool Load(const QByteArray& bytes, Read&& read, QString* error = nullptr,
          bool* consumedAll = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    try {
        read(ar);
        if (consumedAll) *consumedAll = ar.Remaining() == 0;
        return true;
    } catch (const ArchiveError& e) {
        if (error) *error = e.Message();
        return false;
    }
}

// Every proper prefix of a record fails to read, and the object read into
// stays as `unchanged` says.
template <typename Read, typename Unchanged>
void ExpectEveryTruncationFails(const QByteArray& record, Read&& read, Unchanged&& unchanged) {
    for (qsizetype length = 0; length < record.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(Load(record.left(length), read));
        EXPECT_TRUE(unchanged());
    }
}

}  // namespace RecordTest
