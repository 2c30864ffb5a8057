#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "CatalogueLibrary.h"
#include "DeviceTable.h"
#include "TestSupport.h"
#include "common/IniFile.h"
#include "devtables/CMemUse.h"
#include "model/ModelLibraries.h"
#include "output/OutputList.h"
#include "program/CProgram.h"
#include "program/ILChecker.h"

// The sample model's instruction library (the built-in catalogue) and
// device-kind table (controller KR1-24T), a program to compile and the output list it writes.
class CompileTest : public ::testing::Test {
protected:
    CompileTest() : insLib_(CatalogueLibrary()), libs_{memLib_, insLib_, keywords_} {
        // The device kinds of the sample controller KR1-24T.
        IniFile ini;
        const QString path = TestSupport::DataDir() + QStringLiteral("/KR1/KR1-24T.ini");
        EXPECT_TRUE(ini.Load(path)) << path.toStdString();
        memLib_.Load(ini);
    }

    // A fresh program of `kind` and `number` in instruction list.
    std::unique_ptr<CProgram> NewProgram(ProgramKind kind = PK_MAIN, int number = 0) {
        auto program = std::make_unique<CProgram>();
        program->kind = kind;
        program->number = number;
        program->language = PL_IL;
        return program;
    }

    // Replaces the body with `lines` (TAB between fields).
    static void SetLines(CProgram& program, const QStringList& lines) {
        CILData& il = program.GetIL();
        il.InitEmpty();
        if (!lines.isEmpty()) il.InsertTextAtCaret(lines);
    }

    // Adds a variable of `varClass` and `type`, named `name`.
    static void AddVar(CProgram& program, VarClass varClass, quint8 type, const QString& name) {
        CVarList& vars = program.GetVarList();
        QString error;
        ASSERT_TRUE(vars.AddVar(varClass, &error)) << error.toStdString();
        // The new record is the one selected.
        const QList<VarRecord>& records = vars.GetCurrentVars();
        for (int row = 0; row < records.size(); ++row) {
            if (records[row].selected) vars.SetVarName(name, row);
        }
        const int row = vars.FindName(name);
        ASSERT_GE(row, 0);
        vars.SetVarType(type, row);
        vars.Sort();
    }

    // Checks the program; returns the counts added.
    ILCheckCounts Check(CProgram& program, bool visible = true) {
        ILCheckCounts counts;
        ILChecker checker(libs_, &memUse_, out_);
        lastResult_ = checker.Check(program, counts, visible);
        return counts;
    }

    // Appends the call record of function block `number` with the pins of
    // `block` to the library's last group.
    void RegisterBlock(const CProgram& block) {
        InsRecord record;
        const QList<OperandSpec> pins = block.GetVarList().BuildPinList();
        record.code = quint16(0xF000 + pins.size() * 0x100 + block.number);
        record.mnemonic = QStringLiteral("FB%1").arg(block.number);
        record.operands = pins;
        insLib_.GetLastGroup().records.append(record);
    }

    CMemLib memLib_;
    CInsLib insLib_;
    CKeywordLib keywords_;
    ModelLibraries libs_;
    CMemUse memUse_;
    OutputList out_;
    bool lastResult_ = false;
};
