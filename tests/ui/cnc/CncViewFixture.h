#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "TestSupport.h"
#include "cnc/CncLineStores.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/GCodeInterpreter.h"
#include "common/GlobalObject.h"

// Installs the CNC line stores and the sample model's G-code definitions, and
// makes stores for CNC programs.
class CncViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE((*definitions_).Load(TestSupport::DataDir() + "/KR2/GCode.ini"));
    }

    CncLineStores& Stores() { return (*stores_); }

    // A store for a program holding the given lines, interpreted.
    CncLineStore& MakeStore(quint8 number, const QStringList& text = {}) {
        auto store = std::make_unique<CncLineStore>(number);
        if (!text.isEmpty()) {
            store->lines.clear();
            for (const QString& source : text) {
                CncLine line;
                line.sourceText = source;
                store->lines.push_back(line);
            }
            int errors = 0;
            (void)InterpretGCode(*store, 0, &errors, (*definitions_));
        }
        const int index = Stores().Insert(std::move(store));
        return Stores().At(index);
    }

    static QStringList Text(const CncLineStore& store) {
        QStringList text;
        for (const CncLine& line : store.lines)
            text.append(line.sourceText);
        return text;
    }

private:
    ScopedGlobal<CncLineStores> stores_;
    ScopedGlobal<GCodeDefinitions> definitions_;
};
