/*
 * Compile and find reports go through free functions into the OutputList that ScopedGlobal puts in
 * place, and the tests read the lines back from it. ReportCompiling and ReportFinding also set
 * whether the messages that follow may be read, so their order matters. The MsgLocator tests cover
 * the way back from a line: FollowLocator turns a program id into a call on a LocatorTarget, which
 * RecordingTarget writes down as text.
 */
#include <gtest/gtest.h>

#include "common/GlobalObject.h"
#include "output/MsgLocator.h"
#include "output/OutputList.h"
#include "output/OutputMessages.h"
#include "output/OutputTexts.h"

namespace {

MsgLocator Locator(quint16 program, quint16 part = 1, quint16 index = 0) {
    MsgLocator l;
    l.program = program;
    l.part = part;
    l.index = index;
    return l;
}

TEST(OutputList, LockedProgramsLinesAreMaskedAndItsReportsLeftOut) {
    ScopedGlobal<OutputList> list;
    const QString name = QStringLiteral("MPG0");
    // False marks the program as hidden: this report adds no line, and the two messages after it
    // are masked. Four calls thus leave three lines.
    ReportCompiling(name, false);
    AddOutputMessage(
        {QStringLiteral("MPG0   行1     错误:  非法指令"), Locator(0x20, 1, 1), kImageError, 0});
    AddOutputMessage(
        {QStringLiteral("MPG0   行7     警告:  未使用"), Locator(0x20, 1, 7), kImageWarning, 0});
    ReportCompileResult(1, 1);

    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Line(0).text, OutputTexts::kMaskedLine);
    // The image survives masking, so errors and warnings can still be told apart, but the locator
    // is dropped because it would lead into the hidden program.
    EXPECT_EQ(list->Line(0).image, kImageError);
    EXPECT_FALSE(list->Line(0).locator.has_value());
    EXPECT_EQ(list->Line(1).text, OutputTexts::kMaskedLine);
    EXPECT_EQ(list->Line(1).image, kImageWarning);
    EXPECT_FALSE(list->Line(1).locator.has_value());
    EXPECT_EQ(list->Line(2).text, QStringLiteral("编译完成, 1个错误, 1个警告."));
}

TEST(OutputList, VisibleLinesKeepTextAndLocator) {
    ScopedGlobal<OutputList> list;
    ReportCompiling(QStringLiteral("FB3"), true);
    ReportFinding(QStringLiteral("INT1"), true);
    AddOutputMessage({QStringLiteral("hit"), Locator(0x83, 0, 4), kImageFindHit, 1});
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Line(0).text, QStringLiteral("正在编译“FB3”..."));
    EXPECT_EQ(list->Line(1).text, QStringLiteral("正在“INT1”中查找..."));
    EXPECT_EQ(list->Line(2).locator, Locator(0x83, 0, 4));
}

TEST(OutputList, SummaryReportsStepsOnlyWithoutErrors) {
    ScopedGlobal<OutputList> list;
    // With an error the step count prints as 0 although 1000 was passed. Without errors it is half
    // the value, rounded down: 1001 gives 500. Each call adds two lines, the sizes and then the
    // result.
    ReportCompileSummary(1, 0, 1000, 57, 23);
    ReportCompileSummary(0, 2, 1001, 0, 0);
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Line(0).text,
              QStringLiteral("共0 步程序, 57 字节注释信息, 23 字节装置监控信息."));
    EXPECT_EQ(list->Line(1).text, QStringLiteral("编译完成, 1个错误, 0个警告."));
    EXPECT_EQ(list->Line(2).text,
              QStringLiteral("共500 步程序, 0 字节注释信息, 0 字节装置监控信息."));
    EXPECT_EQ(list->Line(3).text, QStringLiteral("编译完成, 0个错误, 2个警告."));
    EXPECT_EQ(list->Line(3).image, kImagePlain);
}

TEST(OutputList, ClearEmptiesAndSignalsTheView) {
    ScopedGlobal<OutputList> list;
    int added = 0;
    int cleared = 0;
    // Adds 1 for a signal about row 0 and more for a later row, so a total of 1 proves one signal
    // with the right row.
    QObject::connect(&*list, &OutputList::LineAdded, [&](int row) { added += 1 + row; });
    QObject::connect(&*list, &OutputList::Cleared, [&] { ++cleared; });
    ReportCompileResult(0, 0);
    ReportCompiling(QStringLiteral("MPG1"), false);  // left out: no signal
    ClearOutputPane();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(list->Count(), 0);
}

// Records where a followed locator leads.
class RecordingTarget : public LocatorTarget {
public:
    void GotoHwPage(const MsgLocator& locator) override {
        calls.append(QStringLiteral("hw %1/%2").arg(locator.index).arg(locator.position1));
    }
    // The result tells FollowLocator whether the program was found; it is recorded before the
    // answer, so a refused call still counts.
    bool GotoLocation(int number, int kind, const MsgLocator& locator) override {
        calls.append(QStringLiteral("program kind %1 number %2 part %3 index %4")
                         .arg(kind)
                         .arg(number)
                         .arg(locator.part)
                         .arg(locator.index));
        return programExists;
    }
    QStringList calls;
    bool programExists = true;
};

TEST(MsgLocator, FollowsProgramIdToItsProgramOrTheHardware) {
    struct Case {
        quint8 kind;
        quint16 program;
        quint16 part;
        const char* expected;  // nullptr: leads nowhere
    };
    // Ids from 0x20 are main programs (kind 0), from 0x40 interrupts (kind 2) and from 0x80
    // function blocks (kind 1); the number is the offset, so 0x33 - 0x20 = 19. Id 1 is the
    // hardware page, reached with index and position1. Ids between these ranges lead nowhere.
    const Case cases[] = {
        {2, 0x20, 1, "program kind 0 number 0 part 1 index 9"},
        {2, 0x33, 1, "program kind 0 number 19 part 1 index 9"},
        {3, 0x40, 0, "program kind 2 number 0 part 0 index 9"},
        {2, 0x45, 1, "program kind 2 number 5 part 1 index 9"},
        {3, 0x80, 0, "program kind 1 number 0 part 0 index 9"},
        {2, 0x80 + 59, 1, "program kind 1 number 59 part 1 index 9"},
        {2, 1, 1, "hw 9/4"},
        {2, 0, 1, nullptr},
        {2, 2, 1, nullptr},
        {2, 4, 1, nullptr},
        {2, 0x1F, 1, nullptr},
        {1, 0x20, 1, nullptr},  // only compile messages and find hits lead anywhere
        {4, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        RecordingTarget target;
        MsgLocator l = Locator(c.program, c.part, 9);
        l.kind = c.kind;
        l.position1 = 4;
        const bool followed = FollowLocator(l, target);
        if (c.expected) {
            EXPECT_TRUE(followed) << "program " << c.program;
            EXPECT_EQ(target.calls, QStringList{QString::fromUtf8(c.expected)});
        } else {
            EXPECT_FALSE(followed) << "program " << c.program;
            EXPECT_TRUE(target.calls.isEmpty()) << "program " << c.program;
        }
    }
}

TEST(MsgLocator, ProgramThatNoLongerExistsLeadsNowhere) {
    RecordingTarget target;
    target.programExists = false;
    EXPECT_FALSE(FollowLocator(Locator(FunctionBlockId(7)), target));
    // The target was asked once, so the failure comes from its answer and not from the id.
    EXPECT_EQ(target.calls.size(), 1);
}

}  // namespace
