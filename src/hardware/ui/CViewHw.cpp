/*
 * Shows the property page for a module list row and tab. ShowPage() serves the window as well as
 * clicks on the tab bar: HwTabSets::ChoosePage decides on tabs, page and module index, the tabs
 * are rebuilt, and the chosen page is loaded and shown while the others stay hidden. The building_
 * flag marks tab changes made by the code, which must not lead back into ShowPage().
 */
#include "hardware/ui/CViewHw.h"

#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "hardware/CHWConfg.h"
#include "hardware/ui/CHw4Ai4Aq.h"
#include "hardware/ui/CHwAIDlg.h"
#include "hardware/ui/CHwCpuSet.h"
#include "hardware/ui/CHwE4Tc.h"
#include "hardware/ui/CHwEmpty.h"
#include "hardware/ui/CHwFreezeSet.h"
#include "hardware/ui/CHwInputSet.h"
#include "hardware/ui/CHwModDi.h"
#include "hardware/ui/CHwOutputSet.h"
#include "hardware/ui/CHwProtectSet.h"
#include "hardware/ui/CHwRS485Set.h"
#include "hardware/ui/CHwRetainSet.h"
#include "hardware/ui/HwInputFilter.h"

using HwTabSets::PageKind;

CViewHw::CViewHw(const HwEditContext& context, QWidget* parent)
    : QWidget(parent), context_(context), tabs_(new QTabBar(this)), scroll_(new QScrollArea(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs_->setFont(QFont(QStringLiteral("宋体"), 10));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    layout->addWidget(tabs_);
    layout->addWidget(scroll_, 1);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget(scroll_);
    auto* pages = new QVBoxLayout(holder);
    pages->setContentsMargins(0, 0, 0, 0);
    // Pages start hidden. ShowPage() looks them up by kind with at(), which throws for a kind that
    // was not added here.
    const auto add = [&](PageKind kind, HwPage* page) {
        pages_[kind] = page;
        page->hide();
        pages->addWidget(page);
    };
    add(PageKind::Empty, new CHwEmpty(context_, holder));
    add(PageKind::Rs485, new CHwRS485Set(context_, holder));
    add(PageKind::Cpu, new CHwCpuSet(context_, holder));
    add(PageKind::Retain, new CHwRetainSet(context_, holder));
    add(PageKind::InputFilter, new HwInputFilter(context_, holder));
    add(PageKind::InputSet, new CHwInputSet(context_, holder));
    // CHwOutputSet serves two kinds and CHwFreezeSet three, as separate instances with different
    // arguments.
    add(PageKind::OutputSet, new CHwOutputSet(context_, holder, false));
    add(PageKind::OutputSet2, new CHwOutputSet(context_, holder, true));
    add(PageKind::Freeze, new CHwFreezeSet(context_, holder));
    add(PageKind::AnalogCpu, new CHwAIDlg(context_, holder));
    add(PageKind::Protect, new CHwProtectSet(context_, holder));
    add(PageKind::ModuleDi, new CHwModDi(context_, holder));
    add(PageKind::Module4Ai4Aq, new CHw4Ai4Aq(context_, holder));
    add(PageKind::Module8yDo, new CHwFreezeSet(context_, holder, 1));
    add(PageKind::Module16yDo, new CHwFreezeSet(context_, holder, 2));
    add(PageKind::Module4Tc, new CHwE4Tc(context_, holder));
    scroll_->setWidget(holder);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (building_ || index < 0) return;
        // A tab click carries no row, so the row comes from the configuration's selectedRow.
        ShowPage(qsizetype(context_.config().selectedRow), index);
    });
}

void CViewHw::BuildTabs(const QList<HwTabSets::Tab>& tabs) {
    // Removing tabs and adding the first one to an empty bar change the current index, and such a
    // change would otherwise call ShowPage() again.
    building_ = true;
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (const HwTabSets::Tab& tab : tabs)
        tabs_->addTab(tab.text.toString());
    building_ = false;
    // A tab bar that is not on screen yet does not tell the layout that its
    // height changed: the row would keep the height it had without tabs.
    tabs_->updateGeometry();
}

void CViewHw::ShowPage(qsizetype row, int tab) {
    CHWConfg& config = context_.config();
    const HwTabSets::Choice choice = HwTabSets::ChoosePage(config, context_.model(), row, tab);
    for (auto& [kind, page] : pages_)
        page->hide();
    current_ = PageKind::None;
    // In this case the old tabs stay, but no page is visible and CurrentPage() returns null.
    if (!choice.buildTabs) return;
    BuildTabs(choice.tabs);
    // BuildTabs() has cleared the flag, so it is raised again for the selection.
    building_ = true;
    tabs_->setCurrentIndex(choice.tab < tabs_->count() ? choice.tab : -1);
    building_ = false;
    if (choice.page == PageKind::None) return;
    HwPage* page = pages_.at(choice.page);
    // The index goes in before Load(), since ModuleIo() picks the module by it. Loading before
    // show() keeps the values of the previous module from appearing.
    page->moduleIndex = choice.moduleIndex;
    page->Load();
    page->show();
    current_ = choice.page;
}

HwPage* CViewHw::CurrentPage() const {
    return current_ == PageKind::None ? nullptr : pages_.at(current_);
}
