#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/GlobalObject.h"
#include "model/DevTypeInfo.h"
#include "model/DeviceIdentity.h"

// The model catalogue: every controller model, expansion module and bus
// device that the program knows, read once from "Device.cof" in the program
// directory when the global object is built. Entries keep file order and
// every lookup returns the first match.
//
// "Device.cof" is an archive: u16 0x0100 (ignored), i32 count, then count
// records in the current `DevTypeInfo` form.
class CDevLib {
public:
    // One item of a combo box: its label and its item data.
    struct ComboItem {
        QString label;
        quint32 data = 0;
        bool operator==(const ComboItem&) const = default;
    };
    // What a combo box shows after a fill; `selected` is -1 for none.
    struct ComboContent {
        QList<ComboItem> items;
        int selected = -1;
    };
    // One row of the module-selection list.
    struct ModuleRow {
        int entry = -1;       // catalogue index
        QString number;       // "%d", the row number from 0
        QString name;         // the entry's name
        QString description;  // "Description" of the entry's ini
        QString iconPath;     // the entry's icon file (DevTypeInfo::GetIconPath)
    };
    struct ModuleListContent {
        QList<ModuleRow> rows;
        int selected = -1;
    };

    // Reads "Device.cof" from the program directory and keeps the message of
    // a failed read for the application to show at start-up.
    CDevLib();
    virtual ~CDevLib();
    CDevLib(const CDevLib&) = delete;
    CDevLib& operator=(const CDevLib&) = delete;

    // Empties the catalogue and reads "Device.cof" of the program directory.
    [[nodiscard]] bool Load(QString* error = nullptr);
    // Empties the catalogue and reads the given file. A missing file leaves
    // the catalogue empty; a file that ends inside a record keeps the entries
    // read before it. Both return false with the message in `error`.
    [[nodiscard]] bool LoadFile(const QString& path, QString* error = nullptr);
    // The message of the read made when the catalogue was built; empty when
    // it succeeded. Later loads report through their own result.
    const QString& GetLoadError() const { return loadError_; }

    const QList<DevTypeInfo>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    const DevTypeInfo& At(int index) const { return entries_.at(index); }

    // Index of the first entry with this kind, code1 and code2; -1 if none.
    int FindIndex(quint8 kind, quint16 code1, quint16 code2) const;
    // The entry with the record's kind, code1 and code2, or null.
    const DevTypeInfo* Find(const DevTypeInfo& record) const;
    // The entry of a bus node: kind = low byte of word 1, code1 and code2 =
    // low 16 bits of words 2 and 3; null if none.
    const DevTypeInfo* Find(const DeviceIdentity& identity) const;
    // The controller that a record of the old form names. That form has no
    // series (it reads as kind 0, folder "FA"), so its model codes decide: a
    // controller with the record's kind and codes; else the one controller
    // with its codes; else, among several such, the one with its name
    // (ignoring case). Null when none is found or the choice stays open.
    const DevTypeInfo* FindOldFormController(const DevTypeInfo& record) const;
    // Index of the first entry whose name equals `name` ignoring case.
    int FindByName(const QString& name) const;
    // Folder and name of the first entry with that kind and code1 (code2 is
    // not compared); an empty list when none.
    QStringList GetNames(quint8 kind, quint16 code1) const;

    // The series combo: one item per distinct kind among the controllers, in
    // order of first appearance, labelled with that entry's folder; item
    // data = the kind. Nothing selected.
    ComboContent FillKindCombo() const;
    // The model combo: the controllers of `kind` in catalogue order, labelled
    // with the name; item data = code1 << 16 | code2. Each item is selected
    // as it is added, so the last one ends selected.
    ComboContent FillCombo(quint8 kind) const;
    // The text of the description edit: "Description" of section "Device"
    // of the entry's ini; empty for an index outside the catalogue.
    QString ShowDescription(int index) const;
    // The module-selection list: every entry whose folder equals `folder`
    // ignoring case; the row whose name equals `selectedName` ignoring case
    // is selected.
    ModuleListContent FillModuleList(const QString& folder, const QString& selectedName) const;
    // The same, restricted to entries with flags 0 whose ini allows the side:
    // "isAbleInCpuLeft" for side 0, "isAbleInCpuRight" for any other side.
    ModuleListContent FillModuleListForSide(const QString& folder, const QString& selectedName,
                                            int side) const;

    // Reads the catalogue form from a device into `entries` (appending): the
    // outermost reader of the file. False with a message (naming `path`) when
    // the stream is damaged; the records read before the damage stay in
    // `entries`.
    [[nodiscard]] static bool ReadCatalogue(QIODevice& device, const QString& path,
                                            QList<DevTypeInfo>& entries, QString* error);
    // Writes the catalogue form of `entries`.
    static void WriteCatalogue(QIODevice& device, const QList<DevTypeInfo>& entries);
    // Writes a whole "Device.cof" (through a temporary file that replaces
    // the old one only when complete).
    [[nodiscard]] static bool SaveFile(const QString& path, const QList<DevTypeInfo>& entries,
                                       QString* error);

private:
    ModuleListContent FillModules(const QString& folder, const QString& selectedName,
                                  const QString& sideKey) const;

    QList<DevTypeInfo> entries_;
    QString loadError_;
};

inline CDevLib& TheDevLib() {
    return GlobalObject<CDevLib>::Get();
}
