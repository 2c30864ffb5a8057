#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "common/CodePage.h"
#include "common/IniFile.h"

namespace {

const char* const kSample =
    "; model file\r\n"
    "[Device]\r\n"
    "Description = 小型控制器 \r\n"
    "InsLib=ins.lib\r\n"
    "Ranges=[0,1023],(2;3)\r\n"
    "Count=42abc\r\n"
    "Quoted=\"  padded  \"\r\n"
    "\r\n"
    "[memory]\r\n"
    "X=1\r\n"
    "X=2\r\n";

}  // namespace

TEST(IniFile, SectionsAndKeysIgnoreCaseAndFirstMatchWins) {
    IniFile ini;
    ini.LoadText(QString::fromUtf8(kSample));
    EXPECT_EQ(ini.GetString("DEVICE", "inslib"), "ins.lib");
    EXPECT_EQ(ini.GetString("Memory", "x"), "1");
    EXPECT_EQ(ini.GetString("Device", "Description"), QStringLiteral("小型控制器"));
    EXPECT_EQ(ini.GetString("Device", "Ranges"), "[0,1023],(2;3)");
    EXPECT_EQ(ini.GetString("Device", "Quoted"), "  padded  ");
    EXPECT_EQ(ini.GetString("Device", "Missing"), "");
    EXPECT_EQ(ini.GetString("Nowhere", "X", "dflt"), "dflt");
    EXPECT_EQ(ini.GetInt("Device", "Missing"), 0);
    EXPECT_EQ(ini.GetInt("Device", "Count"), 42);
    EXPECT_EQ(ini.GetInt("Device", "InsLib"), 0);
    EXPECT_EQ(ini.Entries("MEMORY").size(), 2);
}

TEST(IniFile, ReadsChineseCodePageUnlessUtf8Bom) {
    QTemporaryDir dir;
    const QString gbk = dir.filePath("gbk.ini");
    const QString utf8 = dir.filePath("utf8.ini");
    ASSERT_TRUE(TestSupport::WriteAll(gbk, CodePage::Encode(QStringLiteral("[A]\nName=你好\n"))));
    ASSERT_TRUE(
        TestSupport::WriteAll(utf8, "\xEF\xBB\xBF[A]\nName=" + QStringLiteral("你好").toUtf8()));
    EXPECT_EQ(IniFile::ReadString(gbk, "a", "name"), QStringLiteral("你好"));
    EXPECT_EQ(IniFile::ReadString(utf8, "a", "name"), QStringLiteral("你好"));
    EXPECT_EQ(IniFile::ReadInt(dir.filePath("absent.ini"), "a", "n", 7), 7);
}

TEST(IniFile, WritingOneKeyKeepsEverythingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("swconf.cof");
    ASSERT_TRUE(TestSupport::WriteAll(path, CodePage::Encode(QString::fromUtf8(kSample))));

    ASSERT_TRUE(IniFile::WriteString(path, "device", "inslib", "other.lib"));
    ASSERT_TRUE(IniFile::WriteString(path, "Memory", "Y", "5"));
    ASSERT_TRUE(IniFile::WriteString(path, "COM", "Port", "3"));

    const QString expected = QString::fromUtf8(
        "; model file\r\n"
        "[Device]\r\n"
        "Description = 小型控制器 \r\n"
        "InsLib=other.lib\r\n"
        "Ranges=[0,1023],(2;3)\r\n"
        "Count=42abc\r\n"
        "Quoted=\"  padded  \"\r\n"
        "\r\n"
        "[memory]\r\n"
        "X=1\r\n"
        "X=2\r\n"
        "Y=5\r\n"
        "\r\n"
        "[COM]\r\n"
        "Port=3\r\n");
    EXPECT_EQ(CodePage::Decode(TestSupport::ReadAll(path)), expected);
}

TEST(IniFile, WriteRefusesAFileThatExistsButCannotBeRead) {
    QTemporaryDir dir;
    // A folder stands where the file should be: it exists but cannot be read.
    const QString path = dir.filePath("swconf.cof");
    ASSERT_TRUE(QDir().mkpath(path));
    QString error;
    EXPECT_FALSE(IniFile::WriteString(path, "COM", "Port", "3", &error));
    EXPECT_TRUE(error.contains(path));
    EXPECT_TRUE(QFileInfo(path).isDir());
}
