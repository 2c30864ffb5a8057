#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "common/Md5.h"
#include "common/Md5Digest.h"
#include "common/ProtectionRecord.h"

TEST(PasswordDigest, MatchesTheRfc1321TestValues) {
    const struct {
        const char* text;
        const char* full;
    } rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(GetMd5Hex(text), QString::fromLatin1(row.full));
        EXPECT_EQ(GetPasswordDigest(text), QString::fromLatin1(row.full).left(12));
    }
    EXPECT_EQ(GetPasswordDigest(u""), "d41d8cd98f00");
    EXPECT_EQ(GetPasswordDigest(u"a"), "0cc175b9c0f1");
    EXPECT_EQ(GetPasswordDigest(u"abc"), "900150983cd2");
    EXPECT_EQ(GetPasswordDigest(u"message digest"), "f96b697d7cb7");
}

TEST(PasswordDigest, CharactersLoseTheirHighByteBeforeHashing) {
    // 密码 is U+5BC6 U+7801: its low bytes are C6 01.
    const QString chinese = QStringLiteral("密码");
    const QString lowBytes = QString(QChar(0xC6)) + QChar(0x01);
    EXPECT_EQ(GetMd5Hex(chinese), GetMd5Hex(lowBytes));
    EXPECT_EQ(
        GetMd5Hex(chinese),
        QString::fromLatin1(
            QCryptographicHash::hash(QByteArray("\xC6\x01", 2), QCryptographicHash::Md5).toHex()));
    EXPECT_NE(GetMd5Hex(chinese), GetMd5Hex(QStringLiteral("密")));
}

TEST(PasswordDigest, Md5AccumulatesChunksAndResets) {
    Md5 md5;
    md5.Add("message ");
    md5.Add("digest");
    EXPECT_EQ(md5.Digest().toHex(), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(md5.Digest().size(), 16);
    md5.Reset();
    md5.Add("abc");
    EXPECT_EQ(md5.Digest().toHex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(PasswordDigest, UnlockTestIsAPrefixMatchThatHonoursCase) {
    const QString stored = GetPasswordDigest(u"Secret1");
    EXPECT_TRUE(IsPasswordAccepted(u"Secret1", stored));
    EXPECT_FALSE(IsPasswordAccepted(u"secret1", stored));
    EXPECT_FALSE(IsPasswordAccepted(u"Secret1 ", stored));
    EXPECT_FALSE(IsPasswordAccepted(u"", stored));
    // Digests are lower case throughout: an upper-case stored digest never matches.
    EXPECT_FALSE(IsPasswordAccepted(u"Secret1", stored.toUpper()));
    // The full 32-character digest is a prefix of itself.
    EXPECT_TRUE(IsPasswordAccepted(u"Secret1", GetMd5Hex(u"Secret1")));
    // No stored digest accepts anything.
    EXPECT_TRUE(IsPasswordAccepted(u"whatever", u""));
}

TEST(ProtectionRecord, SetUnlockAndLoadFollowTheDigest) {
    ProtectionRecord record;
    EXPECT_FALSE(record.HasPassword());
    EXPECT_FALSE(record.IsLocked());

    record.SetPassword(QStringLiteral("  pw  "));
    EXPECT_EQ(record.digest, GetPasswordDigest(u"pw"));
    EXPECT_TRUE(record.unlocked) << "the creator knows the password";
    EXPECT_FALSE(record.IsLocked());

    // As read from a file: the password text is discarded and the element locked.
    record.passwordText = QStringLiteral("old text");
    record.ResetAfterLoad();
    EXPECT_TRUE(record.passwordText.isEmpty());
    EXPECT_TRUE(record.IsLocked());

    EXPECT_FALSE(record.Unlock(QStringLiteral("PW")));
    EXPECT_TRUE(record.IsLocked());
    EXPECT_TRUE(record.Unlock(QStringLiteral("pw")));
    EXPECT_FALSE(record.IsLocked());

    record.SetPassword(QStringLiteral(" \t "));
    EXPECT_TRUE(record.digest.isEmpty());
    record.ResetAfterLoad();
    EXPECT_TRUE(record.unlocked);
    EXPECT_FALSE(record.IsLocked());
}
