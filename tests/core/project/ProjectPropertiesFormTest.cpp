/*
 * Exercises the project properties form without any window: the name check, accepting and
 * unlocking, then the transfer of the values into a ProjectInfo. A form is built from a set of
 * values, edited through Values(), and judged by Accept() or Verify(), which return a refusal
 * naming the field and its text, or nothing on success. Accept() turns the typed password into the
 * stored digest, so the tests compare digests rather than passwords. ApplyProjectProperties() then
 * writes the values to the project and reports whether anything that is saved has changed.
 */
#include <gtest/gtest.h>

#include "common/Md5Digest.h"
#include "project/ProjectInfo.h"
#include "project/ProjectPropertiesForm.h"
#include "project/ProjectTexts.h"

namespace {

using Field = FormRefusal::Field;

ProjectPropertyValues Values(const QString& name = QStringLiteral("灌装线")) {
    ProjectPropertyValues values;
    values.name = name;
    return values;
}

// A project protected by "secret" as it is after loading: locked, no text.
ProjectPropertyValues LockedValues() {
    ProjectPropertyValues values = Values();
    values.digest = GetPasswordDigest(u"secret");
    values.unlocked = false;
    return values;
}

TEST(ProjectNameCheck, RefusesEmptyNamesAndFileNameCharacters) {
    // Besides the empty name, each entry puts one refused character between two valid letters, so
    // a failure points at that character alone; the last one is a tab.
    for (const char* bad :
         {"", "a:b", "a/b", "a\\b", "a\"b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\tb"}) {
        const std::optional<FormRefusal> refusal = CheckProjectName(QString::fromUtf8(bad));
        // ASSERT, because the lines below dereference the refusal.
        ASSERT_TRUE(refusal) << bad;
        EXPECT_EQ(refusal->field, Field::Name);
        EXPECT_EQ(refusal->text, ProjectTexts::kInvalidProjectName.toString());
    }
    // Non-ASCII text, inner spaces, dots, hyphens and underscores stay allowed.
    for (const char* good : {"灌装线", "Line 2", "a.b-c_d"})
        EXPECT_FALSE(CheckProjectName(QString::fromUtf8(good))) << good;
}

TEST(ProjectPropertiesForm, AcceptChecksNameThenPasswordLengthThenConfirmation) {
    // An empty refused means that Accept() succeeds. A password is either empty or 3 to 12
    // characters long: 2 and 13 are refused, 3 and 12 pass. A name of blanks counts as empty.
    const struct {
        const char* name;
        const char* password;
        const char* confirmation;
        std::optional<Field> refused;
    } cases[] = {
        {"a:b", "x", "y", Field::Name},  // the name first, whatever else is wrong
        {"  ", "", "", Field::Name},
        {"ok", "ab", "xy", Field::Password},  // the length before the confirmation
        {"ok", "abcdefghijklm", "abcdefghijklm", Field::Password},
        {"ok", "abc", "abd", Field::Confirmation},
        {"ok", "abc", "abc", std::nullopt},
        {"ok", "abcdefghijkl", "abcdefghijkl", std::nullopt},
        {"ok", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        ProjectPropertiesForm form(Values(QString::fromUtf8(c.name)));
        form.Values().password = QString::fromUtf8(c.password);
        form.Values().confirmation = QString::fromUtf8(c.confirmation);
        const std::optional<FormRefusal> refusal = form.Accept();
        // Once both sides agree on whether there is a refusal, *c.refused below is valid whenever
        // refusal is.
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.name << "/" << c.password;
        if (!refusal) continue;
        EXPECT_EQ(refusal->field, *c.refused) << c.name << "/" << c.password;
        const QStringView expected = *c.refused == Field::Name ? ProjectTexts::kInvalidProjectName
                                     : *c.refused == Field::Password
                                         ? ProjectTexts::kPasswordLength
                                         : ProjectTexts::kPasswordMismatch;
        EXPECT_EQ(refusal->text, expected.toString());
    }
}

TEST(ProjectPropertiesForm, AcceptTrimsTheNameAndSetsOrRemovesTheDigest) {
    ProjectPropertiesForm form(Values(QStringLiteral("  灌装线 ")));
    form.Values().password = QStringLiteral("abc");
    form.Values().confirmation = QStringLiteral("abc");
    // No refusal means accepted; only then are the trimmed name and the new digest expected in the
    // values.
    ASSERT_FALSE(form.Accept());
    EXPECT_EQ(form.Values().name, QStringLiteral("灌装线"));
    EXPECT_EQ(form.Values().digest, GetPasswordDigest(u"abc"));
    // Pins the length separately, since the comparison above would still hold if
    // GetPasswordDigest() changed its output size.
    EXPECT_EQ(form.Values().digest.size(), 12);

    // Given this session (unlocked, text kept): clearing the field removes it.
    ProjectPropertyValues given = Values();
    given.digest = GetPasswordDigest(u"abc");
    given.password = QStringLiteral("abc");
    ProjectPropertiesForm clearing(given);
    EXPECT_FALSE(clearing.VerificationShown());
    clearing.Values().password.clear();
    clearing.Values().confirmation.clear();
    ASSERT_FALSE(clearing.Accept());
    EXPECT_TRUE(clearing.Values().digest.isEmpty());
}

TEST(ProjectPropertiesForm, ALockedProjectKeepsItsPasswordUntilItIsGiven) {
    ProjectPropertiesForm form(LockedValues());
    EXPECT_TRUE(form.VerificationShown());
    EXPECT_FALSE(form.ProjectFieldsEnabled());

    // OK without verifying: the empty password field removes nothing.
    ASSERT_FALSE(form.Accept());
    // The same empty field removed the digest in the test before; what differs here is that the
    // project is still locked.
    EXPECT_EQ(form.Values().digest, GetPasswordDigest(u"secret"));
    EXPECT_FALSE(form.Values().unlocked);

    // A wrong password leaves it locked.
    const std::optional<FormRefusal> wrong = form.Verify(QStringLiteral("guess"));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->field, Field::Verification);
    EXPECT_EQ(wrong->text, ProjectTexts::kWrongPassword.toString());
    EXPECT_TRUE(form.VerificationShown());
    EXPECT_FALSE(form.Values().unlocked);

    // The right one unlocks it and offers the password for change.
    ASSERT_FALSE(form.Verify(QStringLiteral("secret")));
    EXPECT_TRUE(form.Values().unlocked);
    EXPECT_FALSE(form.VerificationShown());
    EXPECT_TRUE(form.ProjectFieldsEnabled());
    // Verify() fills both fields. With the confirmation left empty, the next Accept() would see
    // two different entries.
    EXPECT_EQ(form.Values().password, QStringLiteral("secret"));
    EXPECT_EQ(form.Values().confirmation, QStringLiteral("secret"));
    ASSERT_FALSE(form.Accept());
    EXPECT_EQ(form.Values().digest, GetPasswordDigest(u"secret")) << "kept as given";

    // Unlocked with the text but the flag clear (the project was locked
    // again): the verification group shows.
    ProjectPropertyValues relocked = LockedValues();
    // The kept text alone does not count as verification; the unlocked flag decides.
    relocked.password = QStringLiteral("secret");
    EXPECT_TRUE(ProjectPropertiesForm(relocked).VerificationShown());
}

TEST(ProjectPropertiesForm, TheIntervalIsWhatItsControlOffers) {
    // Limits are 3 and 60 minutes, both included: 1 becomes 3 and 61 becomes 60, while 45 passes
    // unchanged.
    for (const auto& [typed, kept] :
         {std::pair{1, 3}, {3, 3}, {30, 30}, {45, 45}, {60, 60}, {61, 60}})
        EXPECT_EQ(ProjectPropertiesForm::ClampMinutes(typed), kept) << typed;
    ProjectPropertiesForm form(Values());
    form.Values().autoSave = true;
    form.Values().autoSaveMinutes = 45;
    ASSERT_FALSE(form.Accept());
    ProjectInfo info;
    ApplyProjectProperties(form.Values(), info);
    EXPECT_EQ(info.autoSaveMinutes, 45);
    // The minor number is printed whole, as 15, not as a decimal fraction.
    EXPECT_EQ(ProjectPropertiesForm::VersionText(2, 15), QStringLiteral("2.15"));
}

TEST(ProjectPropertiesForm, ApplyReportsChangesOfWhatIsSaved) {
    ProjectInfo info;
    info.name = QStringLiteral("灌装线");
    info.passwordDigest = GetPasswordDigest(u"secret");
    info.unlocked = 0;
    ProjectPropertyValues values = ProjectPropertyValues::FromProject(info, 3);
    // The model index comes from the argument, not from the ProjectInfo.
    EXPECT_EQ(values.modelIndex, 3);
    EXPECT_EQ(values.versionMajor, 1);
    EXPECT_EQ(values.versionMinor, 0);
    EXPECT_FALSE(ApplyProjectProperties(values, info)) << "nothing changed";

    values.unlocked = true;
    values.creationText = QStringLiteral("2024-01-01 08:00:00");
    EXPECT_FALSE(ApplyProjectProperties(values, info))
        << "unlocking and the creation text never modify";
    // A false result does not mean that nothing was written: the unlocked flag still reaches the
    // project.
    EXPECT_EQ(info.unlocked, 1u);

    // The unlocking is already in info from the previous call, so the version alone makes this
    // call report a change.
    values.versionMinor = 2;
    EXPECT_TRUE(ApplyProjectProperties(values, info));
    // Major number in the high byte, minor in the low one: 1.2 gives 0x0102.
    EXPECT_EQ(info.version, 0x0102);
}

}  // namespace
