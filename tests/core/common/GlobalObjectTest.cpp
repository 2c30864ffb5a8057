#include <gtest/gtest.h>

#include "common/GlobalObject.h"

namespace {

struct NeverInstalledThing {
    int value = 0;
};

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Answer() const = 0;
};

struct FortyTwo final : Greeter {
    int Answer() const override { return 42; }
};

TEST(GlobalObjectDeathTest, AccessorOfAnObjectNeverInstalledStopsNamingTheType) {
    EXPECT_DEATH(GlobalObject<NeverInstalledThing>::Get(), "NeverInstalledThing");
}

TEST(GlobalObject, ScopedObjectsNestAndPutBackThePreviousOne) {
    EXPECT_FALSE(GlobalObject<NeverInstalledThing>::IsInstalled());
    {
        ScopedGlobal<NeverInstalledThing> outer;
        outer->value = 1;
        {
            ScopedGlobal<NeverInstalledThing> inner;
            inner->value = 2;
            EXPECT_EQ(GlobalObject<NeverInstalledThing>::Get().value, 2);
        }
        EXPECT_EQ(GlobalObject<NeverInstalledThing>::Get().value, 1);
    }
    EXPECT_FALSE(GlobalObject<NeverInstalledThing>::IsInstalled());
}

TEST(GlobalObject, InterfaceIsInstalledWithItsImplementationOrAnObjectOwnedElsewhere) {
    {
        ScopedGlobal<Greeter, FortyTwo> scoped;
        EXPECT_EQ(GlobalObject<Greeter>::Get().Answer(), 42);
        EXPECT_EQ(&GlobalObject<Greeter>::Get(), &*scoped);
    }
    EXPECT_FALSE(GlobalObject<Greeter>::IsInstalled());
    FortyTwo owned;
    {
        GlobalInstallation<Greeter> installation(&owned);
        EXPECT_EQ(&GlobalObject<Greeter>::Get(), &owned);
    }
    EXPECT_FALSE(GlobalObject<Greeter>::IsInstalled());
}

}  // namespace
