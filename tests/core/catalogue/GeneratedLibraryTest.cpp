// The files that the build writes from the catalogue, read back the way a
// model's files are read.

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "TestSupport.h"
#include "catalogue/InsCatalogue.h"
#include "catalogue/InsHelpText.h"
#include "model/CInsLib.h"

namespace {

QString GeneratedFile(const char* name) {
    return QDir(QStringLiteral(KORVANE_GENERATED_DIR)).filePath(QString::fromLatin1(name));
}

class GeneratedHelpText : public ::testing::Test {
protected:
    void SetUp() override { library.SetHelpTextFile(GeneratedFile("InstructionHelp.txt")); }

    QString Comment(const QString& mnemonic) {
        QString error;
        const QString text = library.GetInstructionComment(mnemonic, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return text;
    }

    CInsLib library;
};

}  // namespace

TEST(GeneratedLibrary, LoadsBackAsTheCatalogueWithTheFunctionBlockGroupLast) {
    CInsLib library;
    QString error;
    ASSERT_TRUE(library.LoadFile(GeneratedFile("Instructions.lib"), &error)) << error.toStdString();

    const QList<InsGroup> catalogue = InsCatalogue::LibraryOrder();
    ASSERT_EQ(library.Groups().size(), catalogue.size());
    for (qsizetype g = 0; g < catalogue.size(); ++g) {
        SCOPED_TRACE(catalogue[g].name.toStdString());
        EXPECT_EQ(library.Groups()[g], catalogue[g]);
    }
    EXPECT_EQ(library.GetLastGroup().name, "调用功能块");
    EXPECT_TRUE(library.GetLastGroup().records.isEmpty());

    // The lookups work on it as on any model's library.
    const QList<const InsRecord*> rst = library.FindByName(QStringLiteral("rst"));
    ASSERT_EQ(rst.size(), 2);
    EXPECT_EQ(rst[0]->code, 0x0003);
    EXPECT_EQ(rst[1]->code, 0x0803);
    ASSERT_NE(library.FindByCode(0x050F), nullptr);
    EXPECT_EQ(library.FindByCode(0x050F)->mnemonic, "MC_SVOFollow");
}

TEST_F(GeneratedHelpText, EveryMnemonicHasItsParagraph) {
    QSet<QString> seen;
    for (const InsGroup& group : InsCatalogue::LibraryOrder()) {
        for (const InsRecord& r : group.records) {
            if (seen.contains(r.mnemonic)) continue;
            seen.insert(r.mnemonic);
            const QString shown = QStringLiteral("<b>") + r.mnemonic.toHtmlEscaped() +
                                  QStringLiteral("</b> ") + r.description.toHtmlEscaped();
            EXPECT_TRUE(Comment(r.mnemonic).startsWith(shown)) << r.mnemonic.toStdString();
        }
    }
    // 567 records less the further forms of the 20 overloaded mnemonics.
    EXPECT_EQ(seen.size(), 539);
    EXPECT_EQ(Comment(QStringLiteral("FB1")), QString());
    // The lookup compares the mnemonic exactly.
    EXPECT_EQ(Comment(QStringLiteral("rst")), QString());
}

TEST_F(GeneratedHelpText, ParagraphsShowEachOperandFormOnce) {
    struct Case {
        const char* mnemonic;
        const char* paragraph;
    };
    const Case cases[] = {
        // Markup characters of the mnemonic are escaped after the key.
        {"LD<", "<b>LD&lt;</b> 接点型态比较LD小于<br>LD&lt; In1(IN):INT16, In2(IN):INT16"},
        // Two operand forms under one mnemonic; the three LD forms look alike.
        {"RST", "<b>RST</b> 装置复位<br>RST Out1(OUT):BOOL<br>RST Out1(OUT):INT16"},
        {"LD", "<b>LD</b> 常开开关,逻辑开始<br>LD (IN):BOOL"},
        {"GRY", "<b>GRY</b> BIN-&gt;GRAY码转换<br>GRY In1(IN):INT16, Out1(OUT):INT16"},
        // Full-width parentheses survive the Chinese code page.
        {"HSCS",
         "<b>HSCS</b> 比较置位（高速计数器）<br>HSCS In1(IN):INT32, In2(IN):INT32, Out1(OUT):BOOL"},
        {"WDT", "<b>WDT</b> 清空扫描周期定时器<br>WDT"},
        {"DCNT", "<b>DCNT</b> 启动高速计数器<br>DCNT In1(IN):INT32, InOut1(INOUT):BOOL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Comment(QString::fromUtf8(c.mnemonic)), QString::fromUtf8(c.paragraph));
}

TEST(InsHelpText, AFailedWriteNamesTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocker = dir.filePath(QStringLiteral("model"));
    ASSERT_TRUE(TestSupport::WriteAll(blocker, "a file, not a folder"));
    const QString path = blocker + QStringLiteral("/help.txt");

    QString error;
    EXPECT_FALSE(InsHelpText::SaveFile(InsCatalogue::LibraryOrder(), path, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    EXPECT_EQ(TestSupport::ReadAll(blocker), "a file, not a folder");
}
