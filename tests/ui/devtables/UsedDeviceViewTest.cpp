/*
 * Builds used-device windows over the fixture's lists and checks the cells they show. One test
 * drives a window directly, from its tabs through the shared kind filter to the rows. The other
 * takes windows from the factories and refreshes one through the registry. A window does not
 * follow the list by itself here: devices added later appear after a fill or a refresh.
 */
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTableWidget>

#include "DeviceViewFixture.h"
#include "devtables/ui/CViewUse.h"
#include "devtables/ui/RegisterDeviceTableViews.h"
#include "project/ui/ElementViewFactories.h"

namespace {

using UsedDeviceViewTest = DeviceViewTest;

TEST_F(UsedDeviceViewTest, ListsDevicesWithCountsAndCommentsPerKindTab) {
    comments.SetComment({Dev("D4"), QStringLiteral("压力")});
    used.kindFilter = 5;  // reopening shows all kinds again
    used.Add(Dev("D4"), *lib);
    used.Add(Dev("D4"), *lib);
    used.Add(Dev("M1.0"), *lib);
    CViewUse view(*views);
    ASSERT_EQ(view.Tabs()->count(), lib->GetKinds().size() + 1);
    // The two D4 entries share one row with count 2, and M1.0 stands first although it was added
    // last.
    ASSERT_EQ(view.List()->rowCount(), 2);
    EXPECT_EQ(view.List()->item(0, 1)->text(), u"M1.0");
    EXPECT_EQ(view.List()->item(1, 1)->text(), u"D4");
    EXPECT_EQ(view.List()->item(1, 2)->text(), u"2");
    EXPECT_EQ(view.List()->item(1, 3)->text(), u"压力");

    // Tab 0 precedes the kinds, so a kind's tab is its index plus one.
    view.Tabs()->setCurrentIndex(lib->FindCode(5) + 1);
    EXPECT_EQ(used.kindFilter, 5);
    EXPECT_EQ(view.List()->rowCount(), 1);
    // A compile refills the open window and keeps the kind.
    used.Clear();
    used.Add(Dev("D9"), *lib);
    used.Add(Dev("Y0.0"), *lib);
    views->RefreshUsedDevicesIfOpen();  // not opened through the registry: nothing happens
    view.Fill();
    ASSERT_EQ(view.List()->rowCount(), 1);
    EXPECT_EQ(view.List()->item(0, 1)->text(), u"D9");
}

TEST_F(UsedDeviceViewTest, RegistryBuildsTheThreeWindows) {
    ElementViewFactories factories;
    std::shared_ptr<DeviceTableViews> registered =
        RegisterDeviceTableViews(factories, views->Access());
    for (ElementViewKind kind : {ElementViewKind::DeviceComments, ElementViewKind::UsedDevices,
                                 ElementViewKind::DeviceMonitor}) {
        ASSERT_TRUE(factories.Get(kind));
        std::unique_ptr<QWidget> widget(factories.Get(kind)(0, nullptr));
        auto* window = dynamic_cast<ElementWindow*>(widget.get());
        ASSERT_NE(window, nullptr);
    }
    // The loop's windows are already destroyed, so this one is kept alive for the refresh to
    // reach.
    std::unique_ptr<QWidget> usedWindow(
        factories.Get(ElementViewKind::UsedDevices)(ItemCode::kUsedDevices, nullptr));
    used.Add(Dev("D1"), *lib);
    registered->RefreshUsedDevicesIfOpen();
    EXPECT_EQ(registered->UsedDeviceView()->List()->rowCount(), 1);
}

}  // namespace
