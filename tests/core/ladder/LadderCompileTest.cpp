/*
 * Checks how ladder networks are turned into a linear stack program. A table of hand-built graphs
 * is run through one parameterised test, which compares the instruction texts for each shape, and
 * single tests cover disabled, rootless and unconvertible networks. CompiledList compiles, copies
 * the texts and frees the compiled data, so it can be called repeatedly, while CompileLadder runs
 * the full compile with messages and code. The order of the Put calls matters, since it sets the
 * order of the branches in the result.
 */
#include <functional>

#include "LadderCompileFixture.h"
#include "LadderSamples.h"
#include "program/ILCodeGen.h"

namespace {

using G = LadderCompileTest::Graph;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

// One row of the table: build fills a graph that already has its root, and expected lists one text
// per instruction.
struct RungCase {
    const char* name;
    std::function<void(const G&)> build;
    QStringList expected;
};

// GoogleTest finds this by argument lookup and shows the case name in its reports instead of the
// raw bytes of the struct.
void PrintTo(const RungCase& c, std::ostream* os) {
    *os << c.name;
}

class NetworkCompilerTable : public LadderCompileTest,
                             public ::testing::WithParamInterface<RungCase> {};

TEST_P(NetworkCompilerTable, EmitsTheStackProgram) {
    Graph graph = NewGraph();
    GetParam().build(graph);
    Add(std::move(graph));
    // The list is compared as text, mnemonic and operands parted by blanks, for the one network in
    // the program.
    EXPECT_EQ(CompiledList(0), GetParam().expected);
    // A second compile gives the same list and leaves the editor's network alone.
    const QString before = LadderSamples::StoreNetworkBytes(Ladder().Networks()).toHex();
    EXPECT_EQ(CompiledList(0), GetParam().expected);
    EXPECT_EQ(LadderSamples::StoreNetworkBytes(Ladder().Networks()).toHex(), before);
}

// Most contacts are typed as LD wherever they stand. The compiler has to choose LD, AND or OR from
// the place in the graph, and that choice is what most cases test.
INSTANTIATE_TEST_SUITE_P(
    Rungs, NetworkCompilerTable,
    ::testing::Values(
        RungCase{"Series",
                 [](const G& g) {
                     // X0.1 starts where X0.0 ends, so it is combined with the running result by
                     // AND.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, b, T("LD X0.1"));
                     g.Put(b, nullptr, T("OUT Y0.0"));
                 },
                 {"LD X0.0", "AND X0.1", "OUT Y0.0"}},
        RungCase{"Parallel",
                 [](const G& g) {
                     // Two contacts share both end nodes, so the second is an OR on the first and
                     // needs no block instruction.
                     LdNode* a = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(g.root, a, T("LD X0.1"));
                     g.Put(a, nullptr, T("OUT Y0.0"));
                 },
                 {"LD X0.0", "OR X0.1", "OUT Y0.0"}},
        RungCase{"ParallelPairsInSeries",
                 [](const G& g) {
                     // The second pair must be worked out on its own before it meets the first. LD
                     // X0.2 therefore opens a new block, and ANB joins the two results.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(g.root, a, T("LD X0.1"));
                     g.Put(a, b, T("LD X0.2"));
                     g.Put(a, b, T("LD X0.3"));
                     g.Put(b, nullptr, T("OUT Y0.0"));
                 },
                 {"LD X0.0", "OR X0.1", "LD X0.2", "OR X0.3", "ANB", "OUT Y0.0"}},
        RungCase{"SeriesPairsInParallel",
                 [](const G& g) {
                     // Here two series chains meet at c: the second chain opens its own block with
                     // LD X0.2, and ORB joins it to the first.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     LdNode* c = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, c, T("LD X0.1"));
                     g.Put(g.root, b, T("LD X0.2"));
                     g.Put(b, c, T("LD X0.3"));
                     g.Put(c, nullptr, T("OUT Y0.0"));
                 },
                 {"LD X0.0", "AND X0.1", "LD X0.2", "AND X0.3", "ORB", "OUT Y0.0"}},
        RungCase{"CoilThenContactToCoil",
                 [](const G& g) {
                     // OUT leaves the running result as it was, so X0.1 can follow with a plain
                     // AND and nothing has to be saved.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, nullptr, T("OUT Y0.0"));
                     g.Put(a, b, T("LD X0.1"));
                     g.Put(b, nullptr, T("OUT Y0.1"));
                 },
                 {"LD X0.0", "OUT Y0.0", "AND X0.1", "OUT Y0.1"}},
        RungCase{"TwoBranches",
                 [](const G& g) {
                     // The AND of the first branch changes the result of X0.0, so MPS saves it
                     // before and MPP fetches it back for the last branch.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     LdNode* c = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, b, T("LD X0.1"));
                     g.Put(b, nullptr, T("OUT Y0.0"));
                     g.Put(a, c, T("LD X0.2"));
                     g.Put(c, nullptr, T("OUT Y0.1"));
                 },
                 {"LD X0.0", "MPS", "AND X0.1", "OUT Y0.0", "MPP", "AND X0.2", "OUT Y0.1"}},
        RungCase{"ThreeBranches",
                 [](const G& g) {
                     LdNode* a = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     // Pass k puts contact X0.k and coil Y0.(k-1). The middle branch reads the
                     // saved result with MRD, which keeps it on the stack, and the last one takes
                     // it off with MPP.
                     for (int k = 1; k <= 3; ++k) {
                         LdNode* n = G::Node();
                         g.Put(a, n, QStringLiteral("LD X0.%1").arg(k));
                         g.Put(n, nullptr, QStringLiteral("OUT Y0.%1").arg(k - 1));
                     }
                 },
                 {"LD X0.0", "MPS", "AND X0.1", "OUT Y0.0", "MRD", "AND X0.2", "OUT Y0.1", "MPP",
                  "AND X0.3", "OUT Y0.2"}},
        RungCase{"ParallelCoils",
                 [](const G& g) {
                     // Neither coil changes the result, so two outputs in a row need no stack.
                     LdNode* a = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, nullptr, T("OUT Y0.0"));
                     g.Put(a, nullptr, T("OUT Y0.1"));
                 },
                 {"LD X0.0", "OUT Y0.0", "OUT Y0.1"}},
        RungCase{"ParallelPairInBranch",
                 [](const G& g) {
                     // Inside the branch the pair X0.1, X0.2 forms its own block, which ANB joins
                     // to X0.0. The copy saved by MPS lies beneath and is still there for MPP.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     LdNode* c = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, b, T("LD X0.1"));
                     g.Put(a, b, T("LD X0.2"));
                     g.Put(b, nullptr, T("OUT Y0.0"));
                     g.Put(a, c, T("LD X0.3"));
                     g.Put(c, nullptr, T("OUT Y0.1"));
                 },
                 {"LD X0.0", "MPS", "LD X0.1", "OR X0.2", "ANB", "OUT Y0.0", "MPP", "AND X0.3",
                  "OUT Y0.1"}},
        RungCase{
            "BranchCoilBranch",
            [](const G& g) {
                // MPP already comes before the middle coil: OUT Y0.1 leaves the result intact, so
                // X0.2 goes on from it and no MRD is needed.
                LdNode* a = G::Node();
                LdNode* b = G::Node();
                LdNode* c = G::Node();
                g.Put(g.root, a, T("LD X0.0"));
                g.Put(a, b, T("LD X0.1"));
                g.Put(b, nullptr, T("OUT Y0.0"));
                g.Put(a, nullptr, T("OUT Y0.1"));
                g.Put(a, c, T("LD X0.2"));
                g.Put(c, nullptr, T("OUT Y0.2"));
            },
            {"LD X0.0", "MPS", "AND X0.1", "OUT Y0.0", "MPP", "OUT Y0.1", "AND X0.2", "OUT Y0.2"}},
        RungCase{
            "CoilFirstOfThreeBranches",
            [](const G& g) {
                // The coil comes out before MPS, because saving is needed just for the two contact
                // branches that follow.
                LdNode* a = G::Node();
                LdNode* b = G::Node();
                LdNode* c = G::Node();
                g.Put(g.root, a, T("LD X0.0"));
                g.Put(a, nullptr, T("OUT Y0.0"));
                g.Put(a, b, T("LD X0.1"));
                g.Put(b, nullptr, T("OUT Y0.1"));
                g.Put(a, c, T("LD X0.2"));
                g.Put(c, nullptr, T("OUT Y0.2"));
            },
            {"LD X0.0", "OUT Y0.0", "MPS", "AND X0.1", "OUT Y0.1", "MPP", "AND X0.2", "OUT Y0.2"}},
        RungCase{"TwoRungsFromTheRail",
                 [](const G& g) {
                     // Branches straight from the rail share no result worth saving, so the second
                     // simply begins again with LD.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, nullptr, T("OUT Y0.0"));
                     g.Put(g.root, b, T("LD X0.1"));
                     g.Put(b, nullptr, T("OUT Y0.1"));
                 },
                 {"LD X0.0", "OUT Y0.0", "LD X0.1", "OUT Y0.1"}},
        RungCase{"NopAlone", [](const G& g) { g.Put(g.root, nullptr, T("NOP")); }, {"NOP"}},
        RungCase{"ContactInSeriesFormKeptInTheList",
                 [](const G& g) {
                     // A contact already typed in its series form passes through unchanged.
                     LdNode* a = G::Node();
                     LdNode* b = G::Node();
                     g.Put(g.root, a, T("LD X0.0"));
                     g.Put(a, b, T("ANI X0.1"));
                     g.Put(b, nullptr, T("OUT Y0.0"));
                 },
                 {"LD X0.0", "ANI X0.1", "OUT Y0.0"}},
        RungCase{"BoxAfterContacts",
                 [](const G& g) {
                     LdNode* a = G::Node();
                     // A negated contact keeps its form at the start of a rung, and the box
                     // follows it as a coil would.
                     g.Put(g.root, a, T("LDI X0.0"));
                     g.Put(a, nullptr, T("MOV 5 D0"));
                 },
                 {"LDI X0.0", "MOV 5 D0"}}),
    [](const ::testing::TestParamInfo<RungCase>& info) { return std::string(info.param.name); });

TEST_F(LadderCompileTest, DisabledNetworkHasNoListUnlessAsked) {
    Graph graph = NewGraph();
    LdNode* a = G::Node();
    graph.Put(graph.root, a, T("LD X0.0"));
    graph.Put(a, nullptr, T("OUT Y0.0"));
    Add(std::move(graph)).flags |= LdNetwork::Disabled;
    static_cast<void>(Ladder().CompileNetworks(false, insLib_, nullptr, false, nullptr));
    // The disabled network keeps its entry, empty and marked as not compiled, so an index into the
    // compiled data still matches the network's position.
    EXPECT_FALSE(Ladder().CompiledData().at(0).compiled);
    EXPECT_TRUE(Ladder().CompiledData().at(0).list.empty());
    EXPECT_EQ(CompiledList(0, true), (QStringList{"LD X0.0", "OUT Y0.0"}));
}

TEST_F(LadderCompileTest, RootlessNetworkIsEmpty) {
    // This network has no root node at all, so the compile must cope with a null root and still
    // provide an entry at index 0.
    Ladder().Networks().push_back(std::make_unique<LdNetwork>());
    EXPECT_TRUE(CompiledList(0).isEmpty());
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 0);
    // Either no code or the two bytes FF FF alone is accepted.
    EXPECT_TRUE(program_->code.isEmpty() || program_->code == QByteArray("\xFF\xFF", 2));
}

// A bridge (X4 joins the two branches in the middle) is no series-parallel
// graph: the network is reported and nothing of it is emitted.
TEST_F(LadderCompileTest, BridgeIsReportedNotHalfEmitted) {
    Graph graph = NewGraph();
    LdNode* a = G::Node();
    LdNode* b = G::Node();
    LdNode* c = G::Node();
    graph.Put(graph.root, a, T("LD X0.0"));
    graph.Put(graph.root, b, T("LD X0.1"));
    // This element causes the trouble: no two contacts share both ends, and no inner node has just
    // one element in and one out. Neither a parallel nor a series step can begin to reduce the
    // graph.
    graph.Put(a, b, T("LD X0.4"));
    graph.Put(a, c, T("LD X0.2"));
    graph.Put(b, c, T("LD X0.3"));
    graph.Put(c, nullptr, T("OUT Y0.0"));
    Add(std::move(graph));
    // The list is empty even without the message output, so no partial result is left behind.
    EXPECT_TRUE(CompiledList(0).isEmpty());
    const ILCheckCounts counts = CompileLadder();
    EXPECT_EQ(counts.errors, 1);
    EXPECT_FALSE(lastResult_);
    EXPECT_TRUE(program_->powerFlowError);
    // The message names the network without row or column, as the fault lies in the connections as
    // a whole.
    EXPECT_EQ(OutputTexts(),
              QStringList{T("MPG0   网络1    错误:  网络段的连接不能转换为指令表.")});
}

}  // namespace
