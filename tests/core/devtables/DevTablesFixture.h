#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>

#include "ArchiveBytes.h"
#include "SampleModel.h"
#include "common/Archive.h"
#include "common/GlobalObject.h"
#include "model/CMem.h"
#include "model/CMemLib.h"
#include "model/DevTypeInfo.h"

// The sample controller KR1-24T as the project's model: its device kinds are
// the global table (X 1, Y 2, M 3, SM 4 system, T 7, C 8, HC 9, D 5, SD 6
// system, AI 10, AQ 11, V 13) and its folder holds the fixed comments of SM
// and SD in the code page.
class DevTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = SampleController();
        lib->Load(model.GetIniPath());
        ASSERT_TRUE(lib->IsSystemKind(4));
        ASSERT_TRUE(lib->IsSystemKind(6));
    }

    // A device of the model; fails the test when the text does not parse.
    static CMem Dev(const QString& text) {
        CMem device;
        QString error;
        EXPECT_TRUE(device.Parse(text, &error))
            << text.toStdString() << ": " << error.toStdString();
        return device;
    }

    ScopedGlobal<CMemLib> lib;
    DevTypeInfo model;
};

// Stores an object's record through `store(Archive&)` and returns the bytes.
template <typename Store>
QByteArray StoreRecord(Store&& store) {
    return TestSupport::StoreBytes(std::forward<Store>(store));
}

// Reads `bytes` through `load(Archive&)`.
template <typename Load>
void LoadRecord(const QByteArray& bytes, Load&& load) {
    TestSupport::LoadBytes(bytes, std::forward<Load>(load));
}
