/*
 * Checks that ladder networks and whole program records keep their bytes and their graph through
 * storing and loading. One small network is compared with bytes written out by hand. Larger and
 * random cases store, load and store again, so a value changed on the way shows up as a difference
 * between the two byte arrays. Networks travel either as a bare list or inside a program record,
 * where the list follows the program head directly. The display switches are static state shared
 * by the CLadder objects, so reading one program changes what another one stores.
 */
#include <gtest/gtest.h>

#include "LadderFixture.h"
#include "LadderSamples.h"
#include "TestSupport.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdWalk.h"

using namespace LadderSamples;
using TestSupport::Hex;

namespace {

// X0 and X1 in parallel, joined in one node before the coil Y0.
std::unique_ptr<LdNetwork> ParallelMergeNetwork() {
    // Both contacts end in the same node object, which is what makes the branches join: the node
    // gets two incoming elements and one outgoing coil. Title and comment are fixed here because
    // they are part of the expected bytes.
    auto network = std::make_unique<LdNetwork>();
    network->title = QStringLiteral("N");
    network->comment.clear();
    network->root.reset(new LdNode);
    auto* merge = new LdNode;
    Contact(network->root.get(), merge, QStringLiteral("X0"));
    Contact(network->root.get(), merge, QStringLiteral("X1"));
    Coil(merge, QStringLiteral("Y0"));
    return network;
}

// The network list of ParallelMergeNetwork, byte by byte.
const char* const kParallelMergeList =
    "21 00  01 00 00 00"                                  // version, one network
    "00 00 00"                                            // disabled, selected, bookmarked
    "FF FE FF 01 4E 00  FF FE FF 00  01"                  // title "N", empty comment, 1 line
    "01  00 00 00 00  02 00 00 00"                        // root: present, 0 in, 2 out
    "00  FF FE FF 02 4C 00 44 00  00 0F"                  // contact "LD" code 3840
    "01 00 00 00  02 00 00 00  01 00 00 00"               // height 1, width 2, 1 operand
    "FF FE FF 01 53 00  00  00  FF FE FF 02 58 00 30 00"  // "S" input class 0 "X0"
    "00"                                                  // no descend: not the last incoming
    "00  FF FE FF 02 4C 00 44 00  00 0F"
    "01 00 00 00  02 00 00 00  01 00 00 00"
    "FF FE FF 01 53 00  00  00  FF FE FF 02 58 00 31 00"  // "X1"
    "01"                                                  // descend into the merge node
    "01  02 00 00 00  01 00 00 00"                        // merge node: 2 in, 1 out
    "01  FF FE FF 03 4F 00 55 00 54 00  07 0F"            // coil "OUT" code 3847
    "01 00 00 00  02 00 00 00  01 00 00 00"
    "FF FE FF 01 44 00  01  00  FF FE FF 02 59 00 30 00"  // "D" output class 0 "Y0"
    "00";                                                 // the coil ends at the rail

// Strings are stored as FF FE FF, a character count and UTF-16 little-endian units, so the four
// characters here take 3 + 1 + 8 bytes. The head is 19 bytes long, and the switches sit at offsets
// 2 to 4 with the header flag at 5; a test below patches them by these offsets. The values match a
// fresh CLadder only while the shared switches stand at off, off, on.
QByteArray ProgramHead() {
    return Hex(
        "20 00  00 00 01  00"                        // version, switches, header flag
        "FF FE FF 04 0B 7A 8F 5E E8 6C CA 91  01");  // "程序注释", 1 line
}

}  // namespace

// The same list is expected alone and behind the program head, which shows that a program record
// puts nothing between the head and the list and nothing after it.
TEST_F(LadderTest, ParallelMergeBeforeCoilStoresItsExactBytes) {
    LdNetworkList networks;
    networks.push_back(ParallelMergeNetwork());
    EXPECT_EQ(StoreNetworks(networks), Hex(kParallelMergeList));

    CLadder ladder;
    ladder.Networks().push_back(ParallelMergeNetwork());
    EXPECT_EQ(StoreProgram(ladder), ProgramHead() + Hex(kParallelMergeList));
}

TEST_F(LadderTest, ParallelMergeReadsBackAsTheSameGraphLaidOut) {
    CLadder ladder;
    LoadProgram(ladder, ProgramHead() + Hex(kParallelMergeList));
    ASSERT_EQ(ladder.Networks().size(), 1u);
    EXPECT_EQ(ladder.GetCurrentStep(), 0);
    const LdNetwork& network = *ladder.Networks()[0];
    EXPECT_EQ(network.title, u"N");
    const LdNode* root = network.root.get();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->outgoing.size(), 2u);
    const LdElement& x0 = *root->outgoing[0];
    const LdElement& x1 = *root->outgoing[1];
    ASSERT_NE(x0.endNode, nullptr);
    // Comparing addresses is the point here: two separate end nodes with equal content would mean
    // that the join had been lost in reading.
    EXPECT_EQ(x0.endNode, x1.endNode);
    const LdNode* merge = x0.endNode;
    ASSERT_EQ(merge->incoming.size(), 2u);
    // The order of incoming elements counts as well, since the writer descends into a node only
    // from its last incoming element. Here that is X1, so the merge node's bytes follow X1 and not
    // X0.
    EXPECT_EQ(merge->incoming[0], &x0);
    EXPECT_EQ(merge->incoming[1], &x1);
    ASSERT_EQ(merge->outgoing.size(), 1u);
    const LdElement& coil = *merge->outgoing[0];
    // A null end node stands for the right rail, which is how a coil ends.
    EXPECT_EQ(coil.endNode, nullptr);
    EXPECT_EQ(coil.operands[0].text, u"Y0");
    EXPECT_EQ(coil.operands[0].GetDirection(), 1);
    // The format shares the flags word with other bits, so it is masked out and compared with 2 in
    // its shifted place.
    EXPECT_EQ(coil.operands[0].flags & LdOperand::FormatMask, 2 << LdOperand::FormatShift);
    EXPECT_EQ(coil.flags, LdElement::Fresh);
    // Positions are computed, not stored.
    EXPECT_EQ(x1.row, 1);
    // Both contacts start at column 0 and are 2 wide, so the node behind them lies at column 2.
    // The coil is pushed out to column 10 and is 2 wide as well, which gives the network width of
    // 12. The rows value is 1 although rows 0 and 1 are in use, so it equals the last row index
    // here.
    EXPECT_EQ(merge->column, 2);
    EXPECT_EQ(coil.column, 10);
    EXPECT_EQ(network.width, 12);
    EXPECT_EQ(network.rows, 1);
}

// Six bytes are the whole list: a 16-bit version and a 32-bit count of zero.
TEST_F(LadderTest, EmptyNetworkListStoresVersionAndZeroCount) {
    EXPECT_EQ(StoreNetworks({}), Hex("21 00 00 00 00 00"));
    EXPECT_TRUE(LoadNetworks(Hex("21 00 00 00 00 00")).empty());
}

TEST_F(LadderTest, DisplaySwitchesOfTheLastProgramReadApplyToAll) {
    // The switches outlive any one CLadder, so they are set to a known state before the record is
    // read.
    CLadder::SharedDisplay() = {};
    CLadder ladder;
    QByteArray record = ProgramHead() + Hex("21 00 00 00 00 00");
    record[2] = 1;  // program comment shown
    record[3] = 1;  // network comments shown
    record[4] = 0;  // device-comment tables hidden
    record[5] = 7;  // header selected: any non-zero byte
    LoadProgram(ladder, record);
    EXPECT_TRUE(CLadder::SharedDisplay().programCommentShown);
    EXPECT_TRUE(CLadder::SharedDisplay().networkCommentsShown);
    EXPECT_FALSE(CLadder::SharedDisplay().deviceCommentTablesShown);
    EXPECT_TRUE(ladder.IsHeaderSelected());
    // Another program stores the switches it shares.
    CLadder other;
    // The first three bytes come from the shared switches just read, 1, 1 and 0. The fourth is the
    // header flag, which belongs to each program, so it is 0 here although the other program has
    // it set.
    EXPECT_EQ(StoreProgram(other).mid(2, 4), Hex("01 01 00 00"));
}

// A null root is a valid state, not an error. It is written as a single 00 in the place of the
// root's presence byte, and loading, layout and copying all have to accept it.
TEST_F(LadderTest, NetworkWithoutRootStoresAnAbsentNodeAndReadsBackEmpty) {
    LdNetworkList networks;
    networks.push_back(std::make_unique<LdNetwork>());
    const QByteArray bytes = StoreNetworks(networks);
    EXPECT_EQ(bytes.right(1), Hex("00"));
    LdNetworkList read = LoadNetworks(bytes);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->root, nullptr);
    EXPECT_EQ(read[0]->width, 0);
    EXPECT_EQ(read[0]->rows, 0);
    EXPECT_EQ(StoreNetworks(read), bytes);
    const LdNetwork copy(*read[0]);
    EXPECT_EQ(copy.root, nullptr);
}

TEST_F(LadderTest, RandomNetworksWriteReadWriteIdentically) {
    // Counts nodes with more than one incoming element over all 40 × 25 = 1,000 networks. The
    // check after the loop keeps the test meaningful: without joins the descend rule would hardly
    // be exercised.
    int merges = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomLadder generator(seed);
        const LdNetworkList networks = generator.Networks(25);
        for (const auto& network : networks) {
            WalkNodes(network->root.get(), [&](const LdNode& node) {
                merges += node.incoming.size() > 1 ? 1 : 0;
                // Returning false lets the walk go on to the next node.
                return false;
            });
        }
        const QByteArray first = StoreNetworks(networks);
        const LdNetworkList read = LoadNetworks(first);
        ASSERT_EQ(read.size(), networks.size()) << "seed " << seed;
        EXPECT_EQ(StoreNetworks(read), first) << "seed " << seed;
        // A deep copy stores the same bytes too.
        LdNetworkList copies;
        for (const auto& network : read)
            copies.push_back(std::make_unique<LdNetwork>(*network));
        EXPECT_EQ(StoreNetworks(copies), first) << "seed " << seed;
    }
    EXPECT_GT(merges, 100);  // the corpus joins parallel branches
}

namespace {

// An older network list of one network: a contact, `length` AND lines and a coil.
QByteArray LongOlderList(int length) {
    // The older form holds text lines instead of a graph: version, network count, three flag
    // bytes, title, comment, comment line count, line count, then the lines. The count includes
    // the LD and the OUT, so a length of 3,000 announces 3,002 lines.
    return StoredBytes([&](Archive& ar) {
        ar.WriteU16(CLadder::NetworkListVersionLines);
        ar.WriteU32(1);
        for (int flag = 0; flag < 3; ++flag)
            ar.WriteU8(0);
        ar.WriteString(QString());
        ar.WriteString(QString());
        ar.WriteU8(1);
        ar.WriteU32(quint32(length) + 2);
        ar.WriteString(QStringLiteral("LD X0"));
        for (int i = 1; i <= length; ++i)
            ar.WriteString(QStringLiteral("AND X%1").arg(i));
        ar.WriteString(QStringLiteral("OUT Y0"));
    });
}

}  // namespace

// Nothing that writes networks bounds how many elements follow one another,
// so the reader takes back whatever was written, however long.
TEST_F(LadderTest, LongNetworksFromEveryRouteReadBackAsWritten) {
    // Loading turns the text lines into a graph, so the first case below stores elements that came
    // from the reader and not from a test builder.
    LdNetworkList fromLines = LoadNetworks(LongOlderList(3000));
    ASSERT_EQ(fromLines.size(), 1u);
    struct Case {
        const char* what;
        std::unique_ptr<LdNetwork> network;
    };
    Case cases[] = {
        {"3,000 AND lines of an older list", std::move(fromLines.front())},
        {"5,000 contacts in series", ContactChain(5000)},
        {"1,000 coils, each under the contact after it", ContactChain(1000, true)},
    };
    // The loop needs a non-const reference because each network is moved out of its case into the
    // list.
    for (Case& c : cases) {
        LdNetworkList networks;
        networks.push_back(std::move(c.network));
        const QByteArray bytes = StoreNetworks(networks);
        try {
            const LdNetworkList read = LoadNetworks(bytes);
            ASSERT_EQ(read.size(), 1u) << c.what;
            EXPECT_EQ(StoreNetworks(read), bytes) << c.what;
        } catch (const ArchiveError& error) {
            // An archive error is recorded against its case and the loop goes on, so one failing
            // route does not hide the others.
            ADD_FAILURE() << c.what << ": " << error.what();
        }
    }
}

// Non-default values for the comment, its line count and the header flag make sure that they are
// really read, since a fresh CLadder would otherwise store the same bytes by accident.
TEST_F(LadderTest, ProgramRecordWritesReadsAndWritesIdentically) {
    RandomLadder generator(99);
    CLadder ladder;
    ladder.SetProgramComment(QStringLiteral("主程序 comment"));
    ladder.SetProgramCommentLines(3);
    ladder.SetHeaderSelected(true);
    ladder.Networks() = generator.Networks(10);
    const QByteArray first = StoreProgram(ladder);
    CLadder read;
    LoadProgram(read, first);
    EXPECT_EQ(read.GetProgramComment(), u"主程序 comment");
    EXPECT_EQ(read.GetProgramCommentLines(), 3);
    EXPECT_EQ(StoreProgram(read), first);
    // Copies of the whole body are deep and store the same.
    const CLadder copy = read;
    EXPECT_EQ(StoreProgram(copy), first);
    // Equal bytes alone would also fit a shared network, so the addresses are compared to prove
    // that the copy has its own.
    EXPECT_NE(copy.Networks()[0].get(), read.Networks()[0].get());
}

TEST_F(LadderTest, OtherVersionsFailWithTheReadMessageAndAddNothing) {
    // The list starts with one network so that the size check at the end can tell an untouched
    // list from one that was cleared or extended.
    LdNetworkList networks;
    networks.push_back(ParallelMergeNetwork());
    QBuffer buffer;
    QByteArray bytes = Hex("22 00 00 00 00 00");
    buffer.setBuffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    try {
        CLadder::SerializeNetworks(ar, networks, insLib_);
        FAIL() << "version 0x22 was read";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.GetKind(), ArchiveError::Kind::BadRecord);
        EXPECT_EQ(error.Message(), LadderTexts::kReadProgramFailed.toString());
    }
    EXPECT_EQ(networks.size(), 1u);

    CLadder ladder;
    QByteArray program = ProgramHead() + Hex("21 00 00 00 00 00");
    // The program head has a version of its own, 0x20. The value 0x21 is right for a network list
    // but not here, and after the failed load the step is still -1, while a loaded program stands
    // at step 0.
    program[0] = 0x21;
    EXPECT_THROW(LoadProgram(ladder, program), ArchiveError);
    EXPECT_EQ(ladder.GetCurrentStep(), -1);
}
