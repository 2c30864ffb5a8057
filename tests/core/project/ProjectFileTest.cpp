/*
 * Checks the project file format by comparing bytes: fresh saves against written-out headers and
 * stored samples, and loads of older, foreign, cut and damaged files. Head writes a header by hand
 * in the form of a chosen version. Tests cut a saved project at the length of its format 38 header
 * and put another header before the remaining body, which gives a file of any version without a
 * writer for it. Loads that fail are also checked for their message, and in several tests for
 * leaving the project as it was.
 */
#include <QTemporaryDir>
#include <array>

#include "HandWrittenProjectFile.h"
#include "ProjectFileFixture.h"
#include "SampleModel.h"
#include "common/Archive.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "program/CProGro.h"

namespace {

using TestSupport::Hex;
using TestSupport::StoreBytes;

const QString kKR1 = QStringLiteral("KR1-24T");
const QString kKR2 = QStringLiteral("KR2-24T");

using ListSizes = std::array<std::size_t, 3>;

// How many main programs, function blocks and interrupt programs there are.
ListSizes SizesOf(const CProGro& programs) {
    return {programs.GetList(PK_MAIN).size(), programs.GetList(PK_FUNCTION_BLOCK).size(),
            programs.GetList(PK_INTERRUPT).size()};
}

// The header fields of a file of `version` in the form that version has,
// then fields 7 to 23 of `data`; `tag` in place of the system tag.
QByteArray Head(const CData& data, quint16 version, const QString& tag = QStringLiteral("Trantel"),
                const QString& passwordText = QString()) {
    // Callers use the length of this result to find where the body of a saved file starts. A field
    // missing here, or written in another width, would shift that cut and spoil every file joined
    // from the two parts.
    return StoreBytes([&](Archive& ar) {
        ar.WriteString(tag);
        ar.WriteU16(version);
        HandWrittenProjectFile::WriteVersionWords(ar, version);
        const ProjectInfo& info = data.projectInfo;
        ar.WriteString(info.name);
        ar.WriteU16(info.version);
        ar.WriteString(info.company);
        ar.WriteString(info.designer);
        ar.WriteString(info.comment);
        ar.WriteU8(info.autoSave);
        ar.WriteU8(info.autoSaveMinutes);
        ar.WriteString(info.creationText);
        ar.WriteString(info.passwordDigest);
        // Formats 32 to 34 go straight from the digest to compileWhileLocked; the password text
        // stands between them from 35 on.
        if (version >= 35) ar.WriteString(passwordText);
        ar.WriteU32(info.compileWhileLocked);
        ar.WriteU8(data.pageData.landscape);
        ar.WriteU16(data.pageData.horizontalMargin);
        ar.WriteU16(data.pageData.verticalMargin);
        ar.WriteU16(data.pageData.paperWidth);
        ar.WriteU16(data.pageData.paperHeight);
        // data is const, so the model is serialized from a copy. Format 32 has its own, older form
        // of the model, while 33 and later share the present one.
        DevTypeInfo model = data.model;
        if (version == 32)
            model.SerializeOld(ar);
        else
            model.Serialize(ar);
    });
}

TEST_F(ProjectFileTest, AResetProjectStartsWithTheFixedHeader) {
    CData data;
    data.model = devLib.At(devLib.FindByName(kKR1));
    // A fixed creation text, so that it can be spelled out in the expected bytes.
    data.projectInfo.creationText = QStringLiteral("2026-01-15 09:30:00");
    const QByteArray bytes = data.SaveBytes(Context());
    // Spelled out by hand and not produced by Head, so that the writer and Head are both measured
    // against something independent.
    const QByteArray expected =
        Hex("FF FE FF 07 54 00 72 00 61 00 6E 00 74 00 65 00 6C 00"  // "Trantel"
            "26 00 08 01 02 00 92 00 00 00 00 00 00 02"              // 38, words
            "FF FE FF 0B 41 00 70 00 72 00 20 00 20 00 36 00 20 00 32 00 30 00 32 00 33 00"
            "FF FE FF 02 79 98 EE 76"  // "项目"
            "00 01 FF FE FF 00 FF FE FF 00"
            "FF FE FF 04 79 98 EE 76 E8 6C CA 91"  // "项目注释"
            "00 03"
            "FF FE FF 13 32 00 30 00 32 00 36 00 2D 00 30 00 31 00 2D 00 31 00 35 00 20 00"
            "30 00 39 00 3A 00 33 00 30 00 3A 00 30 00 30 00"
            "FF FE FF 00 FF FE FF 00 01 00 00 00"
            "00 0F 00 0F 00 D2 00 29 01"
            "20 00");
    ASSERT_GE(bytes.size(), expected.size());
    // Compared as spaced hex, so that a failure shows readable bytes.
    EXPECT_EQ(bytes.left(expected.size()).toHex(' '), expected.toHex(' '));
    // Ties Head to the real writer. The other tests rely on this when they cut a saved file at the
    // length of Head.
    EXPECT_EQ(Head(data, 38), bytes.left(Head(data, 38).size()));
}

TEST_F(ProjectFileTest, SampleProjectsLoadAndStoreByteForByte) {
    for (const QString& name : {QStringLiteral("KR1示例.qproj"), QStringLiteral("KR2示例.qproj")}) {
        const QByteArray bytes = SampleFile(name);
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        CData data;
        QString error;
        ASSERT_TRUE(data.LoadBytes(bytes, Context(), &error)) << error.toStdString();
        EXPECT_EQ(data.SaveBytes(Context()), bytes) << name.toStdString();

        // Every element kind holds something.
        const CProGro& programs = data.ProGro();
        // Two main programs, one function block and one interrupt. The counts here and below guard
        // the round trip: an empty project would also store back to the same bytes.
        EXPECT_EQ(SizesOf(programs), (ListSizes{2, 1, 1}));
        const CProgram* main0 = programs.GetProgram(0, PK_MAIN);
        ASSERT_NE(main0, nullptr);
        EXPECT_EQ(main0->GetLadder().Networks().size(), 3u);
        EXPECT_EQ(main0->GetVarList().GetCurrentVars().size(), 3);
        for (const VarRecord& var : main0->GetVarList().GetCurrentVars())
            EXPECT_FALSE(var.IsIo()) << "pins belong to function blocks only";
        const CProgram* il = programs.GetProgram(1, PK_MAIN);
        ASSERT_NE(il, nullptr);
        EXPECT_EQ(il->language, PL_IL);
        EXPECT_EQ(il->GetIL().GetLineCount(), 12);
        EXPECT_EQ(il->GetIL().GetLine(0).text, QStringLiteral("LD X0.3"));
        const CProgram* block = programs.GetProgram(0, PK_FUNCTION_BLOCK);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetIL().GetLineCount(), 6);
        EXPECT_EQ(block->GetVarList().CountIoVars(), 2);
        const CProgram* interrupt = programs.GetProgram(0, PK_INTERRUPT);
        ASSERT_NE(interrupt, nullptr);
        EXPECT_EQ(interrupt->name, QStringLiteral("外部输入中断")) << "source 0 is an input";
        EXPECT_EQ(data.memMon.items.size(), 5);
        EXPECT_EQ(data.hwConfig.rightModules.size(), 2);
        EXPECT_FALSE(data.memCom.GetComment(data.memMon.items[0].device).isEmpty());
        EXPECT_EQ(data.projectInfo.creationYear, 2026) << "the date fields follow the file";
        EXPECT_EQ(data.projectInfo.creationMinute, 30);
    }
    CData kr2;
    QString error;
    // Loaded again because the project in the loop is gone by now, and the bus is expected in the
    // KR2 sample alone.
    ASSERT_TRUE(kr2.LoadBytes(SampleFile(QStringLiteral("KR2示例.qproj")), Context(), &error));
    const CNetQZCAN* bus = kr2.NetGro().FindQZCan();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->SlaveCount(), 2) << "a servo drive and an I/O node";
}

TEST_F(ProjectFileTest, TheMaximalProjectFillsEveryLimitExactly) {
    CData data;
    QString error;
    ASSERT_TRUE(SampleProjects::BuildMaximal(data, kKR1, Context(), &error)) << error.toStdString();
    const CProGro& programs = data.ProGro();
    // The limits are 20 main programs, 60 function blocks and 6 interrupt programs, in the order
    // of ListSizes.
    EXPECT_EQ(SizesOf(programs), (ListSizes{20, 60, 6}));
    const CProgram* main0 = programs.GetProgram(0, PK_MAIN);
    ASSERT_NE(main0, nullptr);
    EXPECT_EQ(main0->GetLadder().Networks().size(), 10000u);
    const CProgram* longest = programs.GetProgram(1, PK_MAIN);
    ASSERT_NE(longest, nullptr);
    const CILData& il = longest->GetIL();
    EXPECT_EQ(il.GetLineCount(), CILData::kMaxLines);
    // The line count alone could be reached with an empty line at the end, so the last line has to
    // hold text as well.
    EXPECT_FALSE(il.GetLine(il.GetLineCount() - 1).text.isEmpty()) << "no empty line at the end";
}

TEST_F(ProjectFileTest, BuildingTheSamplesAgainGivesTheSameBytes) {
    CData data;
    BuildSample(data, kKR2);
    // Holds the builder and the stored sample together: a change in the builder or in the format
    // shows up here until the stored file matches again.
    EXPECT_EQ(data.SaveBytes(Context()), SampleFile(QStringLiteral("KR2示例.qproj")));
}

TEST_F(ProjectFileTest, ReadsEveryFormatFrom32To38) {
    CData source;
    BuildSample(source, kKR1);
    const QByteArray saved = source.SaveBytes(Context());
    // The body after the header is the same for the formats tested here, so one tail serves every
    // version in the loop.
    const QByteArray tail = saved.mid(Head(source, 38).size());

    for (quint16 version = 32; version <= 38; ++version) {
        SCOPED_TRACE(version);
        // The password text is passed for every version, but Head writes it from 35 on. In those
        // files the load has to read past it and drop it, as the check at the end of the loop
        // shows.
        const QByteArray file =
            Head(source, version, QStringLiteral("Trantel"), QStringLiteral("old text")) + tail;
        CData data;
        QString error;
        ASSERT_TRUE(data.LoadBytes(file, Context(), &error)) << error.toStdString();
        // Whatever version was read, the save has to equal the original format 38 file, so no
        // header field may be lost on the way.
        EXPECT_EQ(data.SaveBytes(Context()), saved) << "stored again as format 38";
        EXPECT_TRUE(data.projectInfo.passwordText.isEmpty());
    }
}

TEST_F(ProjectFileTest, Format32TakesTheOldModelFormFromTheCatalogue) {
    // An old model of kind 0 in folder "FA", known to this catalogue.
    QTemporaryDir dir;
    // The catalogue is written to a temporary file and read back, which gives a CDevLib with the
    // usual entries plus the old model.
    QList<DevTypeInfo> entries = devLib.Entries();
    const DevTypeInfo old =
        MakeDevTypeInfo(0, QStringLiteral("FA-24T"), QStringLiteral("FA"), 0x77, 0x0100, 1);
    entries.append(old);
    const QString path = dir.filePath(QStringLiteral("Device.cof"));
    ASSERT_TRUE(CDevLib::SaveFile(path, entries, nullptr));
    CDevLib catalogue;
    ASSERT_TRUE(catalogue.LoadFile(path));

    CData source;
    source.model = old;
    // The body belongs to an otherwise empty project of the old model, cut off behind its format
    // 38 header.
    const QByteArray tail = source.SaveBytes(Context()).mid(Head(source, 38).size());
    DevTypeInfo renamed = old;
    renamed.name = QStringLiteral("../../elsewhere");  // the file's name is not used
    CData withFileName;
    withFileName.model = renamed;
    const QByteArray file = Head(withFileName, 32) + tail;

    ProjectFileContext context = Context();
    // The loader does nothing, as the old model was made up for this catalogue and has no
    // libraries to read.
    ProjectFileContext oldContext{catalogue, context.libraries,
                                  [](const DevTypeInfo&, const ProjectLibraries&, QStringList*) {}};
    CData data;
    QString error;
    ASSERT_TRUE(data.LoadBytes(file, oldContext, &error)) << error.toStdString();
    // The header carried another name, yet the model comes out with the name of the catalogue
    // entry. A path written into a file therefore does not end up as the model name.
    EXPECT_EQ(data.model.kind, 0);
    EXPECT_EQ(data.model.folder, QStringLiteral("FA"));
    EXPECT_EQ(data.model.name, QStringLiteral("FA-24T"));
}

TEST_F(ProjectFileTest, AModelTheCatalogueLacksIsRefusedByName) {
    CData source;
    BuildSample(source, kKR1);
    const QByteArray saved = source.SaveBytes(Context());
    const QByteArray tail = saved.mid(Head(source, 38).size());
    CData unknown;
    unknown.model = source.model;
    // Name and code1 are both changed, so the lookup cannot succeed through one of them still
    // holding its KR1 value.
    unknown.model.name = QStringLiteral("ZZ-99");
    unknown.model.code1 = 0x4242;

    CData data;
    // The project starts as KR2 while the refused file has a KR1 body, so anything taken over from
    // the file would change the saved bytes.
    BuildSample(data, kKR2);
    const QByteArray before = data.SaveBytes(Context());
    QString error;
    EXPECT_FALSE(data.LoadBytes(Head(unknown, 38) + tail, Context(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("打开文件失败."))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("ZZ-99"))) << error.toStdString();
    EXPECT_EQ(data.SaveBytes(Context()), before) << "the project is untouched";
    EXPECT_EQ(data.model.name, kKR2);
}

TEST_F(ProjectFileTest, TheOldTagLoadsAndIsSavedWithTheNewOne) {
    CData source;
    BuildSample(source, kKR1);
    const QByteArray saved = source.SaveBytes(Context());
    const QByteArray tail = saved.mid(Head(source, 38).size());
    CData data;
    QString error;
    ASSERT_TRUE(
        data.LoadBytes(Head(source, 38, QStringLiteral("Velmora")) + tail, Context(), &error))
        << error.toStdString();
    // Equal to the save of the source, whose header has the present tag, so the old tag is
    // accepted on reading and not written back.
    EXPECT_EQ(data.SaveBytes(Context()), saved);
}

TEST_F(ProjectFileTest, BadTagsAndVersionsGiveTheirMessages) {
    CData source;
    // Four zero bytes stand in for a body, as loading has to stop at the tag before it gets there.
    const QByteArray tail = StoreBytes([](Archive& ar) { ar.WriteU32(0); });
    // Formats 31 and 39 lie just outside the supported range of 32 to 38. The message takes its
    // version from the word after the format number, one byte for each part: 0x00020108 gives
    // 2.1.8 and 0x00030200 gives 3.2.0.
    const struct {
        QByteArray file;
        QString message;
    } cases[] = {
        {Head(source, 38, QStringLiteral("Other")) + tail,
         QStringLiteral("打开文件失败.无效的文件格式")},
        {Head(source, 38, QString()), QStringLiteral("打开文件失败.无效的文件格式")},
        {StoreBytes([](Archive& ar) {
             ar.WriteString(QStringLiteral("Trantel"));
             ar.WriteU16(31);
             ar.WriteU32(0x00020108);
         }),
         QStringLiteral("打开文件失败.请使用2.1.8版本及以上的软件打开此文档")},
        {StoreBytes([](Archive& ar) {
             ar.WriteString(QStringLiteral("Trantel"));
             ar.WriteU16(39);
             ar.WriteU32(0x00030200);
             ar.WriteU32(200);
             ar.WriteU32(0x03000000);
             ar.WriteString(QStringLiteral("Jan  1 2030"));
         }),
         QStringLiteral("打开文件失败.请使用3.2.0版本及以上的软件打开此文档")},
    };
    for (const auto& c : cases) {
        CData data;
        // A marker that must survive, as a refused header may not touch the project.
        data.projectInfo.name = QStringLiteral("kept");
        QString error;
        EXPECT_FALSE(data.LoadBytes(c.file, Context(), &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(data.projectInfo.name, QStringLiteral("kept"));
    }
}

TEST_F(ProjectFileTest, ThePasswordTextIsWrittenEmptyAndTheDigestKeepsTheProjectLocked) {
    CData source;
    BuildSample(source, kKR1);
    source.projectInfo.passwordDigest = QStringLiteral("0123456789ab");
    source.projectInfo.passwordText = QStringLiteral("secret");
    const QByteArray saved = source.SaveBytes(Context());
    // Searched for in two encodings, since the file stores strings in the archive's own form and a
    // UTF-8 search alone would miss it.
    EXPECT_FALSE(saved.contains(QStringLiteral("secret").toUtf8()));
    EXPECT_FALSE(saved.contains(Archive::EncodeString(QStringLiteral("secret"))));
    // Head is called without a password text and writes an empty one, so equal bytes show that the
    // field is still present but empty.
    EXPECT_EQ(saved.left(Head(source, 38).size()), Head(source, 38));

    CData data;
    // Text already in the project must not outlive a load, or it would seem to belong to the file
    // just opened.
    data.projectInfo.passwordText = QStringLiteral("typed before");
    QString error;
    ASSERT_TRUE(data.LoadBytes(saved, Context(), &error)) << error.toStdString();
    EXPECT_TRUE(data.IsLocked());
    EXPECT_EQ(data.projectInfo.unlocked, 0u);
    EXPECT_TRUE(data.projectInfo.passwordText.isEmpty());
}

TEST_F(ProjectFileTest, EveryTruncationFailsAndLeavesTheProjectUntouched) {
    const QByteArray bytes = SampleFile(QStringLiteral("KR2示例.qproj"));
    CData data;
    BuildSample(data, kKR1);
    // The open project is a KR1 and the file a KR2, so a load that stopped halfway with part of
    // its data applied would show in these bytes.
    const QByteArray before = data.SaveBytes(Context());
    // The instruction library is shared with the loader, so a failed load could leave it changed
    // even with the project intact. The number of groups is compared at the end.
    const CInsLib libraryBefore = *insLib;
    // Covers each length from 0 up to one byte short of the whole file. ASSERT stops at the first
    // length that fails, which avoids one report for every byte of the file.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QString error;
        ASSERT_FALSE(data.LoadBytes(bytes.left(length), Context(), &error)) << length;
        ASSERT_TRUE(error.startsWith(QStringLiteral("打开文件失败."))) << length;
    }
    EXPECT_EQ(data.SaveBytes(Context()), before);
    EXPECT_EQ(insLib->Groups().size(), libraryBefore.Groups().size());
    EXPECT_EQ(data.model.name, kKR1);
}

TEST_F(ProjectFileTest, CorruptedCountsGiveAnErrorAndNoCrash) {
    const QByteArray bytes = SampleFile(QStringLiteral("KR2示例.qproj"));
    // Each 4-byte window overwritten with a huge count, and every single byte
    // set to 0xFF: either the file still reads or the load fails cleanly.
    int failed = 0;
    // Windows of 4 bytes start at 0, 3, 6 and so on, overlapping by one byte, so counts are hit at
    // different alignments. Read as little-endian, the first pattern is the largest signed 32-bit
    // number; the second is -1, or the largest unsigned one.
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 3) {
        for (const char* pattern : {"\xFF\xFF\xFF\x7F", "\xFF\xFF\xFF\xFF"}) {
            QByteArray damaged = bytes;
            damaged.replace(at, 4, QByteArray(pattern, 4));
            CData data;
            QString error;
            if (!data.LoadBytes(damaged, Context(), &error)) {
                ++failed;
                EXPECT_FALSE(error.isEmpty()) << at;
            }
        }
    }
    // Damage in a text or a plain value may still load, so success is allowed for a single window.
    // At least one has to fail, or the patterns reached nothing that is checked.
    EXPECT_GT(failed, 0);
}

TEST_F(ProjectFileTest, SavesAndLoadsThroughFiles) {
    QTemporaryDir dir;
    // The non-ASCII name also puts the path handling to the test.
    const QString path = dir.filePath(QStringLiteral("项目.qproj"));
    CData source;
    BuildSample(source, kKR2);
    // Set by hand so that the 0 after saving must come from SaveFile.
    source.modified = 1;
    QString error;
    ASSERT_TRUE(source.SaveFile(path, Context(), &error)) << error.toStdString();
    EXPECT_EQ(source.modified, 0);

    CData data;
    ASSERT_TRUE(data.LoadFile(path, Context(), &error)) << error.toStdString();
    EXPECT_EQ(data.open, 1);
    EXPECT_EQ(data.projectInfo.path, path);
    EXPECT_EQ(data.SaveBytes(Context()), source.SaveBytes(Context()));
    // A file that cannot be opened gives the same opening words as one that cannot be read.
    EXPECT_FALSE(data.LoadFile(dir.filePath(QStringLiteral("missing.qproj")), Context(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("打开文件失败.")));
}

TEST_F(ProjectFileTest, ProgramEditsAfterALoadMarkTheProjectModified) {
    CData data;
    QString error;
    ASSERT_TRUE(data.LoadBytes(SampleFile(QStringLiteral("KR1示例.qproj")), Context(), &error));
    EXPECT_EQ(data.modified, 0);
    // The edit is made on the program's instruction list, yet the flag belongs to CData. A loaded
    // program therefore has to be connected to the project that holds it, or changes would go
    // unnoticed.
    data.ProGro().GetProgram(1, PK_MAIN)->GetIL().PushSnapshot();
    EXPECT_EQ(data.modified, 1);
}

}  // namespace
