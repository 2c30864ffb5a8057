#include <gtest/gtest.h>

#include "common/IniFile.h"
#include "network/NodeParamDefinition.h"

namespace {

std::vector<NodeParam> Tree(const QString& section) {
    IniFile ini;
    ini.LoadText(QStringLiteral("[QZ-CAN]\n") + section);
    std::vector<NodeParam> tree = NodeParamDefinition::ReadTree(ini);
    NodeParamDefinition::NumberMappedParams(tree);
    return tree;
}

}  // namespace

TEST(NodeParamDefinition, ReadsTheSingleParameterAndGroupOfTheExample) {
    const auto tree = Tree(
        "Index=P1, G1\nP1=1, 1, 0, 0x10, RO, A\nG1=2, 0, 0, B\n"
        "G1P1=1, 0, 0, 0x11, RO, C\nG1P2=0, 0, 0, 0x12, WO, D\n");
    ASSERT_EQ(tree.size(), 2u);
    const NodeParam& a = tree[0];
    EXPECT_EQ(a.name, "A");
    EXPECT_TRUE(a.IsParameter());
    EXPECT_EQ(a.objectIndex, 0x10u);
    EXPECT_TRUE(a.ndMapped);
    EXPECT_TRUE(a.ndFixed);
    EXPECT_EQ(a.access, NodeParam::kReadOnly);
    EXPECT_EQ(a.ndIndex, 0);

    const NodeParam& b = tree[1];
    EXPECT_EQ(b.name, "B");
    ASSERT_EQ(b.children.size(), 2u);
    EXPECT_EQ(b.children[0].name, "C");
    EXPECT_EQ(b.children[0].objectIndex, 0x11u);
    EXPECT_TRUE(b.children[0].ndMapped);
    EXPECT_FALSE(b.children[0].ndFixed);
    EXPECT_EQ(b.children[0].ndIndex, 1);
    EXPECT_EQ(b.children[1].name, "D");
    EXPECT_FALSE(b.children[1].ndMapped);
    EXPECT_EQ(b.children[1].access, NodeParam::kWriteOnly);
    // Defaults of the flags that the definition does not set.
    EXPECT_EQ(a.displayFormat, DF_DECIMAL);
    EXPECT_EQ(a.dataType, DT_INT16);
}

TEST(NodeParamDefinition, ParameterFieldsFollowTheirRules) {
    struct Case {
        const char* definition;
        bool mapped;
        bool fixed;
        quint8 kind;
        quint32 address;
        quint8 access;
        const char* name;
    };
    const Case cases[] = {
        // Only the lowest bit of a flag counts; the kind keeps 3 bits.
        {"3, 2, 15, 0x6041, rw, Name", true, false, 7, 0x6041, NodeParam::kReadWrite, "Name"},
        // Decimal addresses; access compared without regard to case.
        {"0,1,1,24641,ro,X", false, true, 1, 24641, NodeParam::kReadOnly, "X"},
        {"0, 0, 0, 0x10, wO, Y", false, false, 0, 0x10, NodeParam::kWriteOnly, "Y"},
        // The name is the whole rest, commas included.
        {"1, 0, 0, 0x20, RO, a, b , c", true, false, 0, 0x20, NodeParam::kReadOnly, "a, b , c"},
        // Text that is no number reads 0; an unknown access reads read-write.
        {"x, 1, 0, 12ab, XX, Z", false, true, 0, 0, NodeParam::kReadWrite, "Z"},
        // Missing fields read as empty.
        {"1, 1", true, true, 0, 0, NodeParam::kReadWrite, ""},
        {"", false, false, 0, 0, NodeParam::kReadWrite, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        const NodeParam p = NodeParamDefinition::ParseParameter(QString::fromUtf8(c.definition));
        EXPECT_EQ(p.ndMapped, c.mapped);
        EXPECT_EQ(p.ndFixed, c.fixed);
        EXPECT_EQ(p.kindCode, c.kind);
        EXPECT_EQ(p.objectIndex, c.address);
        EXPECT_EQ(p.access, c.access);
        EXPECT_EQ(p.name, QString::fromUtf8(c.name));
    }
}

TEST(NodeParamDefinition, MissingKeysAndEmptyGroupsGiveEmptyParameters) {
    // G1's count below 1 makes a record without children, which counts as a
    // mapped parameter at address 0; G2P2 is missing and reads as an empty,
    // unmapped parameter; "Missing" names no key at all.
    const auto tree = Tree(
        "Index=G1, G2, P9\nG1=0, 1, 0, Empty\nG2=2, 0, 0, Two\n"
        "G2P1=1, 0, 0, 0x30, RO, First\n");
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_TRUE(tree[0].IsParameter());
    EXPECT_TRUE(tree[0].ndMapped);
    EXPECT_EQ(tree[0].objectIndex, 0u);
    EXPECT_EQ(tree[0].ndIndex, 0);
    ASSERT_EQ(tree[1].children.size(), 2u);
    EXPECT_EQ(tree[1].children[0].ndIndex, 1);
    EXPECT_EQ(tree[1].children[1].name, "");
    EXPECT_FALSE(tree[1].children[1].ndMapped);
    EXPECT_EQ(tree[2].name, "");
    EXPECT_FALSE(tree[2].ndMapped);

    EXPECT_TRUE(Tree("Index=\n").empty());
    EXPECT_TRUE(Tree("").empty());
}

TEST(NodeParamDefinition, IndexListSkipsBlanksAfterCommasAndEndsWithTheText) {
    const auto tree = Tree("Index=P1,   P2,\nP1=1,0,0,1,RO,A\nP2=1,0,0,2,RO,B\n");
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].name, "A");
    EXPECT_EQ(tree[1].name, "B");
    EXPECT_EQ(tree[1].ndIndex, 1);
}

TEST(NodeParamDefinition, DamagedGroupCountsAreBounded) {
    int count = -1;
    NodeParamDefinition::ParseGroup(u"-5, 0, 0, G", &count);
    EXPECT_EQ(count, 0);
    NodeParamDefinition::ParseGroup(u"4000000000, 0, 0, G", &count);  // negative as i32
    EXPECT_EQ(count, 0);
    NodeParamDefinition::ParseGroup(u"2000000000, 0, 0, G", &count);
    EXPECT_EQ(count, NodeParamDefinition::kMaxGroupCount);
}
