/*
 * Checks the rules for creating and deleting program elements without any dialog. The creation
 * rules take plain values and return a list, an optional number or an optional refusal, so their
 * tests need little more than an input record. Valid() builds a record that passes, and the
 * refusal cases then spoil chosen fields of it, which ties the expected text and field to those
 * changes. The delete test runs against a real CProGro, while ScriptedPrompts supplies the answers
 * and keeps what was shown.
 */
#include <gtest/gtest.h>

#include "ScriptedPrompts.h"
#include "program/CProGro.h"
#include "program/DeleteProgramAsk.h"
#include "program/NewProgramRules.h"
#include "program/ProgramTexts.h"

namespace {

TEST(NewProgramNumbers, OfferTheFreeNumbersAndTheElementsOwnInOrder) {
    // With 0, 1 and 3 taken, 2 and 4 to 19 are left, so 19 is the last number a main program can
    // have.
    const QList<int> taken{0, 1, 3};
    QList<int> expected{2};
    for (int n = 4; n < 20; ++n)
        expected.append(n);
    EXPECT_EQ(FreeElementNumbers(NewElementKind::MainProgram, taken), expected);
    // The third argument is the element's own number. Although 3 is in the taken list it is
    // offered again, and in its sorted place between 2 and 4 rather than at the end.
    expected.insert(1, 3);
    EXPECT_EQ(FreeElementNumbers(NewElementKind::MainProgram, taken, 3), expected);

    QList<int> all;
    for (int n = 0; n < 20; ++n)
        all.append(n);
    EXPECT_TRUE(FreeElementNumbers(NewElementKind::MainProgram, all).isEmpty());
    EXPECT_EQ(FreeElementNumbers(NewElementKind::FunctionBlock, {}).size(), 60);
    // Interrupt numbers run from 0 to 5, so taking both ends leaves 1 to 4. CNC programs and cams
    // have eight numbers each, 0 to 7.
    EXPECT_EQ(FreeElementNumbers(NewElementKind::InterruptProgram, {0, 5}),
              (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(FreeElementNumbers(NewElementKind::Cnc, {0, 1, 2, 3, 4, 5, 6}), QList<int>{7});
    EXPECT_TRUE(FreeElementNumbers(NewElementKind::Cam, {0, 1, 2, 3, 4, 5, 6, 7}).isEmpty());
}

TEST(NewProgramNumbers, TextsRoundTrip) {
    EXPECT_EQ(ElementNumberText(NewElementKind::FunctionBlock, 3), QStringLiteral("FB3"));
    EXPECT_EQ(ElementNumberText(NewElementKind::MainProgram, 12), QStringLiteral("12"));
    EXPECT_EQ(ElementNumberText(NewElementKind::InterruptProgram, 4), u"INT4 - 定时器中断"_qs);
    EXPECT_EQ(ParseElementNumberText(NewElementKind::FunctionBlock, QStringLiteral("FB59")), 59);
    // FB59 is the last block, so FB60 is well formed but out of range and gives no number. A CNC
    // text of 8 fails in the same way, one past 7.
    EXPECT_EQ(ParseElementNumberText(NewElementKind::FunctionBlock, QStringLiteral("FB60")),
              std::nullopt);
    EXPECT_EQ(ParseElementNumberText(NewElementKind::Cnc, QStringLiteral("8")), std::nullopt);
    EXPECT_EQ(ParseElementNumberText(NewElementKind::Cam, QStringLiteral("7")), 7);
}

// Gives an input that CheckNewElement accepts for each kind. Only kind and name are set, the rest
// rests on the defaults of NewElementInput, so a change to those defaults can alter which check
// fires in the rows below.
NewElementInput Valid(NewElementKind kind) {
    NewElementInput in;
    in.kind = kind;
    in.name = QStringLiteral("程序");
    return in;
}

// The first failing check wins; each row breaks the checks from its column on.
TEST(NewProgramOk, ChecksInTheirOrderWithTheirFields) {
    using F = NewElementField;
    // Each input comes from a lambda called on the spot, which lets one row spoil several fields.
    // The text is only a view, so it has to point at constants that outlive the table.
    const struct {
        const char* what;
        NewElementInput input;
        QStringView text;
        NewElementField field;
    } cases[] = {
        {"blank name before everything",
         [] {
             auto in = Valid(NewElementKind::MainProgram);
             // Three spaces count as an empty name. The missing number and the unconfirmed
             // password are wrong too, yet the name is reported.
             in.name = QStringLiteral("   ");
             in.numberOffered = false;
             in.password = QStringLiteral("a");
             return in;
         }(),
         ProgramTexts::kNameEmpty, F::Name},
        {"no main-program number",
         [] {
             auto in = Valid(NewElementKind::MainProgram);
             in.numberOffered = false;
             in.password = QStringLiteral("a");
             return in;
         }(),
         ProgramTexts::kMainProgramLimit, F::None},
        {"no block number",
         [] {
             auto in = Valid(NewElementKind::FunctionBlock);
             in.numberOffered = false;
             return in;
         }(),
         ProgramTexts::kFunctionBlockLimit, F::None},
        {"ninth CNC program",
         [] {
             auto in = Valid(NewElementKind::Cnc);
             in.numberOffered = false;
             return in;
         }(),
         ProgramTexts::kCncLimit, F::None},
        {"ninth cam",
         [] {
             auto in = Valid(NewElementKind::Cam);
             in.numberOffered = false;
             // The zero step shows that the number limit is reported before the cam's own values.
             in.cam.masterStep = 0;
             return in;
         }(),
         ProgramTexts::kCamLimit, F::None},
        {"source taken before the timer",
         [] {
             auto in = Valid(NewElementKind::InterruptProgram);
             in.sourceTaken = true;
             // A period of 4 would be refused by itself, as the next row shows, so this row proves
             // that the taken source is tested first.
             in.timerPeriod = QStringLiteral("4");
             return in;
         }(),
         ProgramTexts::kInterruptSourceTaken, F::None},
        {"timer below 5 whatever the source",
         [] {
             auto in = Valid(NewElementKind::InterruptProgram);
             // The period is one below the lowest accepted value. The password without a
             // confirmation must not be reported before it.
             in.timerPeriod = QStringLiteral("4");
             in.password = QStringLiteral("a");
             return in;
         }(),
         ProgramTexts::kInvalidTimerPeriod, F::Timer},
        {"timer above 30000",
         [] {
             auto in = Valid(NewElementKind::InterruptProgram);
             in.timerPeriod = QStringLiteral("30001");
             return in;
         }(),
         ProgramTexts::kInvalidTimerPeriod, F::Timer},
        {"timer not a number",
         [] {
             auto in = Valid(NewElementKind::InterruptProgram);
             in.timerPeriod = QStringLiteral("-5");
             return in;
         }(),
         ProgramTexts::kInvalidTimerPeriod, F::Timer},
        {"cam step truncated to 0",
         [] {
             auto in = Valid(NewElementKind::Cam);
             // A slave step of 0.5 becomes 0. The master step of 400 would give the range refusal,
             // as in the next row, so the test for zero has to come before the range test.
             in.cam.slaveStep = 0.5;
             in.cam.masterStep = 400;
             return in;
         }(),
         ProgramTexts::kInvalidStep, F::None},
        {"cam step beyond its range",
         [] {
             auto in = Valid(NewElementKind::Cam);
             in.cam.masterStep = 400;
             in.password = QStringLiteral("a");
             return in;
         }(),
         ProgramTexts::kInvalidAxisRange, F::None},
        {"confirmation differs",
         [] {
             auto in = Valid(NewElementKind::FunctionBlock);
             in.password = QStringLiteral("abc");
             in.confirmation = QStringLiteral("abd");
             return in;
         }(),
         ProgramTexts::kPasswordMismatch, F::Confirmation},
    };
    for (const auto& c : cases) {
        // The assertion also protects the two lines after it, which read through the optional and
        // need it to hold a value.
        const std::optional<NewElementRefusal> refusal = CheckNewElement(c.input);
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->text, c.text.toString()) << c.what;
        EXPECT_EQ(refusal->field, c.field) << c.what;
    }
}

TEST(NewProgramOk, AcceptsValidInputOfEveryKind) {
    for (NewElementKind kind :
         {NewElementKind::MainProgram, NewElementKind::FunctionBlock,
          NewElementKind::InterruptProgram, NewElementKind::Cnc, NewElementKind::Cam}) {
        NewElementInput in = Valid(kind);
        // Spaces around a password do not count in the comparison, so these two texts match.
        in.password = QStringLiteral(" secret ");
        in.confirmation = QStringLiteral("secret");
        EXPECT_EQ(CheckNewElement(in), std::nullopt) << int(kind);
    }
    NewElementInput edge = Valid(NewElementKind::InterruptProgram);
    // Both ends of the range, 5 and 30000, are accepted, and spaces around a period are ignored.
    for (const char* period : {"5", "30000", " 17 "}) {
        edge.timerPeriod = QString::fromLatin1(period);
        EXPECT_EQ(CheckNewElement(edge), std::nullopt) << period;
    }
    // The axis values are truncated first: 10.9 - 0.9 gives a range of 10.
    NewElementInput cam = Valid(NewElementKind::Cam);
    cam.cam.slaveMin = 0.9;
    cam.cam.slaveMax = 10.9;
    // 10.5 is cut to 10, which equals the range, so a step as large as the whole range still
    // passes. A step of 11 is the first one refused.
    cam.cam.slaveStep = 10.5;
    EXPECT_EQ(CheckNewElement(cam), std::nullopt);
    cam.cam.slaveStep = 11;
    EXPECT_TRUE(CheckNewElement(cam));
    // Editing an interrupt program keeps its own source.
    edge.newMode = false;
    // The period left by the loop is the valid 17, so the taken source is the only thing that
    // could be refused here.
    edge.sourceTaken = true;
    EXPECT_EQ(CheckNewElement(edge), std::nullopt);
}

TEST(DeleteProgramAskTest, KeepsTheLastMainProgramAndAsksOtherwise) {
    ScriptedPrompts prompts;
    CProGro group;
    // The lambda returns nothing because ASSERT_TRUE needs a void function. A failure in it leaves
    // the lambda only, not the whole test.
    auto add = [&group](ProgramKind kind, int number) {
        auto program = std::make_unique<CProgram>();
        program->kind = kind;
        program->number = number;
        QString refusal;
        ASSERT_TRUE(group.InsertProgram(std::move(program), &refusal));
    };
    add(PK_MAIN, 0);
    EXPECT_FALSE(DeleteProgramAsk(group, 0, PK_MAIN, prompts));
    EXPECT_EQ(prompts.Texts(), QStringList{u"删除失败.必须至少有一个主程序存在."_qs});
    // No function block 5 exists yet. The call returns false without a prompt, so the count stays
    // at the one message shown before.
    EXPECT_FALSE(DeleteProgramAsk(group, 5, PK_FUNCTION_BLOCK, prompts));
    EXPECT_EQ(prompts.shown.size(), 1);

    add(PK_FUNCTION_BLOCK, 5);
    // The answers are used in order. After No the block must still be in the group, since the
    // second call has to find it and ask again.
    prompts.answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(DeleteProgramAsk(group, 5, PK_FUNCTION_BLOCK, prompts));
    EXPECT_TRUE(DeleteProgramAsk(group, 5, PK_FUNCTION_BLOCK, prompts));
    EXPECT_EQ(prompts.shown.last().text, u"您想要删除此程序吗?"_qs);
    EXPECT_EQ(prompts.shown.last().buttons, PromptButtons::YesNo);
}

}  // namespace
