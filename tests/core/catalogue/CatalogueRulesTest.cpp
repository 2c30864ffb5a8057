// The rules that hold across the catalogue: group values and sizes, unique
// codes, adjacent overloads, the D/P code-form rules with their named
// exceptions, and the operand conventions.

#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QSet>

#include "QStringPrinter.h"
#include "catalogue/InsCatalogue.h"

namespace {

struct Entry {
    int group;
    const InsRecord* record;
};

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        groups = InsCatalogue::BuilderOrder();
        for (int g = 0; g < groups.size(); ++g)
            for (const InsRecord& r : groups[g].records)
                all.push_back({g, &r});
        for (const Entry& e : all)
            byCode.insert(e.record->code, e);
    }

    const InsRecord* Find(quint16 code) const {
        auto it = byCode.constFind(code);
        return it == byCode.cend() ? nullptr : it->record;
    }

    // Codes of the applied-instruction space (not contact, coil or special forms).
    static bool IsAppliedSpace(quint16 code) { return code < 0x2000 && (code & 0xFF00) != 0x0F00; }

    QList<InsGroup> groups;
    std::vector<Entry> all;
    QHash<quint16, Entry> byCode;
};

enum GroupIndex {
    Bus,
    Applied,
    Basic,
    BitOutput,
    CounterInput,
    PulseOutput,
    FbCall,
    Contact,
    Serial
};

}  // namespace

TEST_F(Catalogue, GroupsStandInBuilderOrderWithTheirValues) {
    struct Expected {
        const char* name;
        const char* maker;
        const char* info;
        const char* remark;
        int records;
    };
    const char* const maker = "Morvik Industry Automation";
    const Expected expected[] = {
        {"QZ-CAN总线指令", "", "", "", 42},
        {"应用型指令", "", "", "", 303},
        {"基础系统型指令", maker, "未知", "", 21},
        {"位输出型指令", maker, "未知", "", 18},
        {"高速输入计数指令", "", "", "", 5},
        {"高速脉冲输出指令", "", "", "", 23},
        {"调用功能块", "", "", "", 0},
        {"接点开关型指令", maker, "未知", "接点开关型指令", 123},
        {"串行通讯指令", "", "", "", 32},
    };
    ASSERT_EQ(groups.size(), 9);
    for (int g = 0; g < 9; ++g) {
        SCOPED_TRACE(expected[g].name);
        EXPECT_EQ(groups[g].name, QString::fromUtf8(expected[g].name));
        EXPECT_EQ(groups[g].text1, QString::fromUtf8(expected[g].maker));
        EXPECT_EQ(groups[g].text2, QString::fromUtf8(expected[g].info));
        EXPECT_EQ(groups[g].text3, QString::fromUtf8(expected[g].remark));
        EXPECT_EQ(groups[g].word, 0x0100);
        EXPECT_EQ(groups[g].records.size(), expected[g].records);
    }
    EXPECT_EQ(all.size(), 567u);
}

TEST_F(Catalogue, AppliedFamiliesHaveTheirSizesAndBounds) {
    struct Family {
        int records;
        const char* first;
        quint16 firstCode;
        const char* last;
        quint16 lastCode;
    };
    const Family families[] = {
        {48, "CMP", 0x000B, "DCMPTP", 0x1817}, {46, "ADD", 0x0018, "DNEGP", 0x1821},
        {28, "ROR", 0x0022, "SFRDP", 0x102B},  {36, "INT", 0x0070, "DFLTP", 0x1833},
        {22, "SER", 0x003D, "DASCP", 0x184B},  {52, "DECMP", 0x0860, "DTANHP", 0x187D},
        {41, "TCMP", 0x0098, "MBCP", 0x10AB},  {30, "DELAY", 0x007E, "SELFP", 0x1081},
    };
    const QList<InsRecord>& records = groups[Applied].records;
    int start = 0;
    for (const Family& f : families) {
        SCOPED_TRACE(f.first);
        ASSERT_LE(start + f.records, records.size());
        EXPECT_EQ(records[start].mnemonic, f.first);
        EXPECT_EQ(records[start].code, f.firstCode);
        EXPECT_EQ(records[start + f.records - 1].mnemonic, f.last);
        EXPECT_EQ(records[start + f.records - 1].code, f.lastCode);
        start += f.records;
    }
    EXPECT_EQ(start, records.size());
}

TEST_F(Catalogue, EveryCodeOccursOnce) {
    QSet<quint16> codes;
    for (const Entry& e : all) {
        EXPECT_FALSE(codes.contains(e.record->code))
            << "duplicate code " << std::hex << e.record->code;
        codes.insert(e.record->code);
    }
    EXPECT_EQ(codes.size(), 567);
}

// The lookup by mnemonic ignores case and returns only the first run of
// matches, so the overloads of a mnemonic must stand together in the library
// (the function-block group last) and no two spellings may differ by case.
TEST_F(Catalogue, OverloadsStandTogetherAndNeverDifferByCaseAlone) {
    const QList<InsGroup> libraryGroups = InsCatalogue::LibraryOrder();
    QList<const InsRecord*> library;
    for (const InsGroup& g : libraryGroups)
        for (const InsRecord& r : g.records)
            library.append(&r);

    QHash<QString, QString> spelling;  // upper case -> the one spelling
    QSet<QString> closedRuns;
    for (int i = 0; i < library.size(); ++i) {
        const QString key = library[i]->mnemonic.toUpper();
        auto it = spelling.constFind(key);
        if (it != spelling.cend()) {
            EXPECT_EQ(*it, library[i]->mnemonic) << "mnemonics differ by case alone";
        }
        spelling.insert(key, library[i]->mnemonic);
        EXPECT_FALSE(closedRuns.contains(key))
            << library[i]->mnemonic.toStdString() << " appears again after another mnemonic";
        const bool runEnds = i + 1 == library.size() || library[i + 1]->mnemonic.toUpper() != key;
        if (runEnds) closedRuns.insert(key);
        // Records that share a mnemonic differ in their operands.
        if (!runEnds) {
            EXPECT_NE(library[i]->operands, library[i + 1]->operands)
                << library[i]->mnemonic.toStdString();
        }
    }
}

// A 32-bit form (0x0800) is the mnemonic of its 16-bit form with the prefix D.
TEST_F(Catalogue, DoubleFormsTakeThePrefixDWithTheNamedExceptions) {
    // 32-bit codes whose mnemonic does not follow from the 16-bit one.
    const QMap<quint16, QString> renamed{
        {0x0803, "RST"},  {0x1803, "RSTP"},  {0x082C, "ZRST"},          {0x182C, "ZRSTP"},
        {0x081E, "DAND"}, {0x181E, "DANDP"}, {0x081F, "DOR"},           {0x181F, "DORP"},
        {0x0820, "DXOR"}, {0x1820, "DXORP"}, {0x0D0F, "MC_SVOFollowD"},
    };
    // Instructions that exist only in their 32-bit form without the prefix D.
    const QSet<QString> unprefixed{"HCNT", "HSCS", "HSCR", "HSZ", "ESCLP", "ESCLPP"};
    int checked = 0;
    for (const Entry& e : all) {
        const InsRecord& r = *e.record;
        if (!IsAppliedSpace(r.code) || !(r.code & 0x0800)) continue;
        SCOPED_TRACE(r.mnemonic.toStdString());
        ++checked;
        if (renamed.contains(r.code)) {
            EXPECT_EQ(r.mnemonic, renamed[r.code]);
        } else if (const InsRecord* narrow = Find(r.code & ~0x0800)) {
            EXPECT_EQ(r.mnemonic, "D" + narrow->mnemonic);
        } else if (e.group == Contact) {
            // Floating-point comparison contacts: 32-bit only, prefix F.
            EXPECT_TRUE(r.mnemonic.startsWith('F'));
        } else if (unprefixed.contains(r.mnemonic)) {
            continue;
        } else {
            EXPECT_TRUE(r.mnemonic.startsWith('D'));
        }
        // The 32-bit form keeps the operand names of its 16-bit form.
        if (const InsRecord* narrow = Find(r.code & ~0x0800)) {
            ASSERT_EQ(r.operands.size(), narrow->operands.size());
            for (int i = 0; i < r.operands.size(); ++i)
                EXPECT_EQ(r.operands[i].name, narrow->operands[i].name);
        }
    }
    EXPECT_GT(checked, 150);
}

// A pulse form (0x1000) is its base form's mnemonic with the suffix P, with
// the same operands and description; the bus group uses the bit without the
// suffix.
TEST_F(Catalogue, PulseFormsTakeTheSuffixPAndTheBaseOperands) {
    int busWithBit = 0;
    for (const Entry& e : all) {
        const InsRecord& r = *e.record;
        if (!IsAppliedSpace(r.code) || !(r.code & 0x1000)) continue;
        SCOPED_TRACE(r.mnemonic.toStdString());
        if (e.group == Bus) {
            EXPECT_FALSE(r.mnemonic.endsWith('P'));
            ++busWithBit;
            continue;
        }
        EXPECT_TRUE(r.mnemonic.endsWith('P'));
        const InsRecord* base = Find(r.code & ~0x1000);
        if (!base) continue;  // pulse-output instructions exist only as pulse forms
        EXPECT_EQ(r.mnemonic, base->mnemonic + "P");
        EXPECT_EQ(r.operands, base->operands);
        if (r.code != 0x1033) {  // FLT alone spells its base-form text differently
            EXPECT_EQ(r.description, base->description);
        }
    }
    EXPECT_EQ(busWithBit, 38);
    // The bus records without the bit.
    for (quint16 code : {0x050F, 0x0D0F, 0x050D, 0x0580}) {
        ASSERT_NE(Find(code), nullptr);
        EXPECT_EQ(byCode[code].group, Bus);
    }
}

// A D-and-P form (0x1800) has the operands of its D form, or, where no D form
// exists, its mnemonic is the P form's with the prefix D.
TEST_F(Catalogue, DoublePulseFormsFollowTheirDOrPForm) {
    int checked = 0;
    for (const Entry& e : all) {
        const InsRecord& r = *e.record;
        if (!IsAppliedSpace(r.code) || (r.code & 0x1800) != 0x1800) continue;
        SCOPED_TRACE(r.mnemonic.toStdString());
        ++checked;
        if (const InsRecord* d = Find(r.code & ~0x1000)) {
            EXPECT_EQ(r.mnemonic, d->mnemonic + "P");
            EXPECT_EQ(r.operands, d->operands);
        } else {
            const InsRecord* p = Find(r.code & ~0x0800);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(r.mnemonic, "D" + p->mnemonic);
            EXPECT_EQ(e.group, PulseOutput);
        }
    }
    EXPECT_GT(checked, 60);
}

TEST_F(Catalogue, OperandsUseOnlyTheDefinedFieldsAndKinds) {
    const QSet<int> types{0, 4, 7, 9, 10, 11, 12};
    for (const Entry& e : all) {
        for (const OperandSpec& op : e.record->operands) {
            SCOPED_TRACE(e.record->mnemonic.toStdString() + " " + op.name.toStdString());
            EXPECT_EQ(op.flags & 0xFC00, 0);
            EXPECT_LT(op.GetDirection(), 3);
            EXPECT_TRUE(types.contains(op.GetDataType()));
            for (quint8 kind : op.deviceKinds) {
                EXPECT_GE(kind, 1);
                EXPECT_LE(kind, 13);
            }
            if (op.GetDirection() != OperandSpec::Input) {
                // Nothing writes a constant or a read-only word kind, and only
                // REF writes the input bits.
                EXPECT_EQ(op.flags & OperandSpec::ConstantAllowed, 0);
                EXPECT_FALSE(op.deviceKinds.contains(10));
                EXPECT_FALSE(op.deviceKinds.contains(12));
                if (!e.record->mnemonic.startsWith("REF")) {
                    EXPECT_FALSE(op.deviceKinds.contains(1));
                }
            }
        }
        EXPECT_TRUE(e.record->furtherTexts.isEmpty());
    }
}

// Only the contact and coil forms carry a type text, and their operand is
// unnamed except on the edge coils.
TEST_F(Catalogue, TypeTextsBelongToTheContactAndCoilForms) {
    for (const Entry& e : all) {
        const InsRecord& r = *e.record;
        for (const OperandSpec& op : r.operands) {
            SCOPED_TRACE(r.mnemonic.toStdString());
            if (op.secondText.isEmpty()) {
                EXPECT_FALSE(op.name.isEmpty());
                continue;
            }
            if (e.group == Contact) {
                EXPECT_EQ(op.secondText, "(IN):BOOL");
                EXPECT_TRUE(op.name.isEmpty());
            } else {
                ASSERT_EQ(e.group, BitOutput);
                EXPECT_EQ(op.secondText, "(OUT):BOOL");
                const bool edge = r.mnemonic == "PLS" || r.mnemonic == "PLF";
                EXPECT_EQ(op.name, edge ? "Out1" : "");
            }
        }
    }
}

// Operands without a name of their own are named after their direction and
// numbered within it, inputs first, then in-outs, then outputs.
TEST_F(Catalogue, OperandNamesCountByDirection) {
    for (int g : {Applied, Basic, CounterInput, PulseOutput, Serial}) {
        for (const InsRecord& r : groups[g].records) {
            SCOPED_TRACE(r.mnemonic.toStdString());
            int counts[3] = {0, 0, 0};
            int lastRank = 0;
            const int rank[3] = {0, 2, 1};  // in, out, in-out -> position rank
            for (const OperandSpec& op : r.operands) {
                const int d = op.GetDirection();
                ASSERT_LT(d, 3);
                const char* prefix = d == 0 ? "In" : d == 1 ? "Out" : "InOut";
                EXPECT_EQ(op.name, QString::fromLatin1(prefix) + QString::number(++counts[d]));
                EXPECT_GE(rank[d], lastRank);
                lastRank = rank[d];
            }
        }
    }
}

TEST_F(Catalogue, AppliedRecordsHaveZeroToFiveOperands) {
    QMap<int, int> histogram;
    for (const InsRecord& r : groups[Applied].records)
        ++histogram[r.operands.size()];
    const QMap<int, int> expected{{0, 3}, {1, 21}, {2, 118}, {3, 109}, {4, 40}, {5, 12}};
    EXPECT_EQ(histogram, expected);
}

TEST(CatalogueBuilders, AppendWithoutTouchingExistingGroups) {
    QList<InsGroup> groups;
    InsGroup own;
    own.name = "own";
    groups.append(own);
    InsCatalogue::AddContactGroup(groups);
    InsCatalogue::AddContactGroup(groups);
    InsCatalogue::AddFunctionBlockCallGroup(groups);
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0], own);
    EXPECT_EQ(groups[1], groups[2]);
    EXPECT_EQ(groups[3].name, "调用功能块");
    EXPECT_EQ(groups[3].word, 0x0100);
    EXPECT_TRUE(groups[3].records.isEmpty());
}

// The instruction-set tree opens sub-folders in the categories 0 (contacts),
// 3 (applied), 5 (pulse output), 6 (serial) and 7 (bus), and fills the last
// category with the project's function blocks.
TEST(CatalogueBuilders, LibraryOrderFollowsTheTreeCategories) {
    const QList<InsGroup> builders = InsCatalogue::BuilderOrder();
    const int expected[] = {Contact,     Basic,  BitOutput, Applied, CounterInput,
                            PulseOutput, Serial, Bus,       FbCall};
    QList<InsGroup> ordered;
    for (int index : expected)
        ordered.append(builders[index]);
    EXPECT_EQ(InsCatalogue::LibraryOrder(), ordered);
}
