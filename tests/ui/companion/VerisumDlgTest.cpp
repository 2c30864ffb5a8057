/*
 * Drives the checksum dialog by keyboard, clipboard and buttons, and checks what the input accepts
 * and which LRC and CRC come out. A successful run leaves the input selected, while a refused one
 * leaves the earlier results standing; several tests build on these two effects. Refusals are read
 * from the scripted prompts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScriptedPrompts.h"
#include "verisum/CVerisumDlg.h"
#include "verisum/VerisumTexts.h"

namespace {

class VerisumWindow : public ::testing::Test {
protected:
    // The members below are already constructed when this body runs. The window has to be active
    // before the input can really hold the focus, which key and focus checks rely on.
    VerisumWindow() {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        input->setFocus();
    }

    ScriptedPrompts prompts;
    CVerisumDlg dialog{prompts};
    // Initialised from the dialog, so it must stay declared after it.
    QLineEdit* input = dialog.Input();
};

TEST_F(VerisumWindow, OpensEmpty) {
    EXPECT_EQ(dialog.windowTitle(), VerisumTexts::kCaption);
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_TRUE(dialog.LrcField()->text().isEmpty());
    EXPECT_TRUE(dialog.CrcField()->text().isEmpty());
    EXPECT_TRUE(dialog.LrcField()->isReadOnly());
    EXPECT_TRUE(dialog.CrcField()->isReadOnly());
    EXPECT_TRUE(dialog.GenerateButton()->isDefault());
}

TEST_F(VerisumWindow, TypingTakesHexDigitsOnlyAndUpperCasesThem) {
    QTest::keyClicks(input, "a");
    EXPECT_EQ(input->text(), "A");
    QTest::keyClicks(input, "g x-");
    EXPECT_EQ(input->text(), "A");
    QTest::keyClicks(input, "0123456789abcdefABCDEF");
    EXPECT_EQ(input->text(), "A0123456789ABCDEFABCDEF");
    QTest::keyClick(input, Qt::Key_Backspace);
    EXPECT_EQ(input->text(), "A0123456789ABCDEFABCDE");
    QTest::keyClick(input, Qt::Key_Home);
    QTest::keyClick(input, Qt::Key_Delete);
    EXPECT_EQ(input->text(), "0123456789ABCDEFABCDE");
}

TEST_F(VerisumWindow, TheInputTakesNo257thCharacter) {
    QTest::keyClicks(input, QString(257, u'0'));
    // 256 digits make 128 whole bytes. A 257th would make the length odd and bring up a prompt,
    // and the sum of zero bytes gives an LRC of 00.
    EXPECT_EQ(input->text().size(), 256);
    dialog.GenerateButton()->click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(dialog.LrcField()->text(), "00");
}

TEST_F(VerisumWindow, ClipboardShortcutsWorkAndPastedTextIsFiltered) {
    QApplication::clipboard()->setText(QStringLiteral("01 0a-ZZ"));
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    // Unlike typed letters, the pasted lower-case a is dropped and not turned into A, so three
    // digits remain.
    EXPECT_EQ(input->text(), "010");
    QTest::keyClicks(input, "f");
    EXPECT_EQ(input->text(), "010F") << "the cursor stays after the pasted digits";

    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "010F");
    QTest::keyClick(input, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(input->text().isEmpty());
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input->text(), "010F");
}

TEST_F(VerisumWindow, PastedOddInputIsRefusedAndKeptSelected) {
    QApplication::clipboard()->setText(QStringLiteral("01 0a-ZZ"));
    input->paste();
    // Three digits are one and a half bytes, which is what the refusal below is about.
    ASSERT_EQ(input->text(), "010");
    dialog.GenerateButton()->click();
    EXPECT_EQ(prompts.Texts(), (QStringList{VerisumTexts::kOddLength.toString()}));
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::None);
    EXPECT_EQ(input->text(), "010");
    EXPECT_EQ(input->selectedText(), "010");
    EXPECT_EQ(dialog.focusWidget(), input);
}

TEST_F(VerisumWindow, GenerateShowsTheChecksAndARefusalKeepsThem) {
    QTest::keyClicks(input, "0103a010000102");
    QTest::keyClick(input, Qt::Key_Return);  // the default button
    // The bytes add up to 01+03+A0+10+00+01+02 = B7, and the LRC is the two's complement of that,
    // 100 - B7 = 49 in hex.
    EXPECT_EQ(dialog.LrcField()->text(), "49");
    EXPECT_EQ(dialog.CrcField()->text(), "0F7B");
    EXPECT_EQ(input->selectedText(), "0103A010000102");
    EXPECT_TRUE(prompts.shown.isEmpty());

    input->clear();
    dialog.GenerateButton()->click();
    EXPECT_EQ(prompts.Texts(), (QStringList{VerisumTexts::kEmptyInput.toString()}));
    EXPECT_EQ(dialog.LrcField()->text(), "49");
    EXPECT_EQ(dialog.CrcField()->text(), "0F7B");
}

TEST_F(VerisumWindow, ClearEmptiesAllThreeFields) {
    QTest::keyClicks(input, "01");
    dialog.GenerateButton()->click();
    // The first run left 01 selected, so this key replaces it and the input is a lone 0.
    QTest::keyClicks(input, "0");
    dialog.GenerateButton()->click();  // refused: odd length
    // Still the result for the byte 01. Its CRC is 807E, shown with the low byte first.
    ASSERT_EQ(dialog.CrcField()->text(), "7E80");
    dialog.ClearButton()->click();
    EXPECT_TRUE(input->text().isEmpty());
    EXPECT_TRUE(dialog.LrcField()->text().isEmpty());
    EXPECT_TRUE(dialog.CrcField()->text().isEmpty());
}

}  // namespace
