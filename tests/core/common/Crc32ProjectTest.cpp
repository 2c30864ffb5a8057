#include <gtest/gtest.h>

#include <QByteArray>

#include "common/Crc32Project.h"

TEST(Crc32ProjectTest, KnownVectors) {
    struct Case {
        QByteArray data;
        quint32 start;
        quint32 expected;
    };
    const Case cases[] = {
        {QByteArray(), 0xFFFFFFFFu, 0xFFFFFFFFu},
        {QByteArray(), 0x12345678u, 0x12345678u},
        {QByteArray("abc"), 0xFFFFFFFFu, 0x75ED8237u},
        {QByteArray("123456789"), 0xFFFFFFFFu, 0x1F8199E1u},
        {QByteArray(1, '\0'), 0u, 0u},
        {QByteArray(1, '\x01'), 0u, 0xA9D3E6A6u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crc32Project(c.data, c.start), c.expected) << c.data.toHex().constData();
}

TEST(Crc32ProjectTest, PartsChainThroughTheStartValue) {
    const QByteArray whole("project header and program code");
    const quint32 first = Crc32Project(whole.left(11), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32Project(whole.mid(11), first), Crc32Project(whole, 0xFFFFFFFFu));
}
