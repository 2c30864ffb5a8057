/*
 * The text side of CILData is covered here: splitting and normalizing lines, editing at the caret,
 * stepping and adjusting positions, and storing and loading the record. Most tests build a body
 * with Program and read it back with Lines, so they see the current state and not the undo
 * history. The record tests store a body, load it into another one and store it again, and damaged
 * input must leave the target as it was.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "RecordTestSupport.h"
#include "TestSupport.h"
#include "program/CILData.h"
#include "program/ProgramTexts.h"

namespace {

// The lines go into the first state without a push. The insertion also moves the caret, so tests
// that edit at the caret set it themselves.
CILData Program(const QStringList& lines) {
    CILData il;
    il.InitEmpty();
    il.InsertTextAtCaret(lines);
    return il;
}

QStringList Lines(const CILData& il) {
    QStringList texts;
    il.GetCurrentLines().lines.ForEach([&](const ILLine& line) { texts.append(line.text); });
    return texts;
}

}  // namespace

TEST(CILDataText, SplitLineTable) {
    // Columns are zero-based offsets into the untouched text. In the MOV row two blanks, three
    // letters and three blanks put D0 at 8, and the gap of three characters behind it puts D1 at
    // 13. A comment starts at the first "//", even without a gap before it, and loses its trailing
    // blanks.
    const struct {
        QString text;
        QString mnemonic;
        QStringList operands;
        QList<quint32> columns;
        QString comment;
    } cases[] = {
        {"LD\tX0\t// start", "LD", {"X0"}, {3}, "// start"},
        {"// only a comment   ", "", {}, {}, "// only a comment"},
        {"  MOV   D0 \t D1  ", "MOV", {"D0", "D1"}, {8, 13}, ""},
        {"ld x0//c//d\t ", "ld", {"x0"}, {3}, "//c//d"},
        {"", "", {}, {}, ""},
        {"OUT\tY0\t", "OUT", {"Y0"}, {4}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        CILData il = Program({c.text});
        EXPECT_EQ(il.SplitLine(0), c.mnemonic);
        const ILLine& line = il.GetLine(0);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.checkedText, c.text);
        EXPECT_EQ(line.comment, c.comment);
        // The loop indexes both lists, so a wrong count has to stop the test here.
        ASSERT_EQ(line.operands.size(), c.operands.size());
        for (qsizetype i = 0; i < c.operands.size(); ++i) {
            EXPECT_EQ(line.operands[i].text, c.operands[i]);
            EXPECT_EQ(line.operands[i].column, c.columns[i]);
        }
    }
}

TEST(CILDataText, NormalizeLinesTable) {
    // Gaps between mnemonic and operands become one tab. A gap before a comment shrinks to one
    // character, a blank for blanks and a tab for tabs, and none is added where none was. Blanks
    // inside a comment stay.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"  LD   X0  ", "LD\tX0"},
        {"LD \t X0", "LD\tX0"},
        {"LD X0   // a   b  ", "LD\tX0 // a   b"},
        {"LD X0\t\t//c", "LD\tX0\t//c"},
        {"LD X0//c", "LD\tX0//c"},
        {"MOV  D0   D1", "MOV\tD0\tD1"},
        {"// comment  only", "// comment  only"},
        {"\t", ""},
        {"", ""},
    };
    QStringList in;
    QStringList expected;
    for (const auto& c : cases) {
        in.append(c.in);
        expected.append(c.out);
    }
    // Works in place on the whole list and keeps blank lines as empty strings, so line numbers do
    // not shift.
    CILData::NormalizeLines(in);
    EXPECT_EQ(in, expected);
}

TEST(CILDataText, LineBreakMovesTheTailBelow) {
    CILData il = Program({"LDX0"});
    il.SetCaret({0, 2});
    // A carriage return breaks the line just as a line feed does.
    il.InsertChar(u'\r');
    EXPECT_EQ(Lines(il), (QStringList{"LD", "X0"}));
    EXPECT_EQ(il.GetCaret(), (ILPosition{1, 0}));
    EXPECT_EQ(il.GetAnchor(), il.GetCaret());
}

TEST(CILDataText, InsertingSeveralStringsKeepsTheTailBehindTheLast) {
    CILData il = Program({"headtail", "next"});
    il.SetCaret({0, 4});
    il.InsertTextAtCaret({"A", "B", "C"});
    EXPECT_EQ(Lines(il), (QStringList{"headA", "B", "Ctail", "next"}));
    // Column 1 of the last inserted line: behind "C" and before "tail".
    EXPECT_EQ(il.GetCaret(), (ILPosition{2, 1}));
}

TEST(CILDataText, SelectionAcrossLinesIsReadAndDeleted) {
    CILData il = Program({"LD X0", "AND X1", "OUT Y0"});
    // The anchor lies behind the caret, so the selection runs backwards; text and deletion still
    // follow text order. What is left is "LD " and " Y0", which explains the two blanks.
    il.SetAnchor({2, 3});
    il.SetCaret({0, 3});
    EXPECT_EQ(il.GetSelectedText(), (QStringList{"X0", "AND X1", "OUT"}));
    ASSERT_TRUE(il.DeleteSelection());
    EXPECT_EQ(Lines(il), (QStringList{"LD  Y0"}));
    EXPECT_EQ(il.GetCaret(), (ILPosition{0, 3}));
    // Deleting brought anchor and caret together, so there is nothing left to delete.
    EXPECT_FALSE(il.DeleteSelection());
    EXPECT_TRUE(il.GetSelectedText().isEmpty());
}

TEST(CILDataText, PositionsStepAcrossLineEnds) {
    CILData il = Program({"ab", "", "c"});
    // Column 2 lies behind "ab" and is a position of its own. The next step goes to the empty
    // line, which has the single position 0.
    ILPosition p{0, 2};
    ASSERT_TRUE(il.NextPosition(p));
    EXPECT_EQ(p, (ILPosition{1, 0}));
    ASSERT_TRUE(il.NextPosition(p));
    EXPECT_EQ(p, (ILPosition{2, 0}));
    p = {2, 1};
    EXPECT_FALSE(il.NextPosition(p));
    p = {1, 0};
    ASSERT_TRUE(il.PrevPosition(p));
    EXPECT_EQ(p, (ILPosition{0, 2}));
    p = {0, 0};
    EXPECT_FALSE(il.PrevPosition(p));

    // The range from {1,2} to {3,4} is deleted. Behind its end on the last line, column 7 becomes
    // 7 - 4 + 2 = 5; a later line moves up by 3 - 1 = 2 and keeps its column.
    const struct {
        ILPosition position;
        ILPosition expected;
    } adjust[] = {
        {{0, 5}, {0, 5}},  // before the range
        {{1, 2}, {1, 2}},  // on the start line at the start
        {{3, 4}, {1, 2}},  // at the end
        {{3, 7}, {1, 5}},  // behind the end on the last line
        {{5, 1}, {3, 1}},  // a later line
    };
    // The end of the range is passed before its start here, while IsInsideRange below takes the
    // start first.
    for (const auto& c : adjust)
        EXPECT_EQ(CILData::AdjustPositionAfterDelete(c.position, {3, 4}, {1, 2}), c.expected);

    // Both ends count as outside, so an empty range contains nothing.
    const struct {
        ILPosition position;
        bool inside;
    } inside[] = {{{1, 2}, false}, {{1, 3}, true},  {{2, 0}, true}, {{3, 3}, true},
                  {{3, 4}, false}, {{0, 9}, false}, {{4, 0}, false}};
    for (const auto& c : inside)
        EXPECT_EQ(CILData::IsInsideRange(c.position, {1, 2}, {3, 4}), c.inside);
    EXPECT_FALSE(CILData::IsInsideRange({1, 2}, {1, 2}, {1, 2}));
    EXPECT_TRUE(CILData::IsInsideRange({1, 3}, {1, 2}, {1, 4}));
    EXPECT_FALSE(CILData::IsInsideRange({1, 4}, {1, 2}, {1, 4}));
}

TEST(CILDataText, CommentsOfCheckedLinesAndAppending) {
    CILData il = Program({"LD X0 // a", "OUT Y0", "// b"});
    // SplitLine sets the comment of a line, so the lines are split before comments are looked up.
    for (qsizetype i = 0; i < il.GetLineCount(); ++i)
        (void)il.SplitLine(i);
    EXPECT_EQ(il.GetCommentCount(), 0);
    EXPECT_EQ(il.GetCommentText(1), QStringLiteral("// b"));
    EXPECT_EQ(il.GetCommentLineIndex(1), 2);
    EXPECT_EQ(il.GetCommentText(2), QString());
    // Past the last comment the line index is 0, which is also a real line; the empty text tells
    // the two apart.
    EXPECT_EQ(il.GetCommentLineIndex(2), 0);
    il.AppendToLine(1, QStringLiteral(" // c"));
    // An index past the last line is ignored and adds no line.
    il.AppendToLine(3, QStringLiteral("ignored"));
    EXPECT_EQ(Lines(il), (QStringList{"LD X0 // a", "OUT Y0 // c", "// b"}));
}

// --- record ----------------------------------------------------------------------

namespace {

QByteArray StoreBody(CILData& il) {
    return RecordTest::Store([&](Archive& ar) { il.Serialize(ar); });
}

}  // namespace

TEST(CILDataRecord, WritesReadsAndWritesTheSameBytes) {
    CILData il = Program({"LD\tX0", "", "OUT\tY0 // 输出"});
    il.SetBookmark(0, true);
    il.MakeLinePrivate(2).flags |= ILLine::kSecondMark;
    const QByteArray bytes = StoreBody(il);
    // Two bytes of version, then the line count 3 in four bytes, both with the low byte first.
    EXPECT_EQ(bytes.left(6), TestSupport::Hex("20 00 03 00 00 00"));
    // A string marker followed by the length 5, for the characters of "LD\tX0".
    EXPECT_EQ(bytes.mid(6, 4), TestSupport::Hex("FF FE FF 05"));
    CILData loaded;
    bool all = false;
    ASSERT_TRUE(RecordTest::Load(
        bytes, [&](Archive& ar) { loaded.Serialize(ar); }, nullptr, &all));
    EXPECT_TRUE(all);
    EXPECT_EQ(Lines(loaded), Lines(il));
    // The undo history is not stored; a loaded body starts over with one state.
    EXPECT_EQ(loaded.GetSnapshotCount(), 1);
    EXPECT_TRUE(loaded.IsLinePrivate(0));
    EXPECT_EQ(loaded.GetLine(0).flags, ILLine::kBookmark);
    EXPECT_EQ(loaded.GetLine(2).flags, ILLine::kSecondMark);
    EXPECT_EQ(StoreBody(loaded), bytes);
}

TEST(CILDataRecord, LoadedLinesAreSharedOnlyByTheirHoldersAndOutliveTheirBody) {
    // Enough lines for several blocks of loaded lines.
    QStringList texts;
    for (int i = 0; i < 1000; ++i)
        texts.append(QStringLiteral("LD\tM%1").arg(i));
    CILData il = Program(texts);
    const QByteArray bytes = StoreBody(il);
    auto loaded = std::make_unique<CILData>();
    ASSERT_TRUE(RecordTest::Load(bytes, [&](Archive& ar) { loaded->Serialize(ar); }));
    ASSERT_EQ(Lines(*loaded), texts);
    // The first and last lines and both sides of index 256. Lines loaded together must still count
    // as held by one state, or the first edit would make a needless copy.
    for (int i : {0, 255, 256, 999})
        EXPECT_TRUE(loaded->IsLinePrivate(i)) << i;

    // An edit after a push copies only the line it changes; the earlier
    // state keeps the loaded line.
    loaded->PushSnapshot();
    EXPECT_FALSE(loaded->IsLinePrivate(300));
    // MakeLinePrivate returns the copy; writing through the shared line would change the loaded
    // state as well.
    loaded->MakeLinePrivate(300).text = QStringLiteral("OUT\tY0");
    EXPECT_TRUE(loaded->IsLinePrivate(300));
    EXPECT_FALSE(loaded->IsLinePrivate(301));
    loaded->Undo();
    EXPECT_EQ(Lines(*loaded), texts);

    // A line held elsewhere stays whole when the body and its other lines go.
    const std::shared_ptr<ILLine> kept = loaded->GetCurrentLines().lines.ptr(700);
    // The kept pointer has to hold on to the storage its line lies in, even with the body gone.
    loaded.reset();
    EXPECT_EQ(kept->text, texts[700]);
}

TEST(CILDataRecord, NoLinesLoadsAsOneEmptyLine) {
    CILData loaded;
    ASSERT_TRUE(RecordTest::Load(TestSupport::Hex("20 00 00 00 00 00"),
                                 [&](Archive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(Lines(loaded), QStringList{QString()});
}

TEST(CILDataRecord, DamagedRecordsFailAndLeaveTheBody) {
    CILData il = Program({"LD\tX0", "OUT\tY0"});
    const QByteArray bytes = StoreBody(il);
    // The target has content of its own, so a load that changes it before failing is noticed.
    CILData target = Program({"keep"});
    const auto read = [&](Archive& ar) { target.Serialize(ar); };
    const auto unchanged = [&] { return Lines(target) == QStringList{"keep"}; };

    QByteArray other = bytes;
    // Writing detaches this copy, so bytes stays intact for the truncation check below.
    other[0] = 0x21;
    QString error;
    EXPECT_FALSE(RecordTest::Load(other, read, &error));
    EXPECT_EQ(error, ProgramTexts::kIlReadError.toString());
    EXPECT_TRUE(unchanged());

    // A count that the stream cannot hold is refused before anything is made.
    EXPECT_FALSE(RecordTest::Load(TestSupport::Hex("20 00 FF FF FF FF 00"), read));
    EXPECT_TRUE(unchanged());

    RecordTest::ExpectEveryTruncationFails(bytes, read, unchanged);
}
