#pragma once

#include <QString>
#include <QStringView>

// Passwords of protected elements are never kept: only the first twelve
// characters of the MD5 digest of their characters' low bytes.

// The MD5 digest of the text's characters, each reduced to its low 8 bits,
// as 32 lower-case hexadecimal characters.
QString GetMd5Hex(QStringView text);

// The digest stored for a password: the first 12 characters of GetMd5Hex.
QString GetPasswordDigest(QStringView password);

// True when the full digest of the typed password begins with the stored
// digest (letter case counts; an empty stored digest accepts anything).
bool IsPasswordAccepted(QStringView typedPassword, QStringView storedDigest);
