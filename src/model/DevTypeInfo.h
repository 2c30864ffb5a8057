#pragma once

#include <QString>
#include <QtGlobal>

class Archive;

// One entry of the model catalogue: a controller model, an expansion module
// or a bus device; the project and the hardware configuration hold one too.
// The entry's files lie in its folder below the program directory: the ini
// file named after the entry, the files that the ini's section "Device"
// names, and the icons in the sub-folder "Icon".
struct DevTypeInfo {
    quint8 kind = 0;  // for controllers the series
    QString name;     // model name and base name of the ini file
    QString folder;   // sub-folder of the program directory; shown as the series name
    quint16 code1 = 0;
    quint16 code2 = 0;
    quint32 flags = 0;  // non-zero for controllers

    bool operator==(const DevTypeInfo&) const = default;

    // Empty key: the entry's ini file. Otherwise the file that the ini names
    // under that key of section "Device", in the entry's folder. Names from
    // the files never lead outside the program directory (see ModelFiles).
    QString GetIniPath(const QString& key = QString()) const;
    QString GetFolderPath() const;

    // Keys of the entry's ini file, re-read on every call; 0 or an empty text
    // when the file, section or key is missing. Texts are cut to 1023
    // characters and trimmed.
    int GetIniInt(const QString& section, const QString& key) const;
    QString GetIniString(const QString& section, const QString& key) const;

    // The icon file: "Icon/<IconIndex>.ico" in the entry's folder. Reading
    // the image is the user interface's part (LoadDevIcon).
    QString GetIconPath() const;

    // Controllers with code1 5 or 6 have the smaller retentive area.
    bool HasSmallRetainArea() const;

    // The current stored form: u16 0x0020 (skipped when reading), name, kind,
    // folder, code1, code2, flags. Throws ArchiveError when the stream ends
    // inside the record; the record is then left unchanged.
    void Serialize(Archive& ar);
    // The old form: name, code1, code2, flags; reading sets kind 0 and
    // folder "FA".
    void SerializeOld(Archive& ar);
};
