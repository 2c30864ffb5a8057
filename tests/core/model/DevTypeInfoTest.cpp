#include <gtest/gtest.h>

#include <QDir>

#include "ArchiveBytes.h"
#include "ProgramDirFixture.h"
#include "SampleModel.h"
#include "TestSupport.h"
#include "common/Archive.h"
#include "common/ArchiveError.h"
#include "model/DevTypeInfo.h"

using TestSupport::Hex;

namespace {

using TestSupport::LoadBytes;
using TestSupport::StoreBytes;

// Name "A1", kind 1, folder "S", code1 5, code2 0x1234, flags 1.
const char* const kNewForm =
    "20 00  FF FE FF 02 41 00 31 00  01  FF FE FF 01 53 00  05 00  34 12  01 00 00 00";

}  // namespace

TEST(DevTypeInfo, NewFormIsWrittenByteForByteAndReadBack) {
    DevTypeInfo info = MakeDevTypeInfo(1, "A1", "S", 5, 0x1234, 1);
    EXPECT_EQ(TestSupport::StoreRecord(info), Hex(kNewForm));

    DevTypeInfo read;
    LoadBytes(Hex(kNewForm), [&](Archive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read, info);

    // The version word is skipped, whatever it holds.
    QByteArray otherVersion = Hex(kNewForm);
    otherVersion[0] = 0x21;
    DevTypeInfo again;
    LoadBytes(otherVersion, [&](Archive& ar) { again.Serialize(ar); });
    EXPECT_EQ(again, info);
}

TEST(DevTypeInfo, OldFormReadsAsKindZeroInFolderFA) {
    DevTypeInfo info = MakeDevTypeInfo(3, "A1", "S", 5, 0x1234, 1);
    EXPECT_EQ(StoreBytes([&](Archive& ar) { info.SerializeOld(ar); }),
              Hex("FF FE FF 02 41 00 31 00  05 00  34 12  01 00 00 00"));

    // Older files hold the name in the unmarked 8-bit form.
    DevTypeInfo read = MakeDevTypeInfo(9, "x", "y", 1, 1, 0);
    LoadBytes(Hex("02 41 31  05 00  34 12  01 00 00 00"),
              [&](Archive& ar) { read.SerializeOld(ar); });
    EXPECT_EQ(read, MakeDevTypeInfo(0, "A1", "FA", 5, 0x1234, 1));
}

TEST(DevTypeInfo, RecordEndingEarlyThrowsAndLeavesTheRecordAlone) {
    const QByteArray full = Hex(kNewForm);
    const DevTypeInfo before = MakeDevTypeInfo(7, "keep", "KEEP", 1, 2, 3);
    for (qsizetype cut : {qsizetype(1), qsizetype(9), full.size() - 1}) {
        DevTypeInfo info = before;
        EXPECT_THROW(LoadBytes(full.left(cut), [&](Archive& ar) { info.Serialize(ar); }),
                     ArchiveError)
            << "cut at " << cut;
        EXPECT_EQ(info, before) << "cut at " << cut;
    }
}

TEST(DevTypeInfo, SmallRetainAreaOnlyForControllersWithCode1FiveOrSix) {
    struct Case {
        quint32 flags;
        quint16 code1;
        bool small;
    };
    for (const Case& c :
         {Case{1, 5, true}, Case{1, 6, true}, Case{0x80000000u, 6, true}, Case{0, 5, false},
          Case{0, 6, false}, Case{1, 4, false}, Case{1, 7, false}, Case{1, 0x105, false}}) {
        EXPECT_EQ(MakeDevTypeInfo(1, "m", "f", c.code1, 0, c.flags).HasSmallRetainArea(), c.small)
            << "flags " << c.flags << " code1 " << c.code1;
    }
}

TEST(DevTypeInfo, IniPathOfTheRecordAndOfTheFilesItNames) {
    ProgramDirFixture program;
    ASSERT_TRUE(program.Write("KC/KC-10.ini",
                              "[Device]\r\nKwFile = kw.txt \r\nInsLib=lib\\Ins.lib\r\nEmpty=\r\n"));
    ASSERT_TRUE(program.Write("KC/kw.txt", "LD\r\n"));
    ASSERT_TRUE(program.Write("KC/lib/Ins.lib", "x"));
    const DevTypeInfo info = MakeDevTypeInfo(1, "KC-10", "KC", 1, 0, 1);
    const QString folder = program.Path() + "/KC";

    EXPECT_EQ(info.GetFolderPath(), folder);
    EXPECT_EQ(info.GetIniPath(), folder + "/KC-10.ini");
    EXPECT_EQ(info.GetIniPath(""), folder + "/KC-10.ini");
    // One separator between the program directory, the folder and the name.
    EXPECT_EQ(info.GetIniPath("KwFile"), folder + "/kw.txt");
    // Backslashes in a value are separators.
    EXPECT_EQ(info.GetIniPath("InsLib"), folder + "/lib/Ins.lib");
    // A missing or empty value names the folder itself, which is no file.
    EXPECT_EQ(info.GetIniPath("InsCmts"), folder + "/");
    EXPECT_EQ(info.GetIniPath("Empty"), folder + "/");
}

TEST(DevTypeInfo, NamesFromFilesMatchFilesOnDiskWithoutRegardToCase) {
    ProgramDirFixture program;
    ASSERT_TRUE(program.Write(
        "Series/Model.INI",
        "[Device]\r\nKwFile=KEYWORDS\\kw.TXT\r\nIconIndex=3\r\nInsLib=Missing.lib\r\n"));
    ASSERT_TRUE(program.Write("Series/Keywords/KW.txt", "LD\r\n"));
    ASSERT_TRUE(program.Write("Series/icon/3.ICO", "x"));
    const DevTypeInfo info = MakeDevTypeInfo(1, "model", "SERIES", 1, 0, 1);
    const QString folder = program.Path() + "/Series";

    EXPECT_EQ(info.GetFolderPath(), folder);
    EXPECT_EQ(info.GetIniPath(), folder + "/Model.INI");
    EXPECT_EQ(info.GetIniInt("device", "iconindex"), 3);
    EXPECT_EQ(info.GetIniPath("KwFile"), folder + "/Keywords/KW.txt");
    EXPECT_EQ(info.GetIconPath(), folder + "/icon/3.ICO");
    // A file that does not exist keeps the name as written.
    EXPECT_EQ(info.GetIniPath("InsLib"), folder + "/Missing.lib");
}

TEST(DevTypeInfo, NamesFromFilesNeverLeaveTheProgramDirectory) {
    ProgramDirFixture program;
    const QStringList values = {
        "..\\..\\etc\\passwd", "../../etc/passwd", "/etc/passwd",   "\\\\server\\share\\x.lib",
        "C:\\Windows\\x.lib",  "c:..\\x.lib",      "a/../../x.lib", "./../x.lib",
    };
    QString ini = "[Device]\r\n";
    for (int i = 0; i < values.size(); ++i)
        ini += QStringLiteral("F%1=%2\r\n").arg(i).arg(values[i]);
    ASSERT_TRUE(program.Write("KC/M.ini", ini));
    const DevTypeInfo info = MakeDevTypeInfo(1, "M", "KC", 1, 0, 1);
    const QString folder = program.Path() + "/KC/";
    for (int i = 0; i < values.size(); ++i) {
        const QString path = info.GetIniPath(QStringLiteral("F%1").arg(i));
        EXPECT_TRUE(path.startsWith(folder))
            << values[i].toStdString() << " -> " << path.toStdString();
        EXPECT_FALSE(path.contains("..")) << path.toStdString();
    }
    EXPECT_EQ(info.GetIniPath("F0"), folder + "etc/passwd");

    // The folder and the name come from files too (catalogue, project).
    const DevTypeInfo outside = MakeDevTypeInfo(1, "..\\..\\M", "..\\..", 1, 0, 1);
    EXPECT_EQ(outside.GetFolderPath(), program.Path());
    EXPECT_EQ(outside.GetIniPath(), program.Path() + "/M.ini");
}

TEST(DevTypeInfo, IniValuesDefaultToZeroOrEmptyAndAreTrimmed) {
    ProgramDirFixture program;
    const QString longValue(1500, QLatin1Char('v'));
    ASSERT_TRUE(program.Write("KC/M.ini",
                              QStringLiteral("\uFEFF[Device]\r\nDescription=  紧凑型 控制器  \r\n"
                                             "Long=%1\r\nNum=-12\r\n")
                                  .arg(longValue)));
    const DevTypeInfo info = MakeDevTypeInfo(1, "M", "KC", 1, 0, 1);
    EXPECT_EQ(info.GetIniString("Device", "Description"), QStringLiteral("紧凑型 控制器"));
    EXPECT_EQ(info.GetIniString("Device", "Long").size(), 1023);
    EXPECT_EQ(info.GetIniInt("Device", "Num"), -12);
    EXPECT_EQ(info.GetIniInt("Device", "Missing"), 0);
    EXPECT_EQ(info.GetIniString("Nowhere", "Description"), "");

    const DevTypeInfo noFile = MakeDevTypeInfo(1, "Absent", "KC", 1, 0, 1);
    EXPECT_EQ(noFile.GetIniInt("Device", "Num"), 0);
    EXPECT_EQ(noFile.GetIniString("Device", "Description"), "");
    // No "IconIndex": icon 0.
    EXPECT_EQ(noFile.GetIconPath(), program.Path() + "/KC/Icon/0.ico");
}
