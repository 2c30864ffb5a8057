#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <memory>

#include "TestSupport.h"
#include "cnc/CncLineStores.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/GCodeInterpreter.h"
#include "cnc/ui/CCncCodeView.h"
#include "cnc/ui/CncWindow.h"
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

    // A shown window for a program, of the given size; the editor has the focus.
    static std::unique_ptr<CncWindow> OpenWindow(quint32 number, QSize size) {
        auto window = std::make_unique<CncWindow>(number);
        window->resize(size);
        window->show();
        window->CodeView()->setFocus();
        QApplication::processEvents();
        return window;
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
