/*
 * Gives the tests of the program windows a complete small model and the access object through
 * which those windows reach it. SetUp() loads the libraries and fills the completion popup,
 * AddProgram() puts programs into the group, and Access() hands a window callbacks into the
 * fixture. The callbacks change or record the fixture's members, so a test sees what a window
 * asked for by reading modified, compiled and refreshed.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "ScriptedPrompts.h"
#include "common/GlobalObject.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "program/ui/CAssist.h"
#include "program/ui/ProgramViewAccess.h"
#include "shell/LastFindTexts.h"

// A program group with the catalogue's instructions as the model's library
// and keywords, the shared device table, an output list, scripted prompts
// and the last find texts, wired to the program windows.
class ProgramViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadDeviceTable(memLib);
        LoadCatalogueKeywords(keywords, insLib);
        // Comes after the two loads because it reads the keywords and instructions they fill in.
        CAssist::FillFromLibraries(keywords, insLib);
        group.SetModifiedNotifier([this] { ++modified; });
    }

    void TearDown() override {
        // The popup is reached through a static call and not owned by the fixture, so one left
        // open could show up in the next test.
        if (CAssist* popup = CAssist::Existing()) popup->HidePopup();
    }

    // The callbacks hold this fixture, so a window must not use them after it is gone. They read
    // members when called: setting online later also affects windows already open.
    ProgramViewAccess Access() {
        ProgramViewAccess access;
        access.programs = [this]() -> CProGro& { return group; };
        access.libraries = [this] { return ModelLibraries{memLib, insLib, keywords}; };
        access.output = [this]() -> OutputList& { return output; };
        access.markModified = [this] { ++modified; };
        access.isOnlineMode = [this] { return online; };
        access.registerFBInstructions = [this] { group.RegisterFBInstructions(insLib); };
        access.compile = [this](CProgram& program) { compiled.append(program.GetShortName()); };
        access.refreshMonitoring = [this](CProgram& program) {
            refreshed.append(program.GetShortName());
        };
        return access;
    }

    CProgram* AddProgram(ProgramKind kind, int number, const QStringList& lines,
                         int language = PL_IL) {
        NewProgramSettings settings;
        settings.name = QStringLiteral("P%1").arg(number);
        settings.number = number;
        settings.language = language;
        CProgram* program = group.CreateProgram(kind, settings, insLib, nullptr);
        EXPECT_TRUE(program);
        // Only instruction list programs receive the lines. The default content is cleared first,
        // and the caret, moved by the insertion, goes back to the start with nothing selected.
        if (program && language == PL_IL) {
            CILData& il = program->GetIL();
            il.InitEmpty();
            il.InsertTextAtCaret(lines);
            il.SetCaret({0, 0});
            il.SetAnchor({0, 0});
        }
        return program;
    }

    static QStringList Lines(const CILData& il) {
        QStringList texts;
        il.GetCurrentLines().lines.ForEach([&](const ILLine& line) { texts.append(line.text); });
        return texts;
    }

    ScriptedPrompts prompts;
    ScopedGlobal<LastFindTexts> lastTexts;
    CMemLib memLib;
    CInsLib insLib = CatalogueLibrary();
    CKeywordLib keywords;
    CProGro group;
    OutputList output;
    // Raised by the group's notifier as well as by the windows, so one action may count more than
    // once.
    int modified = 0;
    bool online = false;
    QStringList compiled;
    QStringList refreshed;
};
