#include <gtest/gtest.h>

#include <QStringList>

#include "ArchiveBytes.h"
#include "common/Archive.h"
#include "common/ArchiveBuffer.h"
#include "common/ArchiveTextCache.h"

using TestSupport::LoadBytes;
using TestSupport::StoreBytes;

namespace {

// Texts on both sides of every length form and of the one-write limit of
// Archive::WriteString, Chinese included.
QStringList SampleTexts() {
    QStringList texts{QString(), QStringLiteral("LD"), QStringLiteral("网络注释")};
    for (int length : {120, 121, 254, 255, 65533, 65534, 70000}) {
        QString text;
        for (int i = 0; i < length; ++i)
            text.append(QChar(0x4E00 + i % 97));
        texts.append(text);
    }
    return texts;
}

}  // namespace

TEST(ArchiveBuffer, CollectsTheBytesTheArchiveWritesFieldByField) {
    const QStringList texts = SampleTexts();
    // The same fields through the archive or the buffer (same calls).
    const auto writeFields = [](auto& sink, const QString& text) {
        sink.WriteU8(0xA5);
        sink.WriteString(text);
        sink.WriteU16(0x1234);
        sink.WriteU32(0x89ABCDEF);
        sink.WriteI32(-7);
    };
    const QByteArray direct = StoreBytes([&](Archive& ar) {
        for (const QString& text : texts)
            writeFields(ar, text);
    });
    const QByteArray buffered = StoreBytes([&](Archive& ar) {
        ArchiveBuffer buffer;
        for (const QString& text : texts) {
            writeFields(buffer, text);
            // Hands over part way too: nothing may be lost or repeated.
            buffer.Flush(ar, 1000);
        }
        buffer.Flush(ar);
        EXPECT_EQ(buffer.size(), 0u);
    });
    EXPECT_EQ(buffered, direct);
    LoadBytes(direct, [&](Archive& ar) {
        for (const QString& text : texts) {
            EXPECT_EQ(ar.ReadU8(), 0xA5);
            EXPECT_EQ(ar.ReadString(), text);
            EXPECT_EQ(ar.ReadU16(), 0x1234);
            EXPECT_EQ(ar.ReadU32(), 0x89ABCDEFu);
            EXPECT_EQ(ar.ReadI32(), -7);
        }
        EXPECT_EQ(ar.Remaining(), 0);
    });
}

TEST(ArchiveBuffer, WhatIsNotFlushedIsNotWritten) {
    const QByteArray bytes = StoreBytes([](Archive& ar) {
        ArchiveBuffer buffer;
        buffer.WriteU32(1);
        buffer.Flush(ar, 5);  // below the threshold: kept
        EXPECT_EQ(buffer.size(), 4u);
    });
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(ArchiveTextCache, RepeatedTextsComeBackSharedAndEveryTextExact) {
    // Many distinct texts, so that texts meet in the same slot and replace
    // one another, each read twice; and texts too long to be kept.
    QStringList texts;
    for (int i = 0; i < 5000; ++i)
        texts.append(QStringLiteral("M%1.%2").arg(i / 8).arg(i % 8));
    texts.append(QString(ArchiveTextCache::kMaxLength + 1, QChar(u'长')));
    texts.append(QString());
    const QByteArray bytes = StoreBytes([&](Archive& ar) {
        for (int round = 0; round < 2; ++round)
            for (const QString& text : texts) {
                ar.WriteString(text);
                ar.WriteString(text);
            }
    });
    LoadBytes(bytes, [&](Archive& ar) {
        ArchiveTextCache cache;
        for (int round = 0; round < 2; ++round)
            for (const QString& text : texts) {
                const QString first = ar.ReadString(cache);
                const QString second = ar.ReadString(cache);
                ASSERT_EQ(first, text);
                ASSERT_EQ(second, text);
                const bool kept = !text.isEmpty() && text.size() <= ArchiveTextCache::kMaxLength;
                if (kept) {
                    EXPECT_TRUE(second.isSharedWith(first)) << text.toStdString();
                } else if (!text.isEmpty()) {
                    EXPECT_FALSE(second.isSharedWith(first));
                }
            }
        EXPECT_EQ(ar.Remaining(), 0);
    });
}

TEST(ArchiveTextCache, ASharedTextChangedByItsHolderLeavesTheOthersAlone) {
    const QByteArray bytes = StoreBytes([](Archive& ar) {
        for (int i = 0; i < 3; ++i)
            ar.WriteString(QStringLiteral("X0.0"));
    });
    LoadBytes(bytes, [](Archive& ar) {
        ArchiveTextCache cache;
        QString first = ar.ReadString(cache);
        first.append(u'1');
        EXPECT_EQ(ar.ReadString(cache), QStringLiteral("X0.0"));
        EXPECT_EQ(ar.ReadString(cache), QStringLiteral("X0.0"));
        EXPECT_EQ(first, QStringLiteral("X0.01"));
    });
}
