/*
 * Checks the two conversions between ladder networks and instruction lists, and the lists that
 * networks compile to. The fixed cases fill program_, convert it in place and compare texts. The
 * random cases compare meaning: EvaluateGraph follows power through the graph, Interpret runs the
 * compiled list on a stack of bits, and both must switch the same coils. The round trips compare
 * code or lists from before and after a conversion. A conversion empties its source, so whatever
 * is to be compared must be read first.
 */
#include <QHash>
#include <unordered_set>

#include "LadderCompileFixture.h"
#include "LadderRandomEdits.h"
#include "ladder/LadderCode.h"
#include "program/ProgramCode.h"

namespace {

using G = LadderCompileTest::Graph;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

class LadderConvertTest : public LadderCompileTest {
protected:
    QStringList IlLines() const {
        QStringList lines;
        const CILData& il = program_->GetIL();
        for (qsizetype i = 0; i < il.GetLineCount(); ++i)
            lines.append(il.GetLine(i).text);
        return lines;
    }

    // Chains two contacts and a coil: root to a, a to b, b to the rail, which a null end node
    // stands for. Both contacts are put in as LD; the lists expected below show the second as AND,
    // since that form follows from its place in the graph.
    LdNetwork& SeriesRung(const QString& title) {
        Graph graph = NewGraph();
        LdNode* a = G::Node();
        LdNode* b = G::Node();
        graph.Put(graph.root, a, T("LD X0.0"));
        graph.Put(a, b, T("LD X0.1"));
        graph.Put(b, nullptr, T("OUT Y0.0"));
        LdNetwork& network = Add(std::move(graph));
        network.title = title;
        return network;
    }

    // The compiled lists of every network after converting `lines` to ladder.
    std::vector<QStringList> FromIl(const QStringList& lines) {
        SetLines(*program_, lines);
        ConvertILToLadder(*program_, libs_);
        std::vector<QStringList> lists;
        for (std::size_t i = 0; i < Ladder().Networks().size(); ++i)
            lists.push_back(CompiledList(i));
        return lists;
    }
};

TEST_F(LadderConvertTest, LadderToListWithHeaderAndEmptiedBody) {
    SeriesRung(T("T"));
    ConvertLadderToIL(*program_, libs_);
    // The header with number and title follows the first instruction as a comment, on that line
    // alone. List lines part mnemonic and operand with a tab, where CompiledList uses a space.
    EXPECT_EQ(IlLines(), (QStringList{"LD\tX0.0//Network1  T", "AND\tX0.1", "OUT\tY0.0"}));
    EXPECT_TRUE(Ladder().Networks().empty());
    EXPECT_FALSE(Ladder().CanUndo());
    EXPECT_TRUE(Ladder().UndoLog().empty());
}

TEST_F(LadderConvertTest, DisabledNetworkBecomesCommentLines) {
    SeriesRung(T("T")).flags |= LdNetwork::Disabled;
    ConvertLadderToIL(*program_, libs_);
    // Each line gets a comment mark in front and the header stays where it was, so the first line
    // holds two marks.
    EXPECT_EQ(IlLines(), (QStringList{"//LD\tX0.0//Network1  T", "//AND\tX0.1", "//OUT\tY0.0"}));
}

TEST_F(LadderConvertTest, NetworkCommentsFollowTheSwitch) {
    CLadder::SharedDisplay().networkCommentsShown = true;
    SeriesRung(T("T")).comment = T("alpha\nbeta");
    // Too long for one comment line: the 200 characters must come out as 80, 80 and 40.
    SeriesRung(T("U")).comment = QString(200, u'c');
    ConvertLadderToIL(*program_, libs_);
    const QStringList lines = IlLines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"//alpha", "//beta", "LD\tX0.0//Network1  T"}));
    EXPECT_EQ(lines[5], QStringLiteral("//") + QString(80, u'c'));
    EXPECT_EQ(lines[6], QStringLiteral("//") + QString(80, u'c'));
    EXPECT_EQ(lines[7], QStringLiteral("//") + QString(40, u'c'));
    EXPECT_EQ(lines[8], T("LD\tX0.0//Network2  U"));

    CLadder::SharedDisplay().networkCommentsShown = false;
    program_ = NewProgram(PK_MAIN, 0);
    SeriesRung(T("T")).comment = T("alpha\nbeta");
    ConvertLadderToIL(*program_, libs_);
    EXPECT_EQ(IlLines().size(), 3);
}

TEST_F(LadderConvertTest, ThreeBranchesKeepTheirStackLines) {
    Graph graph = NewGraph();
    LdNode* a = G::Node();
    graph.Put(graph.root, a, T("LD X0.0"));
    // Each pass hangs contact X0.k and coil Y0.(k-1) on node a. The first branch saves the result
    // with MPS, the middle one reads it with MRD and the last takes it off with MPP.
    for (int k = 1; k <= 3; ++k) {
        LdNode* n = G::Node();
        graph.Put(a, n, QStringLiteral("LD X0.%1").arg(k));
        graph.Put(n, nullptr, QStringLiteral("OUT Y0.%1").arg(k - 1));
    }
    Add(std::move(graph)).title = T("网络注释");
    ConvertLadderToIL(*program_, libs_);
    EXPECT_EQ(IlLines(),
              (QStringList{T("LD\tX0.0//Network1  网络注释"), "MPS", "AND\tX0.1", "OUT\tY0.0",
                           "MRD", "AND\tX0.2", "OUT\tY0.1", "MPP", "AND\tX0.3", "OUT\tY0.2"}));
}

// `lines` is the input, with tabs; `lists` is the expected result with one entry for each network,
// so a case fixes where networks are split as well as what they hold.
struct FromIlCase {
    const char* name;
    QStringList lines;
    std::vector<QStringList> lists;
};

void PrintTo(const FromIlCase& c, std::ostream* os) {
    *os << c.name;
}

class ListToLadderTable : public LadderConvertTest,
                          public ::testing::WithParamInterface<FromIlCase> {};

// FromIl has to run first, because the other checks look at the program it leaves behind: no undo
// steps, and a list cut down to one empty line.
TEST_P(ListToLadderTable, BuildsTheNetworks) {
    EXPECT_EQ(FromIl(GetParam().lines), GetParam().lists);
    // Step 0: the conversion cannot be undone.
    EXPECT_EQ(Ladder().GetCurrentStep(), 0);
    EXPECT_FALSE(Ladder().CanUndo());
    EXPECT_EQ(program_->GetIL().GetLineCount(), 1);
    EXPECT_TRUE(program_->GetIL().GetLine(0).text.isEmpty());
    // Laid out as after an edit.
    for (const auto& network : Ladder().Networks())
        EXPECT_GT(network->width, 0);
}

// An LD after an output opens a new network, as in TwoRungs, unless an ANB joins it to the rung
// before: LD X0.1 with ANB then comes back as AND X0.1 in the same network. FOR, NEXT and a lone
// NOP get networks of their own, and a list without instructions still gives one network with NOP.
// Mnemonics are put in capitals while operands keep their spelling. The case names become part of
// the test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Programs, ListToLadderTable,
    ::testing::Values(
        FromIlCase{"Series",
                   {"LD\tX0.0", "AND\tX0.1", "OUT\tY0.0"},
                   {{"LD X0.0", "AND X0.1", "OUT Y0.0"}}},
        FromIlCase{"Parallel",
                   {"LD\tX0.0", "OR\tX0.1", "OUT\tY0.0"},
                   {{"LD X0.0", "OR X0.1", "OUT Y0.0"}}},
        FromIlCase{"TwoCoils",
                   {"LD\tX0.0", "OUT\tY0.0", "OUT\tY0.1"},
                   {{"LD X0.0", "OUT Y0.0", "OUT Y0.1"}}},
        FromIlCase{"CoilThenContact",
                   {"LD\tX0.0", "OUT\tY0.0", "AND\tX0.1", "OUT\tY0.1"},
                   {{"LD X0.0", "OUT Y0.0", "AND X0.1", "OUT Y0.1"}}},
        FromIlCase{"Branches",
                   {"LD\tX0.0", "MPS", "AND\tX0.1", "OUT\tY0.0", "MPP", "AND\tX0.2", "OUT\tY0.1"},
                   {{"LD X0.0", "MPS", "AND X0.1", "OUT Y0.0", "MPP", "AND X0.2", "OUT Y0.1"}}},
        FromIlCase{"ThreeBranches",
                   {"LD\tX0.0", "MPS", "AND\tX0.1", "OUT\tY0.0", "MRD", "AND\tX0.2", "OUT\tY0.1",
                    "MPP", "AND\tX0.3", "OUT\tY0.2"},
                   {{"LD X0.0", "MPS", "AND X0.1", "OUT Y0.0", "MRD", "AND X0.2", "OUT Y0.1", "MPP",
                     "AND X0.3", "OUT Y0.2"}}},
        FromIlCase{"ParallelPairsInSeries",
                   {"LD\tX0.0", "OR\tX0.1", "LD\tX0.2", "OR\tX0.3", "ANB", "OUT\tY0.0"},
                   {{"LD X0.0", "OR X0.1", "LD X0.2", "OR X0.3", "ANB", "OUT Y0.0"}}},
        FromIlCase{"SeriesPairsInParallel",
                   {"LD\tX0.0", "AND\tX0.1", "LD\tX0.2", "AND\tX0.3", "ORB", "OUT\tY0.0"},
                   {{"LD X0.0", "AND X0.1", "LD X0.2", "AND X0.3", "ORB", "OUT Y0.0"}}},
        FromIlCase{"TwoRungs",
                   {"LD\tX0.0", "OUT\tY0.0", "LD\tX0.1", "OUT\tY0.1"},
                   {{"LD X0.0", "OUT Y0.0"}, {"LD X0.1", "OUT Y0.1"}}},
        FromIlCase{"AnbAfterAnOutputTakesTheRungBack",
                   {"LD\tX0.0", "OUT\tY0.0", "LD\tX0.1", "ANB", "OUT\tY0.1"},
                   {{"LD X0.0", "OUT Y0.0", "AND X0.1", "OUT Y0.1"}}},
        FromIlCase{"LoopInNetworksOfTheirOwn",
                   {"FOR\t5", "LD\tX0.0", "OUT\tY0.0", "NEXT"},
                   {{"FOR 5"}, {"LD X0.0", "OUT Y0.0"}, {"NEXT"}}},
        FromIlCase{"NoInstruction", {"// only a comment"}, {{"NOP"}}},
        FromIlCase{"NopAlone",
                   {"LD\tX0.0", "OUT\tY0.0", "NOP", "LD\tX0.1", "OUT\tY0.1"},
                   {{"LD X0.0", "OUT Y0.0"}, {"NOP"}, {"LD X0.1", "OUT Y0.1"}}},
        FromIlCase{"CommentsAndLowerCase",
                   {"ld\tx0.0\t// start", "//LD\tX0.7", "ani\tX0.1", "out\tY0.0"},
                   {{"LD x0.0", "ANI X0.1", "OUT Y0.0"}}}),
    [](const ::testing::TestParamInfo<FromIlCase>& info) { return std::string(info.param.name); });

TEST_F(LadderConvertTest, BookmarksMarkTheNetworkThatBeginsAfterThem) {
    SetLines(*program_, {"LD\tX0.0", "OUT\tY0.0", "LD\tX0.1", "AND\tX0.2", "OUT\tY0.1", "LD\tX0.3",
                         "OUT\tY0.2", "LD\tX0.4", "OUT\tY0.3"});
    CILData& il = program_->GetIL();
    il.SetBookmark(0, true);  // first line of rung 1: rung 1
    il.SetBookmark(3, true);  // later line of rung 2: rung 3
    il.SetBookmark(8, true);  // later line of the last rung: nothing
    ConvertILToLadder(*program_, libs_);
    ASSERT_EQ(Ladder().Networks().size(), 4u);
    std::vector<bool> marked;
    for (const auto& network : Ladder().Networks())
        marked.push_back((network->flags & LdNetwork::Bookmarked) != 0);
    EXPECT_EQ(marked, (std::vector<bool>{true, false, true, false}));
}

// --- The semantic oracle ------------------------------------------------------------

constexpr int kInputs = 5;

// The number after the point picks the bit: with assignment 8, X0.3 is on and X0.0 is off. The
// part before the point is ignored, so inputs must differ in the last number.
bool InputValue(const QString& device, unsigned assignment) {
    const int bit = device.section(u'.', 1).toInt();
    return (assignment >> bit) & 1u;
}

// LDI alone inverts. Other mnemonics count as normally open, so the graphs evaluated here have to
// carry inverted contacts as LDI, not as ANI or ORI.
bool Closed(const LdElement& contact, unsigned assignment) {
    const bool value = InputValue(contact.operands.at(0).text, assignment);
    return contact.mnemonic == u"LDI" ? !value : value;
}

// A coil is on when a path of closed contacts leads from the left rail to it.
QHash<QString, bool> EvaluateGraph(const LdNetwork& network, unsigned assignment) {
    // `powered` is also the visited set: insert reports true only the first time, so a node that
    // several paths reach is queued once and the loop ends.
    std::unordered_set<const LdNode*> powered{network.root.get()};
    std::vector<const LdNode*> todo{network.root.get()};
    QHash<QString, bool> coils;
    while (!todo.empty()) {
        const LdNode* node = todo.back();
        todo.pop_back();
        for (const auto& element : node->outgoing) {
            // An element without an end node runs to the rail; it is a coil and passes no power
            // on.
            if (element->endNode && Closed(*element, assignment) &&
                powered.insert(element->endNode).second)
                todo.push_back(element->endNode);
        }
    }
    // Coils are read in a second pass, when the set of powered nodes is complete. A coil that is
    // off gets an entry too, because the comparison with Interpret needs equal keys.
    WalkElements(network.root.get(), [&](const LdElement& element) {
        if (element.endNode == nullptr)
            coils[element.operands.at(0).text] = powered.count(element.startNode) != 0;
        return false;
    });
    return coils;
}

// Runs the logic subset over a bool stack; fails the test on an unbalanced
// or unknown instruction.
QHash<QString, bool> Interpret(const QStringList& list, unsigned assignment) {
    // `stack` holds the results that LD opens and ANB or ORB joins, `branches` the values that MPS
    // saves. Kept apart, a branch can open blocks of its own without disturbing the saved value.
    std::vector<bool> stack;
    std::vector<bool> branches;
    QHash<QString, bool> coils;
    for (const QString& line : list) {
        const QString op = line.section(u' ', 0, 0);
        const QString device = line.section(u' ', 1, 1);
        const bool value = device.isEmpty() ? false : InputValue(device, assignment);
        // Returns the vector's bit proxy, so assigning to top() changes the stack. EXPECT does not
        // end the function, so false stands in for a missing value and back() stays defined.
        auto top = [&]() -> std::vector<bool>::reference {
            EXPECT_FALSE(stack.empty()) << line.toStdString();
            if (stack.empty()) stack.push_back(false);
            return stack.back();
        };
        auto pop = [&] {
            EXPECT_GE(stack.size(), 2u) << line.toStdString();
            const bool v = stack.empty() ? false : bool(stack.back());
            if (!stack.empty()) stack.pop_back();
            return v;
        };
        if (op == u"LD")
            stack.push_back(value);
        else if (op == u"LDI")
            stack.push_back(!value);
        else if (op == u"AND")
            top() = top() && value;
        else if (op == u"ANI")
            top() = top() && !value;
        else if (op == u"OR")
            top() = top() || value;
        else if (op == u"ORI")
            top() = top() || !value;
        else if (op == u"ANB") {
            // Taken off before top() is called, which must then see the earlier block: with 1
            // below and 0 on top, a single 0 is left.
            const bool v = pop();
            top() = top() && v;
        } else if (op == u"ORB") {
            const bool v = pop();
            top() = top() || v;
        } else if (op == u"MPS")
            branches.push_back(top());
        else if (op == u"MRD" || op == u"MPP") {
            EXPECT_FALSE(branches.empty()) << line.toStdString();
            if (branches.empty()) continue;
            // The saved value overwrites what the previous branch left. With X0.0 on, X0.1 off and
            // X0.2 on, the list LD X0.0, MPS, AND X0.1, OUT Y0.0, MPP, AND X0.2, OUT Y0.1 saves 1,
            // turns Y0.0 off, restores 1 and turns Y0.1 on.
            top() = branches.back();
            if (op == u"MPP") branches.pop_back();
        } else if (op == u"OUT")
            coils[device] = top();
        else
            ADD_FAILURE() << "unexpected " << line.toStdString();
    }
    EXPECT_TRUE(branches.empty());
    return coils;
}

TEST_F(LadderConvertTest, RandomNetworksCompileToEquivalentLogic) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        program_ = NewProgram(PK_MAIN, 0);
        RandomEdits edits(seed, kInputs);
        const LdNetwork& network = edits.Build(Ladder(), insLib_, int(seed % 25) + 1);
        const QStringList list = CompiledList(0);
        // Five input bits give 32 assignments, so the comparison covers every combination of them.
        for (unsigned assignment = 0; assignment < (1u << kInputs); ++assignment) {
            const QHash<QString, bool> expected = EvaluateGraph(network, assignment);
            ASSERT_EQ(Interpret(list, assignment), expected)
                << "seed " << seed << " inputs " << assignment << "\n"
                << list.join(u'\n').toStdString();
        }
        if (seed % 10 == 0) {
            // The checker agrees that the power flow is sound.
            out_.Clear();
            const ILCheckCounts counts = CompileLadder();
            ASSERT_EQ(counts.errors, 0) << seed << OutputTexts().join(u'\n').toStdString();
        }
    }
}

// --- Round trips ------------------------------------------------------------------------

TEST_F(LadderConvertTest, LadderCodeEqualsTheCodeOfItsList) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        program_ = NewProgram(PK_MAIN, 0);
        RandomEdits edits(seed * 7, kInputs);
        for (int n = 0; n < 4; ++n) {
            LdNetwork& network = edits.Build(Ladder(), insLib_, edits.Pick(0, 12));
            if (edits.Pick(0, 4) == 0) network.flags |= LdNetwork::Disabled;
        }
        ILCheckCounts counts;
        ASSERT_TRUE(CompileLD(*program_, libs_, &memUse_, out_, counts, true, true).generated)
            << OutputTexts().join(u'\n').toStdString();
        // Kept in a copy, because the result of CompileIL is read from the same field.
        const QByteArray ladderCode = program_->code;
        ConvertLadderToIL(*program_, libs_);
        ILCheckCounts ilCounts;
        ASSERT_TRUE(CompileIL(*program_, libs_, &memUse_, out_, ilCounts, true, true).generated)
            << OutputTexts().join(u'\n').toStdString();
        EXPECT_EQ(program_->code.toHex(' '), ladderCode.toHex(' ')) << seed;
    }
}

TEST_F(LadderConvertTest, LadderToListToLadderKeepsEachRung) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        program_ = NewProgram(PK_MAIN, 0);
        RandomEdits edits(seed * 13, kInputs);
        for (int n = 0; n < 4; ++n)
            edits.Build(Ladder(), insLib_, edits.Pick(0, 15));
        ILCheckCounts counts;
        ASSERT_TRUE(Ladder().CheckAndCompile(counts, *program_, true, libs_, &memUse_, out_));
        Ladder().FreeCompiledData();
        std::vector<QStringList> before;
        // Read now, because ConvertLadderToIL empties the ladder.
        for (std::size_t i = 0; i < Ladder().Networks().size(); ++i)
            before.push_back(CompiledList(i));
        ConvertLadderToIL(*program_, libs_);
        ILCheckCounts ilCounts;
        ASSERT_TRUE(CompileIL(*program_, libs_, &memUse_, out_, ilCounts, true, true).generated);
        ConvertILToLadder(*program_, libs_);
        std::vector<QStringList> after;
        for (std::size_t i = 0; i < Ladder().Networks().size(); ++i)
            after.push_back(CompiledList(i));
        // There is one list for each network, so rungs that were merged, split or reordered fail
        // too; how a graph is drawn is not compared.
        EXPECT_EQ(after, before) << seed;
    }
}

}  // namespace
