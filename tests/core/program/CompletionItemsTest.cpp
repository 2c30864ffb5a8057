/*
 * Checks how completion entries for instruction keywords and variables are built, tagged, ordered
 * and picked by the typed text. Keywords are padded to a column, and operand types map to short
 * tags. Keyword and variable items are then merged, sorted and searched by prefix. SelectByPrefix
 * works on the sorted list, so the index it returns is a position in that order.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "program/CompletionItems.h"

using namespace CompletionItems;

TEST(CompletionItems, KeywordPadding) {
    const struct {
        int length;
        int padded;
    } cases[] = {{1, 8},   {7, 8},   {8, 16},  {15, 16}, {16, 24}, {23, 24},
                 {24, 32}, {31, 32}, {32, 40}, {39, 40}, {40, 40}, {45, 45}};
    // Below 40 the width is the next multiple of 8 above the length, so 7 gives 8 but 8 gives 16,
    // and at least one blank follows the keyword. From 40 on nothing is added.
    for (const auto& c : cases) {
        const QString keyword(c.length, u'K');
        const QString item = PadKeyword(keyword);
        EXPECT_EQ(item.size(), c.padded) << c.length;
        EXPECT_TRUE(item.startsWith(keyword));
        EXPECT_EQ(item.mid(c.length).trimmed(), QString());
    }
}

TEST(CompletionItems, OperandTags) {
    EXPECT_EQ(OperandTag(DT_BOOL), QString("(b) "));
    for (quint8 t : {DT_INT8, DT_UINT8, DT_BYTE})
        EXPECT_EQ(OperandTag(t), QString("(B) "));
    for (quint8 t : {DT_INT16, DT_UINT16, DT_WORD, DT_STR2})
        EXPECT_EQ(OperandTag(t), QString("(W) "));
    for (quint8 t : {DT_INT32, DT_UINT32, DT_DWORD, DT_REAL32, DT_STR4})
        EXPECT_EQ(OperandTag(t), QString("(D) "));
    EXPECT_EQ(OperandTag(13), QString());
    EXPECT_EQ(OperandTag(DT_NONE), QString());
}

TEST(CompletionItems, KeywordWithoutInstructionHasNoTags) {
    const CInsLib none;
    EXPECT_EQ(KeywordItemText("LD", none), QString("LD      "));
}

TEST(CompletionItems, FirstWordAndPrefixSelection) {
    EXPECT_EQ(FirstWord(u"  MOV     (W) (W) "), QString("MOV"));
    EXPECT_EQ(FirstWord(u"LD(b)"), QString("LD"));
    EXPECT_EQ(FirstWord(u"\tAND X0"), QString("AND"));
    EXPECT_EQ(FirstWord(u""), QString());

    CKeywordLib keywords;
    keywords.LoadText("OUT\nLD\nldi\nAND\nLDP\n");
    const CInsLib none;
    QList<Item> items = KeywordItems(keywords, none);
    items += VariableItems({VarRecord{CMem(), "lamp", "", 0, VC_INTERNAL, DT_BOOL, false}});
    items = SortItems(items);
    QStringList order;
    for (const Item& item : items)
        order.append(FirstWord(item.text));
    // Case is ignored: lamp comes before LD (a before d), and ldi before LDP (i before p).
    EXPECT_EQ(order, (QStringList{"AND", "lamp", "LD", "ldi", "LDP", "OUT"}));
    EXPECT_EQ(SelectByPrefix(items, u"l"), 1);  // the variable takes part
    EXPECT_EQ(SelectByPrefix(items, u"ld"), 2);
    EXPECT_EQ(SelectByPrefix(items, u"LDI"), 3);
    // No match and an empty prefix both give -1.
    EXPECT_EQ(SelectByPrefix(items, u"x"), -1);
    EXPECT_EQ(SelectByPrefix(items, u""), -1);
}
