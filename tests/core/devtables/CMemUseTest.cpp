/*
 * Exercises the sorted use list that CMemUse builds from devices. Add places a device by the order
 * of the kind table or raises the count of an equal entry, and Find searches by the same order.
 * AddOperand adds a check on the operand object itself, which lasts until Clear.
 */
#include <gtest/gtest.h>

#include "DevTablesFixture.h"
#include "devtables/CMemUse.h"

namespace {

class CMemUseList : public DevTablesTest {
protected:
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts << list.GetAt(i).device.Format() + ':' + QString::number(list.GetAt(i).count);
        return texts;
    }
    void Add(const QString& device) { list.Add(Dev(device), *lib); }

    CMemUse list;
};

TEST_F(CMemUseList, SortsByKindTablePositionThenNumberGroupIndexAndBit) {
    for (const char* text :
         {"D10", "M1.2", "M1.1", "K1M1", "X0.0", "D10V1", "D10V0", "D9", "M0.7", "SD3", "T4"})
        Add(text);
    // Kind order of the model: X, Y, M, SM, T, C, HC, D, SD, ...
    EXPECT_EQ(Texts(), (QStringList{"X0.0:1", "M0.7:1", "M1.1:1", "M1.2:1", "K1M1:1", "T4:1",
                                    "D9:1", "D10:1", "D10V0:1", "D10V1:1", "SD3:1"}));
}

TEST_F(CMemUseList, TheSameDeviceIsCountedInOneEntry) {
    for (const char* text : {"D100", "D100", "D100", "D5", "D100"})
        Add(text);
    EXPECT_EQ(Texts(), (QStringList{"D5:1", "D100:4"}));
}

// The devices are added out of order, and bit 1 twice, so this shows both the sorting and the
// counting of equal bits.
TEST_F(CMemUseList, ADeviceWithoutABitSortsBeforeItsBits) {
    // The fields as a word kind with bit access would give them.
    CMem word;
    word.SetKind(5);
    word.SetNumber(10);
    CMem bit2 = word;
    bit2.SetBit(2);
    CMem bit1 = word;
    bit1.SetBit(1);
    for (const CMem& device : {bit2, word, bit1, bit1})
        list.Add(device, *lib);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(list.GetAt(0).device.HasBit());
    EXPECT_EQ(list.GetAt(1).device.GetBit(), 1);
    EXPECT_EQ(list.GetAt(1).count, 2u);
    EXPECT_EQ(list.GetAt(2).device.GetBit(), 2);
}

// The order is T5, C5, HC1, AI2. C5 is found at 1; the absent C4 also gives 1, the place where it
// would go in, and AQ0 gives 4, one past the last entry.
TEST_F(CMemUseList, FindGivesTheInsertionPosition) {
    Add("T5");
    Add("C5");
    Add("HC1");
    Add("AI2");
    EXPECT_EQ(list.GetCount(), 4);
    int position = -1;
    EXPECT_TRUE(list.Find(Dev("C5"), *lib, &position));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(list.Find(Dev("C4"), *lib, &position));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(list.Find(Dev("AQ0"), *lib, &position));
    EXPECT_EQ(position, 4);
}

// Kind 20 has no position in the sample table, so it ranks ahead of X, the first kind there,
// whatever its number.
TEST_F(CMemUseList, AKindTheTableLacksSortsFirst) {
    Add("X0.1");
    CMem foreign;
    foreign.SetKind(20);
    foreign.SetNumber(500);
    list.Add(foreign, *lib);
    EXPECT_EQ(list.GetAt(0).device.GetKind(), 20);
    EXPECT_EQ(list.GetAt(1).device.Format(), u"X0.1");
}

// Identity is the address, not the value: first counts once although added twice, and the equal
// but separate second brings D7 to 2. Clear forgets entries and addresses, so first counts again,
// but it keeps kindFilter.
TEST_F(CMemUseList, AnOperandObjectIsCountedOncePerCompile) {
    const CMem first = Dev("D7");
    const CMem second = Dev("D7");
    list.AddOperand(first, *lib);
    list.AddOperand(first, *lib);
    list.AddOperand(second, *lib);
    EXPECT_TRUE(list.IsOperandRecorded(&first));
    EXPECT_EQ(Texts(), (QStringList{"D7:2"}));
    list.kindFilter = 5;
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsOperandRecorded(&first));
    EXPECT_EQ(list.kindFilter, 5);
    list.AddOperand(first, *lib);
    EXPECT_EQ(Texts(), (QStringList{"D7:1"}));
}

// Reads and additions alternate here, so the order and the merging of duplicates must also hold
// for additions made after a read.
TEST_F(CMemUseList, AddingAfterReadingKeepsTheOrder) {
    Add("D3");
    Add("D1");
    EXPECT_EQ(Texts(), (QStringList{"D1:1", "D3:1"}));
    Add("D2");
    Add("D1");
    EXPECT_EQ(Texts(), (QStringList{"D1:2", "D2:1", "D3:1"}));
}

}  // namespace
