#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "ArchiveBytes.h"
#include "common/Archive.h"
#include "common/ArchiveError.h"

namespace {

// Mixed fields over more than two read-ahead blocks, with a large byte run
// that straddles block boundaries.
QByteArray MixedStream() {
    return TestSupport::StoreBytes([](Archive& ar) {
        for (quint32 i = 0; i < 30000; ++i) {
            ar.WriteU8(quint8(i));
            ar.WriteU16(quint16(i * 3));
            ar.WriteU32(i * 7);
            if (i % 1000 == 0) ar.WriteString(QStringLiteral("文本%1").arg(i));
        }
        ar.WriteString(QString(40000, QChar(u'长')));  // longer than a read-ahead block
        ar.WriteBytes(QByteArray(200000, 'x'));
        ar.WriteU32(0xCAFEBABE);
    });
}

void ReadMixed(Archive& ar, qint64 total) {
    qint64 consumed = 0;
    for (quint32 i = 0; i < 30000; ++i) {
        ASSERT_EQ(ar.ReadU8(), quint8(i));
        ASSERT_EQ(ar.ReadU16(), quint16(i * 3));
        ASSERT_EQ(ar.ReadU32(), i * 7);
        consumed += 7;
        if (i % 1000 == 0) {
            const QString text = QStringLiteral("文本%1").arg(i);
            ASSERT_EQ(ar.ReadString(), text);
            consumed += Archive::EncodeString(text).size();
        }
        ASSERT_EQ(ar.Remaining(), total - consumed) << i;
    }
    ASSERT_EQ(ar.ReadString(), QString(40000, QChar(u'长')));
    ASSERT_EQ(ar.ReadBytes(200000), QByteArray(200000, 'x'));
    ASSERT_EQ(ar.ReadU32(), 0xCAFEBABEu);
    EXPECT_EQ(ar.Remaining(), 0);
    EXPECT_THROW(ar.ReadU8(), ArchiveError);
}

TEST(ArchiveReadAhead, FieldsAcrossBlocksReadExactlyWithExactRemaining) {
    const QByteArray bytes = MixedStream();
    TestSupport::LoadBytes(bytes, [&](Archive& ar) { ReadMixed(ar, bytes.size()); });

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("mixed.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Archive ar(file, Archive::Mode::Load);
    ReadMixed(ar, bytes.size());
}

TEST(ArchiveReadAhead, TheDeviceIsLeftJustAfterWhatWasRead) {
    QByteArray bytes = TestSupport::StoreBytes([](Archive& ar) {
        ar.WriteU32(1);
        ar.WriteU32(2);
        ar.WriteString(QStringLiteral("tail"));
    });
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    {
        Archive first(buffer, Archive::Mode::Load);
        EXPECT_EQ(first.ReadU32(), 1u);
    }
    EXPECT_EQ(buffer.pos(), 4);
    {
        Archive second(buffer, Archive::Mode::Load);
        EXPECT_EQ(second.Remaining(), bytes.size() - 4);
        EXPECT_EQ(second.ReadU32(), 2u);
        EXPECT_EQ(second.Device().pos(), 8) << "the device as the reader stands";
        EXPECT_EQ(second.ReadString(), QStringLiteral("tail"));
    }
    EXPECT_TRUE(buffer.atEnd());
}

}  // namespace
