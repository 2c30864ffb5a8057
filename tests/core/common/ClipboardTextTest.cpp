#include <gtest/gtest.h>

#include "common/ClipboardText.h"

TEST(ClipboardText, JoinEndsEveryLineWithCrLf) {
    const struct {
        QStringList lines;
        QStringList normalised;
    } rows[] = {
        {{"a", "b"}, {"a\r\n", "b\r\n"}},
        {{"a\n"}, {"a\r\n"}},
        {{"a\r\n"}, {"a\r\n"}},
        {{"a\n\r"}, {"a\r\n"}},
        {{"a\r"}, {"a\r\n"}},
        {{""}, {"\r\n"}},
        {{"\n"}, {"\r\n"}},
        {{"\r"}, {"\r\n"}},
        {{"a\nb"}, {"a\nb\r\n"}},
        {{}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines.join('|').toStdString());
        QStringList lines = row.lines;
        const QString joined = JoinClipboardLines(lines);
        EXPECT_EQ(lines, row.normalised);
        EXPECT_EQ(joined, row.normalised.join(QString()));
    }
}

TEST(ClipboardText, SplitTreatsCrLfAndLfCrAsOneBreak) {
    const struct {
        QString text;
        QStringList lines;
    } rows[] = {
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\rb", {"a", "", "b"}},
        {"\r\n\n\r", {"", "", ""}},
        {"a", {"a"}},
        {"", {""}},
        {QString::fromLatin1("a\0b\r\n", 5), {"a"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QStringList lines = {"kept"};
        SplitClipboardText(row.text, lines);
        EXPECT_EQ(lines, QStringList{"kept"} + row.lines);
    }
}

TEST(ClipboardText, JoinedLinesSplitBackWithAFinalEmptyLine) {
    QStringList lines = {"LD X0", "", "OUT Y0\n", "END\r"};
    const QString joined = JoinClipboardLines(lines);
    QStringList back;
    SplitClipboardText(joined, back);
    EXPECT_EQ(back, (QStringList{"LD X0", "", "OUT Y0", "END", ""}));
}
