/*
 * Checks how the device catalogue appears in widgets: icons per entry and size, the content of a
 * combo box, and the warning for a damaged catalogue file. The first tests read the sample
 * catalogue, while the last writes its own Device.cof into a program directory of its own and
 * captures the message boxes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include "ProgramDirFixture.h"
#include "ScriptedPrompts.h"
#include "TestSupport.h"
#include "model/CDevLib.h"
#include "model/ui/DevLibWidgets.h"

// Each icon file must hold four images, as many as the sizes asked for below. The pixmap size
// alone would not reveal an empty image, so the alpha of the centre pixel is checked too.
TEST(DevLibWidgets, EverySampleEntryHasAnIconAtEachSize) {
    CDevLib lib;  // the sample catalogue beside the program
    ASSERT_GT(lib.Count(), 0) << lib.GetLoadError().toStdString();
    for (const DevTypeInfo& entry : lib.Entries()) {
        QImageReader reader(entry.GetIconPath());
        EXPECT_EQ(reader.imageCount(), 4) << entry.name.toStdString();
        for (int size : {16, 24, 32, 48}) {
            const QIcon icon = LoadDevIcon(entry, size);
            ASSERT_FALSE(icon.isNull()) << entry.name.toStdString() << " at " << size;
            const QPixmap pixmap = icon.pixmap(size, size);
            EXPECT_EQ(pixmap.size(), QSize(size, size)) << entry.name.toStdString();
            // Drawn, not blank: the centre of every icon is painted.
            const QImage image = pixmap.toImage();
            EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 0) << entry.name.toStdString();
        }
    }
}

// Failure is reported by a null icon, whether the path or the entry's folder leads nowhere.
TEST(DevLibWidgets, IconThatCannotBeReadIsNull) {
    EXPECT_TRUE(LoadDevIconFile(TestSupport::DataDir() + "/no-such.ico", 16).isNull());
    EXPECT_TRUE(LoadDevIconFile(TestSupport::DataDir() + "/swconf.cof", 16).isNull());
    DevTypeInfo unknown;
    unknown.folder = "Nowhere";
    EXPECT_TRUE(LoadDevIcon(unknown, 16).isNull());
    // A size the file lacks is scaled from the nearest larger image.
    CDevLib lib;
    ASSERT_GT(lib.Count(), 0);
    // 20 is not among the sizes 16, 24, 32 and 48, so the 24 pixel image is the one scaled down.
    const QIcon icon = LoadDevIcon(lib.At(0), 20);
    EXPECT_EQ(icon.pixmap(20, 20).size(), QSize(20, 20));
}

TEST(DevLibWidgets, ComboShowsItemsWithDataAndTheSelection) {
    QComboBox combo;
    // An entry from earlier use, which must be gone once the new content is shown.
    combo.addItem("stale");
    CDevLib::ComboContent content;
    content.items = {{"A1", 0x00010100}, {"A5", 0x00050203}};
    content.selected = 1;
    ShowComboContent(combo, content);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "A1");
    EXPECT_EQ(combo.itemData(1).toUInt(), 0x00050203u);
    EXPECT_EQ(combo.currentIndex(), 1);

    // An index of -1 means no selection and must not fall back to the first entry.
    content.selected = -1;
    ShowComboContent(combo, content);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(DevLibWidgets, DamagedCatalogueIsReportedInAWarningBox) {
    // The header and a count of two, then half of a record.
    ProgramDirFixture program;
    ASSERT_TRUE(TestSupport::WriteAll(program.File("Device.cof"),
                                      TestSupport::Hex("00 01 02 00 00 00 20 00 FF FE")));
    {
        // Created after the file was written, so it reads the damaged data. The message counts
        // from one: record 1 is incomplete and 0 records were read.
        CDevLib lib;
        ScriptedPrompts prompts;
        EXPECT_TRUE(ShowDevLibLoadError(lib));
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].text, lib.GetLoadError());
        EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Exclamation);
        EXPECT_EQ(prompts.shown[0].text,
                  QStringLiteral("机型库文件“%1”已损坏: 第1条记录不完整, 只读取了前0条记录.")
                      .arg(program.File("Device.cof")));
    }

    // A count of zero with no records behind it is a valid, empty catalogue: no error is reported
    // and no box appears.
    ASSERT_TRUE(
        TestSupport::WriteAll(program.File("Device.cof"), TestSupport::Hex("00 01 00 00 00 00")));
    CDevLib lib;
    ScriptedPrompts prompts;
    EXPECT_FALSE(ShowDevLibLoadError(lib));
    EXPECT_TRUE(prompts.shown.isEmpty());
}
