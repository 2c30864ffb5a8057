#include <gtest/gtest.h>

#include "common/TextHelpers.h"

TEST(TextHelpers, FindWordConsidersOnlyTheFirstOccurrence) {
    const struct {
        const char16_t* text;
        const char16_t* word;
        bool matchCase;
        bool wholeWord;
        bool found;
    } rows[] = {
        {u"MOVP D0 D1", u"MOV", true, false, true},
        {u"MOVP D0 D1", u"MOV", true, true, false},
        {u"MOV D0", u"MOV", true, true, true},
        {u"BA", u"A", true, true, false},
        {u"D10", u"D1", true, true, true},
        {u"x_MOV_y", u"MOV", true, true, true},
        {u"(MOV)", u"MOV", true, true, true},
        {u"中MOV", u"MOV", true, true, false},
        {u"MOV中", u"MOV", true, true, false},
        // A first occurrence inside a word hides a later whole word.
        {u"MOVP MOV", u"MOV", true, true, false},
        {u"MOV", u"mov", false, false, true},
        {u"mov", u"MOV", false, true, true},
        {u"MOV", u"mov", true, false, false},
        {u"LD X0", u"x0", false, true, true},
        {u"", u"A", false, false, false},
        {u"ABC", u"", false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        SCOPED_TRACE(QString::fromUtf16(row.word).toStdString());
        EXPECT_EQ(
            FindWord(QStringView(row.text), QStringView(row.word), row.matchCase, row.wholeWord),
            row.found);
    }
}

TEST(TextHelpers, ArrayAndReverseLookups) {
    const QStringList array = {"a", "B", "b", "b"};
    EXPECT_EQ(FindStringInArray(array, u"b"), 2);
    EXPECT_EQ(FindStringInArray(array, u"A"), -1);
    EXPECT_EQ(FindStringInArray({}, u"a"), -1);

    EXPECT_EQ(ReverseFindText(u"abcabc", u"bc"), 4);
    EXPECT_EQ(ReverseFindText(u"abcabc", u"abcabc"), 0);
    EXPECT_EQ(ReverseFindText(u"abc", u"x"), -1);
    EXPECT_EQ(ReverseFindText(u"abc", u""), -1);
}

TEST(TextHelpers, BlanksAndTabs) {
    QString text = QStringLiteral(" a\tb c \t");
    RemoveBlanks(text);
    EXPECT_EQ(text, "abc");

    QString tab = QStringLiteral("\t");
    ExpandTabs(tab, 4);
    EXPECT_EQ(tab, "    ");
    QString mixed = QStringLiteral("a\tb\t");
    ExpandTabs(mixed, 2);
    EXPECT_EQ(mixed, "a  b  ");
    QString none = QStringLiteral("a\tb");
    ExpandTabs(none, 0);
    EXPECT_EQ(none, "ab");
}

TEST(TextHelpers, FileNameCharacters) {
    const QString invalid = QStringLiteral("/\\\":*?<>|\t");
    for (QChar c : invalid) {
        SCOPED_TRACE(int(c.unicode()));
        EXPECT_FALSE(IsValidFileName(QStringLiteral("prog") + c + QStringLiteral("1")));
    }
    EXPECT_TRUE(IsValidFileName(u"MPG0 主程序.pg"));
    EXPECT_TRUE(IsValidFileName(u""));
    EXPECT_EQ(ReplaceInvalidNameChars(u"a/b"), "a-b");
    EXPECT_EQ(ReplaceInvalidNameChars(invalid), "----------");
    EXPECT_EQ(ReplaceInvalidNameChars(u"主程序 1.pg"), QStringLiteral("主程序 1.pg"));
}
