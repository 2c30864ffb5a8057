#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "common/CodePage.h"
#include "model/CKeywordLib.h"

TEST(CKeywordLib, ReadsOneWordALineWithoutCommentsOrBlanks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keywords.txt"));
    const QString text = QStringLiteral(
        "  VAR   // declares variables\r\n"
        "// a whole-line comment\r\n"
        "\r\n"
        "\t \r\n"
        "END_VAR\r\n"
        "TON//no blank before the comment\n"
        "var\n"
        "AT HOME  \n"
        "定时器\n"
        "VAR\n"
        "   //   \n"
        "LAST");
    ASSERT_TRUE(TestSupport::WriteAll(path, CodePage::Encode(text)));

    CKeywordLib lib;
    ASSERT_TRUE(lib.Load(path));
    EXPECT_EQ(lib.GetArray(),
              (QStringList{"VAR", "END_VAR", "TON", "var", "AT HOME", "定时器", "VAR", "LAST"}));
    EXPECT_TRUE(lib.Contains(QStringLiteral("VAR")));
    EXPECT_TRUE(lib.Contains(QStringLiteral("var")));
    EXPECT_FALSE(lib.Contains(QStringLiteral("Var")));  // case-sensitive
    EXPECT_FALSE(lib.Contains(QStringLiteral("END_var")));
    EXPECT_TRUE(lib.Contains(QStringLiteral("AT HOME")));
    EXPECT_TRUE(lib.Contains(QStringLiteral("定时器")));
    EXPECT_FALSE(lib.Contains(QStringLiteral("AT")));
    EXPECT_FALSE(lib.Contains(QString()));
}

TEST(CKeywordLib, LoadReplacesTheListAndAMissingFileLeavesItEmpty) {
    CKeywordLib lib;
    lib.LoadText(QStringLiteral("A\nB\n"));
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.txt"));
    QString error;
    EXPECT_FALSE(lib.Load(missing, &error));
    EXPECT_TRUE(lib.GetArray().isEmpty());
    EXPECT_FALSE(lib.Contains(QStringLiteral("A")));
    EXPECT_TRUE(error.contains(missing));

    lib.LoadText(QStringLiteral("A\n"));
    lib.Clear();
    EXPECT_TRUE(lib.GetArray().isEmpty());
    EXPECT_FALSE(lib.Contains(QStringLiteral("A")));
}
