/*
 * Covers the export and import of device comments in two forms chosen by the file extension: code
 * page text lines and a binary archive. Both carry lines of the form device=comment. The tests
 * fill a CMemCom table, export it to a temporary folder, and then compare raw bytes or import the
 * file again. Import reports its progress and rejected lines to an OutputList, and its result
 * tells full, partial and failed imports apart.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DevTablesFixture.h"
#include "TestSupport.h"
#include "common/CodePage.h"
#include "devtables/CMemCom.h"
#include "output/OutputList.h"

namespace {

using TestSupport::Hex;

class CommentExchange : public DevTablesTest {
protected:
    // Reset needs the kind table loaded by the base SetUp. It returns a text that is empty on
    // success, and it brings in the fixed comments of the system kinds.
    void SetUp() override {
        DevTablesTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(table.Reset(*lib, model).isEmpty());
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    void Set(const QString& device, const QString& text) {
        table.SetComment(CommentEntry{Dev(device), text});
    }

    // Drops the error text; tests that care about messages read them from output, where the import
    // writes them too.
    ExchangeResult Import(const QString& path) {
        QString error;
        return table.ImportFile(path, *lib, output, &error);
    }

    QStringList OutputTexts() const {
        QStringList texts;
        for (int i = 0; i < output.Count(); ++i)
            texts << output.Line(i).text;
        return texts;
    }

    QTemporaryDir dir;
    CMemCom table;
    OutputList output;
};

// The match is on the end of the path and needs the dot: a folder named a.txt does not count, nor
// does a file named just txt.
TEST_F(CommentExchange, FormFollowsTheExtensionInAnyCase) {
    EXPECT_TRUE(CMemCom::IsTextForm("a/装置注释.txt"));
    EXPECT_TRUE(CMemCom::IsTextForm("a/b.TxT"));
    EXPECT_FALSE(CMemCom::IsTextForm("a/b.cmt"));
    EXPECT_FALSE(CMemCom::IsTextForm("a.txt/b"));
    EXPECT_FALSE(CMemCom::IsTextForm("txt"));
}

// The first line is "M0.1=" and CR LF: a device whose comment is empty is still exported. In the
// second, each Chinese character takes two bytes and the blank between the words stays a single
// 20.
TEST_F(CommentExchange, TextExportIsCodePageLinesWithCrLf) {
    Set("D100", "电机 启动");
    Set("M0.1", "");
    QString error;
    ASSERT_EQ(table.ExportFile(Path("c.txt"), &error), ExchangeResult::Done) << error.toStdString();
    // M0.1 first (kind M precedes D in the table); SM and SD are left out.
    EXPECT_EQ(TestSupport::ReadAll(Path("c.txt")),
              Hex("4D 30 2E 31 3D 0D 0A") + Hex("44 31 30 30 3D B5 E7 BB FA 20 C6 F4 B6 AF 0D 0A"));
}

// The count 1 takes four bytes, then comes one text with marker FF FE FF and length 07. The length
// counts UTF-16 units, not bytes, and includes the line feed: D, 1, =, a, blank, b, LF.
TEST_F(CommentExchange, ArchiveExportIsCountAndLinesEndingInLf) {
    Set("D1", "a b");
    QString error;
    ASSERT_EQ(table.ExportFile(Path("c.cmt"), &error), ExchangeResult::Done);
    EXPECT_EQ(TestSupport::ReadAll(Path("c.cmt")),
              Hex("01 00 00 00 FF FE FF 07 44 00 31 00 3D 00 61 00 20 00 62 00 0A 00"));
}

// The double blank in the D100 comment would show up as a single one if import split the line at
// blanks or collapsed them.
TEST_F(CommentExchange, BothFormsKeepBlanksInsideCommentsAndTrimTheEnds) {
    for (const QString& name : {QStringLiteral("c.txt"), QStringLiteral("c.cmt")}) {
        CMemCom source;
        ASSERT_TRUE(source.Reset(*lib, model).isEmpty());
        source.SetComment(CommentEntry{Dev("D100"), "电机  启动 反转"});
        source.SetComment(CommentEntry{Dev("X0.1"), "急停"});
        QString error;
        ASSERT_EQ(source.ExportFile(Path(name), &error), ExchangeResult::Done);
        EXPECT_EQ(Import(Path(name)), ExchangeResult::Done) << name.toStdString();
        EXPECT_EQ(table.GetComment(Dev("D100")), u"电机  启动 反转");
        EXPECT_EQ(table.GetComment(Dev("X0.1")), u"急停");
    }
}

// The entries are the awkward ones: a run of blanks, a grouped device with an empty comment, and a
// comment that begins with "=". The last is written as "M0.1==等号", so import has to split at the
// first "=" and keep the second as text.
TEST_F(CommentExchange, ExportImportExportIsIdenticalInBothForms) {
    Set("D100", "电机  启动");
    Set("K2Y3", "");
    Set("M0.1", "=等号");
    for (const QString& form : {QStringLiteral("txt"), QStringLiteral("cmt")}) {
        QString error;
        ASSERT_EQ(table.ExportFile(Path("first." + form), &error), ExchangeResult::Done);
        CMemCom read;
        ASSERT_TRUE(read.Reset(*lib, model).isEmpty());
        ASSERT_EQ(read.ImportFile(Path("first." + form), *lib, output, &error),
                  ExchangeResult::Done);
        ASSERT_EQ(read.ExportFile(Path("second." + form), &error), ExchangeResult::Done);
        EXPECT_EQ(TestSupport::ReadAll(Path("second." + form)),
                  TestSupport::ReadAll(Path("first." + form)))
            << form.toStdString();
    }
}

// All blanks and tabs go from the left of "=", which turns " D 1 0 0 " into D100. On the right
// they go from the ends, and the one between the two words stays.
TEST_F(CommentExchange, ImportRemovesBlanksInTheDeviceTextOnly) {
    ASSERT_TRUE(
        TestSupport::WriteAll(Path("in.txt"), CodePage::Encode(" \t D 1 0 0 \t=  两个 词 \t\r\n")));
    EXPECT_EQ(Import(Path("in.txt")), ExchangeResult::Done);
    EXPECT_EQ(table.GetComment(Dev("D100")), u"两个 词");
}

TEST_F(CommentExchange, RejectedLinesAreReportedAndTheRestIsImported) {
    const QString text =
        "D1 first\r\n"       // line 1: no "="
        "\r\n"               // empty: skipped
        "   =no device\r\n"  // empty device text: skipped
        "D99999=x\r\n"       // line 4: does not parse
        "SD5=system\r\n"     // line 5: system kind
        "D2=ok\r\n";
    ASSERT_TRUE(TestSupport::WriteAll(Path("in.txt"), CodePage::Encode(text)));
    EXPECT_EQ(Import(Path("in.txt")), ExchangeResult::PartlyImported);
    EXPECT_EQ(table.GetComment(Dev("D2")), u"ok");
    EXPECT_NE(table.GetComment(Dev("SD5")), u"system");
    const QStringList lines = OutputTexts();
    // Two heading lines, three errors and the closing line; the size is asserted first because the
    // list is indexed below.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], u"正在导入装置注释...");
    EXPECT_EQ(lines[1], QDir::toNativeSeparators(Path("in.txt")));
    EXPECT_EQ(lines[2], u"第1行错误: 缺少“=”");
    // The reason after the line number comes from parsing the device: 99999 is above the limit of
    // 65535.
    EXPECT_EQ(lines[3], u"第4行错误: 装置索引值不能超过65535.");
    EXPECT_EQ(lines[4], u"第5行错误: 系统装置不能导入注释");
    EXPECT_EQ(lines[5], u"导入完成！");
    EXPECT_EQ(output.Line(2).image, kImageCommentFile);
    EXPECT_EQ(output.Line(5).image, kImagePlain);
}

// SM (4) and SD (6) already have comments from the model's folder after Reset, so without the
// exclusion the file would hold more than the one D1 line.
TEST_F(CommentExchange, ExportsLeaveOutKindsFourAndSix) {
    Set("D1", "x");
    QString error;
    ASSERT_EQ(table.ExportFile(Path("all.txt"), &error), ExchangeResult::Done);
    const QString text = CodePage::Decode(TestSupport::ReadAll(Path("all.txt")));
    EXPECT_EQ(text, u"D1=x\r\n");
}

TEST_F(CommentExchange, MissingFileFailsToOpenAndChangesNothing) {
    Set("D1", "x");
    EXPECT_EQ(Import(Path("none.txt")), ExchangeResult::OpenFailed);
    EXPECT_EQ(Import(Path("none.cmt")), ExchangeResult::OpenFailed);
    EXPECT_EQ(OutputTexts().last(), u"打开文件失败.");
    EXPECT_EQ(table.GetComment(Dev("D1")), u"x");
}

TEST_F(CommentExchange, UncreatableFileFailsToCreate) {
    QString error;
    EXPECT_EQ(table.ExportFile(Path("no/such/dir/c.txt"), &error), ExchangeResult::CreateFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(table.ExportFile(Path("no/such/dir/c.cmt"), &error), ExchangeResult::CreateFailed);
}

// Some cuts fall behind the complete line of D1, and its comment must still be empty. All lines
// therefore have to be read before the first one is applied. The text form differs in this: it
// keeps its good lines.
TEST_F(CommentExchange, DamagedArchiveIsRefusedWholeAtEveryTruncation) {
    CMemCom source;
    ASSERT_TRUE(source.Reset(*lib, model).isEmpty());
    source.SetComment(CommentEntry{Dev("D1"), "one"});
    source.SetComment(CommentEntry{Dev("D2"), "two"});
    QString error;
    ASSERT_EQ(source.ExportFile(Path("full.cmt"), &error), ExchangeResult::Done);
    const QByteArray bytes = TestSupport::ReadAll(Path("full.cmt"));
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        ASSERT_TRUE(TestSupport::WriteAll(Path("cut.cmt"), bytes.left(length)));
        EXPECT_EQ(Import(Path("cut.cmt")), ExchangeResult::OpenFailed) << length;
        EXPECT_EQ(table.GetComment(Dev("D1")), QString()) << length;
    }
    // A count larger than the file can hold is refused the same way.
    ASSERT_TRUE(TestSupport::WriteAll(Path("count.cmt"), Hex("FF FF FF FF 00")));
    EXPECT_EQ(Import(Path("count.cmt")), ExchangeResult::OpenFailed);
}

}  // namespace
