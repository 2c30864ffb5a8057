/*
 * Tests the check of a hardware configuration before download. Check adds to the caller's error
 * and byte counters and writes lines to an OutputList: first a heading, then one line per broken
 * rule with a locator to the settings page. Its two rules here are the password rule and the limit
 * on retentive words, which depends on the controller model. CheckAndReport wraps it, clearing the
 * list first and adding a summary line at the end. Locks on the configuration or the project
 * replace the texts by a masking line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HwTestSupport.h"
#include "TestSupport.h"
#include "hardware/CHWConfg.h"
#include "output/OutputList.h"

using HwTest::Module;

namespace {

const QString kCompiling = QStringLiteral("正在编译“硬件配置”...");
const QString kPasswordRule =
    QStringLiteral("“密码保护”标签页   错误:  PLC密码为3~12个字符，并且两次输入的密码必须一致");

QString RetainMessage(int limit) {
    return QStringLiteral("所有掉电保持装置之和不能大于%1.").arg(limit);
}

// Only the tab differs between the rules: 8 for the password and 2 for the retentive ranges.
MsgLocator Locator(quint16 tab) {
    MsgLocator locator;
    locator.kind = MsgLocator::kCompileMessage;
    locator.program = kHardwareProgramId;
    locator.part = 0;
    locator.index = 0;        // module-list row 0
    locator.position1 = tab;  // the tab of the page
    locator.position2 = 0;
    return locator;
}

// The ranges of the edge case: 11390 words.
void LargeRetain(CHWConfg& c) {
    // T 14, C 200, M 1024, D 10000 and EF 32 make 11270 words. The 4 of HC and the 56 of C1 take
    // two words each, which adds 8 + 112 and gives 11390.
    c.retainStartT = 242;
    c.retainEndT = 255;
    c.retainStartC = 0;
    c.retainEndC = 199;
    c.retainStartHC = 0;
    c.retainEndHC = 3;
    c.retainStartM = 0;
    c.retainEndM = 2047;
    c.retainStartD = 0;
    c.retainEndD = 9999;
    c.retainStartEF = 0;
    c.retainEndEF = 31;
    c.retainStartC1 = 200;
    c.retainEndC1 = 255;
}

// D alone gives `words` words; every other counted range is empty (start 1, end 0).
void RetainWords(CHWConfg& c, quint16 words) {
    c.retainStartT = c.retainStartC = c.retainStartHC = c.retainStartEF = c.retainStartC1 = 1;
    c.retainEndT = c.retainEndC = c.retainEndHC = c.retainEndEF = c.retainEndC1 = 0;
    // M cannot use 1 and 0 like the others. Two M numbers share a word and the ends are halved
    // separately, so 1..0 would still count as one word, while 2..1 gives 0 - 1 + 1 = 0.
    c.retainStartM = 2;
    c.retainEndM = 1;  // (1 - 2 + 1) / 2 = 0
    c.retainStartD = 0;
    // Needs at least 1: for 0 the end would wrap to 65535 and D would count 65536 words.
    c.retainEndD = quint16(words - 1);
}

void Password(CHWConfg& c, quint8 level, const char* password, const char* confirm) {
    c.limitLevel = level;
    c.plcPassword = QString::fromUtf8(password);
    c.plcPasswordConfirm = QString::fromUtf8(confirm);
}

// One expected error line; the order in a case's list is the order in the output.
struct Expected {
    QString text;
    quint16 tab;
};

}  // namespace

// Each case sets up a fresh configuration and lists the errors it must give; an empty list means
// the check passes. The values sit on both sides of each limit: 2, 3, 12 and 13 password
// characters, 4000 and 4001 words, 3600 and 3601 on the smaller model.
TEST(CHWConfgCheck, RulesReportTheirMessageAndPage) {
    const DevTypeInfo normal = HwTest::Kr2Controller();  // code1 3: 4000 words
    const DevTypeInfo small = MakeDevTypeInfo(1, "KR1-24T", "KR1", 5, 0x100, 1);
    const DevTypeInfo code6 = MakeDevTypeInfo(1, "X", "KR1", 6, 0x100, 7);
    // Has the same code1 as the small model but expects 4000 words instead of 3600, so code1 alone
    // does not decide the limit.
    const DevTypeInfo code5Module = MakeDevTypeInfo(0, "X", "KR1", 5, 0x100, 0);
    struct Case {
        const char* name;
        DevTypeInfo model;
        std::function<void(CHWConfg&)> setup;
        QList<Expected> errors;
    };
    const Expected password{kPasswordRule, 8};
    const QList<Case> cases = {
        {"level 0 without password", normal, [](CHWConfg& c) { Password(c, 0, "", ""); }, {}},
        {"level 0 ignores a bad password",
         normal,
         [](CHWConfg& c) { Password(c, 0, "a", "b"); },
         {}},
        {"level 1, three characters",
         normal,
         [](CHWConfg& c) { Password(c, 1, "abc", "abc"); },
         {}},
        {"level 1, twelve characters",
         normal,
         [](CHWConfg& c) { Password(c, 1, "abcdefghijkl", "abcdefghijkl"); },
         {}},
        {"level 1, two characters",
         normal,
         [](CHWConfg& c) { Password(c, 1, "ab", "ab"); },
         {password}},
        {"level 1, thirteen characters",
         normal,
         [](CHWConfg& c) { Password(c, 1, "abcdefghijklm", "abcdefghijklm"); },
         {password}},
        {"level 1, entries differ",
         normal,
         [](CHWConfg& c) { Password(c, 1, "abc", "abd"); },
         {password}},
        {"level 1, entries differ in case",
         normal,
         [](CHWConfg& c) { Password(c, 1, "abc", "ABC"); },
         {password}},
        {"level 2, no confirmation",
         normal,
         [](CHWConfg& c) { Password(c, 2, "abcd", ""); },
         {password}},
        {"level 3, empty", normal, [](CHWConfg& c) { Password(c, 3, "", ""); }, {password}},
        {"retentive 4000 words", normal, [](CHWConfg& c) { RetainWords(c, 4000); }, {}},
        {"retentive 4001 words",
         normal,
         [](CHWConfg& c) { RetainWords(c, 4001); },
         {{RetainMessage(4000), 2}}},
        {"retentive 3600 words, small area", small, [](CHWConfg& c) { RetainWords(c, 3600); }, {}},
        {"retentive 3601 words, small area",
         small,
         [](CHWConfg& c) { RetainWords(c, 3601); },
         {{RetainMessage(3600), 2}}},
        {"edge ranges, code1 5", small, LargeRetain, {{RetainMessage(3600), 2}}},
        {"edge ranges, code1 6", code6, LargeRetain, {{RetainMessage(3600), 2}}},
        {"edge ranges, code1 5 without flags",
         code5Module,
         LargeRetain,
         {{RetainMessage(4000), 2}}},
        {"both rules",
         normal,
         [](CHWConfg& c) {
             // The retentive ranges are set first, yet the password error is expected first: the
             // order belongs to Check, not to the setup.
             LargeRetain(c);
             Password(c, 1, "ab", "ab");
         },
         {password, {RetainMessage(4000), 2}}},
        {"S, SM and SD do not count",
         normal,
         [](CHWConfg& c) {
             // 4000 is exactly the limit, so a single word counted from S, SM or SD would already
             // produce an error.
             RetainWords(c, 4000);
             c.retainEndS = c.retainEndSM = c.retainEndSD = 60000;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHWConfg config;
        c.setup(config);
        HwProjectContext project;
        project.model = c.model;
        OutputList out;
        int errors = 0;
        // An arbitrary start value; it must come back unchanged, which shows that Check neither
        // resets nor raises the warnings here.
        int warnings = 7;
        quint32 bytes = 0;
        EXPECT_EQ(config.Check(errors, warnings, bytes, project, out), c.errors.isEmpty());
        EXPECT_EQ(errors, c.errors.size());
        EXPECT_EQ(warnings, 7);
        // The heading plus one line per error. It is asserted because the lines are indexed below.
        ASSERT_EQ(out.Count(), 1 + c.errors.size());
        EXPECT_EQ(out.Line(0).text, kCompiling);
        EXPECT_EQ(out.Line(0).image, kImagePlain);
        for (int i = 0; i < c.errors.size(); ++i) {
            const OutputLine& line = out.Line(i + 1);
            EXPECT_EQ(line.text, c.errors[i].text);
            EXPECT_EQ(line.image, kImageError);
            EXPECT_EQ(line.contentVisible, 1u);
            EXPECT_EQ(line.locator, std::optional<MsgLocator>(Locator(c.errors[i].tab)));
        }
    }
}

// A word holds the M numbers 2n and 2n+1, and a range counts each word it touches: 1..2 touches
// words 0 and 1 and gives 2, although it has just two numbers. For 9..2 the same formula gives 1 -
// 4 + 1 = -2.
TEST(CHWConfgCheck, RetentiveWordsCountAsThePagesShowThem) {
    struct Case {
        quint16 mStart, mEnd;
        qint64 mWords;
    };
    for (const Case& c :
         {Case{1, 2, 2}, Case{0, 1, 1}, Case{0, 0, 1}, Case{1, 1, 1}, Case{0, 2047, 1024},
          Case{1536, 2047, 256}, Case{5, 2, 0}, Case{9, 2, -2}}) {
        SCOPED_TRACE(testing::Message() << "M " << c.mStart << ".." << c.mEnd);
        CHWConfg config;
        // D contributes one word and the rest nothing, hence the 1 in the expected sum.
        RetainWords(config, 1);
        config.retainStartM = c.mStart;
        config.retainEndM = c.mEnd;
        EXPECT_EQ(config.RetainWordCount(), 1 + c.mWords);
    }
    CHWConfg config;
    LargeRetain(config);
    EXPECT_EQ(config.RetainWordCount(), 11390);
    // Nothing checks that a start lies below its end: such a range subtracts.
    config.retainStartD = 9999;
    config.retainEndD = 0;
    // D gave 10000 before and now gives 0 - 9999 + 1 = -9998. The total is -8608, so the result
    // has to be signed.
    EXPECT_EQ(config.RetainWordCount(), 11390 - 10000 - 9998);
}

// An empty configuration takes 128 bytes and each module adds a size that depends on its code: 36
// for 0x344, 18 for 0x441, 6 for 0x101, 4 for 0x999. Repeated modules count each time. The counter
// starts at 1000 to show that Check adds to it: one 0x344 gives 1164.
TEST(CHWConfgCheck, ByteCountGrowsByTheDownloadSizeOfEachModule) {
    struct Case {
        QList<quint16> codes;
        quint32 size;
    };
    for (const Case& c : {Case{{}, 128}, Case{{0x344}, 164}, Case{{0x999}, 132},
                          Case{{0x101, 0x441, 0x120}, 128 + 6 + 18 + 6},
                          Case{{0x344, 0x344, 0x541, 0x111, 0x211, 0x102, 0x601, 0x602},
                               128 + 36 + 36 + 18 + 6 + 6 + 6 + 4 + 4}}) {
        CHWConfg config;
        for (quint16 code : c.codes)
            config.rightModules.append(Module(code));
        OutputList out;
        int errors = 0;
        int warnings = 0;
        quint32 bytes = 1000;
        EXPECT_TRUE(config.Check(errors, warnings, bytes, HwProjectContext{}, out));
        EXPECT_EQ(bytes, 1000 + c.size) << c.codes.size();
    }
}

// The result reflects the running total, not just this check. A caller that wants a verdict on the
// hardware alone has to pass errors as 0.
TEST(CHWConfgCheck, EarlierErrorsMakeTheCheckFail) {
    CHWConfg config;
    OutputList out;
    int errors = 2;
    int warnings = 0;
    quint32 bytes = 0;
    EXPECT_FALSE(config.Check(errors, warnings, bytes, HwProjectContext{}, out));
    EXPECT_EQ(errors, 2);
}

// With the configuration locked, the heading stays readable while the error text and its locator
// are hidden, so the line leads nowhere. With the project locked, the heading is hidden as well
// and both share one masking line. The hidden error still counts and still fails the check.
TEST(CHWConfgCheck, LockedContentIsMasked) {
    CHWConfg config;
    Password(config, 1, "x", "x");
    config.protection.SetPassword(QStringLiteral("hw"));
    config.protection.unlocked = false;
    OutputList out;
    int errors = 0;
    int warnings = 0;
    quint32 bytes = 0;
    EXPECT_FALSE(config.Check(errors, warnings, bytes, HwProjectContext{}, out));
    ASSERT_EQ(out.Count(), 2);
    EXPECT_EQ(out.Line(0).text, kCompiling);  // only the project's lock hides this line
    EXPECT_EQ(out.Line(1).text, QStringLiteral("此处信息已被屏蔽，因为编译的内容已被保护"));
    EXPECT_FALSE(out.Line(1).locator.has_value());

    HwProjectContext lockedProject;
    lockedProject.projectLocked = true;
    config.protection.unlocked = true;
    out.Clear();
    // Has to be reset, because the error of the first check would otherwise be added to the
    // second.
    errors = 0;
    EXPECT_FALSE(config.Check(errors, warnings, bytes, lockedProject, out));
    ASSERT_EQ(out.Count(), 1);
    EXPECT_EQ(out.Line(0).text, QStringLiteral("此处信息已被屏蔽，因为编译的内容已被保护"));
    EXPECT_EQ(errors, 1);
}

// The old line is gone, so the count of 3 is heading, error and summary. The byte count is filled
// even though the check fails: 128 + 36 = 164.
TEST(CHWConfgCheck, CheckAndReportClearsTheListAndSumsUp) {
    CHWConfg config;
    Password(config, 1, "ab", "ab");
    config.rightModules = {Module(0x344)};
    OutputList out;
    out.Add({QStringLiteral("old line"), std::nullopt, kImagePlain, 1});
    int errors = 0;
    int warnings = 0;
    quint32 bytes = 0;
    EXPECT_FALSE(config.CheckAndReport(errors, warnings, bytes, HwProjectContext{}, out));
    ASSERT_EQ(out.Count(), 3);
    EXPECT_EQ(out.Line(0).text, kCompiling);
    EXPECT_EQ(out.Line(1).text, kPasswordRule);
    EXPECT_EQ(out.Line(2).text, QStringLiteral("编译完成, 1个错误, 0个警告."));
    EXPECT_EQ(bytes, 164u);
    // The check reads the configuration only.
    EXPECT_EQ(config.plcPassword, QStringLiteral("ab"));
}
