#include "model/DevTypeInfo.h"

#include "common/Archive.h"
#include "common/IniFile.h"
#include "common/ProgramPaths.h"
#include "model/ModelFiles.h"

namespace {

constexpr quint16 kRecordVersion = 0x0020;
constexpr int kIniTextLimit = 1023;  // a profile buffer of 1024 characters

}  // namespace

QString DevTypeInfo::GetFolderPath() const {
    return ModelFiles::ResolveUnder(ProgramPaths::ProgramDir(), folder);
}

QString DevTypeInfo::GetIniPath(const QString& key) const {
    const QString dir = GetFolderPath();
    if (key.isEmpty()) return ModelFiles::ResolveUnder(dir, name + QStringLiteral(".ini"));
    const QString value = GetIniString(QStringLiteral("Device"), key);
    if (value.isEmpty()) return dir + QLatin1Char('/');
    return ModelFiles::ResolveUnder(dir, value);
}

int DevTypeInfo::GetIniInt(const QString& section, const QString& key) const {
    return IniFile(GetIniPath()).GetInt(section, key);
}

QString DevTypeInfo::GetIniString(const QString& section, const QString& key) const {
    return IniFile(GetIniPath()).GetString(section, key).left(kIniTextLimit).trimmed();
}

QString DevTypeInfo::GetIconPath() const {
    const int index = GetIniInt(QStringLiteral("Device"), QStringLiteral("IconIndex"));
    return ModelFiles::ResolveUnder(GetFolderPath(), QStringLiteral("Icon/%1.ico").arg(index));
}

bool DevTypeInfo::HasSmallRetainArea() const {
    return flags != 0 && (code1 == 5 || code1 == 6);
}

void DevTypeInfo::Serialize(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteU16(kRecordVersion);
        ar.WriteString(name);
        ar.WriteU8(kind);
        ar.WriteString(folder);
        ar.WriteU16(code1);
        ar.WriteU16(code2);
        ar.WriteU32(flags);
        return;
    }
    // Read into a copy so that a stream ending inside the record leaves this
    // record as it was.
    DevTypeInfo read;
    // The version word is written but never checked: every reader of the
    // catalogue and of project files takes whatever it holds.
    static_cast<void>(ar.ReadU16());
    read.name = ar.ReadString();
    read.kind = ar.ReadU8();
    read.folder = ar.ReadString();
    read.code1 = ar.ReadU16();
    read.code2 = ar.ReadU16();
    read.flags = ar.ReadU32();
    *this = read;
}

void DevTypeInfo::SerializeOld(Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(name);
        ar.WriteU16(code1);
        ar.WriteU16(code2);
        ar.WriteU32(flags);
        return;
    }
    DevTypeInfo read;
    read.name = ar.ReadString();
    read.code1 = ar.ReadU16();
    read.code2 = ar.ReadU16();
    read.flags = ar.ReadU32();
    read.kind = 0;
    read.folder = QStringLiteral("FA");
    *this = read;
}
