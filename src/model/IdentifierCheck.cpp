#include "model/IdentifierCheck.h"

#include "model/CMem.h"
#include "model/ModelLibraries.h"

bool IsValidIdentifier(const QString& name, const ModelLibraries& libs) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 31) return false;
    if (trimmed[0] >= u'0' && trimmed[0] <= u'9') return false;
    const QString upper = trimmed.toUpper();
    QChar previous;
    for (QChar c : upper) {
        const char16_t u = c.unicode();
        const bool passes = (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                            (u == u'_' && previous != u'_') || u >= 0x80;
        if (!passes) return false;
        previous = c;
    }
    if (libs.keywordLib.Contains(upper)) return false;
    CMem device;
    return !device.Parse(upper, nullptr, libs.memLib);
}
