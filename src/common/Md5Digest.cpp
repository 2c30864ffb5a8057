#include "common/Md5Digest.h"

#include "common/Md5.h"

namespace {

constexpr qsizetype kDigestLength = 12;

}  // namespace

QString GetMd5Hex(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes += static_cast<char>(c.unicode() & 0xFF);
    Md5 md5;
    md5.Add(bytes);
    return QString::fromLatin1(md5.Digest().toHex());
}

QString GetPasswordDigest(QStringView password) {
    return GetMd5Hex(password).left(kDigestLength);
}

bool IsPasswordAccepted(QStringView typedPassword, QStringView storedDigest) {
    return GetMd5Hex(typedPassword).startsWith(storedDigest, Qt::CaseSensitive);
}
