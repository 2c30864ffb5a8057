/*
 * Feeds single lines to ParseGCodeLine and compares the normalised text, the stored words and the
 * error records with tables of expectations. Parse wraps the call and can hand in a line that
 * already carries modal values; ExpectLine checks one table row on top of it. Most tests build a
 * small definition table of their own, so that just one rule decides the outcome. The rest cover
 * symbol checking, trimming, reading definitions from ini text, and a complete program run through
 * InterpretGCode with the sample definitions.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "CncTestDefinitions.h"
#include "cnc/CncLineStore.h"
#include "cnc/GCodeInterpreter.h"
#include "cnc/GCodeParser.h"
#include "common/IniFile.h"

using namespace CncTest;

namespace {

// Gathers what the parser returns and what it writes through its references, so that a test can
// check any of it after one call.
struct Parsed {
    bool ok = false;
    QString text;
    std::vector<quint32> errors;
    CncLine line;
};

// The line is passed by value: its values, G code and flags act as the modal state from above, and
// the caller's copy stays unchanged for the next call. Only its text is replaced.
Parsed Parse(const QString& source, const GCodeDefinitions& definitions, CncLine line = {}) {
    Parsed parsed;
    line.sourceText = source;
    CncExtents extents;
    parsed.ok = ParseGCodeLine(line, parsed.text, parsed.errors, extents, definitions);
    parsed.line = line;
    return parsed;
}

struct LineCase {
    const char* source;
    bool ok;
    const char* text;             // normalised text when ok
    std::vector<quint32> errors;  // expected error records
};

void ExpectLine(const LineCase& c, const GCodeDefinitions& definitions) {
    const Parsed parsed = Parse(QString::fromUtf8(c.source), definitions);
    EXPECT_EQ(parsed.ok, c.ok) << c.source;
    EXPECT_EQ(parsed.errors, c.errors) << c.source;
    // A failed line has no expected text, so the text is compared only on success.
    if (c.ok) {
        EXPECT_EQ(parsed.text, QString::fromUtf8(c.text)) << c.source;
    }
}

class G1XyzLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(G1XyzLines, GiveTheNormalisedTextOrTheErrors) {
    ExpectLine(GetParam(), G1Xyz());
}

// An expected record holds the letter's character code in its middle byte and the kind of error in
// the low one: X is 0x58, so 0x15808 is a malformed X value, and N is 0x4E, so 0x14E03 is a second
// N. In X1E5 the E starts a word of its own, which G1 does not have. A sign or point without
// digits reads as 0. The two large integers are 2^32 + 10 and 2^32 + 1, which would wrap to the
// harmless-looking 10 and 1.
INSTANTIATE_TEST_SUITE_P(
    CommentsNAndGRules, G1XyzLines,
    ::testing::Values(
        LineCase{"", true, "", {}}, LineCase{" \t ", true, "", {}},
        LineCase{"(only a comment)", true, "", {}}, LineCase{"%N10 G1 X1", true, "", {}},
        LineCase{"n10 g1 x10.50 y-3", true, "N10 G1 X10.5 Y-3", {}},
        LineCase{"N10 G1 (move) X5", true, "N10 G1 X5", {}},
        LineCase{"N10 G1 X5 (comment without end Y7", true, "N10 G1 X5", {}},
        LineCase{"N10 G1 X5 % Y7", true, "N10 G1 X5", {}},
        LineCase{"\tN10 G1 X+5 ", true, "N10 G1 X5", {}},
        LineCase{"N10 G1 X.5 Y-.25 Z0", true, "N10 G1 X0.5 Y-0.25 Z0", {}},
        LineCase{"N10 G1 X- Y.", true, "N10 G1 X0 Y0", {}},
        LineCase{"G1 N10", false, "", {0x14E01}}, LineCase{"X1 N10", false, "", {0x14E01}},
        LineCase{"N10 N20", false, "", {0x14E03}}, LineCase{"N10 G1 G2", false, "", {0x14703}},
        LineCase{"N10 X5 G1", false, "", {0x14704}}, LineCase{"N10 G300", false, "", {0x14710}},
        LineCase{"N10 G-1", false, "", {0x14710}}, LineCase{"N10 G", false, "", {0x14706}},
        LineCase{"N10 G1.5", false, "", {0x14708}}, LineCase{"N10 G1 X1.2.3", false, "", {0x15808}},
        LineCase{"N10 G1 X5+", false, "", {0x15808}}, LineCase{"N10 G1 X--5", false, "", {0x15808}},
        LineCase{"N10 G1 X1 0", false, "", {0x15808}}, LineCase{"N10 G1 X", false, "", {0x15806}},
        LineCase{"N10 G1 X5 X6", false, "", {0x15803}},
        LineCase{"N10 G1 F100", false, "", {0x14602}},
        LineCase{"N10 G1 X1E5", false, "", {0x14502}},
        LineCase{"N10 G1 X$D1$", false, "", {0x1580C}},
        LineCase{"N10 G1 X400000000000000000000000000000000000", false, "", {0x1580E}},
        // Integer words are read with a check: too large is out of range,
        // never wrapped into a small number.
        LineCase{"N4294967306 G1", false, "", {0x14E10}},
        LineCase{"N10 G4294967297", false, "", {0x14710}}));

// Real words print the value as read, with six decimals, not the value that
// single precision keeps; a value too small for the type reads as 0 and only a
// magnitude above 3.4e35 is refused.
const std::string kFourHundredZeros(400, '0');
// This is 1e-401, below the smallest double, and kOverflow is 1e400, above the largest. Both must
// stay after kFourHundredZeros, because objects in one source file are initialised in the order of
// their definitions.
const std::string kUnderflow = "0." + kFourHundredZeros + "1";
const std::string kOverflow = "1" + kFourHundredZeros;

// The source is a std::string here because several rows are put together from the long constants.
struct RealCase {
    std::string source;
    bool ok;
    const char* text;
    std::vector<quint32> errors;
    float stored;  // the X word as stored, when ok
};

class RealValues : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealValues, PrintTheValueReadAndStoreItInSinglePrecision) {
    const RealCase& c = GetParam();
    const Parsed parsed = Parse(QString::fromStdString(c.source), G1Xyz());
    EXPECT_EQ(parsed.ok, c.ok);
    EXPECT_EQ(parsed.errors, c.errors);
    if (!c.ok) return;
    EXPECT_EQ(parsed.text, QString::fromUtf8(c.text));
    // The comparison is exact on purpose: 16777217 must come out as 16777216, its neighbour in
    // single precision. Negative zero compares equal to 0, so the rows with a minus sign pass too.
    EXPECT_EQ(parsed.line.values[CncLine::kX], c.stored);
    EXPECT_TRUE(parsed.line.Has('X'));
}

// Text and stored value are checked apart because they round differently: 0.1234567 prints as
// 0.123457 but is stored unrounded. The sign outlives the rounding, so -0.0000001 prints as -0. In
// the last row both the X and the Y are reported, in the order of the line.
INSTANTIATE_TEST_SUITE_P(
    GCodeParser, RealValues,
    ::testing::Values(
        // 30.707 is 30.70700073... and 99999.999 is 100000 in single precision.
        RealCase{"N1 G1 X30.707", true, "N1 G1 X30.707", {}, 30.707f},
        RealCase{"N1 G1 X99999.999", true, "N1 G1 X99999.999", {}, 100000.0f},
        RealCase{"N1 G1 X16777217", true, "N1 G1 X16777217", {}, 16777216.0f},
        // Six decimals, rounded; then the trailing zeros and '.' go.
        RealCase{"N1 G1 X0.1234567", true, "N1 G1 X0.123457", {}, 0.1234567f},
        RealCase{"N1 G1 X1.0000004", true, "N1 G1 X1", {}, 1.0000004f},
        RealCase{"N1 G1 X-0.0000001", true, "N1 G1 X-0", {}, -0.0000001f},
        // Underflow: many zeros after the point read as 0.
        RealCase{"N1 G1 X" + kUnderflow, true, "N1 G1 X0", {}, 0.0f},
        RealCase{"N1 G1 X-" + kUnderflow + " Y2", true, "N1 G1 X-0 Y2", {}, 0.0f},
        RealCase{"N1 G1 X0." + std::string(45, '0') + "1", true, "N1 G1 X0", {}, 0.0f},
        RealCase{"N1 G1 X00000" + kFourHundredZeros + "7.5", true, "N1 G1 X7.5", {}, 7.5f},
        // 3.4e35 itself is taken; above it, and beyond a double, error 0x0E.
        RealCase{"N1 G1 X34" + std::string(34, '0'),
                 true,
                 "N1 G1 X340000000000000011471537655372578816",
                 {},
                 3.4e35f},
        RealCase{"N1 G1 X341" + std::string(33, '0'), false, "", {0x1580E}, 0},
        RealCase{"N1 G1 X-" + kOverflow, false, "", {0x1580E}, 0},
        RealCase{"N1 G1 X" + kOverflow + ".5 Y1..", false, "", {0x1580E, 0x15908}, 0}));

TEST(GCodeParser, RealValuesAreStoredAndPrintedWithoutTrailingZeros) {
    const Parsed parsed = Parse(QStringLiteral("N7 G1 X10.50 Y-3 Z0.125"), G1Xyz());
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.line.n, 7u);
    EXPECT_EQ(parsed.line.g, 1u);
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kX], 10.5f);
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kY], -3.0f);
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kZ], 0.125f);
    // The mask must hold exactly the five words written, N and G included.
    EXPECT_EQ(parsed.line.wordMask, CncLine::Bit('N') | CncLine::Bit('G') | CncLine::Bit('X') |
                                        CncLine::Bit('Y') | CncLine::Bit('Z'));
}

TEST(GCodeParser, ADroppedWordStoresNothingAndModalValuesStay) {
    // F and Y hold values as if set by earlier lines; F is no word of this G1, Y is.
    CncLine start;
    start.values[CncLine::kF] = 40.0f;
    start.values[CncLine::kY] = 2.0f;
    const Parsed parsed = Parse(QStringLiteral("N10 G1 F100 X1"), G1Xyz(), start);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.errors, std::vector<quint32>{0x14602});
    // The refused F100 must not overwrite the modal 40, or a faulty line would change the feed of
    // those after it.
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kF], 40.0f);

    const Parsed modal = Parse(QStringLiteral("N11 G1 X1"), G1Xyz(), start);
    ASSERT_TRUE(modal.ok);
    // The values table carries the modal Y along, while the mask tells which words this line wrote
    // itself.
    EXPECT_FLOAT_EQ(modal.line.values[CncLine::kY], 2.0f);
    EXPECT_FALSE(modal.line.Has('Y'));
}

TEST(GCodeParser, EmptyDefinitionTableRejectsEveryLineWithWords) {
    const GCodeDefinitions none;
    // With no G in the line and none inherited, no definition is found. The record names G
    // although the line has none, and not even N is marked.
    const Parsed withoutG = Parse(QStringLiteral("N10 X5"), none);
    EXPECT_FALSE(withoutG.ok);
    EXPECT_EQ(withoutG.errors, std::vector<quint32>{0x14709});
    EXPECT_EQ(withoutG.line.wordMask, 0u);

    // Here the G word is read before the search for its definition fails, so it is stored and
    // marked all the same.
    const Parsed withG = Parse(QStringLiteral("N10 G1 X5"), none);
    EXPECT_FALSE(withG.ok);
    EXPECT_EQ(withG.errors, std::vector<quint32>{0x14709});
    EXPECT_EQ(withG.line.g, 1u);
    EXPECT_TRUE(withG.line.Has('G'));

    // A comment has no words, so no definition is needed.
    EXPECT_TRUE(Parse(QStringLiteral("(comment)"), none).ok);
}

TEST(GCodeParser, LineWithoutGUsesTheModalCode) {
    CncLine modal;
    modal.g = 1;
    const Parsed parsed = Parse(QStringLiteral("N20 Y4"), G1Xyz(), modal);
    ASSERT_TRUE(parsed.ok);
    // The inherited G1 decides which words are allowed, but it is not written into the normalised
    // text.
    EXPECT_EQ(parsed.text, QStringLiteral("N20 Y4"));
    EXPECT_EQ(parsed.line.g, 1u);

    // An inherited code without a definition fails in the same way as one written in the line.
    modal.g = 7;
    EXPECT_EQ(Parse(QStringLiteral("N20 Y4"), G1Xyz(), modal).errors,
              std::vector<quint32>{0x14709});
}

TEST(GCodeParser, EveryLetterOutsideASymbolStartsAWord) {
    GCodeDefinitions definitions;
    definitions.Append(Definition(1, {Word('X', 12), Word('E', 12)}));
    // Read as a floating-point literal, 1E-5 would be 0.00001. Here the E ends the X value and
    // becomes a word, and its negative value goes to the slot for negative E.
    const Parsed parsed = Parse(QStringLiteral("N1 G1 X1E-5"), definitions);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.text, QStringLiteral("N1 G1 X1 E-5"));
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kX], 1.0f);
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kENegative], -5.0f);
}

class ValueTypes : public ::testing::TestWithParam<LineCase> {};

// One definition gives each letter its own value type. As the rows show, type 1 turns any non-zero
// number into 1, type 2 runs from -128 to 127, type 4 takes 255 but no negative number, type 6 is
// a signed and type 7 an unsigned 16-bit number, and type 0 is a signed 32-bit number. M alone may
// be repeated, so M3 M8 passes while C1 C2 is refused.
TEST_P(ValueTypes, AreCheckedAgainstTheirRanges) {
    GCodeDefinitions definitions;
    definitions.Append(
        Definition(5, {Word('B', 1), Word('C', 2), Word('D', 4), Word('H', 6), Word('L', 7),
                       Word('O', 0), Word('P', 13), Word('Q', 12), Word('M', 7, true, true)}));
    ExpectLine(GetParam(), definitions);
}

// Most ranges are tested at the last accepted value and the first refused one. Twenty digits after
// O exceed 64 bits as well and must still give the same range error. In the last row C and D are
// out of range and X is not in the definition, so three records come back in line order.
INSTANTIATE_TEST_SUITE_P(
    GCodeParser, ValueTypes,
    ::testing::Values(LineCase{"N1 G5 B7", true, "N1 G5 B1", {}},
                      LineCase{"N1 G5 B-3", true, "N1 G5 B1", {}},
                      LineCase{"N1 G5 B0", true, "N1 G5 B0", {}},
                      LineCase{"N1 G5 C-128", true, "N1 G5 C-128", {}},
                      LineCase{"N1 G5 C128", false, "", {0x14310}},
                      LineCase{"N1 G5 D255", true, "N1 G5 D255", {}},
                      LineCase{"N1 G5 D-1", false, "", {0x14410}},
                      LineCase{"N1 G5 D1.5", false, "", {0x14408}},
                      LineCase{"N1 G5 H-32768", true, "N1 G5 H-32768", {}},
                      LineCase{"N1 G5 H32768", false, "", {0x14810}},
                      LineCase{"N1 G5 L65535", true, "N1 G5 L65535", {}},
                      LineCase{"N1 G5 L65536", false, "", {0x14C10}},
                      LineCase{"N1 G5 O-2147483648", true, "N1 G5 O-2147483648", {}},
                      LineCase{"N1 G5 O2147483648", false, "", {0x14F10}},
                      LineCase{"N1 G5 O99999999999999999999", false, "", {0x14F10}},
                      LineCase{"N1 G5 P12", true, "N1 G5 P", {}},
                      LineCase{"N1 G5 M3 M8", true, "N1 G5 M3 M8", {}},
                      LineCase{"N1 G5 C1 C2", false, "", {0x14303}},
                      // A failing word does not stop the line: every error is collected.
                      LineCase{"N1 G5 C999 D999 X1", false, "", {0x14310, 0x14410, 0x15802}}));

TEST(GCodeParser, TypeAboveRealMarksNothing) {
    GCodeDefinitions definitions;
    definitions.Append(Definition(5, {Word('P', 13)}));
    // The word is accepted, and the table above shows it printed as a bare P, but its number is
    // neither stored nor marked.
    const Parsed parsed = Parse(QStringLiteral("N1 G5 P12"), definitions);
    ASSERT_TRUE(parsed.ok);
    EXPECT_FALSE(parsed.line.Has('P'));
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kP], 0.0f);
}

TEST(GCodeParser, RequiredWordsOfTheSelectedDefinition) {
    GCodeDefinitions definitions;
    // X is required and Y optional. The missing X is reported under its own letter although the
    // line does not contain it.
    definitions.Append(Definition(7, {Word('X', 12, false), Word('Y', 12)}));
    EXPECT_EQ(Parse(QStringLiteral("N1 G7 Y1"), definitions).errors, std::vector<quint32>{0x15801});
    EXPECT_TRUE(Parse(QStringLiteral("N1 G7 X1"), definitions).ok);
}

TEST(GCodeParser, SymbolValues) {
    GCodeDefinitions definitions;
    // F is a real and B a type 1 word, and both take symbols; X does not.
    definitions.Append(Definition(
        1, {Word('F', 12, true, false, true), Word('B', 1, true, false, true), Word('X', 12)}));
    const Parsed feed = Parse(QStringLiteral("N1 G1 F$d100$"), definitions);
    ASSERT_TRUE(feed.ok);
    // Symbols are turned to upper case. The word counts as written, but its value stays 0 because
    // the symbol stands in place of a number.
    EXPECT_EQ(feed.text, QStringLiteral("N1 G1 F$D100$"));
    EXPECT_TRUE(feed.line.Has('F'));
    EXPECT_FLOAT_EQ(feed.line.values[CncLine::kF], 0.0f);

    // A type 1 word takes an M symbol and refuses a D symbol; for the real F a D symbol is fine up
    // to 45053.
    EXPECT_TRUE(Parse(QStringLiteral("N1 G1 B$m100$"), definitions).ok);
    EXPECT_EQ(Parse(QStringLiteral("N1 G1 B$D100$"), definitions).errors,
              std::vector<quint32>{0x1420A});
    EXPECT_EQ(Parse(QStringLiteral("N1 G1 F$D45054$"), definitions).errors,
              std::vector<quint32>{0x1460A});
    // The closing dollar sign is required, with or without characters before the end of the line.
    EXPECT_EQ(Parse(QStringLiteral("N1 G1 F$abc"), definitions).errors,
              std::vector<quint32>{0x1460A});
    EXPECT_EQ(Parse(QStringLiteral("N1 G1 F$"), definitions).errors, std::vector<quint32>{0x1460A});
    // Letters inside a symbol do not start words and are not counted as N or G.
    const Parsed named = Parse(QStringLiteral("N1 G1 F$Speed_G2N$ X1"), definitions);
    ASSERT_TRUE(named.ok);
    EXPECT_EQ(named.text, QStringLiteral("N1 G1 F$SPEED_G2N$ X1"));
}

TEST(GCodeParser, DSymbolsAreJudgedByTheirValue) {
    GCodeDefinitions definitions;
    // Leading zeros do not count against a symbol and are kept in the text: D00045053 passes as
    // 45053, and D00045054 is one too large.
    definitions.Append(Definition(1, {Word('F', 12, true, false, true)}));
    const LineCase cases[] = {
        {"N1 G1 F$D00045053$", true, "N1 G1 F$D00045053$", {}},
        {"N1 G1 F$D000100$", true, "N1 G1 F$D000100$", {}},
        {"N1 G1 F$d0000000000000000000000000$", true, "N1 G1 F$D0000000000000000000000000$", {}},
        {"N1 G1 F$D00045054$", false, "", {0x1460A}},
        {"N1 G1 F$D99999999999999999999$", false, "", {0x1460A}},
        // 2^32 + 100 must not wrap to 100.
        {"N1 G1 F$D4294967396$", false, "", {0x1460A}},
    };
    for (const LineCase& c : cases)
        ExpectLine(c, definitions);
}

// Two G1 definitions share X, so an X word waits in the queue until a later
// word decides; when the line's last word is dropped instead, the waiting
// words are still processed, with their own errors.
TEST(GCodeParser, QueuedWordsAreProcessedWhenTheLastWordIsDropped) {
    // Errors come in the order of processing, not of the text. In the first row X fits both
    // definitions and waits, W fits neither and is reported at once, and the malformed X follows
    // when the line ends. In the third row Y picks the first definition and fails on its own
    // value. In the last row Z picks the second one, so the waiting X1 is stored and X3 counts as
    // a repeat.
    GCodeDefinitions definitions;
    definitions.Append(Definition(1, {Word('X', 12), Word('Y', 12)}));
    definitions.Append(Definition(1, {Word('X', 12), Word('Z', 12)}));
    const LineCase cases[] = {
        {"N1 G1 X1.2.3 W5", false, "", {0x15702, 0x15808}},
        {"N1 G1 X1 W5 U6", false, "", {0x15702, 0x15502}},
        {"N1 G1 X1 W5 Y2.2.", false, "", {0x15702, 0x15908}},
        {"N1 G1 X1 W5 Z2 X3", false, "", {0x15702, 0x15803}},
    };
    for (const LineCase& c : cases)
        ExpectLine(c, definitions);
    // The queued word is stored and marked like any other.
    const Parsed parsed = Parse(QStringLiteral("N1 G1 X4 W5"), definitions);
    EXPECT_EQ(parsed.errors, std::vector<quint32>{0x15702});
    EXPECT_TRUE(parsed.line.Has('X'));
    EXPECT_FLOAT_EQ(parsed.line.values[CncLine::kX], 4.0f);
    EXPECT_FALSE(parsed.line.Has('W'));
}

TEST(GCodeParser, ArcDefinitionsAreChosenByPlaneAndWords) {
    GCodeDefinitions definitions;
    definitions.Append(
        Definition(2, {Word('X', 12), Word('Y', 12), Word('Z', 12), Word('I', 12), Word('J', 12)}));
    definitions.Append(
        Definition(2, {Word('X', 12), Word('Y', 12), Word('Z', 12), Word('R', 12, false)}));
    EXPECT_TRUE(Parse(QStringLiteral("N1 G2 X10 Y0 R5"), definitions).ok);
    EXPECT_TRUE(Parse(QStringLiteral("N1 G2 X10 Y0 I5 J0"), definitions).ok);
    EXPECT_EQ(Parse(QStringLiteral("N1 G2 X10 R5 I3"), definitions).errors,
              std::vector<quint32>{0x14902});
    // Without centre words the first definition is taken.
    EXPECT_TRUE(Parse(QStringLiteral("N1 G2 X10"), definitions).ok);

    // In the YZ plane the I/J definition does not apply (no K).
    CncLine yz;
    yz.modalFlags = CncLine::kPlaneYZ;
    EXPECT_EQ(Parse(QStringLiteral("N1 G2 Y10 I5"), definitions, yz).errors,
              (std::vector<quint32>{0x14902, 0x15201}));
}

TEST(GCodeParser, ModalCodesSetTheFlags) {
    GCodeDefinitions definitions;
    for (quint16 g : {17, 18, 19, 90, 91})
        definitions.Append(Definition(g, {}));
    // The same line goes through all calls, so the flags of one step are the starting point of the
    // next. The text, errors and extents are new each time.
    CncLine line;
    auto apply = [&](const char* source) {
        QString text;
        std::vector<quint32> errors;
        CncExtents extents;
        line.sourceText = QString::fromUtf8(source);
        EXPECT_TRUE(ParseGCodeLine(line, text, errors, extents, definitions)) << source;
    };
    apply("N1 G91");
    EXPECT_EQ(line.modalFlags, CncLine::kIncremental);
    // Plane and incremental mode are independent: G19 and G18 swap the plane and keep the
    // incremental flag, and G90 clears that flag and keeps the plane.
    apply("N2 G19");
    EXPECT_EQ(line.modalFlags, CncLine::kIncremental | CncLine::kPlaneYZ);
    apply("N3 G18");
    EXPECT_EQ(line.modalFlags, CncLine::kIncremental | CncLine::kPlaneZX);
    apply("N4 G90");
    EXPECT_EQ(line.modalFlags, CncLine::kPlaneZX);
    apply("N5 G17");
    EXPECT_EQ(line.modalFlags, CncLine::kPlaneXY);
    EXPECT_EQ(line.g, 17u);
}

// The type decides which symbols are allowed, so the same text can be accepted in one row and
// refused in another.
struct SymbolCase {
    const char* symbol;
    quint32 type;
    bool accepted;
};

TEST(CheckGCodeSymbol, AcceptsWhatTheWordTakes) {
    const SymbolCase cases[] = {
        {"M100", 1, true},   {"m100", 1, true},  {"I3", 1, true},       {"Q0", 1, true},
        {"M100", 12, false}, {"MAX", 1, false},  {"M", 1, false},       {"D100", 12, true},
        {"d45053", 7, true}, {"D100", 1, false}, {"D45054", 12, false}, {"D123456", 12, false},
        {"D", 12, false},    {"_", 12, false},   {"__", 12, false},     {"1A", 12, false},
        {"", 12, false},     {"a-b", 12, false}, {"Feed_1", 12, true},  {"_x", 12, true},
    };
    for (const SymbolCase& c : cases) {
        QString symbol = QString::fromUtf8(c.symbol);
        // The letter stays F and the symbol flag is left off throughout, so only the text and the
        // type decide here.
        EXPECT_EQ(CheckGCodeSymbol(symbol, 'F', Word('F', c.type)), c.accepted)
            << c.symbol << " type " << c.type;
    }
}

TEST(TrimBlanks, RemovesBlanksAndTabsAtBothEnds) {
    QString text = QStringLiteral("\t a b \t");
    // The string is changed in place; the blank between a and b stays.
    TrimBlanks(text);
    EXPECT_EQ(text, QStringLiteral("a b"));
    QString blanks = QStringLiteral(" \t ");
    TrimBlanks(blanks);
    EXPECT_TRUE(blanks.isEmpty());
}

TEST(GCodeDefinitions, ReadsTheIniFormat) {
    IniFile ini;
    ini.LoadText(
        QStringLiteral("[G_CODE]\n; note\nG2_R\nG17\n\n[G2_R]\nX=1_0_0_0_12\n"
                       "R=0_0_0_0_12\nM=1_1_0_1_7\nbad\n[G17]\n"));
    GCodeDefinitions definitions;
    // The G_CODE section lists the names, and each name has a section with its words. The suffix
    // in G2_R does not belong to the number, which lets one code have several definitions.
    definitions.LoadFrom(ini);
    ASSERT_EQ(definitions.Count(), 2);
    EXPECT_EQ(definitions.At(0).number, 2u);
    // The first field is the optional flag and the last one the type, so R=0_0_0_0_12 is a
    // required real; the ones in fields two and four give M its repeat and symbol flags. The line
    // without an equals sign is skipped.
    EXPECT_EQ(definitions.At(0).words, (std::vector<quint32>{Word('X', 12), Word('R', 12, false),
                                                             Word('M', 7, true, true, true)}));
    EXPECT_EQ(definitions.At(1).number, 17u);
    // An empty section still makes a definition: G17 exists and takes no words of its own.
    EXPECT_TRUE(definitions.At(1).words.empty());
    // A failed load leaves the table empty instead of keeping the two earlier definitions.
    EXPECT_FALSE(definitions.Load(QStringLiteral("/nonexistent/GCode.ini")));
    EXPECT_EQ(definitions.Count(), 0);
}

TEST(GCodeDefinitions, SampleFileLoadsAndAcceptsARealisticProgram) {
    const QString path = SampleDefinitionsPath();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    GCodeDefinitions definitions;
    ASSERT_TRUE(definitions.Load(path));
    EXPECT_EQ(definitions.Count(), 12);

    const char* program[] = {
        "%",
        "(sample part)",
        "N10 G90",
        "N20 G17",
        "N30 G0 X0 Y0 Z5",
        "N40 M3 S1000",
        "N50 G1 Z-1 F200",
        "N60 G1 X50 Y0",
        "N70 G2 X50 Y50 R25",
        "N80 G3 X0 Y50 I-25 J0",
        "N90 G1 X0 Y0 M8 M9",
        "N100 G19",
        "N110 G2 Y10 Z10 J5 K5 T1",
        "N120 G18",
        "N130 G3 X10 Z0 R-10",
        "N140 G17",
        "N150 G91",
        "N160 G1 X5 Y5 F$D100$",
        "N170 G4 P0.5",
        "N180 G90 M5",
        "N190 G0 Z50",
        "N200 M30",
        "",
    };
    CncLineStore store(0);
    // The line that a new store brings along is dropped so that the store holds just the program.
    store.lines.clear();
    for (const char* text : program) {
        CncLine line;
        line.sourceText = QString::fromUtf8(text);
        store.lines.push_back(line);
    }
    int errors = 0;
    EXPECT_GT(InterpretGCode(store, 0, &errors, definitions), 0);
    EXPECT_EQ(errors, 0);
    // The percent sign, the comment and the empty last line have to be valid too.
    for (const CncLine& line : store.lines)
        EXPECT_EQ(line.valid, 1) << line.sourceText.toStdString();
    EXPECT_FLOAT_EQ(store.extents.maxZ, 50.0f);
    EXPECT_FLOAT_EQ(store.extents.maxX, 75.0f);  // the G2 R25 arc's circle around (50, 25)

    // Lines the definitions do not allow still fail.
    CncLine bad;
    bad.sourceText = QStringLiteral("N10 G2 X1 Y1 R5 I1");
    store.lines = {bad};
    // The counter is set back so that the expected 1 belongs to this run alone.
    errors = 0;
    static_cast<void>(InterpretGCode(store, 0, &errors, definitions));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(store.lines[0].valid, 0);
}

}  // namespace
