#include "common/CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace CodePage {

QString Decode(const QByteArray& bytes) {
    QStringDecoder decoder("GBK");
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray Encode(const QString& text) {
    QStringEncoder encoder("GBK");
    if (!encoder.isValid()) return text.toLatin1();
    return encoder.encode(text);
}

}  // namespace CodePage
