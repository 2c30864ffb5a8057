/*
 * Maps a row of the module list to its property tabs and to the page to show, and records the
 * selection in the configuration. TabsOf derives the tab list from a record's flags and code1;
 * ChoosePage locates the row, takes the list for the CPU or right module and brings the requested
 * tab into range. Page choice goes by list position, so reordering a list changes what a stored
 * tab index opens.
 */
#include "hardware/HwTabSets.h"

#include "hardware/HardwareTexts.h"

namespace HwTabSets {

namespace T = HardwareTexts;

namespace {

constexpr int kCpuTabLimit = 9;

}  // namespace

QList<Tab> TabsOf(const DevTypeInfo& record) {
    if (record.flags != 0) {
        // Only the page behind the high-speed output tab depends on the model; its position stays
        // the same, so the other tab indexes hold for each CPU.
        const PageKind output = record.code1 == 1   ? PageKind::OutputSet2
                                : record.code1 == 3 ? PageKind::OutputSet
                                                    : PageKind::Empty;
        return {{T::kTabRs485, PageKind::Rs485},      {T::kTabCpu, PageKind::Cpu},
                {T::kTabRetain, PageKind::Retain},    {T::kTabFilter, PageKind::InputFilter},
                {T::kTabHsInput, PageKind::InputSet}, {T::kTabHsOutput, output},
                {T::kTabFreeze, PageKind::Freeze},    {T::kTabAnalog, PageKind::AnalogCpu},
                {T::kTabProtect, PageKind::Protect}};
    }
    switch (record.code1) {
        case 0x344:
            return {{T::kTabAnalog, PageKind::Module4Ai4Aq}};
        case 0x120:
            return {{T::kTabHsInput, PageKind::ModuleDi}};
        case 0x101:
            return {{T::kTabFreeze, PageKind::Module8yDo}};
        case 0x102:
            return {{T::kTabFreeze, PageKind::Module16yDo}};
        case 0x111:
        case 0x211:
            return {{T::kTabHsInput, PageKind::ModuleDi}, {T::kTabFreeze, PageKind::Module8yDo}};
        case 0x441:
        case 0x541:
            return {{T::kTabTemperature, PageKind::Module4Tc},
                    {T::kTabFreeze, PageKind::Module8yDo}};
        default:
            return {};
    }
}

Choice ChoosePage(CHWConfg& config, const DevTypeInfo& model, qsizetype row, int tab) {
    Choice choice;
    const HwModuleRow at = config.LocateRow(row);
    if (at.side == HwModuleRow::Side::None) return choice;
    config.selectedRow = quint32(row);
    // The row is already recorded here, but selectedTab keeps its value, so a left module does not
    // disturb the tab chosen earlier.
    if (at.side == HwModuleRow::Side::Left) return choice;
    choice.buildTabs = true;
    if (at.side == HwModuleRow::Side::Cpu) {
        choice.tabs = TabsOf(model);
        const int index = std::max(tab, 0);
        if (index >= kCpuTabLimit) {
            config.selectedTab = kCpuTabLimit;
            choice.tab = kCpuTabLimit;  // no such tab: nothing is shown
            return choice;
        }
        config.selectedTab = quint32(index);
        choice.tab = index;
        // The size check is needed because a model with zero flags gets a module's list or none,
        // which can be shorter than nine; the page then stays None.
        if (index < choice.tabs.size()) choice.page = choice.tabs[index].page;
        return choice;
    }
    const ModuleRecord& module = config.rightModules.at(at.index);
    choice.tabs = TabsOf(module.device);
    if (choice.tabs.isEmpty()) return choice;
    // Any positive request means the second tab when there is one: tab 7, left over from the CPU,
    // gives 1 with two tabs and 0 with one.
    const int index = choice.tabs.size() == 1 || tab <= 0 ? 0 : 1;
    config.selectedTab = quint32(index);
    choice.tab = index;
    choice.page = choice.tabs[index].page;
    choice.moduleIndex = int(at.index);
    return choice;
}

}  // namespace HwTabSets
