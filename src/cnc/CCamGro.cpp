#include "cnc/CCamGro.h"

#include <algorithm>

#include "cnc/CamCurveStore.h"
#include "cnc/CamCurveStores.h"
#include "cnc/CamGridRule.h"

namespace {

bool RangeUsable(double min, double max, double step) {
    return step >= 1 && max - min >= 1 && step <= max - min;
}

std::unique_ptr<CamCurveStore> MakeStore(const CamDialogValues& values, const QString& name) {
    auto store = std::make_unique<CamCurveStore>();
    store->masterMin = values.masterMin;
    store->masterMax = values.masterMax;
    store->masterStep =
        AdjustGridStep(values.masterMax - values.masterMin, values.masterStep, kCamMasterDivisions);
    store->slaveMin = values.slaveMin;
    store->slaveMax = values.slaveMax;
    store->slaveStep =
        AdjustGridStep(values.slaveMax - values.slaveMin, values.slaveStep, kCamSlaveDivisions);
    store->name = name;
    store->number = quint8(values.number);
    const double mid = values.slaveMin + (values.slaveMax - values.slaveMin) / 2;
    store->InsertPoints(0, 2);
    store->points[0].x = values.masterMin;
    store->points[0].y = mid;
    store->points[0].handleX = values.masterMin + 0.05 * (values.masterMax - values.masterMin);
    store->points[0].handleY = mid;
    store->kinds[0] = CamPointKind::StartPoint;
    store->points[1].x = values.masterMax;
    store->points[1].y = mid;
    store->kinds[1] = CamPointKind::EndPoint;
    store->RefreshPolynomials();
    return store;
}

}  // namespace

CCam* CCamGro::NewCam(const CamDialogValues& values, CamCurveStores& stores) {
    if (values.number < 0 || values.number >= int(CCam::kMaxCams)) return nullptr;
    if (FindByNumber(quint32(values.number)) >= 0 || stores.Find(quint32(values.number)))
        return nullptr;
    if (!RangeUsable(values.masterMin, values.masterMax, values.masterStep) ||
        !RangeUsable(values.slaveMin, values.slaveMax, values.slaveStep))
        return nullptr;
    auto cam = std::make_unique<CCam>();
    cam->name = values.name.trimmed();
    cam->number = quint32(values.number);
    cam->SetPassword(values.password.trimmed());
    cam->comment = values.comment;
    CCam* result = cam.get();
    cams_.push_back(std::move(cam));
    SortByNumber();
    stores.Insert(MakeStore(values, result->name));
    return result;
}

void CCamGro::RemoveAll(CamCurveStores& stores) {
    for (const auto& cam : cams_)
        (void)stores.Remove(cam->number);
    cams_.clear();
}

int CCamGro::FindByNumber(quint32 number) const {
    for (size_t i = 0; i < cams_.size(); ++i)
        if (cams_[i]->number == number) return int(i);
    return -1;
}

void CCamGro::SortByNumber() {
    std::stable_sort(cams_.begin(), cams_.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });
}
