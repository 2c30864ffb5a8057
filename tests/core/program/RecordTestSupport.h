#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include "ArchiveBytes.h"
#include "common/Archive.h"

// Writing and reading records in memory, as the project file would.
namespace RecordTest {

template <typename Write>
QByteArray Store(Write&& write) {
    return TestSupport::StoreBytes(std::forward<Write>(write));
}

// Reads `bytes` through `read`; the message of the ArchiveError on failure.
// `consumedAll` tells whether the reader took every byte.
template <typename Read>
bool Load(const QByteArray& bytes, Read&& read, QString* error = nullptr,
          bool* consumedAll = nullptr) {
    return TestSupport::TryLoad(
        bytes,
        [&](Archive& ar) {
            read(ar);
            if (consumedAll) *consumedAll = ar.Remaining() == 0;
        },
        error);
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
