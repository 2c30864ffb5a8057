#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "cnc/CCam.h"
#include "cnc/CamDialogValues.h"
#include "common/ProtectionRecord.h"

class CamCurveStores;

// The project's cam group: its password and the cam headers in ascending
// order of their numbers. Each header's curve lives in the cam's store in
// CamCurveStores, created and removed together with the header.
class CCamGro {
public:
    CCamGro() = default;
    CCamGro(const CCamGro&) = delete;
    CCamGro& operator=(const CCamGro&) = delete;
    virtual ~CCamGro() = default;

    ProtectionRecord protection;

    // Creates a cam from the new-cam dialog's values: the header goes into
    // the group and a store with the grid rule applied and the two initial
    // points into `stores`. Returns the header, or null when the number is
    // not 0-7 or already used, or a range or step is not usable.
    CCam* NewCam(const CamDialogValues& values, CamCurveStores& stores);
    // Deletes every header and its store.
    void RemoveAll(CamCurveStores& stores);

    // The index of the first cam with the number; -1 when there is none.
    int FindByNumber(quint32 number) const;
    size_t Count() const { return cams_.size(); }
    CCam& At(size_t index) { return *cams_[index]; }
    const CCam& At(size_t index) const { return *cams_[index]; }

    bool HasPassword() const { return protection.HasPassword(); }
    bool IsLocked() const { return protection.IsLocked(); }
    void SetPassword(const QString& password) { protection.SetPassword(password); }
    // Ascending numbers; equal numbers keep their order.
    void SortByNumber();

private:
    std::vector<std::unique_ptr<CCam>> cams_;
};
