/*
 * Carries the project's properties into the dialog's values, applies the dialog's rules to them
 * and writes them back. FromProject fills the values, Verify and Accept work on them in the form,
 * and ApplyProjectProperties copies them out. That last step does not check the name or the
 * password, so Accept has to succeed first. The digest travels with the values and decides whether
 * the password may be changed.
 */
#include "project/ProjectPropertiesForm.h"

#include <algorithm>

#include "common/Md5Digest.h"
#include "common/TextHelpers.h"
#include "project/ProjectInfo.h"
#include "project/ProjectTexts.h"

ProjectPropertyValues ProjectPropertyValues::FromProject(const ProjectInfo& info, int modelIndex) {
    ProjectPropertyValues values;
    values.name = info.name;
    values.modelIndex = modelIndex;
    // The version holds two bytes: 0x0102 gives major 1 and minor 2.
    values.versionMajor = info.version >> 8;
    values.versionMinor = info.version & 0xFF;
    values.company = info.company;
    values.designer = info.designer;
    values.comment = info.comment;
    values.path = info.path;
    values.autoSave = info.autoSave != 0;
    values.autoSaveMinutes = info.autoSaveMinutes;
    values.creationText = info.creationText;
    values.password = info.passwordText;
    values.confirmation = info.passwordText;
    values.digest = info.passwordDigest;
    values.compileWhileLocked = info.compileWhileLocked != 0;
    values.unlocked = info.unlocked != 0;
    return values;
}

bool ApplyProjectProperties(const ProjectPropertyValues& values, ProjectInfo& info) {
    bool changed = false;
    auto take = [&changed](auto& field, const auto& value) {
        if (field == value) return;
        field = value;
        changed = true;
    };
    take(info.name, values.name);
    take(info.version, quint16((values.versionMajor & 0xFF) << 8 | (values.versionMinor & 0xFF)));
    take(info.company, values.company);
    take(info.designer, values.designer);
    take(info.comment, values.comment);
    take(info.autoSave, quint8(values.autoSave ? 1 : 0));
    take(info.autoSaveMinutes, quint8(ProjectPropertiesForm::ClampMinutes(values.autoSaveMinutes)));
    take(info.compileWhileLocked, quint32(values.compileWhileLocked ? 1 : 0));
    take(info.passwordDigest, values.digest);
    // These three are copied without counting as a change; a new password shows up through the
    // digest above.
    info.passwordText = values.password;
    info.creationText = values.creationText;
    info.unlocked = values.unlocked ? 1 : 0;
    return changed;
}

std::optional<FormRefusal> CheckProjectName(const QString& trimmedName) {
    if (trimmedName.isEmpty() || !IsValidFileName(trimmedName))
        return FormRefusal{FormRefusal::Field::Name, ProjectTexts::kInvalidProjectName.toString()};
    return std::nullopt;
}

ProjectPropertiesForm::ProjectPropertiesForm(ProjectPropertyValues values)
    : values_(std::move(values)) {
    // Replaces whatever confirmation came in, so that an untouched password passes the comparison
    // in Accept.
    values_.confirmation = values_.password;
    values_.autoSaveMinutes = ClampMinutes(values_.autoSaveMinutes);
    Arrange();
}

void ProjectPropertiesForm::Arrange() {
    // The answer is stored, so typing into the password value does not end the verification state
    // until the next call. A digest held with a known password still needs verification while the
    // project is locked.
    verificationShown_ =
        !values_.digest.isEmpty() && (values_.password.isEmpty() || !values_.unlocked);
}

std::optional<FormRefusal> ProjectPropertiesForm::Verify(const QString& typed) {
    if (values_.digest.isEmpty() || !IsPasswordAccepted(typed, values_.digest))
        return FormRefusal{FormRefusal::Field::Verification,
                           ProjectTexts::kWrongPassword.toString()};
    values_.unlocked = true;
    // With the digest gone, Arrange hides the verification group and Accept builds a new digest
    // from the typed password.
    values_.digest.clear();
    values_.password = typed;
    values_.confirmation = typed;
    Arrange();
    return std::nullopt;
}

std::optional<FormRefusal> ProjectPropertiesForm::Accept() {
    const QString name = values_.name.trimmed();
    if (std::optional<FormRefusal> refusal = CheckProjectName(name)) return refusal;
    values_.autoSaveMinutes = ClampMinutes(values_.autoSaveMinutes);
    if (VerificationShown()) {
        // The password was not given: the protection stays as it is.
        values_.name = name;
        return std::nullopt;
    }
    QString digest;
    if (!values_.password.isEmpty()) {
        // QString counts UTF-16 units, so a character outside the basic plane counts as two.
        const qsizetype length = values_.password.size();
        if (length < kMinPassword || length > kMaxPassword)
            return FormRefusal{FormRefusal::Field::Password,
                               ProjectTexts::kPasswordLength.toString()};
        if (values_.password != values_.confirmation)
            return FormRefusal{FormRefusal::Field::Confirmation,
                               ProjectTexts::kPasswordMismatch.toString()};
        digest = GetPasswordDigest(values_.password);
    }
    // Reached only after the last possible refusal, so a refused password leaves the old name and
    // digest in place. For an empty password `digest` is still empty here, which removes the
    // protection.
    values_.name = name;
    values_.digest = digest;
    return std::nullopt;
}

// 1 becomes 3 and 90 becomes 60.
int ProjectPropertiesForm::ClampMinutes(int minutes) {
    return std::clamp(minutes, kMinMinutes, kMaxMinutes);
}

QString ProjectPropertiesForm::VersionText(int major, int minor) {
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}
