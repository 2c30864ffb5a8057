#pragma once

#include <QList>
#include <QWidget>
#include <map>

#include "hardware/HwTabSets.h"
#include "hardware/ui/HwEditContext.h"

class HwPage;
class QScrollArea;
class QTabBar;

// The lower pane of the hardware window: a row of tabs over the property
// page of what the module list has selected. All pages are built once and
// shown one at a time; each is reloaded from the configuration when shown.
class CViewHw : public QWidget {
public:
    CViewHw(const HwEditContext& context, QWidget* parent = nullptr);

    // Shows the page of `tab` for module-list row `row`.
    void ShowPage(qsizetype row, int tab);
    // The page shown, or null.
    HwPage* CurrentPage() const;
    HwTabSets::PageKind CurrentKind() const { return current_; }
    QTabBar* Tabs() const { return tabs_; }

private:
    void BuildTabs(const QList<HwTabSets::Tab>& tabs);

    HwEditContext context_;
    QTabBar* tabs_;
    QScrollArea* scroll_;
    std::map<HwTabSets::PageKind, HwPage*> pages_;
    HwTabSets::PageKind current_ = HwTabSets::PageKind::None;
    bool building_ = false;
};
