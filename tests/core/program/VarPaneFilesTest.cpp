/*
 * Exercises two ways in which variables leave a table and come back: a comment file with lines of
 * the form key=comment, and a clipboard record of whole variables. Everything runs in memory,
 * mostly from one small shared table. Much of the work is on damaged input, where a refused read
 * must give an error text and leave the caller's list alone.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "RecordTestSupport.h"
#include "TestSupport.h"
#include "program/CVarList.h"
#include "program/VarClipboard.h"
#include "program/VarCommentFile.h"

namespace {

// Two inputs and one internal variable, each with a comment.
CVarList TwoInputsOneInternal() {
    CVarList table;
    table.Reset();
    QString error;
    EXPECT_TRUE(table.AddVar(VC_INPUT, &error));
    EXPECT_TRUE(table.AddVar(VC_INPUT, &error));
    EXPECT_TRUE(table.AddVar(VC_INTERNAL, &error));
    // The second argument is the row, and rows follow the order of adding: 0 and 1 are the inputs,
    // 2 is the internal variable.
    table.SetVarComment("first", 0);
    table.SetVarComment("second", 1);
    table.SetVarComment("third", 2);
    return table;
}

QByteArray WriteCmt(const QList<VarRecord>& vars) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_TRUE(VarCommentFile::Write(buffer, vars, &error)) << error.toStdString();
    buffer.close();
    return bytes;
}

// Builds a comment file by hand, as a 32-bit line count followed by the lines, without
// VarCommentFile. The layout test can therefore compare the writer with bytes it did not produce
// itself.
QByteArray CmtBytes(const QStringList& lines) {
    return RecordTest::Store([&](Archive& ar) {
        ar.WriteU32(quint32(lines.size()));
        for (const QString& line : lines)
            ar.WriteString(line);
    });
}

bool ReadCmt(const QByteArray& bytes, QStringList* lines, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return VarCommentFile::Read(buffer, lines, error);
}

}  // namespace

TEST(VarCommentFile, LayoutListsInputsThenInternals) {
    const CVarList table = TwoInputsOneInternal();
    EXPECT_EQ(VarCommentFile::BuildLines(table.GetCurrentVars()),
              (QStringList{"EL1=first", "EL2=second", "L1=third"}));
    EXPECT_EQ(WriteCmt(table.GetCurrentVars()), CmtBytes({"EL1=first", "EL2=second", "L1=third"}));
}

TEST(VarCommentFile, ImportMatchesByPositionAndSkipsOtherKeys) {
    CVarList table = TwoInputsOneInternal();
    const int steps = table.GetSnapshotCount();
    QStringList lines;
    QString error;
    // Lines pair with rows by position, so EL9 still lands on the first input: its letters fit and
    // its number is not compared. The text is split at the first equals sign, which keeps c=d
    // whole. The last two lines have no row left, so two comments are applied.
    ASSERT_TRUE(ReadCmt(CmtBytes({"EL9=a", "X1=skipped", "L1=c=d", "L2=surplus", "L3=more"}),
                        &lines, &error));
    EXPECT_EQ(VarCommentFile::Apply(lines, table), 2);
    const QList<VarRecord>& vars = table.GetCurrentVars();
    EXPECT_EQ(vars[0].comment, QString("a"));
    EXPECT_EQ(vars[1].comment, QString("second"));  // its line had another key
    EXPECT_EQ(vars[2].comment, QString("c=d"));
    EXPECT_EQ(table.GetSnapshotCount(), steps);  // no undo step
}

TEST(VarCommentFile, DamagedFileIsRefused) {
    QStringList lines{"kept"};
    QString error;
    QByteArray bytes = CmtBytes({"EL1=a", "L1=b"});
    // The cut falls in the second line. The first one is complete, yet it must not reach the
    // caller's list either.
    EXPECT_FALSE(ReadCmt(bytes.left(bytes.size() - 2), &lines, &error));
    EXPECT_FALSE(error.isEmpty());
    // A count far beyond the bytes allocates nothing.
    EXPECT_FALSE(ReadCmt(QByteArray::fromHex("ffffff7f"), &lines, &error));
    EXPECT_EQ(lines, QStringList{"kept"});
}

TEST(VarClipboard, RoundTripAndStrictDecoding) {
    const CVarList table = TwoInputsOneInternal();
    const QByteArray bytes = VarClipboard::Encode(table.GetCurrentVars());
    QList<VarRecord> records;
    QString error;
    ASSERT_TRUE(VarClipboard::Decode(bytes, &records, &error)) << error.toStdString();
    EXPECT_EQ(records, table.GetCurrentVars());

    // Each payload breaks the encoding in its own way. The version is in the first two bytes, so
    // one row swaps just these, and the count row keeps a good version but claims more records
    // than follow.
    const struct {
        const char* what;
        QByteArray payload;
    } bad[] = {
        {"empty", QByteArray()},
        {"truncated", bytes.left(bytes.size() - 1)},
        {"trailing bytes", bytes + QByteArray(1, '\0')},
        {"foreign version", QByteArray::fromHex("2100") + bytes.mid(2)},
        {"count beyond the bytes", QByteArray::fromHex("2000ffffffff")},
        {"text", QByteArray("LD X0\r\n")},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        // One blank record is put in first, so a decoder that clears or fills the list before it
        // fails would change the size.
        records = {VarRecord{}};
        error.clear();
        EXPECT_FALSE(VarClipboard::Decode(c.payload, &records, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(records.size(), 1);
    }
}

TEST(VarClipboard, ClassOrTypeWithoutAPlaceIsRefused) {
    VarRecord odd;
    odd.name = "V";
    odd.type = DT_REAL32;
    QList<VarRecord> records;
    QString error;
    EXPECT_FALSE(VarClipboard::Decode(VarClipboard::Encode({odd}), &records, &error));
    // Encode writes both odd records without complaint, and it is Decode that refuses them. The
    // type goes back to BOOL so that class 7 alone is at fault the second time.
    odd.type = DT_BOOL;
    odd.varClass = 7;
    EXPECT_FALSE(VarClipboard::Decode(VarClipboard::Encode({odd}), &records, &error));
}
