#pragma once

#include <QString>
#include <optional>

struct ProjectInfo;

// What the project-properties dialog shows and returns.
struct ProjectPropertyValues {
    QString name;
    int modelIndex = -1;  // the model's index in the catalogue
    int versionMajor = 1;
    int versionMinor = 0;
    QString company;
    QString designer;
    QString comment;
    QString path;  // shown only; never taken back
    bool autoSave = false;
    int autoSaveMinutes = 3;
    QString creationText;
    QString password;  // the password field; the confirmation field starts with it
    QString confirmation;
    QString digest;  // the stored digest the dialog holds
    bool compileWhileLocked = true;
    bool unlocked = true;

    static ProjectPropertyValues FromProject(const ProjectInfo& info, int modelIndex);
};

// Takes the dialog's values into the project information: name, version,
// texts, auto-save switch and minutes, creation text, compile-while-locked,
// digest, password text and unlocked flag. True when any of the name,
// version, texts, auto-save, compile-while-locked or password changed.
bool ApplyProjectProperties(const ProjectPropertyValues& values, ProjectInfo& info);

// A refusal of the dialog, with the field that takes the focus.
struct FormRefusal {
    enum class Field { Name, Password, Confirmation, Verification };
    Field field;
    QString text;
};

// The project name of the new-project and project-properties dialogs: after
// trimming, not empty and a valid file name.
std::optional<FormRefusal> CheckProjectName(const QString& trimmedName);

// The rules of the project-properties dialog. The project's password is
// changed or removed only once it was given: while the dialog holds a digest
// whose password was not given (the verification group is shown), OK keeps
// the stored digest and the unlocked state whatever the password fields hold.
class ProjectPropertiesForm {
public:
    static constexpr int kMinMinutes = 3;
    static constexpr int kMaxMinutes = 60;
    static constexpr int kMinPassword = 3;
    static constexpr int kMaxPassword = 12;

    explicit ProjectPropertiesForm(ProjectPropertyValues values);

    ProjectPropertyValues& Values() { return values_; }
    const ProjectPropertyValues& Values() const { return values_; }

    // The verification group ("获取权限") is shown in place of the password
    // group: when the controls were last arranged, a digest was held and its
    // password had not been given (the password field was empty or the
    // project locked).
    bool VerificationShown() const { return verificationShown_; }
    // Arranges the controls again from the values as they are now.
    void Arrange();
    // The project's own fields may be edited: no digest is held.
    bool ProjectFieldsEnabled() const { return values_.digest.isEmpty(); }

    // "验证": the typed password against the held digest. Accepted: the
    // project is unlocked, the held digest emptied and the password fields take
    // the typed password. Refused: the message, and the project stays locked.
    std::optional<FormRefusal> Verify(const QString& typed);

    // OK: the name is trimmed and checked, then the password (3 to 12
    // characters, equal to the confirmation) becomes the digest; an empty
    // password removes it. Nothing is taken while a refusal is returned.
    std::optional<FormRefusal> Accept();

    static int ClampMinutes(int minutes);
    static QString VersionText(int major, int minor);

private:
    ProjectPropertyValues values_;
    bool verificationShown_ = false;
};
