#pragma once

#include <gtest/gtest.h>

#include "DeviceTable.h"
#include "common/GlobalObject.h"

// The shared device-kind table (DeviceTable.h), installed as the global table
// for the length of a test.
class DeviceTableTest : public ::testing::Test {
protected:
    void SetUp() override { LoadDeviceTable(*lib); }

    ScopedGlobal<CMemLib> lib;
};
