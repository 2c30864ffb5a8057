#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include "ScriptedPrompts.h"
#include "app/ShellLauncher.h"
#include "comm/CComCom.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "output/OutputList.h"
#include "program/CProGro.h"
#include "project/CData.h"

// The sample model catalogue, and fresh link, project, model libraries and
// output list for each test,
// scripted prompts, and a launcher that records what would be started.
class RecordingLauncher : public ShellLauncher {
public:
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        started.append(program);
        startedArguments.append(arguments);
        return true;
    }
    bool OpenDocument(const QString& path) override {
        opened.append(path);
        return documentsOpen;
    }
    bool documentsOpen = true;  // false: the desktop has nothing that opens them
    QStringList started;
    QList<QStringList> startedArguments;
    QStringList opened;
};

class ShellTest : public ::testing::Test {
protected:
    ScopedGlobal<CDevLib> devLib;
    ScopedGlobal<CComCom> link;
    ScopedGlobal<CData> data;
    ScopedGlobal<CInsLib> insLib;
    ScopedGlobal<CMemLib> memLib;
    ScopedGlobal<CKeywordLib> keywordLib;
    ScopedGlobal<OutputList> output;
    ScriptedPrompts prompts;
    ScopedGlobal<ShellLauncher, RecordingLauncher> launcher;

    // The project open, as after a successful open of an unmodified project.
    void OpenProject() {
        data->open = 1;
        data->modified = 0;
    }

    // A main program in instruction list with these lines, added to the
    // project.
    CProgram& AddMainProgram(int number, const QStringList& lines) {
        NewProgramSettings settings;
        settings.number = number;
        settings.language = PL_IL;
        QString refusal;
        CProgram* program = data->ProGro().CreateProgram(PK_MAIN, settings, *insLib, &refusal);
        EXPECT_NE(program, nullptr) << refusal.toStdString();
        program->GetIL().InsertTextAtCaret(lines);
        return *program;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};
