#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "common/GlobalObject.h"
#include "model/DeviceKind.h"

class IniFile;

// The device kinds of the project's controller model, read from the section
// "Memory" of the model's ini file. It is the only source of kind names and
// ranges: the device-address parser validates against it and the formatter
// takes the names from it. Lookups walk the table from the start and take the
// first match.
class CMemLib {
public:
    // A damaged ini cannot make the table (or a kind's ranges) longer than this.
    static constexpr int kMaxKinds = 256;
    static constexpr int kMaxRanges = 256;
    // Longest text of one kind line that is read.
    static constexpr int kMaxLineLength = 1023;

    CMemLib() = default;
    CMemLib(const CMemLib&) = default;
    CMemLib& operator=(const CMemLib&) = default;
    virtual ~CMemLib() = default;

    // Replaces the table with the ini's section "Memory". A missing file,
    // section or key gives fewer kinds or empty fields; nothing is reported.
    void Load(const QString& iniPath);
    void Load(const IniFile& ini);
    void Clear() { kinds_.clear(); }

    // Reads one kind line ("5,D,0,0,1,(2,0,7999,0,0,14),").
    static DeviceKind ParseKindLine(QStringView line);

    // Index of the first kind with that code, -1 when none.
    int FindCode(quint8 code) const;
    // Index of the first kind with exactly that (upper-case) name, -1 when
    // none. An empty name never matches.
    int FindName(QStringView name) const;
    // The first kind with that code, or null.
    const DeviceKind* FindKind(quint8 code) const;

    QString GetKindName(quint8 code) const;
    bool IsSystemKind(quint8 code) const;
    bool IsByteOrganised(quint8 code) const;

    const QList<DeviceKind>& GetKinds() const { return kinds_; }
    bool IsEmpty() const { return kinds_.isEmpty(); }

private:
    QList<DeviceKind> kinds_;
};

inline CMemLib& TheMemLib() {
    return GlobalObject<CMemLib>::Get();
}
