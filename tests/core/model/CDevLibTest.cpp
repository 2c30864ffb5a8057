#include <gtest/gtest.h>

#include <QBuffer>

#include "ProgramDirFixture.h"
#include "SampleModel.h"
#include "TestSupport.h"
#include "model/CDevLib.h"

using TestSupport::Hex;

namespace {

QByteArray Catalogue(const QList<DevTypeInfo>& entries) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CDevLib::WriteCatalogue(buffer, entries);
    return bytes;
}

// Writes "Device.cof" into the fixture's program directory and loads it.
void Install(ProgramDirFixture& program, CDevLib& lib, const QList<DevTypeInfo>& entries) {
    ASSERT_TRUE(TestSupport::WriteAll(program.File("Device.cof"), Catalogue(entries)));
    QString error;
    ASSERT_TRUE(lib.Load(&error)) << error.toStdString();
}

QStringList Labels(const CDevLib::ComboContent& content) {
    QStringList labels;
    for (const CDevLib::ComboItem& item : content.items)
        labels.append(item.label);
    return labels;
}

QStringList Names(const CDevLib::ModuleListContent& content) {
    QStringList names;
    for (const CDevLib::ModuleRow& row : content.rows)
        names.append(row.name);
    return names;
}

}  // namespace

TEST(CDevLib, OneEntryCatalogueMatchesHandWrittenBytesAndReadsBack) {
    // u16 0x0100, i32 1, then the record: u16 0x0020, name "M", kind 2,
    // folder "S", code1 3, code2 0x0102, flags 1.
    const QByteArray expected =
        Hex("00 01  01 00 00 00"
            "  20 00  FF FE FF 01 4D 00  02  FF FE FF 01 53 00  03 00  02 01  01 00 00 00");
    const DevTypeInfo entry = MakeDevTypeInfo(2, "M", "S", 3, 0x0102, 1);
    EXPECT_EQ(Catalogue({entry}), expected);

    ProgramDirFixture program;
    ASSERT_TRUE(TestSupport::WriteAll(program.File("Device.cof"), expected));
    CDevLib lib;  // reads the program directory's catalogue when built
    EXPECT_EQ(lib.GetLoadError(), "");
    ASSERT_EQ(lib.Count(), 1);
    EXPECT_EQ(lib.At(0), entry);

    QString error;
    ASSERT_TRUE(CDevLib::SaveFile(program.File("copy.cof"), {entry, entry}, &error))
        << error.toStdString();
    ASSERT_TRUE(lib.LoadFile(program.File("copy.cof")));
    EXPECT_EQ(lib.Entries(), (QList<DevTypeInfo>{entry, entry}));
}

TEST(CDevLib, LookupsReturnTheFirstOfDuplicateEntries) {
    ProgramDirFixture program;
    CDevLib lib;
    Install(
        program, lib,
        {MakeDevTypeInfo(1, "Other", "A", 9, 9, 1), MakeDevTypeInfo(1, "First", "A", 5, 0x100, 1),
         MakeDevTypeInfo(1, "Second", "B", 5, 0x100, 1),
         MakeDevTypeInfo(1, "Third", "C", 5, 0x200, 1)});

    EXPECT_EQ(lib.FindIndex(1, 5, 0x100), 1);
    EXPECT_EQ(lib.FindIndex(1, 5, 0x300), -1);
    EXPECT_EQ(lib.FindIndex(2, 5, 0x100), -1);

    const DevTypeInfo* found = lib.Find(MakeDevTypeInfo(1, "ignored", "ignored", 5, 0x100, 0));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "First");
    EXPECT_EQ(lib.Find(MakeDevTypeInfo(3, "First", "A", 5, 0x100, 1)), nullptr);

    // A bus node's identity: kind in the low byte of word 1, the codes in
    // the low 16 bits of words 2 and 3.
    DeviceIdentity identity;
    identity.productCode = 0xAB01;
    identity.revision = 0x70005;
    identity.serialNumber = 0x10200;
    found = lib.Find(identity);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Third");

    // GetNames ignores code2.
    EXPECT_EQ(lib.GetNames(1, 5), (QStringList{"A", "First"}));
    EXPECT_TRUE(lib.GetNames(1, 6).isEmpty());
}

TEST(CDevLib, AnOldFormRecordFindsItsControllerByTheModelCodes) {
    ProgramDirFixture program;
    CDevLib lib;
    Install(program, lib,
            {MakeDevTypeInfo(0, "E16X", "A", 0x120, 0x100, 0),  // a module, never a project model
             MakeDevTypeInfo(1, "A-14T", "A", 1, 0x100, 1),
             MakeDevTypeInfo(2, "B-24T", "B", 3, 0x100, 1),
             MakeDevTypeInfo(3, "C-24T", "C", 3, 0x100, 1),
             MakeDevTypeInfo(0, "FA-40T", "FA", 6, 0x100, 1),
             MakeDevTypeInfo(4, "D-40T", "D", 6, 0x100, 1)});
    // What the old form reads: name and codes, kind 0 and folder "FA".
    const struct {
        const char* name;
        quint16 code1;
        const char* found;  // nullptr: refused
    } cases[] = {
        {"A-14T", 1, "A-14T"},     // the one controller with these codes
        {"renamed", 1, "A-14T"},   // the codes decide, not the name
        {"c-24t", 3, "C-24T"},     // two series share the codes: the name chooses
        {"X-24T", 3, nullptr},     // ... and without it the choice stays open
        {"D-40T", 6, "FA-40T"},    // a kind-0 controller of the same codes comes first
        {"E16X", 0x120, nullptr},  // a module is no model
        {"A-14T", 2, nullptr},     // unknown codes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DevTypeInfo* found =
            lib.FindOldFormController(MakeDevTypeInfo(0, c.name, "FA", c.code1, 0x100, 1));
        if (!c.found) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, c.found);
    }
}

TEST(CDevLib, FindByNameIgnoresCase) {
    ProgramDirFixture program;
    CDevLib lib;
    Install(program, lib,
            {MakeDevTypeInfo(1, "KC1-14T", "KC1", 1, 0, 1),
             MakeDevTypeInfo(1, "kc1-14t", "X", 2, 0, 1)});
    EXPECT_EQ(lib.FindByName("KC1-14T"), 0);
    EXPECT_EQ(lib.FindByName("kC1-14t"), 0);
    EXPECT_EQ(lib.FindByName("KC1-14"), -1);
    EXPECT_EQ(lib.FindByName(""), -1);
}

TEST(CDevLib, CatalogueEndingInsideARecordKeepsTheEntriesBeforeIt) {
    const QList<DevTypeInfo> entries = {MakeDevTypeInfo(1, "A", "S", 1, 0, 1),
                                        MakeDevTypeInfo(1, "B", "S", 2, 0, 1),
                                        MakeDevTypeInfo(1, "C", "S", 3, 0, 1)};
    const QByteArray whole = Catalogue(entries);
    const qsizetype recordSize = (whole.size() - 6) / 3;

    struct Case {
        qsizetype cut;
        int kept;
        int damaged;  // 0: the header
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{3, 0, 0}, Case{6, 0, 1}, Case{6 + 1, 0, 1},
          Case{6 + recordSize, 1, 2}, Case{6 + 2 * recordSize + recordSize - 1, 2, 3}}) {
        ProgramDirFixture program;
        ASSERT_TRUE(TestSupport::WriteAll(program.File("Device.cof"), whole.left(c.cut)));
        CDevLib lib;
        EXPECT_EQ(lib.Count(), c.kept) << "cut at " << c.cut;
        for (int i = 0; i < lib.Count(); ++i)
            EXPECT_EQ(lib.At(i), entries[i]);
        const QString message = lib.GetLoadError();
        EXPECT_TRUE(message.contains(program.File("Device.cof"))) << message.toStdString();
        const QString damage = c.damaged == 0 ? QStringLiteral("文件头不完整")
                                              : QStringLiteral("第%1条记录不完整").arg(c.damaged);
        EXPECT_TRUE(message.contains(damage)) << message.toStdString();
        // Reading again reports the same message through the result.
        QString again;
        EXPECT_FALSE(lib.Load(&again));
        EXPECT_EQ(again, message);
        EXPECT_EQ(lib.Count(), c.kept);
    }
}

TEST(CDevLib, MissingOrDamagedCatalogueLeavesEveryLookupEmpty) {
    ProgramDirFixture program;
    CDevLib missing;
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_TRUE(missing.GetLoadError().contains(program.File("Device.cof")));
    EXPECT_EQ(missing.FindIndex(0, 0, 0), -1);
    EXPECT_EQ(missing.Find(DevTypeInfo()), nullptr);
    EXPECT_EQ(missing.FindByName(""), -1);
    EXPECT_TRUE(missing.FillKindCombo().items.isEmpty());
    EXPECT_EQ(missing.FillCombo(0).selected, -1);
    EXPECT_TRUE(missing.FillModuleList("", "").rows.isEmpty());
    EXPECT_EQ(missing.ShowDescription(0), "");

    // A negative count, and a count far beyond what the file holds.
    ASSERT_TRUE(TestSupport::WriteAll(program.File("neg.cof"), Hex("00 01 FF FF FF FF")));
    QString error;
    EXPECT_FALSE(missing.LoadFile(program.File("neg.cof"), &error));
    EXPECT_EQ(error,
              QStringLiteral("机型库文件“%1”已损坏: 记录数-1无效.").arg(program.File("neg.cof")));
    QByteArray huge = Catalogue({MakeDevTypeInfo(1, "A", "S", 1, 0, 1)});
    huge[2] = char(0xFF);
    huge[3] = char(0xFF);
    huge[4] = char(0xFF);
    huge[5] = char(0x7F);
    ASSERT_TRUE(TestSupport::WriteAll(program.File("huge.cof"), huge));
    EXPECT_FALSE(missing.LoadFile(program.File("huge.cof"), &error));
    EXPECT_EQ(missing.Count(), 1);
    EXPECT_TRUE(error.contains("第2条记录不完整, 只读取了前1条记录")) << error.toStdString();

    // A good load clears the message; what the catalogue kept from its
    // first read stays for the application to show.
    ASSERT_TRUE(TestSupport::WriteAll(program.File("ok.cof"), Catalogue({})));
    EXPECT_TRUE(missing.LoadFile(program.File("ok.cof"), &error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(missing.GetLoadError().contains(program.File("Device.cof")));
}

TEST(CDevLib, SeriesComboListsEachControllerKindOnceLabelledByItsFirstFolder) {
    ProgramDirFixture program;
    CDevLib lib;
    Install(program, lib,
            {MakeDevTypeInfo(7, "Module", "Mods", 0x101, 0x100, 0),
             MakeDevTypeInfo(2, "B1", "Beta", 1, 0, 1), MakeDevTypeInfo(1, "A1", "Alpha", 1, 0, 1),
             MakeDevTypeInfo(2, "B2", "Beta2", 2, 0, 1), MakeDevTypeInfo(1, "A2", "Alpha", 2, 0, 1),
             MakeDevTypeInfo(254, "Servo", "QZ-CAN", 0xFFFE, 256, 0)});
    const CDevLib::ComboContent series = lib.FillKindCombo();
    EXPECT_EQ(series.items, (QList<CDevLib::ComboItem>{{"Beta", 2}, {"Alpha", 1}}));
    EXPECT_EQ(series.selected, -1);
}

TEST(CDevLib, ModelComboListsControllersOfTheKindWithCodesAndSelectsTheLast) {
    ProgramDirFixture program;
    CDevLib lib;
    Install(program, lib,
            {MakeDevTypeInfo(1, "A1", "Alpha", 1, 0x0100, 1),
             MakeDevTypeInfo(1, "Mod", "Alpha", 0x344, 0x0100, 0),
             MakeDevTypeInfo(2, "B1", "Beta", 3, 0x0100, 1),
             MakeDevTypeInfo(1, "A5", "Alpha", 5, 0x0203, 1)});
    const CDevLib::ComboContent models = lib.FillCombo(1);
    EXPECT_EQ(models.items, (QList<CDevLib::ComboItem>{{"A1", 0x00010100}, {"A5", 0x00050203}}));
    EXPECT_EQ(models.selected, 1);
    EXPECT_EQ(Labels(lib.FillCombo(2)), QStringList{"B1"});
    EXPECT_EQ(lib.FillCombo(2).selected, 0);
    EXPECT_EQ(lib.FillCombo(9).selected, -1);
}

TEST(CDevLib, ModuleListsFilterByFolderAndSideAndSelectByName) {
    ProgramDirFixture program;
    const QString bom = QStringLiteral("\uFEFF");
    ASSERT_TRUE(
        program.Write("KC/CPU.ini", "[Device]\r\nisAbleInCpuLeft=1\r\nisAbleInCpuRight=1\r\n"));
    ASSERT_TRUE(program.Write(
        "KC/Right.ini",
        bom + "[Device]\r\nDescription=右侧模块\r\nisAbleInCpuRight=1\r\nIconIndex=4\r\n"));
    ASSERT_TRUE(
        program.Write("KC/Left.ini", "[Device]\r\nDescription=left\r\nisAbleInCpuLeft=2\r\n"));
    ASSERT_TRUE(
        program.Write("KC/Both.ini", "[Device]\r\nisAbleInCpuLeft=1\r\nisAbleInCpuRight=1\r\n"));
    ASSERT_TRUE(program.Write("KC/Neither.ini", "[Device]\r\nisAbleInCpuLeft=0\r\n"));
    CDevLib lib;
    Install(
        program, lib,
        {MakeDevTypeInfo(1, "CPU", "KC", 1, 0, 1), MakeDevTypeInfo(1, "Right", "KC", 0x101, 0, 0),
         MakeDevTypeInfo(1, "Elsewhere", "Other", 0x102, 0, 0),
         MakeDevTypeInfo(1, "Left", "kc", 0x601, 0, 0),
         MakeDevTypeInfo(1, "Both", "KC", 0x344, 0, 0),
         MakeDevTypeInfo(1, "Neither", "KC", 0x120, 0, 0)});

    const CDevLib::ModuleListContent all = lib.FillModuleList("Kc", "RIGHT");
    EXPECT_EQ(Names(all), (QStringList{"CPU", "Right", "Left", "Both", "Neither"}));
    EXPECT_EQ(all.selected, 1);
    EXPECT_EQ(all.rows[1].number, "1");
    EXPECT_EQ(all.rows[1].entry, 1);
    EXPECT_EQ(all.rows[1].description, QStringLiteral("右侧模块"));
    EXPECT_EQ(all.rows[1].iconPath, program.Path() + "/KC/Icon/4.ico");
    EXPECT_EQ(all.rows[2].entry, 3);

    const CDevLib::ModuleListContent left = lib.FillModuleListForSide("KC", "both", 0);
    EXPECT_EQ(Names(left), (QStringList{"Left", "Both"}));
    EXPECT_EQ(left.rows[1].number, "1");
    EXPECT_EQ(left.selected, 1);
    // Any side other than 0 is the right side; controllers never appear.
    for (int side : {1, 2, -1}) {
        const CDevLib::ModuleListContent right = lib.FillModuleListForSide("KC", "", side);
        EXPECT_EQ(Names(right), (QStringList{"Right", "Both"})) << "side " << side;
        EXPECT_EQ(right.selected, -1);
    }
}

TEST(CDevLib, DescriptionOfAnEntryComesFromItsIni) {
    ProgramDirFixture program;
    ASSERT_TRUE(program.Write("KC/A.ini", "[Device]\r\nDescription = 14 points \r\n"));
    CDevLib lib;
    Install(program, lib,
            {MakeDevTypeInfo(1, "A", "KC", 1, 0, 1), MakeDevTypeInfo(1, "NoIni", "KC", 2, 0, 1)});
    EXPECT_EQ(lib.ShowDescription(0), "14 points");
    EXPECT_EQ(lib.ShowDescription(1), "");
    EXPECT_EQ(lib.ShowDescription(2), "");
    EXPECT_EQ(lib.ShowDescription(-1), "");
}
