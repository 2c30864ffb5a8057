/*
 * Runs InterpretGCode over whole programs and checks what it leaves in each line: validity,
 * normalised text, modal words, start position and the extents of the store. The fixture loads the
 * sample definitions, builds stores from plain texts and passes them on with the index of the
 * first changed line. The call returns the summed length of the normalised texts from that index
 * on. Lines depend on those above them, so most tests look at a later line to see what an earlier
 * one handed down. The last test compares incremental runs with full ones after random edits.
 */
#include <gtest/gtest.h>

#include <random>

#include "CncTestDefinitions.h"
#include "cnc/CncLineStore.h"
#include "cnc/GCodeInterpreter.h"

using namespace CncTest;

namespace {

class GCodeInterpreter : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with an empty
    // definition table.
    void SetUp() override { ASSERT_TRUE(definitions.Load(SampleDefinitionsPath())); }

    // A store holding the lines as the editor creates them: default
    // records with their source text.
    static CncLineStore Store(std::initializer_list<const char*> texts) {
        // A new store already holds one empty valid line; it is cleared so that index 0 is the
        // first text given.
        CncLineStore store(0);
        store.lines.clear();
        for (const char* text : texts)
            store.lines.push_back(Edited(QString::fromUtf8(text)));
        return store;
    }
    static CncLine Edited(const QString& text) {
        // A default record has valid 0, unlike the line a new store starts with, so valid 1
        // afterwards can only come from the interpreter.
        CncLine line;
        line.sourceText = text;
        return line;
    }
    int Interpret(CncLineStore& store, int first = 0) {
        return InterpretGCode(store, first, &errors, definitions);
    }

    GCodeDefinitions definitions;
    int errors = 0;
};

TEST_F(GCodeInterpreter, NewProgramsEmptyLineStaysValid) {
    CncLineStore store(3);
    // The empty line adds no characters to the sum and no point to the extents, and it keeps the
    // valid mark set by the store's constructor.
    EXPECT_EQ(Interpret(store), 0);
    EXPECT_EQ(store.lines[0].valid, 1);
    EXPECT_TRUE(store.lines[0].normalisedText.isEmpty());
    EXPECT_EQ(store.extents, CncExtents{});
    EXPECT_EQ(errors, 0);
}

TEST_F(GCodeInterpreter, FirstLineOutOfRangeOnlyResetsTheExtents) {
    CncLineStore store = Store({"N1 G1 X5"});
    store.extents.maxX = 9;
    // With one line, index 1 is just past the end and -1 just before the start. Both return 0 and
    // parse nothing, so the line keeps valid 0, but the old maxX of 9 must go.
    EXPECT_EQ(Interpret(store, 1), 0);
    EXPECT_EQ(Interpret(store, -1), 0);
    EXPECT_EQ(store.extents, CncExtents{});
    EXPECT_EQ(store.lines[0].valid, 0);
}

TEST_F(GCodeInterpreter, FailedLineLeavesTheModalStateAlone) {
    CncLineStore store = Store({"N1 G1 X5 Y1", "N2 G1 X1.2.3 U7", "N3 Y2"});
    // Only valid lines count: 11 characters for N1 and 5 for N3 give 16. N2 brings two errors, the
    // malformed X and the unknown U.
    EXPECT_EQ(Interpret(store), static_cast<int>(QStringLiteral("N1 G1 X5 Y1N3 Y2").size()));
    EXPECT_EQ(store.lines[1].valid, 0);
    EXPECT_EQ(errors, 2);
    // N3 names neither G nor X, so it takes G1 and X5 from N1 and starts at N1's end point (5, 1),
    // as if N2 were not there.
    const CncLine& third = store.lines[2];
    EXPECT_EQ(third.valid, 1);
    EXPECT_EQ(third.g, 1u);
    EXPECT_FLOAT_EQ(third.values[CncLine::kX], 5.0f);
    EXPECT_FLOAT_EQ(third.start[CncLine::kStartX], 5.0f);
    EXPECT_FLOAT_EQ(third.start[CncLine::kStartY], 1.0f);
}

// The sum counts the normalised texts as the parser prints them: the values
// as read, a zero for an underflow, a D symbol judged by its value; a line
// whose last word is dropped also counts the errors of its queued words.
TEST_F(GCodeInterpreter, LengthSumAndErrorsFollowTheTextsAsRead) {
    const std::string underflow = "0." + std::string(400, '0') + "1";
    CncLineStore store(0);
    store.lines = {
        Edited(QStringLiteral("N10 G1 X30.707")),                            // "N10 G1 X30.707": 14
        Edited(QString::fromStdString("N20 G1 X99999.999 Y-" + underflow)),  // 21
        Edited(QStringLiteral("N30 G1 F$D00045053$")),           // "N30 G1 F$D00045053$": 19
        Edited(QStringLiteral("N40 G1 P5 Q-2.50")),              // "N40 G1 P5 Q-2.5": 15
        Edited(QStringLiteral("N50 G2 X1..0 W5")),               // fails: W dropped, X malformed
        Edited(QStringLiteral("N60 G3 X0 Y0 R5 A90 B1.5 C-3")),  // 28
    };
    // The failed N50 adds nothing, so the five other lines give 97.
    EXPECT_EQ(Interpret(store), 14 + 21 + 19 + 15 + 28);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(store.lines[1].normalisedText, QStringLiteral("N20 G1 X99999.999 Y-0"));
    // The text keeps 99999.999 as typed, while the stored float rounds to 100000; the two are
    // checked apart.
    EXPECT_FLOAT_EQ(store.lines[1].values[CncLine::kX], 100000.0f);
    EXPECT_EQ(store.lines[3].normalisedText, QStringLiteral("N40 G1 P5 Q-2.5"));
    EXPECT_EQ(store.lines[4].valid, 0);
    // N50 failed, so this line starts from the end of N40, two lines up.
    const CncLine& arc = store.lines[5];
    EXPECT_EQ(arc.valid, 1);
    EXPECT_EQ(arc.normalisedText, QStringLiteral("N60 G3 X0 Y0 R5 A90 B1.5 C-3"));
    // P and Q are end coordinates: the next line starts from them.
    EXPECT_FLOAT_EQ(arc.start[CncLine::kStartP], 5.0f);
    EXPECT_FLOAT_EQ(arc.start[CncLine::kStartQ], -2.5f);
    EXPECT_FLOAT_EQ(arc.values[CncLine::kA], 90.0f);
}

TEST_F(GCodeInterpreter, AfterG91LinesWithoutGMakeNoMove) {
    CncLineStore store = Store({"N1 G1 X5", "N2 G91", "N3 M3", "N4 S100"});
    static_cast<void>(Interpret(store));
    // N3 and N4 inherit 91 as their G code, not the G1 of N1. Were G1 still in force, the modal X5
    // would be added again and maxX would reach at least 10.
    EXPECT_EQ(store.lines[2].g, 91u);
    EXPECT_EQ(store.lines[3].g, 91u);
    EXPECT_FLOAT_EQ(store.lines[3].start[CncLine::kStartX], 5.0f);
    EXPECT_FLOAT_EQ(store.extents.maxX, 5.0f);
}

// An empty or comment-only line is no move, also in incremental mode where
// repeating the modal words would move again.
TEST_F(GCodeInterpreter, EmptyLinesMakeNoMoveInIncrementalMode) {
    CncLineStore store = Store({"N1 G91", "N2 G1 X5", "", "(note)", "N5 Y0"});
    // N2 moves from 0 to 5 and N5 from 5 to 10. If the two lines between them moved as well, N5
    // would start at 15.
    static_cast<void>(Interpret(store));
    EXPECT_EQ(errors, 0);
    EXPECT_FLOAT_EQ(store.lines[4].start[CncLine::kStartX], 5.0f);
    EXPECT_FLOAT_EQ(store.extents.maxX, 10.0f);  // N5 repeats the modal X5

    // The same holds when the lines are taken over.
    static_cast<void>(Interpret(store, 2));
    EXPECT_FLOAT_EQ(store.lines[4].start[CncLine::kStartX], 5.0f);
    EXPECT_FLOAT_EQ(store.extents.maxX, 10.0f);
}

TEST_F(GCodeInterpreter, StartingLaterUsesTheStoredLinesBefore) {
    CncLineStore store = Store({"N1 G0 X-4 Y3 Z2", "N2 G2 X6 Y3 R5", "N3 G1 Z-8", "N4 G1 X1",
                                "N5 G1 Y9", "N6 G1 X0", "N7 Y0", "N8 G1 Z1", "N9 X2", "N10 Y2"});
    const int full = Interpret(store);
    const CncExtents extents = store.extents;
    const std::vector<CncLine> lines = store.lines;
    store.lines[5] = Edited(QStringLiteral("N6 G1 X0"));
    // The sum covers only the lines from index 5 on, so the first five texts are taken off the
    // full length.
    EXPECT_EQ(
        Interpret(store, 5),
        full -
            static_cast<int>(
                QStringLiteral("N1 G0 X-4 Y3 Z2N2 G2 X6 Y3 R5N3 G1 Z-8N4 G1 X1N5 G1 Y9").size()));
    // The extents still cover the whole program. The lowest Z comes from index 2 and the lowest Y
    // from the arc at index 1, both in front of the starting line. That arc runs from (-4, 3) to
    // (6, 3) with radius 5, and the box takes its full circle: 3 - 5 = -2.
    EXPECT_EQ(store.extents, extents);
    EXPECT_EQ(store.lines[9].start, lines[9].start);
    EXPECT_FLOAT_EQ(store.extents.minZ, -8.0f);
    EXPECT_FLOAT_EQ(store.extents.minY, -2.0f);  // the arc's circle around (1, 3)
}

// A stored result is reused only where it still holds: a changed motion
// code or plane above a line makes it parse again.
TEST_F(GCodeInterpreter, ChangedContextParsesAgain) {
    CncLineStore store = Store({"N1 G1 X10", "N2 X0 Y10 R10", "N3 M3"});
    static_cast<void>(Interpret(store));
    EXPECT_EQ(store.lines[1].valid, 0);  // R is no word of G1

    // Only the first line is replaced. N2 keeps its text and its failed result, yet under G2 its R
    // is allowed, so the stored failure must not be reused.
    store.lines[0] = Edited(QStringLiteral("N1 G2 X10"));
    static_cast<void>(Interpret(store));
    EXPECT_EQ(store.lines[1].valid, 1);
    EXPECT_EQ(store.lines[1].g, 2u);
    EXPECT_EQ(store.lines[2].g, 2u);

    // Now 19 is the inherited code. N2 fails again although it was valid a moment ago, and N3
    // stays valid but must show the new code instead of the stored 2.
    store.lines[0] = Edited(QStringLiteral("N1 G19"));
    static_cast<void>(Interpret(store));
    EXPECT_EQ(store.lines[1].valid, 0);
    EXPECT_EQ(store.lines[2].valid, 1);
    EXPECT_EQ(store.lines[2].g, 19u);
}

// Random programs and random edits: interpreting from the first changed
// line leaves exactly what interpreting a fresh copy of the text does.
class ProgramGenerator {
public:
    // The fixed seed gives one build the same programs in each run, so the step number in a
    // failure message leads back to the same edit.
    explicit ProgramGenerator(unsigned seed) : random_(seed) {}

    QString Line(int n) {
        // Pick(18) gives 0 to 17, so the default branch is kind 17 alone, an R word without a G.
        // Kinds that share a body come up twice as often. Some lines are meant to fail, such as
        // kind 16 with its malformed X, because failures must match between the two runs too.
        const int kind = Pick(18);
        const QString nw = QStringLiteral("N%1").arg(n);
        switch (kind) {
            case 0:
                return QString();
            case 1:
                return QStringLiteral("(comment %1)").arg(n);
            case 2:
                return nw + QStringLiteral(" G90");
            case 3:
                return nw + QStringLiteral(" G91");
            case 4:
                return nw + QStringLiteral(" G17");
            case 5:
                return nw + QStringLiteral(" G18");
            case 6:
                return nw + QStringLiteral(" G19");
            case 7:
                return nw + QStringLiteral(" G0") + Axes();
            case 8:
            case 9:
                return nw + QStringLiteral(" G1") + Axes() +
                       (Pick(3) == 0 ? QStringLiteral(" F200") : QString());
            case 10:
            case 11:
                return nw + QStringLiteral(" G%1").arg(2 + Pick(2)) + Axes() + Centre();
            case 12:
                return nw + QStringLiteral(" G%1").arg(2 + Pick(2)) + Axes() +
                       QStringLiteral(" R%1").arg(Number());
            case 13:
                return nw + Axes();
            case 14:
                return nw + QStringLiteral(" M3 S1000");
            case 15:
                return nw + QStringLiteral(" E%1").arg(Number()) + Axes();
            case 16:
                return nw + QStringLiteral(" G1 X1.2.3");
            default:
                return nw + QStringLiteral(" R%1").arg(Number());
        }
    }
    // Gives 0 to count - 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

private:
    QString Number() {
        // Ranges from -40.5 to 40.5 in steps of a half; the sign belongs to the whole part, so
        // -0.5 does not occur.
        return QString::number(Pick(81) - 40) + (Pick(2) ? QStringLiteral(".5") : QString());
    }
    QString Axes() {
        // Each axis appears half the time, so the result may be empty and leave a line with a G
        // code and no target.
        QString text;
        for (const char* axis : {" X", " Y", " Z"})
            if (Pick(2)) text += QLatin1String(axis) + Number();
        return text;
    }
    QString Centre() {
        // Each centre word appears two times in three, whatever the plane, so arcs also get words
        // that do not fit it.
        QString text;
        for (const char* word : {" I", " J", " K"})
            if (Pick(3)) text += QLatin1String(word) + Number();
        return text;
    }

    std::mt19937 random_;
};

void ExpectSameResult(const CncLineStore& incremental, const CncLineStore& full, int step) {
    // The sizes must agree before the loop indexes both lists. An ASSERT leaves only this helper,
    // so the caller has to ask for fatal failures itself.
    ASSERT_EQ(incremental.lines.size(), full.lines.size());
    EXPECT_EQ(incremental.extents, full.extents) << "step " << step;
    for (size_t i = 0; i < full.lines.size(); ++i) {
        const CncLine& a = incremental.lines[i];
        const CncLine& b = full.lines[i];
        ASSERT_EQ(a.valid, b.valid)
            << "step " << step << " line " << i << " " << b.sourceText.toStdString();
        // For a failed line only the failure itself has to match; its other fields are not
        // compared.
        if (!b.valid) continue;
        ASSERT_EQ(a.normalisedText, b.normalisedText) << "step " << step << " line " << i;
        ASSERT_EQ(a.wordMask, b.wordMask) << "step " << step << " line " << i;
        ASSERT_EQ(a.g, b.g) << "step " << step << " line " << i;
        ASSERT_EQ(a.n, b.n) << "step " << step << " line " << i;
        ASSERT_EQ(a.modalFlags, b.modalFlags) << "step " << step << " line " << i;
        ASSERT_EQ(a.values, b.values)
            << "step " << step << " line " << i << " " << b.sourceText.toStdString();
        ASSERT_EQ(a.start, b.start) << "step " << step << " line " << i;
    }
}

TEST_F(GCodeInterpreter, IncrementalAfterRandomEditsEqualsFullInterpretation) {
    ProgramGenerator generator(2026);
    CncLineStore store(0);
    store.lines.clear();
    for (int i = 0; i < 60; ++i)
        store.lines.push_back(Edited(generator.Line(i)));
    // The first run fills in the stored results that the incremental runs below build on.
    static_cast<void>(Interpret(store));

    for (int step = 0; step < 400; ++step) {
        const int count = static_cast<int>(store.lines.size());
        int first = generator.Pick(count);
        switch (generator.Pick(3)) {
            case 0:
                store.lines[static_cast<size_t>(first)] = Edited(generator.Line(first));
                break;
            case 1:
                // The new line goes in front of index first, and the lines after it keep their
                // stored results although they have moved down by one.
                store.lines.insert(store.lines.begin() + first, Edited(generator.Line(first)));
                break;
            default:
                if (count > 1) {
                    store.lines.erase(store.lines.begin() + first);
                    // After the erase the last index is count - 2. With 5 lines and first 2, the
                    // index stays 2 and then steps back to 1, the line before the removed one;
                    // with first 4 it is cut to 3 and becomes 2.
                    first = std::min(first, count - 2);
                    // The editor joins the text into the line before: that line changes.
                    if (first > 0) --first;
                    // The record still carries its earlier result, so the mark is cleared to make
                    // it look like a newly edited line.
                    store.lines[static_cast<size_t>(first)].valid = 0;
                }
                break;
        }
        static_cast<void>(Interpret(store, first));

        // The copy takes over nothing but the source texts, so no stored result can slip into the
        // reference run.
        CncLineStore fresh(0);
        fresh.lines.clear();
        for (const CncLine& line : store.lines)
            fresh.lines.push_back(Edited(line.sourceText));
        static_cast<void>(Interpret(fresh));
        ExpectSameResult(store, fresh, step);
        // Later steps would build on a store that already differs, so the first mismatch ends the
        // test.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
