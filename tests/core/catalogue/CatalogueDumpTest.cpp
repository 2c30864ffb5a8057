// The whole catalogue as a canonical text, compared with a reviewed copy.
// Kind lists print by name when they equal one of the recurring lists as
// written down here, so a list that lost or reordered a kind shows up as
// numbers in the text. Set KORVANE_UPDATE_FIXTURES=1 to rewrite the copy
// after a reviewed change.

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include "TestSupport.h"
#include "catalogue/InsCatalogue.h"

namespace {

// Pairs a printable name with the exact sequence of kind codes that it stands for in the dump.
struct NamedKinds {
    const char* name;
    QList<quint8> kinds;
};

// The order of the codes is part of each list: BitSources and EdgeContactKinds hold the same seven
// kinds and differ only in their sequence. Changing an entry here changes the text of the operands
// that use it, so the reviewed copy has to match again.
const NamedKinds kKindLists[] = {
    {"WordSources", {1, 2, 3, 4, 7, 8, 10, 12, 11, 5, 6, 13}},
    {"WordSourcesNoCounter", {1, 2, 3, 4, 7, 10, 12, 11, 5, 6, 13}},
    {"DWordSources", {1, 2, 3, 4, 7, 8, 9, 10, 12, 11, 5, 6, 13}},
    {"BitSources", {1, 2, 3, 4, 7, 8, 9}},
    {"WordTargets", {2, 3, 4, 7, 8, 11, 5, 6, 13}},
    {"WordTargetsNoCounter", {2, 3, 4, 7, 11, 5, 6, 13}},
    {"DWordTargets", {2, 3, 4, 7, 8, 9, 11, 5, 6, 13}},
    {"BitTargets", {2, 3, 4}},
    {"BitResetTargets", {2, 3, 4, 7, 8, 9}},
    {"WordResetTargets", {2, 3, 4, 11, 5, 6, 13}},
    {"IoBits", {1, 2}},
    {"CompactCoilKinds", {2, 4}},
    {"CompactContactKinds", {1, 2, 7, 8, 9, 4}},
    {"EdgeContactKinds", {1, 2, 7, 8, 9, 3, 4}},
    {"ByteBitKinds", {3}},
};

// The comparison covers length and order, so a list with one kind missing or moved matches no name
// and prints its codes instead, for example {1,3}. An empty list prints as {}.
QString KindsText(const QList<quint8>& kinds) {
    for (const NamedKinds& list : kKindLists)
        if (list.kinds == kinds) return QString::fromLatin1(list.name);
    QStringList codes;
    for (quint8 kind : kinds)
        codes << QString::number(kind);
    return QStringLiteral("{") + codes.join(QLatin1Char(',')) + QStringLiteral("}");
}

// Codes without a name here still print, as type5 for example, so an unexpected type shows in the
// text instead of stopping the dump.
QString TypeName(int type) {
    switch (type) {
        case 0:
            return QStringLiteral("BOOL");
        case 4:
            return QStringLiteral("INT16");
        case 6:
            return QStringLiteral("WORD");
        case 7:
            return QStringLiteral("INT32");
        case 9:
            return QStringLiteral("DWORD");
        case 10:
            return QStringLiteral("REAL32");
        case 11:
            return QStringLiteral("STR2");
        case 12:
            return QStringLiteral("STR4");
        default:
            return QStringLiteral("type%1").arg(type);
    }
}

QString Hex4(quint16 value) {
    // Upper-casing the digits also turns the prefix into 0X, which the last step puts back: 0x10ab
    // becomes 0x10AB.
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
}

// The quotes make an empty text and blanks at either end visible in the dump.
QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Splits the flags into readable words: bits 0 and 1 give the direction, bits 2 to 5 the type, and
// the bits above are single switches. Flags of 0x00D0 print as in INT16 imm idx. The raw value is
// printed too, so a bit without a word of its own still shows as a change.
QString OperandLine(const OperandSpec& op) {
    static const char* const directions[4] = {"in", "out", "inout", "hidden"};
    QStringList parts;
    parts << Quoted(op.name) << Hex4(op.flags) << QString::fromLatin1(directions[op.flags & 3])
          << TypeName((op.flags >> 2) & 0x0F);
    if (op.flags & 0x0040) parts << QStringLiteral("imm");
    if (op.flags & 0x0080) parts << QStringLiteral("idx");
    if (op.flags & 0x0100) parts << QStringLiteral("iolocal");
    if (op.flags & 0x0200) parts << QStringLiteral("local");
    parts << KindsText(op.deviceKinds);
    // The field is left out when empty, so a line ending with the kind list means an operand
    // without a type text.
    if (!op.secondText.isEmpty()) parts << QStringLiteral("type=") + Quoted(op.secondText);
    return QStringLiteral("    ") + parts.join(QLatin1Char(' '));
}

// Writes one line for each group, record and operand, in the order they are stored, so a moved
// record changes the text as much as an altered one.
QString Dump(const QList<InsGroup>& groups) {
    QStringList lines;
    for (const InsGroup& group : groups) {
        // The first arg call fills %1 to %5 in one pass, and the second puts the record count into
        // the marker that is left, %6.
        lines << QStringLiteral("group %1 maker=%2 info=%3 remark=%4 word=%5 records=%6")
                     .arg(Quoted(group.name), Quoted(group.text1), Quoted(group.text2),
                          Quoted(group.text3), Hex4(group.word))
                     .arg(group.records.size());
        for (const InsRecord& record : group.records) {
            QString line = QStringLiteral("  %1 %2 %3")
                               .arg(Hex4(record.code), record.mnemonic, Quoted(record.description));
            for (const QString& extra : record.furtherTexts)
                line += QStringLiteral(" +") + Quoted(extra);
            lines << line;
            for (const OperandSpec& op : record.operands)
                lines << OperandLine(op);
        }
        // The empty line separates the groups. After the last group it makes the joined text end
        // with a line break, which the reviewed copy must have as well.
        lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TEST(CatalogueDump, MatchesTheReviewedText) {
    const QString path = TestSupport::FixturePath(QStringLiteral("catalogue/catalogue.txt"));
    const QString actual = Dump(InsCatalogue::BuilderOrder());
    // It only matters that the variable is set, so a value of 0 also rewrites the copy. The test
    // then counts as skipped and not as passed, because nothing was compared.
    if (qEnvironmentVariableIsSet("KORVANE_UPDATE_FIXTURES")) {
        ASSERT_TRUE(TestSupport::WriteAll(path, actual.toUtf8()));
        GTEST_SKIP() << "rewrote " << path.toStdString();
    }
    const QString expected = QString::fromUtf8(TestSupport::ReadAll(path));
    if (actual == expected) return;

    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    const QString actualPath = QDir::temp().filePath(QStringLiteral("catalogue.actual.txt"));
    // A failed write is reported but does not end the test, so the differing line is still shown.
    EXPECT_TRUE(TestSupport::WriteAll(actualPath, actual.toUtf8()));
    // Runs to the end of the longer text and prints <end> for the shorter one, so lines missing at
    // the end are reported too.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        if (w != g) {
            // FAIL leaves the test at the first difference. One added or lost line shifts all that
            // follow, so later differences would say little.
            FAIL() << "line " << i + 1 << "\n  expected: " << w.toStdString()
                   << "\n  actual:   " << g.toStdString() << "\n(whole text in "
                   << actualPath.toStdString() << ")";
        }
    }
}
