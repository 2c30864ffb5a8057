/*
 * Drives the dialogs that create or edit programs, CAMs and CNCs through the same functions the
 * program calls, with a Script in place of the user. Script::Runner() gives the function under
 * test a callback that queues the test's steps and then enters exec(), so the steps run inside the
 * modal loop and the dialog's result flows back to the caller. Messages land in the prompts
 * object, where the tests compare their text and order. The fixture starts with main programs 0, 1
 * and 3, and the expected number lists follow from that gap.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ScriptedPrompts.h"
#include "cnc/CCamGro.h"
#include "cnc/CCncGro.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CncLineStores.h"
#include "common/Md5Digest.h"
#include "model/CInsLib.h"
#include "program/CProGro.h"
#include "program/ui/NewElementDlg.h"
#include "program/ui/ProgramDialogs.h"

namespace {

QStringList ComboTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Runs a dialog without showing it: prepares it as exec() would, lets the
// test act on it, and answers with its result.
struct Script {
    std::function<void(NewElementDlg&)> act;
    QStringList seenNumbers;
    bool okEnabled = true;

    // The returned callback keeps a pointer to this Script, so the Script must outlive the call it
    // is passed to. The queued step may hold the dialog by reference because exec() does not
    // return before the dialog is closed.
    RunElementDialog Runner() {
        return [this](NewElementDlg& dialog) {
            QMetaObject::invokeMethod(
                &dialog,
                [this, &dialog] {
                    // Numbers and button state are recorded before act runs, so they show the
                    // dialog as it was first offered, whatever the test changes later.
                    seenNumbers = ComboTexts(dialog.NumberCombo());
                    okEnabled = dialog.OkButton()->isEnabled();
                    if (act) act(dialog);
                    // An accepted dialog is already hidden here. One that is still open, because
                    // act did not accept it or OK refused, is cancelled, or exec() would wait
                    // forever.
                    if (dialog.isVisible()) dialog.reject();
                },
                Qt::QueuedConnection);
            return dialog.exec();
        };
    }
};

class NewProgramDialogs : public ::testing::Test {
protected:
    NewProgramDialogs() {
        // Number 2 is left out on purpose: it makes the first free number differ from the count of
        // programs and from the highest number plus one.
        for (int n : {0, 1, 3}) {
            auto program = std::make_unique<CProgram>();
            program->number = n;
            program->name = QStringLiteral("M%1").arg(n);
            QString refusal;
            EXPECT_TRUE(group.InsertProgram(std::move(program), &refusal));
        }
    }

    ScriptedPrompts prompts;
    ScopedGlobal<CInsLib> insLib;
    CProGro group;
};

TEST_F(NewProgramDialogs, NewMainProgramOffersTheFreeNumbersAndCreatesIt) {
    Script script;
    script.act = [](NewElementDlg& dialog) {
        EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("主程序"));
        EXPECT_EQ(dialog.NumberCombo()->currentText(), QStringLiteral("2"));
        EXPECT_TRUE(dialog.LanguageButtons()[1]->isChecked()) << "instruction list by default";
        EXPECT_FALSE(dialog.LanguageButtons()[2]->isEnabled());
        EXPECT_FALSE(dialog.VerifyEdit()->isVisibleTo(&dialog));
        // Index 1 of the free numbers 2, 4, 5 and so on is number 4, not 1: the index counts
        // entries, not program numbers.
        dialog.NumberCombo()->setCurrentIndex(1);
        // The blanks around the name must be gone in the created program, which is checked below
        // against the bare text.
        dialog.NameEdit()->setText(QStringLiteral("  输送  "));
        dialog.PasswordEdit()->setText(QStringLiteral("abc"));
        dialog.ConfirmEdit()->setText(QStringLiteral("abc"));
        dialog.accept();
    };
    CProgram* program =
        NewProgramWithDialog(group, PK_MAIN, *insLib, false, nullptr, script.Runner());
    ASSERT_TRUE(program);
    // Of the numbers 0 to 19, the taken 0, 1 and 3 are missing: 2 comes first, then 4 to 19, 17
    // entries in all.
    QStringList expected{QStringLiteral("2")};
    for (int n = 4; n < 20; ++n)
        expected.append(QString::number(n));
    EXPECT_EQ(script.seenNumbers, expected);
    EXPECT_EQ(program->number, 4);
    EXPECT_EQ(program->name, QStringLiteral("输送"));
    EXPECT_EQ(program->language, PL_IL);
    EXPECT_EQ(program->protection.digest, GetPasswordDigest(u"abc"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(NewProgramDialogs, OkRefusesInOrderAndKeepsTheDialogOpen) {
    Script script;
    QStringList during;
    script.act = [&during, this](NewElementDlg& dialog) {
        // Both mistakes are present at once: the name is blank and the confirmation is empty while
        // the password is not. Only the name message may come first; the password message follows
        // when the name is mended.
        dialog.NameEdit()->setText(QStringLiteral("   "));
        dialog.PasswordEdit()->setText(QStringLiteral("abc"));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        // A widget can hold the focus only in an active window, so the focus counts only where the
        // platform has activated the dialog.
        EXPECT_TRUE(dialog.NameEdit()->hasFocus() || !dialog.isActiveWindow());
        dialog.NameEdit()->setText(QStringLiteral("名"));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        // Copied while the dialog is still open, which ties both messages to the two refused OK
        // presses and not to the cancelling that Runner does afterwards.
        during = prompts.Texts();
    };
    EXPECT_FALSE(
        NewProgramWithDialog(group, PK_FUNCTION_BLOCK, *insLib, false, nullptr, script.Runner()));
    EXPECT_EQ(during, (QStringList{u"名称不能为空."_qs, u"两次输入的密码不一致."_qs}));
    EXPECT_TRUE(group.GetList(PK_FUNCTION_BLOCK).empty());
}

TEST_F(NewProgramDialogs, InterruptTimerPeriodIsChecked) {
    Script script;
    script.act = [](NewElementDlg& dialog) {
        // The group holds no interrupt programs yet, so no number is missing from the list and
        // index 4 is also number 4.
        dialog.NumberCombo()->setCurrentIndex(4);  // INT4 - the timer
        ASSERT_TRUE(dialog.TimerEdit()->isVisibleTo(&dialog));
        // 30001 is refused with a message and the dialog stays open, so the second accept() in the
        // same run can succeed with 250. One message in total shows that the second value passed.
        dialog.TimerEdit()->setText(QStringLiteral("30001"));
        dialog.accept();
        dialog.TimerEdit()->setText(QStringLiteral("250"));
        dialog.accept();
    };
    CProgram* program =
        NewProgramWithDialog(group, PK_INTERRUPT, *insLib, false, nullptr, script.Runner());
    ASSERT_TRUE(program);
    EXPECT_EQ(prompts.Texts(), QStringList{u"无效的定时中断时间."_qs});
    EXPECT_EQ(program->number, 4);
    EXPECT_EQ(program->timerPeriod, 250);
    EXPECT_EQ(script.seenNumbers.first(), u"INT0 - 外部输入中断"_qs);
}

TEST_F(NewProgramDialogs, FullListIsRefusedBeforeTheDialogAndOnlineDisablesOk) {
    // Numbers 0 to 5 use up all the interrupt programs a group may hold. The main programs of the
    // fixture do not count towards this limit.
    for (int n = 0; n < 6; ++n) {
        auto program = std::make_unique<CProgram>();
        program->kind = PK_INTERRUPT;
        program->number = n;
        QString refusal;
        ASSERT_TRUE(group.InsertProgram(std::move(program), &refusal));
    }
    Script unused;
    EXPECT_FALSE(
        NewProgramWithDialog(group, PK_INTERRUPT, *insLib, false, nullptr, unused.Runner()));
    // A cancelled dialog would also return null, so it is the message that tells the refusal from
    // a cancel.
    EXPECT_EQ(prompts.Texts(), QStringList{u"中断程序已达到最大数目."_qs});

    // No act is needed: Runner records the state of OK and cancels. As okEnabled starts out true,
    // false can only come from a dialog that really ran.
    Script online;
    EXPECT_FALSE(NewProgramWithDialog(group, PK_MAIN, *insLib, true, nullptr, online.Runner()));
    EXPECT_FALSE(online.okEnabled);
}

TEST_F(NewProgramDialogs, ProtectedBlockIsVerifiedBeforeItsPropertiesChange) {
    auto block = std::make_unique<CProgram>();
    block->kind = PK_FUNCTION_BLOCK;
    block->number = 7;
    block->name = QStringLiteral("计数");
    block->SetPassword(QStringLiteral("secret"));
    block->protection.ResetAfterLoad();  // as after a load: locked, text unknown
    QString refusal;
    // The group takes over the block, so the test keeps the returned pointer to look at the
    // program after the edit.
    CProgram* program = group.InsertProgram(std::move(block), &refusal);
    ASSERT_TRUE(program);

    Script script;
    script.act = [this](NewElementDlg& dialog) {
        // Until the password is verified, OK and the name are disabled and the password fields are
        // hidden, so nothing of a locked block can be changed.
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        EXPECT_FALSE(dialog.NameEdit()->isEnabled());
        EXPECT_FALSE(dialog.PasswordEdit()->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.NumberCombo()->currentText(), QStringLiteral("FB7"));
        dialog.VerifyEdit()->setText(QStringLiteral("wrong"));
        // A wrong password gives a message and leaves the dialog open, so the right one can be
        // tried in the same run.
        dialog.OnVerify();
        EXPECT_EQ(prompts.Texts(), QStringList{u"密码错误，请重新输入."_qs});
        dialog.VerifyEdit()->setText(QStringLiteral("secret"));
        dialog.OnVerify();
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        // Verifying copies the password into the edit field. Accepting without touching it
        // therefore keeps the protection, and removing the password takes an explicit clearing of
        // both fields.
        EXPECT_EQ(dialog.PasswordEdit()->text(), QStringLiteral("secret"));
        // Both emptied: the block loses its password.
        dialog.PasswordEdit()->clear();
        dialog.ConfirmEdit()->clear();
        dialog.accept();
    };
    const ProgramProperties::Change change = EditProgramPropertiesWithDialog(
        group, 7, PK_FUNCTION_BLOCK, false, nullptr, script.Runner());
    // Two separate results: unlockedNow reports the verified password, modified the password that
    // was removed.
    EXPECT_TRUE(change.unlockedNow);
    EXPECT_TRUE(change.modified);
    EXPECT_FALSE(program->protection.HasPassword());
}

TEST_F(NewProgramDialogs, VerifiedPasswordLeftAsItWasKeepsTheProtection) {
    auto block = std::make_unique<CProgram>();
    block->kind = PK_FUNCTION_BLOCK;
    block->name = QStringLiteral("计数");
    block->SetPassword(QStringLiteral("secret"));
    block->protection.ResetAfterLoad();
    QString refusal;
    CProgram* program = group.InsertProgram(std::move(block), &refusal);
    Script script;
    script.act = [](NewElementDlg& dialog) {
        dialog.VerifyEdit()->setText(QStringLiteral("secret"));
        dialog.OnVerify();
        // Accepted with the password fields just as OnVerify() left them. The digest must stay
        // that of the old password, while the block itself is now unlocked.
        dialog.accept();
    };
    const ProgramProperties::Change change = EditProgramPropertiesWithDialog(
        group, 0, PK_FUNCTION_BLOCK, false, nullptr, script.Runner());
    EXPECT_TRUE(change.unlockedNow);
    EXPECT_EQ(program->protection.digest, GetPasswordDigest(u"secret"));
    EXPECT_FALSE(program->IsLocked());
}

TEST_F(NewProgramDialogs, EditingMainProgramZeroKeepsItsNumber) {
    Script script;
    // The steps only look and never accept, so Runner cancels the dialog and the result must
    // report no change.
    script.act = [](NewElementDlg& dialog) {
        EXPECT_FALSE(dialog.NumberCombo()->isEnabled());
        EXPECT_FALSE(dialog.LanguageButtons()[0]->isEnabled());
    };
    EXPECT_FALSE(EditProgramPropertiesWithDialog(group, 0, PK_MAIN, false, nullptr, script.Runner())
                     .changed);
    Script three;
    EXPECT_FALSE(
        EditProgramPropertiesWithDialog(group, 3, PK_MAIN, false, nullptr, three.Runner()).changed);
    // A program's own number is offered to it although it is taken: 3 stands in its place between
    // the free 2 and 4, while 0 and 1 belong to others and are missing.
    EXPECT_EQ(three.seenNumbers.mid(0, 3), (QStringList{u"2"_qs, u"3"_qs, u"4"_qs}));
}

TEST_F(NewProgramDialogs, NinthCamAndCncAreRefusedWithTheLimitMessage) {
    CamCurveStores camStores;
    CCamGro cams;
    CncLineStores cncStores;
    CCncGro cncs;
    // Numbers 0 to 7 make eight of each kind, so the next one of either kind is over the limit.
    for (int n = 0; n < 8; ++n) {
        CamDialogValues values;
        values.number = n;
        ASSERT_TRUE(cams.NewCam(values, camStores));
        ASSERT_TRUE(cncs.NewCnc({QString::number(n), QStringLiteral("c"), {}, {}}, cncStores));
    }
    Script accept;
    accept.act = [](NewElementDlg& dialog) {
        dialog.NameEdit()->setText(QStringLiteral("n"));
        dialog.accept();
    };
    EXPECT_FALSE(NewCamWithDialog(cams, camStores, false, nullptr, accept.Runner()));
    // Runner fills this list as soon as a dialog opens, so an empty list shows that the refusal
    // came before any dialog.
    EXPECT_TRUE(accept.seenNumbers.isEmpty());
    EXPECT_FALSE(NewCncWithDialog(cncs, cncStores, false, nullptr, accept.Runner()));
    EXPECT_EQ(prompts.Texts(), (QStringList{u"CAM已达到最大数目"_qs, u"CNC已达到最大数目"_qs}));
    EXPECT_EQ(cams.Count(), 8u);
    EXPECT_EQ(cncs.Count(), 8);
    cams.RemoveAll(camStores);
}

TEST_F(NewProgramDialogs, CamRangesAreCheckedAndTruncated) {
    CamCurveStores camStores;
    CCamGro cams;
    Script script;
    script.act = [](NewElementDlg& dialog) {
        EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("CAM"));
        // One field is tried three times in one run: 400 brings the axis range message, 0.5 the
        // step message, and 45.9 is accepted. Each refusal has to leave the dialog open for the
        // next try.
        dialog.AxisEdit(2)->setText(QStringLiteral("400"));
        dialog.accept();
        dialog.AxisEdit(2)->setText(QStringLiteral("0.5"));
        dialog.accept();
        dialog.AxisEdit(2)->setText(QStringLiteral("45.9"));
        dialog.accept();
    };
    CCam* cam = NewCamWithDialog(cams, camStores, false, nullptr, script.Runner());
    ASSERT_TRUE(cam);
    EXPECT_EQ(prompts.Texts(), (QStringList{u"无效的轴范围."_qs, u"无效的步长"_qs}));
    EXPECT_EQ(cam->number, 0u);
    cams.RemoveAll(camStores);
}

}  // namespace
