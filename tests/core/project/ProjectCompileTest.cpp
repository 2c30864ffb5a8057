/*
 * Compiles the sample project through CData and checks the outcome: result lines, sizes, checksum
 * and generated code. SetUp builds the sample into the shared project, and Compile passes the
 * fixture's libraries to CompileAll, which fills the counts, the code size and the output list.
 * The tests then read the summary from the end of that list and work out the expected figures from
 * the project's own parts. Edits to a program need a new compile before its code, or figures drawn
 * from it, can be compared.
 */
#include "ProjectFileFixture.h"
#include "common/Crc32Project.h"
#include "model/ModelLibraries.h"
#include "network/CNetGro.h"
#include "output/OutputList.h"
#include "program/CProGro.h"

namespace {

class ProjectCompile : public ProjectFileTest {
protected:
    void SetUp() override { BuildSample(data, QStringLiteral("KR2-24T")); }

    // The memory library comes first here, while the ProjectLibraries in the fixture's Context
    // starts with the instruction library, so the two initialisers cannot be swapped.
    ModelLibraries Libs() { return {*memLib, *insLib, *keywordLib}; }

    bool Compile() { return data.CompileAll(errors, warnings, codeSize, Libs(), out); }

    // Counts back from the end: with 5 lines, fromEnd 0 reads index 4 and fromEnd 1 reads index 3.
    // The list must hold more than fromEnd lines, or the index turns negative.
    QString LastLine(int fromEnd = 0) const { return out.Line(out.Count() - 1 - fromEnd).text; }

    CData data;
    OutputList out;
    // Starts at -1 so that a later 0 must have been written by a compile.
    int errors = -1;
    int warnings = -1;
    quint32 codeSize = 0;
};

TEST_F(ProjectCompile, CompileAllReportsSizesAndCounts) {
    out.Add({QStringLiteral("old line"), std::nullopt, kImagePlain, 1u});
    ASSERT_TRUE(Compile()) << LastLine().toStdString();
    EXPECT_EQ(errors, 0);
    EXPECT_NE(out.Line(0).text, QStringLiteral("old line"));

    quint32 programBytes = 0;
    for (int i = 0; i < data.ProGro().GetProgramCount(); ++i)
        programBytes += quint32(data.ProGro().GetProgramAt(i)->code.size());
    // With no code at all, the size comparisons below would hold without proving anything.
    ASSERT_GT(programBytes, 0u);
    EXPECT_EQ(codeSize, data.hwConfig.GetImageSize() + programBytes);
    // The size summary is the last line but one. A step takes two bytes, so 200 bytes of code are
    // reported as 100 steps.
    EXPECT_EQ(LastLine(1), QStringLiteral("共%1 步程序, %2 字节注释信息, %3 字节装置监控信息.")
                               .arg(programBytes / 2)
                               .arg(data.GetCommentDownloadSize(*memLib))
                               .arg(data.memMon.GetDownloadSize()));
    EXPECT_EQ(LastLine(), QStringLiteral("编译完成, 0个错误, 0个警告."));
    EXPECT_GT(data.memUse.GetCount(), 0) << "the used devices are rebuilt";
}

TEST_F(ProjectCompile, AnErrorReportsNoSteps) {
    CProgram* main1 = data.ProGro().GetProgram(1, PK_MAIN);
    ASSERT_NE(main1, nullptr);
    // An LD without an operand does not compile. The summary must then show 0 steps, although the
    // other programs are still sound.
    main1->GetIL().InsertLine(0, QStringLiteral("LD"));
    EXPECT_FALSE(Compile());
    EXPECT_GT(errors, 0);
    EXPECT_TRUE(LastLine(1).startsWith(QStringLiteral("共0 步程序, ")))
        << LastLine(1).toStdString();
    EXPECT_EQ(LastLine(), QStringLiteral("编译完成, %1个错误, 0个警告.").arg(errors));
}

TEST_F(ProjectCompile, CommentBytesCountTheProjectInformation) {
    // These two parts do not depend on the project information, so they stay fixed while its four
    // texts change.
    const quint32 base = data.memCom.GetDownloadSize(*memLib) + data.ProGro().GetProgramInfoSize();
    data.projectInfo.name.clear();
    data.projectInfo.company.clear();
    data.projectInfo.designer.clear();
    data.projectInfo.comment.clear();
    // Four empty texts still cost 15 bytes together.
    EXPECT_EQ(data.GetCommentDownloadSize(*memLib), base + 15);
    data.projectInfo.name = QStringLiteral("Mixer");
    data.projectInfo.designer = QStringLiteral("李");
    // "Mixer" has 5 characters and the designer 1, each counted as two bytes: 15 + 2 * 6 = 27
    // bytes above the base. Counting UTF-8 bytes would give a different sum.
    EXPECT_EQ(data.GetCommentDownloadSize(*memLib), base + 15 + 2 * 6);
}

TEST_F(ProjectCompile, DownloadSizeAddsTheChosenParts) {
    ASSERT_TRUE(Compile());
    // Even with both flags off the size holds the networks, one further byte, the hardware image
    // and the program code. The first flag adds the comments and the second the monitor table.
    const quint32 bare = data.NetGro().GetDownloadSize() + 1 + data.hwConfig.GetImageSize() +
                         data.ProGro().GetCodeSize();
    EXPECT_EQ(data.GetDownloadSize(false, false, *memLib), bare);
    EXPECT_EQ(data.GetDownloadSize(true, false, *memLib),
              bare + data.GetCommentDownloadSize(*memLib));
    EXPECT_EQ(data.GetDownloadSize(true, true, *memLib),
              bare + data.GetCommentDownloadSize(*memLib) + data.GetMonitorTableDownloadSize());
}

TEST_F(ProjectCompile, ChecksumIgnoresCommentsMonitorTablesAndProjectInformation) {
    ASSERT_TRUE(Compile());
    const quint32 checksum = data.GetProjectChecksum();

    data.memCom.SetComment({data.memMon.items.front().device, QStringLiteral("新注释")});
    data.memMon.AddDevice(data.memMon.items.front().device);
    data.projectInfo.name = QStringLiteral("Another name");
    data.projectInfo.comment = QStringLiteral("Another comment");
    data.projectInfo.company = QStringLiteral("Company");
    EXPECT_EQ(data.GetProjectChecksum(), checksum);

    CProgram* main1 = data.ProGro().GetProgram(1, PK_MAIN);
    // The two new lines change the compiled code, so the checksum has to move once the program is
    // compiled again.
    main1->GetIL().InsertLine(0, QStringLiteral("LD\tX0.1"));
    main1->GetIL().InsertLine(1, QStringLiteral("OUT\tY0.1"));
    ASSERT_TRUE(Compile());
    EXPECT_NE(data.GetProjectChecksum(), checksum) << "the program code is part of it";
}

TEST_F(ProjectCompile, ChecksumChainsTheHardwareNetworksAndProgramGroup) {
    ASSERT_TRUE(Compile());
    QByteArray bytes;
    // The order matters: the hardware image goes into the buffer first and the networks after it.
    // The CRC of both, seeded with 0xFFFFFFFF, is then the starting value for the program group.
    data.hwConfig.BuildImage(bytes, data.HardwareContext());
    data.NetGro().BuildDownload(bytes);
    EXPECT_EQ(data.GetProjectChecksum(),
              data.ProGro().AccumulateChecksum(Crc32Project(bytes, 0xFFFFFFFFu)));
}

TEST_F(ProjectCompile, SingleProgramCompileReportsItsOwnSummary) {
    CProgram* main1 = data.ProGro().GetProgram(1, PK_MAIN);
    data.CompileProgramAndReport(*main1, Libs(), out);
    EXPECT_EQ(out.Line(0).text, QStringLiteral("正在编译“MPG1: 指令表程序”..."));
    EXPECT_EQ(LastLine(), QStringLiteral("编译完成, 0个错误, 0个警告."));
    // The step count covers this one program, while the comment and monitor sizes are still those
    // of the whole project.
    EXPECT_EQ(LastLine(1), QStringLiteral("共%1 步程序, %2 字节注释信息, %3 字节装置监控信息.")
                               .arg(main1->code.size() / 2)
                               .arg(data.GetCommentDownloadSize(*memLib))
                               .arg(data.memMon.GetDownloadSize()));
}

// The sample's block FB0 has one input and one output; MPG1 calls it.
TEST_F(ProjectCompile, AChangeOfModelKeepsTheFunctionBlockCallsCompiling) {
    CProgram* main1 = data.ProGro().GetProgram(1, PK_MAIN);
    ASSERT_NE(main1, nullptr);
    main1->GetIL().InitEmpty();
    main1->GetIL().InsertTextAtCaret(
        {QStringLiteral("LD\tX0.0"), QStringLiteral("FB0\tX0.1 Y0.1")});
    ASSERT_TRUE(Compile()) << LastLine().toStdString();
    const QByteArray before = main1->code;

    QStringList publishedBeforeTheCompletionTree;
    // Records the last instruction group at the moment the callback runs. A list of exactly one
    // FB0 shows that the block was already published by then and was not recorded twice.
    data.rebuildCompletionTree = [&] {
        for (const InsRecord& record : insLib->GetLastGroup().records)
            publishedBeforeTheCompletionTree << record.mnemonic;
    };
    data.model = devLib.At(devLib.FindByName(QStringLiteral("KR2-32T")));
    (void)data.LoadModelConfig(Context().libraries, Context().loadLibraries);
    EXPECT_EQ(publishedBeforeTheCompletionTree, QStringList{QStringLiteral("FB0")});

    // Cleared so that the comparison below cannot succeed on code left over from the first
    // compile.
    main1->code.clear();
    ASSERT_TRUE(Compile()) << LastLine().toStdString();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(main1->code, before) << "the call compiles to the same code";

    // The file keeps the block's instruction for the next open.
    QString error;
    // Loading through Context overwrites the shared insLib, so the FB0 found there afterwards
    // comes from the load and not from the earlier model change.
    CData reopened;
    ASSERT_TRUE(reopened.LoadBytes(data.SaveBytes(Context()), Context(), &error))
        << error.toStdString();
    ASSERT_EQ(insLib->GetLastGroup().records.size(), 1);
    EXPECT_EQ(insLib->GetLastGroup().records[0].mnemonic, QStringLiteral("FB0"));
    EXPECT_TRUE(reopened.CompileAll(errors, warnings, codeSize, Libs(), out))
        << LastLine().toStdString();
    EXPECT_EQ(reopened.ProGro().GetProgram(1, PK_MAIN)->code, before);
}

}  // namespace
