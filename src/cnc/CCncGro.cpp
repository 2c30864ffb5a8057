#include "cnc/CCncGro.h"

#include <algorithm>

#include "cnc/CncLineStores.h"

int CCncGro::FindByNumber(quint32 number) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->number == number) return static_cast<int>(i);
    return -1;
}

namespace {
// The dialog offers the free numbers 0-7 as decimal texts; anything else
// is refused here rather than read digit by digit without a check.
int ProgramNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 1 || trimmed[0] < QLatin1Char('0') || trimmed[0] > QLatin1Char('7'))
        return -1;
    return trimmed[0].unicode() - u'0';
}
}  // namespace

CCnc* CCncGro::NewCnc(const NewCncValues& values, CncLineStores& stores) {
    const int number = ProgramNumber(values.numberText);
    const QString name = values.name.trimmed();
    if (number < 0 || name.isEmpty() || FindByNumber(static_cast<quint32>(number)) >= 0)
        return nullptr;

    auto entry = std::make_unique<CCnc>();
    entry->name = name;
    entry->number = static_cast<quint32>(number);
    entry->SetPassword(values.password.trimmed());
    entry->comment = values.comment;
    CCnc* created = entry.get();
    entries_.push_back(std::move(entry));
    SortByNumber();

    static_cast<void>(stores.Insert(std::make_unique<CncLineStore>(static_cast<quint8>(number))));
    return created;
}

void CCncGro::SortByNumber() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return a->number < b->number; });
}
