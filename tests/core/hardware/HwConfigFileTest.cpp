/*
 * Sends hardware configurations through real files in a temporary directory and checks what an
 * export writes and what an import takes, refuses or leaves alone. Exported() supplies the content
 * of a file, and Live() a configuration that differs from it, so an import that took part of the
 * file would be noticed. Export writes the file, ExportImport with false reads it into a live
 * object, and ExpectUnchanged compares that object with a fresh Live() after a refusal.
 * StoreConfig serves as the reference, both for the bytes in the file and for comparing two
 * configurations.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "HwTestSupport.h"
#include "TestSupport.h"
#include "hardware/CHWConfg.h"

using HwTest::Module;
using HwTest::StoreConfig;

namespace {

// The left module and the selection are set although an import does not bring them along; without
// them the import test could not tell dropped values from values that were empty from the start.
CHWConfg Exported() {
    CHWConfg config;
    config.LoadDefaults(HwTest::Kr2Controller().GetIniPath());
    config.limitLevel = 1;
    config.plcPassword = config.plcPasswordConfirm = QStringLiteral("plc123");
    config.rightModules = {Module(0x344, "KR2-E4A4Q"), Module(0x211, "KR2-E16X8YR")};
    config.leftModules = {Module(0x541, "KR2-E4RTD")};
    config.selectedTab = 3;
    config.selectedRow = 2;
    return config;
}

// Model defaults, modules, tab and row all differ from Exported(), and the typed password text
// marks input that an import must leave in place.
CHWConfg Live() {
    CHWConfg config;
    config.LoadDefaults(HwTest::Kr1Controller().GetIniPath());
    config.rightModules = {Module(0x101, "KR1-E8YT")};
    config.leftModules = {Module(0x120, "KR1-E16X")};
    config.protection.passwordText = QStringLiteral("typed");
    config.selectedTab = 4;
    config.selectedRow = 1;
    return config;
}

// Each test gets its own directory, which is removed together with the fixture, so file names can
// repeat between tests.
class HwConfigFile : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Exports `config` for `model` into a file and returns its path.
    QString Export(const CHWConfg& config, const DevTypeInfo& model, const char* name = "a.hw") {
        // ExportImport also serves imports and can change its object, so it runs on a copy of the
        // const argument.
        CHWConfg copy = config;
        const HwFileResult result = copy.ExportImport(true, Path(name), model);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a QString.
        EXPECT_EQ(result.code, HwFileResult::kDone) << result.message.toStdString();
        return Path(name);
    }

    // Expects `config` to be what Live() gives, the selection included.
    static void ExpectUnchanged(const CHWConfg& config) {
        // Equal stored bytes do not prove equal left modules, since a configuration with one and a
        // configuration without store the same record. They are therefore compared on their own,
        // as are the tab and the typed text.
        const CHWConfg live = Live();
        EXPECT_EQ(StoreConfig(config, {}), StoreConfig(live, {}));
        EXPECT_EQ(config.leftModules, live.leftModules);
        EXPECT_EQ(config.selectedTab, 4u);
        EXPECT_EQ(config.protection.passwordText, QStringLiteral("typed"));
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(HwConfigFile, FileIsExactlyOneRecordWithTheProjectModel) {
    const QString path = Export(Exported(), HwTest::Kr2Controller());
    // Comparing all bytes rules out a header before the record as well as anything after it.
    EXPECT_EQ(TestSupport::ReadAll(path), StoreConfig(Exported(), HwTest::Kr2Controller()));
}

TEST_F(HwConfigFile, ImportTakesTheFileAndDropsLeftModulesAndSelection) {
    CHWConfg source = Exported();
    source.protection.SetPassword(QStringLiteral("hw"));
    const QString path = Export(source, HwTest::Kr2Controller());

    CHWConfg live = Live();
    // Same model code, another name: only the code is compared.
    DevTypeInfo project = HwTest::Kr2Controller();
    project.name = QStringLiteral("renamed");
    const HwFileResult result = live.ExportImport(false, path, project);
    ASSERT_EQ(result.code, HwFileResult::kDone) << result.message.toStdString();
    EXPECT_TRUE(result.message.isEmpty());
    // Both sides are stored with the renamed model, so the old name in the file cannot cause a
    // difference here.
    EXPECT_EQ(StoreConfig(live, project), StoreConfig(source, project));
    // Both the source and the live configuration had a left module, so an empty list means that
    // neither was kept.
    EXPECT_TRUE(live.leftModules.isEmpty());
    EXPECT_EQ(live.selectedTab, 0u);
    EXPECT_EQ(live.selectedRow, 0u);
    // A protected configuration stays locked until its password is given.
    EXPECT_TRUE(live.protection.IsLocked());
    EXPECT_EQ(live.protection.passwordText, QStringLiteral("typed"));
    EXPECT_TRUE(live.protection.Unlock(QStringLiteral("hw")));
}

TEST_F(HwConfigFile, AnotherModelIsRefusedWithBothNames) {
    const QString path = Export(Exported(), HwTest::Kr2Controller());
    CHWConfg live = Live();
    const HwFileResult result = live.ExportImport(false, path, HwTest::Kr1Controller());
    EXPECT_EQ(result.code, HwFileResult::kOtherModel);
    // The model from the file is named first and the project's model second.
    EXPECT_EQ(result.message,
              QStringLiteral("导入程序的机种(KR2-24T)与当前工程机种(KR1-14T)不匹配"));
    ExpectUnchanged(live);
}

TEST_F(HwConfigFile, EmptyPathMeansCancelled) {
    CHWConfg live = Live();
    EXPECT_EQ(live.ExportImport(true, QString(), HwTest::Kr1Controller()).code,
              HwFileResult::kCancelled);
    EXPECT_EQ(live.ExportImport(false, QString(), HwTest::Kr1Controller()).code,
              HwFileResult::kCancelled);
    ExpectUnchanged(live);
    // An empty directory shows that the cancelled export did not create a file either.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(HwConfigFile, UnopenableFilesGiveTheirCodesAndMessages) {
    CHWConfg live = Live();
    HwFileResult result = live.ExportImport(false, Path("missing.hw"), HwTest::Kr1Controller());
    EXPECT_EQ(result.code, HwFileResult::kOpenFailed);
    EXPECT_EQ(result.message, QStringLiteral("打开文件失败."));
    EXPECT_FALSE(result.fileError.isEmpty());
    ExpectUnchanged(live);

    // The parent directory does not exist, so the file cannot be created. The message is a fixed
    // text, and the system's reason goes separately into fileError.
    result = live.ExportImport(true, Path("no/such/dir/a.hw"), HwTest::Kr1Controller());
    EXPECT_EQ(result.code, HwFileResult::kCreateFailed);
    EXPECT_EQ(result.message, QStringLiteral("创建文件失败"));
    EXPECT_FALSE(result.fileError.isEmpty());
}

TEST_F(HwConfigFile, DamagedFilesAreRefusedAndChangeNothing) {
    // The file is stored for the same model that the import uses, so the model check passes and a
    // refusal can only come from the damage.
    const QByteArray whole = StoreConfig(Exported(), HwTest::Kr1Controller());
    const QString path = Path("damaged.hw");
    const CHWConfg before = Live();
    const QByteArray beforeBytes = StoreConfig(before, {});
    // Every shorter length from 0 to one byte below the full size is tried, which cuts the record
    // inside each of its fields. The ASSERTs stop at the first bad length and print it.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        ASSERT_TRUE(TestSupport::WriteAll(path, whole.left(size)));
        CHWConfg live = before;
        const HwFileResult result = live.ExportImport(false, path, HwTest::Kr1Controller());
        ASSERT_EQ(result.code, HwFileResult::kOpenFailed) << size;
        ASSERT_EQ(result.message, QStringLiteral("读取硬件配置数据出错.")) << size;
        ASSERT_EQ(StoreConfig(live, {}), beforeBytes) << size;
    }

    QByteArray otherTag = whole;
    // The length and all other bytes stay as they were, so the first byte alone causes the
    // refusal.
    otherTag[0] = 36;
    ASSERT_TRUE(TestSupport::WriteAll(path, otherTag));
    CHWConfg live = Live();
    HwFileResult result = live.ExportImport(false, path, HwTest::Kr1Controller());
    EXPECT_EQ(result.code, HwFileResult::kOpenFailed);
    EXPECT_EQ(result.message, QStringLiteral("读取硬件配置数据出错."));

    // A module of an unknown form: its own message, and no module is taken.
    QByteArray badModule = whole;
    // Without its last module the configuration stores everything up to the point where that
    // module begins. The size of those bytes is therefore the index of the second module's first
    // byte, which is overwritten with 40. The first module is still readable but must not be
    // taken.
    CHWConfg one = Exported();
    one.rightModules.removeLast();
    badModule[StoreConfig(one, HwTest::Kr1Controller()).size()] = 40;
    ASSERT_TRUE(TestSupport::WriteAll(path, badModule));
    result = live.ExportImport(false, path, HwTest::Kr1Controller());
    EXPECT_EQ(result.code, HwFileResult::kOpenFailed);
    EXPECT_EQ(result.message, QStringLiteral("读取硬件扩展模块数据出错."));
    ExpectUnchanged(live);
}

TEST_F(HwConfigFile, EmptyFilesAndEndlessDevicesAreRefused) {
    ASSERT_TRUE(TestSupport::WriteAll(Path("empty.hw"), {}));
    CHWConfg live = Live();
    // On Unix /dev/zero delivers zero bytes without end. An import that reads until the end of the
    // file would not return, so this case also requires a bounded read.
    for (const QString& path : {Path("empty.hw"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        const HwFileResult result = live.ExportImport(false, path, HwTest::Kr1Controller());
        EXPECT_EQ(result.code, HwFileResult::kOpenFailed);
        EXPECT_EQ(result.message, QStringLiteral("读取硬件配置数据出错."));
    }
    ExpectUnchanged(live);
}
