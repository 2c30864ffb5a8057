#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "TestSupport.h"
#include "common/CodePage.h"
#include "model/CInsLib.h"

namespace {

// Paragraphs as a help-text file holds them: Chinese code page, CR LF line
// ends, indented continuation lines, a blank-only line between paragraphs.
const char16_t* const HelpText =
    u"<b>LD</b> 取指令<br>\r\n"
    u"    常开触点与母线连接\r\n"
    u"\r\n"
    u"  <b>LD<</b> 比较触点<br>\r\n"
    u"\t<i>S1</i> < <i>S2</i> 时导通\r\n"
    u"   \r\n"
    u"<b>LD<=</b> 小于等于\r\n"
    u"\r\n"
    u"<b>A&\"B></b> x\r\n"
    u"<b>MOV</b> 传送";

class InsLibHelpText : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.filePath("help.txt");
        ASSERT_TRUE(TestSupport::WriteAll(path_, CodePage::Encode(QString::fromUtf16(HelpText))));
        lib_.SetHelpTextFile(path_);
    }

    QTemporaryDir dir_;
    QString path_;
    CInsLib lib_;
};

}  // namespace

TEST_F(InsLibHelpText, ReturnsTheParagraphWithTheMnemonicEscaped) {
    struct Case {
        const char* mnemonic;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"LD", u"<b>LD</b> 取指令<br>常开触点与母线连接"},
        {"LD<", u"<b>LD&lt;</b> 比较触点<br><i>S1</i> < <i>S2</i> 时导通"},
        {"LD<=", u"<b>LD&lt;=</b> 小于等于"},
        {"A&\"B>", u"<b>A&amp;&quot;B&gt;</b> x<b>MOV</b> 传送"},  // no blank line between
        {"MOV", u"<b>MOV</b> 传送"},                               // last line, no line end
        {"ld", u""},                                               // the key minds case
        {"LD>", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mnemonic);
        QString error;
        EXPECT_EQ(lib_.GetInstructionComment(QString::fromLatin1(c.mnemonic), &error),
                  QString::fromUtf16(c.expected));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST_F(InsLibHelpText, MissingFileIsReportedOnceAndGivesEmptyTexts) {
    const QString missing = dir_.filePath("gone.txt");
    lib_.SetHelpTextFile(missing);
    QString error;
    EXPECT_EQ(lib_.GetInstructionComment("LD", &error), "");
    EXPECT_TRUE(error.contains("gone.txt")) << error.toStdString();

    // Writing the file now does not matter: the failure stands until the
    // next model names its help file.
    ASSERT_TRUE(TestSupport::WriteAll(missing, "<b>LD</b> x"));
    for (int i = 0; i < 3; ++i) {
        QString again;
        EXPECT_EQ(lib_.GetInstructionComment("LD", &again), "");
        EXPECT_TRUE(again.isEmpty());
    }

    lib_.SetHelpTextFile(dir_.filePath("other.txt"));
    EXPECT_EQ(lib_.GetInstructionComment("LD", &error), "");
    EXPECT_TRUE(error.contains("other.txt")) << error.toStdString();
    lib_.SetHelpTextFile(missing);
    EXPECT_EQ(lib_.GetInstructionComment("LD"), "<b>LD</b> x");
}
