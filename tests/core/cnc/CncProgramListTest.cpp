/*
 * Checks that the program group and the list of line stores stay in step, and how single stores
 * and lines behave. NewCnc takes both lists, so adding a program also adds a store with the same
 * number, and from then on the number links the two. Clearing is separate: the tests empty the
 * group and the stores with their own calls. The remaining tests use a store, a store list or a
 * line without a group.
 */
#include <gtest/gtest.h>

#include <bit>

#include "cnc/CCncGro.h"
#include "cnc/CncLineStores.h"

namespace {

NewCncValues Values(const char* number, const char* name = "CNC", const char* password = "") {
    return {QString::fromUtf8(number), QString::fromUtf8(name), QStringLiteral("comment"),
            QString::fromUtf8(password)};
}

// Numbers are taken in list order, so comparing the result checks the sorting as well as the
// contents.
std::vector<int> StoreNumbers(const CncLineStores& stores) {
    std::vector<int> numbers;
    for (int i = 0; i < stores.Count(); ++i)
        numbers.push_back(stores.At(i).number);
    return numbers;
}

TEST(CncLineStore, StartsWithOneEmptyValidLineAndTheViewDefaults) {
    const CncLineStore store(4);
    ASSERT_EQ(store.lines.size(), 1u);
    EXPECT_EQ(store.lines[0].valid, 1);
    EXPECT_TRUE(store.lines[0].sourceText.isEmpty());
    EXPECT_EQ(store.lines[0].wordMask, 0u);
    EXPECT_EQ(store.number, 4);
    // The angles are compared as bit patterns, so the defaults must match to the last bit;
    // EXPECT_FLOAT_EQ would let a neighbouring value pass.
    EXPECT_EQ(std::bit_cast<quint32>(store.azimuth), 0x3F490FD0u);
    EXPECT_EQ(std::bit_cast<quint32>(store.elevation), 0x3F490FD0u);
    EXPECT_EQ(store.gridSwitches, (std::array<quint8, 3>{1, 1, 1}));
    EXPECT_EQ(store.panOriginX, 200);
    EXPECT_EQ(store.panOriginY, 200);
    EXPECT_FLOAT_EQ(store.depthOffset, 0.1f);
    EXPECT_FLOAT_EQ(store.zoom, 1.0f);
    EXPECT_EQ(store.gridStep, 50);
    EXPECT_EQ(store.showRapid, 1);
}

TEST(CCncGro, NewProgramsAreOrderedByNumberWithTheirStores) {
    CCncGro group;
    CncLineStores stores;
    CCnc* five = group.NewCnc(Values("5", "  Five  "), stores);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->name, QStringLiteral("Five"));
    EXPECT_EQ(stores.CurrentCncIndex(), 0u);
    // Program 2 sorts in front of 5. The current index stays 0 because the newest store becomes
    // the current one and now stands at 0; program 7 then goes to the end and moves the index to
    // 2.
    ASSERT_NE(group.NewCnc(Values("2"), stores), nullptr);
    EXPECT_EQ(stores.CurrentCncIndex(), 0u);
    ASSERT_NE(group.NewCnc(Values("7"), stores), nullptr);
    EXPECT_EQ(stores.CurrentCncIndex(), 2u);
    EXPECT_EQ(group.At(0).number, 2u);
    EXPECT_EQ(group.At(1).number, 5u);
    EXPECT_EQ(group.At(2).number, 7u);
    EXPECT_EQ(StoreNumbers(stores), (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(group.FindByNumber(5), 1);
    EXPECT_EQ(group.FindByNumber(3), -1);
    EXPECT_EQ(CCncGro().FindByNumber(0), -1);
}

TEST(CCncGro, RefusesTakenOrInvalidNumbersAndEmptyNames) {
    CCncGro group;
    CncLineStores stores;
    ASSERT_NE(group.NewCnc(Values("1"), stores), nullptr);
    // 1 is taken, 8 and 12 lie above 7, the highest number accepted in these tests, and the rest
    // are not plain digits. A refused call must leave both lists as they were, hence the counts
    // below.
    for (const char* number : {"1", "8", "", "x", "-1", "12"})
        EXPECT_EQ(group.NewCnc(Values(number), stores), nullptr) << number;
    // Names are trimmed before the check, so blanks alone count as empty.
    EXPECT_EQ(group.NewCnc(Values("2", "   "), stores), nullptr);
    EXPECT_EQ(group.Count(), 1);
    EXPECT_EQ(stores.Count(), 1);
}

TEST(CCncGro, PasswordDigest) {
    CCncGro group;
    CncLineStores stores;
    const CCnc* open = group.NewCnc(Values("0"), stores);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->HasPassword());
    EXPECT_TRUE(open->protection.digest.isEmpty());
    // The digest exists only for a non-empty password. A program's password does not make the
    // group report one of its own.
    const CCnc* guarded = group.NewCnc(Values("1", "CNC", " secret "), stores);
    ASSERT_NE(guarded, nullptr);
    EXPECT_TRUE(guarded->HasPassword());
    EXPECT_EQ(guarded->protection.digest.size(), 12);
    EXPECT_FALSE(guarded->protection.IsLocked());
    EXPECT_FALSE(group.HasPassword());
}

// Stores belong to their programs by number: a window finds its own store,
// and the stores go with the programs when the project is reset.
TEST(CncLineStores, AreBoundByNumberAndRemovedWithTheProject) {
    CCncGro group;
    CncLineStores stores;
    ASSERT_NE(group.NewCnc(Values("3"), stores), nullptr);
    ASSERT_NE(group.NewCnc(Values("6"), stores), nullptr);
    stores.FindByNumber(3)->lines[0].sourceText = QStringLiteral("N1 G1 X3");
    EXPECT_EQ(stores.Current()->number, 6);  // the most recent one is not program 3's
    EXPECT_EQ(stores.FindByNumber(3)->lines[0].sourceText, QStringLiteral("N1 G1 X3"));
    EXPECT_EQ(stores.FindByNumber(4), nullptr);

    group.RemoveAll();
    stores.RemoveAll();
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(stores.Count(), 0);
    EXPECT_EQ(stores.Current(), nullptr);

    // A new project's program 3 starts from an empty text.
    ASSERT_NE(group.NewCnc(Values("3"), stores), nullptr);
    EXPECT_TRUE(stores.FindByNumber(3)->lines[0].sourceText.isEmpty());
}

TEST(CncLineStores, RemoveKeepsTheCurrentStore) {
    CncLineStores stores;
    static_cast<void>(stores.Insert(std::make_unique<CncLineStore>(1)));
    static_cast<void>(stores.Insert(std::make_unique<CncLineStore>(4)));
    EXPECT_EQ(stores.Current()->number, 4);
    // Removing store 1 shifts store 4 from index 1 to 0, so the current position has to move with
    // it.
    EXPECT_TRUE(stores.Remove(1));
    EXPECT_EQ(stores.Current()->number, 4);
    EXPECT_FALSE(stores.Remove(1));
    // A second store of the same number replaces the first.
    EXPECT_EQ(stores.Insert(std::make_unique<CncLineStore>(4)), 0);
    EXPECT_EQ(stores.Count(), 1);
}

TEST(CncLine, SetAddressValue) {
    CncLine line;
    // G keeps the whole part, 2.9 becoming 2, and -1 wraps to 65535 as in 16 bits. N is wider, so
    // 70000 survives.
    line.SetAddressValue('G', 2.9f);
    EXPECT_EQ(line.g, 2u);
    line.SetAddressValue('G', -1.0f);
    EXPECT_EQ(line.g, 65535u);
    line.SetAddressValue('N', 70000.0f);
    EXPECT_EQ(line.n, 70000u);
    // E has two slots chosen by sign, and writing one leaves the other alone.
    line.SetAddressValue('E', 3.0f);
    line.SetAddressValue('E', -0.5f);
    EXPECT_FLOAT_EQ(line.values[CncLine::kEPositive], 3.0f);
    EXPECT_FLOAT_EQ(line.values[CncLine::kENegative], -0.5f);
    // Negative zero is not less than zero, so it goes to the positive slot and replaces the 3
    // there.
    line.SetAddressValue('E', -0.0f);
    EXPECT_EQ(line.values[CncLine::kEPositive], 0.0f);
    EXPECT_FLOAT_EQ(line.values[CncLine::kENegative], -0.5f);
    line.SetAddressValue('O', 9.0f);
    EXPECT_FLOAT_EQ(line.values[CncLine::kO], 9.0f);
    const CncLine before = line;
    // Neither a lower-case letter nor an oversized G number may touch the value table. The mask is
    // still 0 after all calls because the setter stores values without marking words.
    line.SetAddressValue('a', 1.0f);
    line.SetAddressValue('G', 1e30f);
    EXPECT_EQ(line.values, before.values);
    EXPECT_EQ(line.wordMask, 0u);
}

TEST(CncLine, CopiesOwnTheirTexts) {
    CncLine original;
    original.sourceText = QStringLiteral("N1 G1");
    CncLine copy = original;
    copy.sourceText += QStringLiteral(" X1");
    EXPECT_EQ(original.sourceText, QStringLiteral("N1 G1"));
}

}  // namespace
