#pragma once

#include <memory>
#include <vector>

#include "cnc/CCnc.h"
#include "cnc/NewCncValues.h"
#include "common/ProtectionRecord.h"

class CncLineStores;

// The project's CNC group: up to eight programs numbered 0 to 7, kept in
// ascending order of number. Nothing of it is written to the project file.
class CCncGro {
public:
    static constexpr quint32 kMaxPrograms = 8;

    CCncGro() = default;
    virtual ~CCncGro() = default;
    CCncGro(const CCncGro&) = delete;
    CCncGro& operator=(const CCncGro&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    CCnc& At(int index) { return *entries_[static_cast<size_t>(index)]; }
    const CCnc& At(int index) const { return *entries_[static_cast<size_t>(index)]; }

    // Index of the first entry with the number, -1 when there is none.
    int FindByNumber(quint32 number) const;
    bool HasPassword() const { return protection.HasPassword(); }
    void SetPassword(const QString& password) { protection.SetPassword(password); }

    // Creates a program from the dialog's values: entry with the trimmed
    // name and password, a fresh line store of the same number in `stores`
    // (made the current one). Null when the number is not a free number 0-7
    // or the trimmed name is empty; nothing changes then.
    CCnc* NewCnc(const NewCncValues& values, CncLineStores& stores);
    // Removes every entry (project reset). The caller removes the stores
    // with CncLineStores::RemoveAll.
    void RemoveAll() { entries_.clear(); }
    // Orders the entries by ascending number (stable).
    void SortByNumber();

    ProtectionRecord protection;

private:
    std::vector<std::unique_ptr<CCnc>> entries_;
};
