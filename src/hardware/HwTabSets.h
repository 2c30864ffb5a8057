#pragma once

#include <QList>
#include <QStringView>
#include <QtGlobal>

#include "hardware/CHWConfg.h"
#include "model/DevTypeInfo.h"

// Which property pages the hardware view offers for a module-list row, under
// which tabs, and which one a (row, tab) request shows.
namespace HwTabSets {

enum class PageKind {
    None,
    Empty,
    Rs485,
    Cpu,
    Retain,
    InputFilter,
    InputSet,
    OutputSet,
    OutputSet2,
    Freeze,
    AnalogCpu,
    Protect,
    ModuleDi,
    Module4Ai4Aq,
    Module8yDo,
    Module16yDo,
    Module4Tc
};

struct Tab {
    QStringView text;
    PageKind page;
};

// The tabs of a record: the CPU's nine when its flags word is non-zero, a
// module's by its code1, none for an unknown module.
QList<Tab> TabsOf(const DevTypeInfo& record);

struct Choice {
    bool buildTabs = false;  // false: a left module keeps the tab row as it is
    QList<Tab> tabs;
    int tab = -1;  // the tab index to select
    PageKind page = PageKind::None;
    int moduleIndex = -1;  // the right module a module page edits
};

// What ShowPage(row, tab) shows; sets selectedRow and selectedTab as the
// view does.
Choice ChoosePage(CHWConfg& config, const DevTypeInfo& model, qsizetype row, int tab);

}  // namespace HwTabSets
