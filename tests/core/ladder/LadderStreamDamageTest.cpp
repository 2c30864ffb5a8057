/*
 * Feeds the ladder reader intact, altered, shortened and too deeply nested streams, and checks
 * that it either reads them or throws ArchiveError. Streams come from a hex template with
 * replaceable fields, from a generated chain, or from storing seeded random networks. Intact or
 * accepted data is stored again and compared byte for byte. The last test checks that a failed
 * read leaves its target and the shared display settings as they were.
 */
#include <gtest/gtest.h>

#include "LadderFixture.h"
#include "LadderSamples.h"
#include "TestSupport.h"
#include "ladder/LadderTexts.h"

using namespace LadderSamples;
using TestSupport::Hex;

namespace {

// A network list of one network: two contacts joined before a coil.
const char* const kList =
    "21 00 01 00 00 00  00 00 00  FF FE FF 00  FF FE FF 00  01"
    "01 %1 02 00 00 00"  // root
    "00 FF FE FF 00 00 0F 01 00 00 00 02 00 00 00 00 00 00 00 00"
    "00 FF FE FF 00 00 0F 01 00 00 00 02 00 00 00 %2 01"
    "01 %3 01 00 00 00"  // merge node
    "%4 FF FE FF 00 07 0F 01 00 00 00 02 00 00 00 00 00 00 00 00";

// The defaults give the intact list, so a case passes values only up to the field it damages.
// Counts are four bytes, lowest first. The merge count of 2 matches the two contacts that end
// there.
QByteArray List(const char* rootIn = "00 00 00 00", const char* operands = "00 00 00 00",
                const char* mergeIn = "02 00 00 00", const char* coilKind = "01") {
    return Hex(
        QString::fromLatin1(kList).arg(rootIn, operands, mergeIn, coilKind).toLatin1().constData());
}

// Nested series contacts: each node holds one contact that descends into the next.
QByteArray SeriesChain(int depth) {
    QByteArray bytes = Hex("21 00 01 00 00 00 00 00 00 FF FE FF 00 FF FE FF 00 01");
    const QByteArray contact = Hex("00 FF FE FF 00 00 0F 01 00 00 00 02 00 00 00 00 00 00 00");
    bytes += Hex("01 00 00 00 00 01 00 00 00");
    for (int i = 0; i < depth; ++i)
        bytes += contact + Hex("01  01 01 00 00 00 01 00 00 00");
    bytes += contact + Hex("01  01 01 00 00 00 00 00 00 00");
    return bytes;
}

}  // namespace

// Baseline for the damaged cases: since the defaults are accepted and stored back unchanged, a
// rejection of List(...) comes from the replaced field.
TEST_F(LadderTest, TheUndamagedSampleReads) {
    const LdNetworkList networks = LoadNetworks(List());
    ASSERT_EQ(networks.size(), 1u);
    EXPECT_EQ(StoreNetworks(networks), List());
}

TEST_F(LadderTest, DamagedCountsAndFieldsGiveTheReadError) {
    struct Case {
        const char* name;
        QByteArray bytes;
        ArchiveError::Kind kind;
    };
    // BadLength is expected where a count claims more entries than the stream can still hold,
    // BadRecord where a value contradicts the graph or leaves its range. A huge merge count is a
    // BadRecord, because it is held against the elements waiting for that node: with two waiting,
    // 3 and 0 are wrong as well.
    const Case cases[] = {
        {"something ends at the left rail", List("01 00 00 00"), ArchiveError::Kind::BadRecord},
        {"merge takes more than wait", List("00 00 00 00", "00 00 00 00", "03 00 00 00"),
         ArchiveError::Kind::BadRecord},
        {"merge takes nothing", List("00 00 00 00", "00 00 00 00", "00 00 00 00"),
         ArchiveError::Kind::BadRecord},
        {"merge count far too large", List("00 00 00 00", "00 00 00 00", "FF FF FF FF"),
         ArchiveError::Kind::BadRecord},
        {"operand count beyond the stream", List("00 00 00 00", "FF FF FF 0F"),
         ArchiveError::Kind::BadLength},
        {"unknown element kind", List("00 00 00 00", "00 00 00 00", "02 00 00 00", "09"),
         ArchiveError::Kind::BadRecord},
        {"network count beyond the stream", Hex("21 00 FF FF FF FF 00"),
         ArchiveError::Kind::BadLength},
        {"outgoing count beyond the stream",
         Hex("21 00 01 00 00 00 00 00 00 00 00 01 01 00000000 FFFFFFFF"),
         ArchiveError::Kind::BadLength},
        {"element width out of range",
         Hex("21 00 01 00 00 00 00 00 00 00 00 01 01 00000000 01000000"
             "00 00 000F 01000000 FFFFFFFF 00000000 00"),
         ArchiveError::Kind::BadRecord},
        {"element height out of range",
         Hex("21 00 01 00 00 00 00 00 00 00 00 01 01 00000000 01000000"
             "00 00 000F 00000100 02000000 00000000 00"),
         ArchiveError::Kind::BadRecord},
        {"operand direction out of range",
         Hex("21 00 01 00 00 00 00 00 00 00 00 01 01 00000000 01000000"
             "00 00 000F 01000000 02000000 01000000 00 04 00 00 00"),
         ArchiveError::Kind::BadRecord},
        {"line count of the older list beyond the stream",
         Hex("20 00 01 00 00 00 00 00 00 00 00 01 FFFFFF00"), ArchiveError::Kind::BadLength},
    };
    for (const Case& c : cases) {
        // Reaching the line after the load means that nothing was thrown. The failure is recorded
        // without ending the loop, so the remaining cases still run.
        try {
            const LdNetworkList networks = LoadNetworks(c.bytes);
            ADD_FAILURE() << c.name << ": was read";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(error.GetKind(), c.kind) << c.name << ": " << error.what();
            // Only BadRecord is tied to the general read error text; for BadLength the kind alone
            // is checked.
            if (c.kind == ArchiveError::Kind::BadRecord) {
                EXPECT_EQ(error.Message(), LadderTexts::kReadProgramFailed.toString()) << c.name;
            }
        }
    }
}

TEST_F(LadderTest, EveryTruncationOfAProgramThrows) {
    RandomLadder generator(7);
    CLadder ladder;
    ladder.Networks() = generator.Networks(6);
    const QByteArray whole = StoreProgram(ladder);
    // The full length is left out because it is the one prefix that must read. Each length gets a
    // new ladder, so networks or a current step left by a failed read would show.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        CLadder read;
        EXPECT_THROW(LoadProgram(read, whole.left(length)), ArchiveError) << "length " << length;
        EXPECT_TRUE(read.Networks().empty());
        EXPECT_EQ(read.GetCurrentStep(), -1);
    }
}

TEST_F(LadderTest, CorruptedBytesEitherReadOrThrowButNeverBreak) {
    RandomLadder generator(11);
    const QByteArray whole = StoreNetworks(generator.Networks(4));
    const char values[] = {'\x00', '\x01', '\x02', '\x7F', '\xFF'};
    for (qsizetype at = 0; at < whole.size(); ++at) {
        for (char value : values) {
            // Starting from the intact bytes each time keeps the damage to a single byte.
            QByteArray damaged = whole;
            damaged[at] = value;
            try {
                const LdNetworkList networks = LoadNetworks(damaged);
                // Whatever was accepted is a graph every walk can take.
                const QByteArray again = StoreNetworks(networks);
                // The comparison is with the stored form, not with the damaged input, since an
                // accepted stream need not be byte for byte what storing writes.
                EXPECT_EQ(StoreNetworks(LoadNetworks(again)), again) << "byte " << at;
            } catch (const ArchiveError&) {
            }
        }
    }
}

TEST_F(LadderTest, OnlyNodesStillWaitingForElementsCountAsNesting) {
    // A node whose last element leads on is done with: a chain of any length
    // holds one node open at a time.
    const LdNetworkList chain = LoadNetworks(SeriesChain(5000));
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(StoreNetworks(chain), SeriesChain(5000));

    // Each node of a staircase waits for its coil while the rest is read.
    const auto staircase = [](int steps) {
        LdNetworkList networks;
        networks.push_back(ContactChain(steps, true));
        return StoreNetworks(networks);
    };
    // A staircase of n steps nests n + 1 nodes, so one step less than the bound reaches it
    // exactly. With a bound of 10, 9 steps would read and 10 steps, nesting 11, would be refused.
    const int deepest = int(CLadder::MaxNodeNesting) - 1;
    EXPECT_EQ(LoadNetworks(staircase(deepest)).size(), 1u);
    try {
        const LdNetworkList tooDeep = LoadNetworks(staircase(deepest + 1));
        ADD_FAILURE() << "nodes nested beyond the bound were read";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.GetKind(), ArchiveError::Kind::BadRecord);
    }
}

TEST_F(LadderTest, FailedReadsLeaveTheTargetUnchanged) {
    // The display settings are shared by all ladders, so they start from defaults here and values
    // set elsewhere cannot affect the comparison.
    CLadder::SharedDisplay() = {};
    RandomLadder generator(5);
    CLadder ladder;
    ladder.Networks() = generator.Networks(3);
    ladder.SetProgramComment(QStringLiteral("kept"));
    const QByteArray before = StoreProgram(ladder);

    CLadder source;
    source.Networks() = generator.Networks(3);
    source.SetProgramComment(QStringLiteral("other"));
    // Set only while the source is stored, then reset, so a failed load that applied the stream's
    // setting would be noticed.
    CLadder::SharedDisplay().programCommentShown = true;
    QByteArray damaged = StoreProgram(source);
    CLadder::SharedDisplay() = {};
    // With just the last byte gone, nearly everything parses before the error. A reader that
    // filled the target as it went would already have replaced its networks and comment.
    damaged.chop(1);
    EXPECT_THROW(LoadProgram(ladder, damaged), ArchiveError);
    EXPECT_EQ(StoreProgram(ladder), before);
    EXPECT_FALSE(CLadder::SharedDisplay().programCommentShown);

    LdNetworkList networks = generator.Networks(2);
    const QByteArray networksBefore = StoreNetworks(networks);
    QByteArray list = StoreNetworks(generator.Networks(2));
    list.chop(3);
    QBuffer buffer(&list);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    // The same rule for reading a bare network list into one that already holds networks: the old
    // ones must survive the throw.
    EXPECT_THROW(CLadder::SerializeNetworks(ar, networks, insLib_), ArchiveError);
    EXPECT_EQ(StoreNetworks(networks), networksBefore);
}
