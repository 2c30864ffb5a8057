#include <gtest/gtest.h>

#include "ArchiveBytes.h"
#include "TestSupport.h"
#include "common/Archive.h"

using TestSupport::Hex;

namespace {

using TestSupport::LoadBytes;
using TestSupport::StoreBytes;

QString LoadString(const QByteArray& bytes) {
    return LoadBytes(bytes, [](Archive& ar) { return ar.ReadString(); });
}

}  // namespace

TEST(Archive, IntegersAreLittleEndianAndRoundTrip) {
    const QByteArray bytes = StoreBytes([](Archive& ar) {
        ar.WriteU8(0xAB);
        ar.WriteU16(0x1234);
        ar.WriteU32(0x89ABCDEF);
        ar.WriteI32(-2);
        ar.WriteF32(1.5f);
        ar.WriteF64(-0.25);
    });
    EXPECT_EQ(bytes.left(11), Hex("AB 34 12 EF CD AB 89 FE FF FF FF"));
    LoadBytes(bytes, [](Archive& ar) {
        EXPECT_EQ(ar.ReadU8(), 0xAB);
        EXPECT_EQ(ar.ReadU16(), 0x1234);
        EXPECT_EQ(ar.ReadU32(), 0x89ABCDEFu);
        EXPECT_EQ(ar.ReadI32(), -2);
        EXPECT_EQ(ar.ReadF32(), 1.5f);
        EXPECT_EQ(ar.ReadF64(), -0.25);
        EXPECT_EQ(ar.Remaining(), 0);
    });
}

TEST(Archive, TagTextEncodesInMarkedForm) {
    EXPECT_EQ(Archive::EncodeString(QStringLiteral("Trantel")),
              Hex("FF FE FF 07 54 00 72 00 61 00 6E 00 74 00 65 00 6C 00"));
    EXPECT_EQ(Archive::EncodeString(QString()), Hex("FF FE FF 00"));
}

TEST(Archive, TextLengthTiersRoundTripWithExactPrefix) {
    const struct {
        int length;
        const char* prefix;
    } cases[] = {
        {0, "FF FE FF 00"},
        {254, "FF FE FF FE"},
        {255, "FF FE FF FF FF 00"},
        {65533, "FF FE FF FF FD FF"},
        {65534, "FF FE FF FF FF FF FE FF 00 00"},
        {65535, "FF FE FF FF FF FF FF FF 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        QString text;
        for (int i = 0; i < c.length; ++i)
            text.append(QChar(0x4E00 + i % 50));
        const QByteArray bytes = Archive::EncodeString(text);
        const QByteArray prefix = Hex(c.prefix);
        EXPECT_EQ(bytes.left(prefix.size()), prefix);
        EXPECT_EQ(bytes.size(), prefix.size() + 2 * c.length);
        EXPECT_EQ(LoadString(bytes), text);
    }
}

TEST(Archive, UnmarkedTextReadsInChineseCodePage) {
    EXPECT_EQ(LoadString(Hex("04 C4 E3 BA C3")), QStringLiteral("你好"));
    EXPECT_EQ(LoadString(Hex("03 61 62 63")), QStringLiteral("abc"));
    EXPECT_EQ(LoadString(Hex("FF 03 00 61 62 63")), QStringLiteral("abc"));
}

TEST(Archive, ReaderTakesEveryLengthFormOfBothTextForms) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"FF FE FF 02 41 00 42 00", "AB"},
        {"FF FE FF FF 02 00 41 00 42 00", "AB"},
        {"FF FE FF FF FF FF 02 00 00 00 41 00 42 00", "AB"},
        {"FF 02 00 61 62", "ab"},
        {"FF FF FF 02 00 00 00 61 62", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(LoadString(Hex(c.bytes)), QString::fromLatin1(c.text));
    }
    // After the marker a 16-bit 0xFFFE is a length of 65534 characters, as the
    // framework reads it (only 0xFFFF leads to a u32); this stream is too short.
    try {
        LoadString(Hex("FF FE FF FF FE FF 02 00 00 00 41 00 42 00"));
        ADD_FAILURE() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.GetKind(), ArchiveError::Kind::BadLength);
    }
}

TEST(Archive, TruncationAtEveryPositionIsATypedError) {
    const QByteArray record = StoreBytes([](Archive& ar) {
        ar.WriteU16(0x20);
        ar.WriteString(QStringLiteral("名称"));
        ar.WriteU32(7);
        ar.WriteF64(3.0);
    });
    for (int cut = 0; cut < record.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(LoadBytes(record.left(cut),
                               [](Archive& ar) {
                                   ar.ReadU16();
                                   ar.ReadString();
                                   ar.ReadU32();
                                   ar.ReadF64();
                               }),
                     ArchiveError);
    }
}

namespace {

ArchiveError::Kind ErrorKind(const QByteArray& bytes, void (*read)(Archive&)) {
    try {
        LoadBytes(bytes, read);
    } catch (const ArchiveError& e) {
        return e.GetKind();
    }
    ADD_FAILURE() << "no error";
    return ArchiveError::Kind::WriteFailed;
}

}  // namespace

TEST(Archive, DamagedLengthsNeverDriveAnAllocation) {
    // A marked text claiming 0xFFFFFFF0 characters in a 10-byte stream.
    EXPECT_EQ(ErrorKind(Hex("FF FE FF FF FF FF F0 FF FF FF"), [](Archive& ar) { ar.ReadString(); }),
              ArchiveError::Kind::BadLength);
    EXPECT_EQ(ErrorKind(Hex("00 00 00 40 01 02"), [](Archive& ar) { ar.ReadCount(1); }),
              ArchiveError::Kind::BadLength);
    EXPECT_EQ(ErrorKind(Hex("FF FF FF FF"), [](Archive& ar) { ar.ReadCountI32(0); }),
              ArchiveError::Kind::BadLength);
}

TEST(Archive, CountedListsReadEachItemAfterCheckingTheCount) {
    const auto readU16 = [](Archive& ar) { return ar.ReadU16(); };
    const QByteArray list = Hex("03 00 00 00  01 00 02 00 03 00");
    EXPECT_EQ(LoadBytes(list, [&](Archive& ar) { return ar.ReadList<quint16>(2, readU16); }),
              (QList<quint16>{1, 2, 3}));
    EXPECT_EQ(LoadBytes(list, [&](Archive& ar) { return ar.ReadListI32<quint16>(2, readU16); }),
              (QList<quint16>{1, 2, 3}));
    EXPECT_TRUE(LoadBytes(Hex("00 00 00 00"), [&](Archive& ar) {
                    return ar.ReadList<quint16>(2, readU16);
                }).isEmpty());

    // Counts the rest cannot hold, and a negative i32 count, are refused
    // before any item is read (or anything is reserved for them).
    const struct {
        const char* bytes;
        bool i32;
    } refused[] = {
        {"04 00 00 00  01 00 02 00 03 00", false},
        {"FF FF FF FF  01 00", false},
        {"00 00 00 40  01 00", true},
        {"FF FF FF FF  01 00", true},
        {"00 00 00 80", true},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.bytes);
        int itemsRead = 0;
        const auto counting = [&](Archive& ar) {
            ++itemsRead;
            return ar.ReadU16();
        };
        try {
            LoadBytes(Hex(c.bytes), [&](Archive& ar) {
                return c.i32 ? ar.ReadListI32<quint16>(2, counting)
                             : ar.ReadList<quint16>(2, counting);
            });
            ADD_FAILURE() << "no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.GetKind(), ArchiveError::Kind::BadLength);
        }
        EXPECT_EQ(itemsRead, 0);
    }

    // ReadItems checks a count read elsewhere the same way; an item that
    // runs out of bytes throws as the archive does.
    EXPECT_THROW(
        LoadBytes(Hex("01 00"), [&](Archive& ar) { return ar.ReadItems<quint16>(2, readU16, 2); }),
        ArchiveError);
    EXPECT_THROW(LoadBytes(Hex("02 00 00 00  01 00 02"),
                           [&](Archive& ar) { return ar.ReadList<quint16>(1, readU16); }),
                 ArchiveError);
}
