#pragma once

#include <QString>

#include "common/Md5Digest.h"

// The password protection that every protectable element carries. Only the
// digest is written to the project; the password text is written as an
// empty text and the unlocked flag is never written.
struct ProtectionRecord {
    // Empty: no password; else 12 lower-case hexadecimal characters.
    QString digest;
    // Never stored; kept in memory only where an owner refills its dialog.
    QString passwordText;
    // The element may be opened while the project stays open.
    bool unlocked = true;

    bool HasPassword() const { return !digest.isEmpty(); }
    bool IsLocked() const { return HasPassword() && !unlocked; }

    // Sets a new password: blanks at both ends are removed, an empty password
    // removes the protection, and the creator's element starts unlocked.
    void SetPassword(const QString& password) {
        const QString trimmed = password.trimmed();
        digest = trimmed.isEmpty() ? QString() : GetPasswordDigest(trimmed);
        unlocked = true;
    }

    // The unlock test; on success the element stays unlocked until the
    // project closes.
    [[nodiscard]] bool Unlock(const QString& typedPassword) {
        if (!IsPasswordAccepted(typedPassword, digest)) return false;
        unlocked = true;
        return true;
    }

    // After reading: whatever password text the file held is discarded and
    // the element is unlocked exactly when it has no digest.
    void ResetAfterLoad() {
        passwordText.clear();
        unlocked = digest.isEmpty();
    }
};
