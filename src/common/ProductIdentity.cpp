#include "common/ProductIdentity.h"

namespace ProductIdentity {

QString VersionText(quint32 version, quint32 revision) {
    return QString::asprintf("%u.%u.%u (svn: %u)", version >> 24, (version >> 16) & 0xFF,
                             version & 0xFFFF, revision);
}

QString BuildYear(const QString& buildDate) {
    return buildDate.mid(buildDate.lastIndexOf(QLatin1Char(' ')) + 1);
}

}  // namespace ProductIdentity
