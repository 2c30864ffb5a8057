/*
 * Checks the text search over ladder networks, the network titles picked for the download, and
 * that a stored network loads as the same graph. Find clears out_, runs the search and returns the
 * hit count, so out_ then holds the lines and locators of that one search. For the stream test
 * GraphText turns a graph into numbered text, because the pointers of a loaded copy differ from
 * those of the original.
 */
#include "ArchiveBytes.h"
#include "LadderCompileFixture.h"
#include "LadderRandomEdits.h"
#include "ladder/LadderCode.h"

namespace {

using G = LadderCompileTest::Graph;

QString T(const char* text) {
    return QString::fromUtf8(text);
}

class LadderFindTest : public LadderCompileTest {
protected:
    int Find(const QString& text, bool matchCase = false, bool wholeWord = false) {
        out_.Clear();
        return FindInLadderProgram(Ladder(), text, matchCase, wholeWord, true, *program_, out_);
    }

    LdNetwork& Titled(const QString& title, bool disabled = false) {
        Graph graph = NewGraph();
        graph.Put(graph.root, nullptr, T("NOP"));
        LdNetwork& network = Add(std::move(graph));
        network.title = title;
        if (disabled) network.flags |= LdNetwork::Disabled;
        return network;
    }
};

TEST_F(LadderFindTest, HitsCarryRowAndColumn) {
    Graph graph = NewGraph();
    LdNode* a = G::Node();
    LdNode* b = G::Node();
    graph.Put(graph.root, a, T("LD X0.0"));
    graph.Put(graph.root, a, T("LD X0.1"));
    graph.Put(a, b, T("LDI X0.0"));
    graph.Put(b, nullptr, T("OUT Y0.0"));
    // Takes index 0, which puts the searched network at index 1, shown as 网络2. This title holds
    // the text too but adds no hit.
    Titled(T("X0.0 in a title"));
    LdNetwork& network = Add(std::move(graph));
    network.flags |= LdNetwork::Disabled;  // searched all the same
    const LdElement& first = *network.root->outgoing.front();
    const LdElement& second = *first.endNode->outgoing.front();

    EXPECT_EQ(Find(T("X0.0")), 2);
    ASSERT_EQ(out_.Count(), 2);
    auto expected = [](const LdElement& e) {
        // The message counts from one and shows two graph columns as one: column 2 appears as 2,
        // and row 0 as 1.
        return QStringLiteral("MPG0   程序代码 网络2    行%1 列%2 字串:  X0.0")
            .arg(QString::number(e.row + 1).leftJustified(3),
                 QString::number(e.column / 2 + 1).leftJustified(2));
    };
    EXPECT_EQ(out_.Line(0).text, expected(first));
    EXPECT_EQ(out_.Line(1).text, expected(second));
    EXPECT_EQ(out_.Line(0).image, quint32(kImageFindHit));
    // The locator keeps the raw values, counted from zero and without halving the column: index 1
    // here is network 2 in the text.
    MsgLocator locator;
    locator.kind = MsgLocator::kFindHit;
    locator.program = program_->GetProgramId();
    locator.index = 1;
    locator.position1 = quint16(second.column);
    locator.position2 = quint16(second.row);
    EXPECT_EQ(*out_.Line(1).locator, locator);
}

TEST_F(LadderFindTest, MnemonicBeforeOperands) {
    Graph graph = NewGraph();
    LdNode* a = G::Node();
    graph.Put(graph.root, a, T("LD X0.0"));
    graph.Put(a, nullptr, T("OUT Y0.0"));
    Add(std::move(graph));
    EXPECT_EQ(Find(T("out")), 1);
    EXPECT_EQ(Find(T("out"), true), 0);
    // "LD" in the mnemonic and in nothing else; "0" in both operands.
    EXPECT_EQ(Find(T("0")), 2);
    Ladder().Networks().front()->root->outgoing.front()->operands[0].text = T("LD");
    // One element gives both hits, one for its mnemonic and one for the operand just changed.
    EXPECT_EQ(Find(T("LD")), 2);
    EXPECT_TRUE(out_.Line(0).text.endsWith(u"字串:  LD"));
}

struct WordCase {
    const char* text;
    const char* word;
    bool wholeWord;
    bool found;
};

// A whole word must not touch a letter, digit or point: X10, X1.2 and K1X1 do not hold X1, while a
// blank or plus sign ends a word. Case is a separate switch, so x1 is still found.
TEST_F(LadderFindTest, WholeWordRules) {
    const WordCase cases[] = {
        {"X1", "X1", true, true},    {"X10", "X1", true, false},  {"X1.2", "X1", true, false},
        {"X10", "X1", false, true},  {"K1X1", "X1", true, false}, {"X1 ", "X1", true, true},
        {"X10", "X10", true, true},  {"x1", "X1", true, true},    {"X1X1", "X1", true, false},
        {"D1+X1", "X1", true, true},
    };
    for (const WordCase& c : cases) {
        program_ = NewProgram(PK_MAIN, 0);
        Graph graph = NewGraph();
        // The text is written into the operand after parsing, so odd forms such as X1 with a
        // trailing blank reach the search unchanged.
        graph.Put(graph.root, nullptr, T("OUT Y0.0"))->operands[0].text = T(c.text);
        Add(std::move(graph));
        EXPECT_EQ(Find(T(c.word), false, c.wholeWord), c.found ? 1 : 0)
            << c.text << " / " << c.word;
    }
}

TEST_F(LadderFindTest, NetworkTitlesForTheDownload) {
    Titled(T("网络注释"));
    EXPECT_EQ(Ladder().GetNetworkCommentCount(), 0);
    EXPECT_EQ(Ladder().GetNetworkCommentsSize(), 0);
    Titled(T("  网络注释 "));
    Titled(T("   "));
    Titled(T("A"));
    Titled(T("B"), true);
    Titled(T(" C "));
    // A and C count. The title 网络注释, with or without blanks around it, a blank title and a
    // disabled network are passed over.
    EXPECT_EQ(Ladder().GetNetworkCommentCount(), 2);
    EXPECT_EQ(Ladder().GetNetworkCommentsSize(), 12);
    EXPECT_EQ(Ladder().GetNetworkComment(0), T("A"));
    EXPECT_EQ(Ladder().GetNetworkComment(1), T("C"));
    // Places count from zero over the enabled networks, including those whose title is passed
    // over, so A is at 3.
    EXPECT_EQ(Ladder().GetNetworkCommentIndex(0), 3);
    EXPECT_EQ(Ladder().GetNetworkCommentIndex(1), 4);  // the disabled one has no place
    // Past the end the text is empty and the index is 0, which is also a valid place, so the index
    // alone does not tell a caller that nothing was found.
    EXPECT_EQ(Ladder().GetNetworkComment(5), QString());
    EXPECT_EQ(Ladder().GetNetworkCommentIndex(5), 0);
}

// --- Stream fidelity ------------------------------------------------------------------

// The graph of a network as text: every element in walk order with its
// texts, place and the walk numbers of its start and end node, and every
// node's incoming list.
QStringList GraphText(const LdNetwork& network) {
    QStringList text;
    QHash<const LdNode*, int> nodes;
    WalkNodes(network.root.get(), [&](const LdNode& node) {
        nodes.insert(&node, int(nodes.size()));
        return false;
    });
    QHash<const LdElement*, int> elements;
    WalkElements(network.root.get(), [&](const LdElement& e) {
        elements.insert(&e, int(elements.size()));
        QString line = QStringLiteral("%1 %2 k%3 c%4 @%5,%6 %7x%8 n%9->")
                           .arg(e.mnemonic)
                           .arg(e.code)
                           .arg(e.kind)
                           .arg(elements.size() - 1)
                           .arg(e.column)
                           .arg(e.row)
                           .arg(e.width)
                           .arg(e.height)
                           .arg(nodes.value(e.startNode, -1));
        // A null end node is the rail; -1 would mean a node the walk never reached, so a broken
        // link shows up in the text.
        line += e.endNode ? QString::number(nodes.value(e.endNode, -1)) : QStringLiteral("rail");
        for (const LdOperand& operand : e.operands)
            line += u' ' + operand.text;
        text.append(line);
        return false;
    });
    // A second walk, since incoming elements can be named only after all have a number. Their
    // order is kept, so a changed order counts as a difference.
    WalkNodes(network.root.get(), [&](const LdNode& node) {
        QString line = QStringLiteral("node %1 in").arg(nodes.value(&node));
        for (const LdElement* in : node.incoming)
            line += u' ' + QString::number(elements.value(in, -1));
        text.append(line);
        return false;
    });
    return text;
}

TEST_F(LadderFindTest, StreamKeepsTheGraphAfterEveryEdit) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        program_ = NewProgram(PK_MAIN, 0);
        RandomEdits edits(seed * 31, 5);
        LdNetwork& network = edits.Build(Ladder(), insLib_, 0);
        for (int step = 0; step < 30; ++step) {
            edits.Step(Ladder(), network, insLib_);
            // Both copies are laid out with the same metrics, because GraphText includes places
            // and sizes.
            CLadder::LayoutNetwork(network, Ladder().Metrics(), true);
            const QByteArray bytes = TestSupport::StoreBytes(
                [&](Archive& ar) { CLadder::StoreNetworks(ar, Ladder().Networks()); });
            LdNetworkList read = TestSupport::LoadBytes(
                bytes, [&](Archive& ar) { return CLadder::LoadNetworks(ar, insLib_); });
            ASSERT_EQ(read.size(), 1u);
            CLadder::LayoutNetwork(*read.front(), Ladder().Metrics(), true);
            ASSERT_EQ(GraphText(*read.front()), GraphText(network))
                << "seed " << seed << " step " << step;
        }
    }
}

}  // namespace
