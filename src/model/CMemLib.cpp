#include "model/CMemLib.h"

#include "common/IniFile.h"
#include "common/NumberText.h"

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A signed decimal integer read up to its first non-digit; true when not 0.
bool ReadFlag(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        if (text[i] != u'0') return true;
    return false;
}

// Hands out the comma-terminated fields of a kind line. A field that no
// comma follows reads as empty and consumes nothing, so the last value of a
// line counts only when a comma follows it.
class FieldReader {
public:
    explicit FieldReader(QStringView text) : text_(text) {}

    QStringView Next() {
        const qsizetype comma = text_.indexOf(u',', pos_);
        if (comma < 0) return {};
        const QStringView field = text_.mid(pos_, comma - pos_);
        pos_ = comma + 1;
        return field;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

}  // namespace

DeviceKind CMemLib::ParseKindLine(QStringView line) {
    QString text = line.left(kMaxLineLength).trimmed().toString();
    text.removeIf([](QChar c) {
        return c == u' ' || c == u'\t' || c == u'[' || c == u']' || c == u'(' || c == u')';
    });
    FieldReader fields(text);
    DeviceKind kind;
    kind.code = static_cast<quint8>(ParseNumberText(fields.Next()) & 0x1F);
    kind.name = fields.Next().toString().toUpper();
    kind.isSystem = ReadFlag(fields.Next());
    kind.isByteOrganised = ReadFlag(fields.Next());
    const quint32 rangeCount = ParseNumberText(fields.Next());
    for (quint32 r = 0; r < rangeCount && r < static_cast<quint32>(kMaxRanges); ++r) {
        DeviceRange range;
        range.rangeClass = static_cast<quint8>(ParseNumberText(fields.Next()) & 0x07);
        range.first = static_cast<quint16>(ParseNumberText(fields.Next()));
        range.last = static_cast<quint16>(ParseNumberText(fields.Next()));
        range.third = static_cast<quint16>(ParseNumberText(fields.Next()));
        range.bitAccess = ReadFlag(fields.Next());
        range.indexKind = static_cast<quint8>(ParseNumberText(fields.Next()) & 0x1F);
        kind.ranges.append(range);
    }
    return kind;
}

void CMemLib::Load(const QString& iniPath) {
    Load(IniFile(iniPath));
}

void CMemLib::Load(const IniFile& ini) {
    kinds_.clear();
    const QString section = QStringLiteral("Memory");
    const int count = qMin(ini.GetInt(section, QStringLiteral("MemTypeNum"), 0), kMaxKinds);
    for (int i = 1; i <= count; ++i)
        kinds_.append(ParseKindLine(ini.GetString(section, QString::number(i))));
}

int CMemLib::FindCode(quint8 code) const {
    for (qsizetype i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].code == code) return static_cast<int>(i);
    return -1;
}

int CMemLib::FindName(QStringView name) const {
    if (name.isEmpty()) return -1;
    for (qsizetype i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].name == name) return static_cast<int>(i);
    return -1;
}

const DeviceKind* CMemLib::FindKind(quint8 code) const {
    const int i = FindCode(code);
    return i < 0 ? nullptr : &kinds_[i];
}

QString CMemLib::GetKindName(quint8 code) const {
    const DeviceKind* kind = FindKind(code);
    return kind ? kind->name : QString();
}

bool CMemLib::IsSystemKind(quint8 code) const {
    const DeviceKind* kind = FindKind(code);
    return kind && kind->isSystem;
}

bool CMemLib::IsByteOrganised(quint8 code) const {
    const DeviceKind* kind = FindKind(code);
    return kind && kind->isByteOrganised;
}
