#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "ArchiveBytes.h"
#include "common/Archive.h"

// Project files written field by field from the documented layout, without
// any of the project's own record writers: the root and its header in the
// form of a format version, the model record in the old or the new form,
// and every sub-record in the oldest form that such a file holds. Only the
// archive's integer and text encoding is shared with the program.
namespace HandWrittenProjectFile {

struct Model {
    quint8 kind = 0;  // not written in the old form
    QString name;
    QString folder;  // not written in the old form
    quint16 code1 = 0;
    quint16 code2 = 0;
    quint32 flags = 0;
};

struct Variable {
    QString name;
    QString comment;
    quint32 varClass = 3;  // internal
    quint32 type = 0;      // BOOL
};

struct Program {
    quint32 kind = 0;  // 0 main, 1 function block, 2 interrupt
    quint32 number = 0;
    QString name;
    QString comment;
    quint32 interruptEnabled = 0;
    quint32 timerPeriod = 5;
    quint8 edge = 0;
    quint8 priority = 0;
    QList<Variable> variables;
    QStringList lines;  // an instruction-list body
};

inline Program MakeProgram(quint32 kind, quint32 number, const QString& name,
                           const QStringList& lines, const QList<Variable>& variables = {}) {
    Program program;
    program.kind = kind;
    program.number = number;
    program.name = name;
    program.lines = lines;
    program.variables = variables;
    return program;
}

inline Program MakeInterrupt(quint32 number, const QString& name, const QStringList& lines,
                             quint32 timerPeriod, quint8 edge, quint8 priority) {
    Program program = MakeProgram(2, number, name, lines);
    program.interruptEnabled = 1;
    program.timerPeriod = timerPeriod;
    program.edge = edge;
    program.priority = priority;
    return program;
}

// A device: kind code and number, one range index.
struct Device {
    quint32 kind = 0;
    quint32 number = 0;
};

struct Hardware {
    quint32 com1[5] = {2, 5, 1, 1, 30};
    quint32 com2[5] = {3, 3, 0, 0, 50};
    quint32 cpu[6] = {1, 0, 1, 0, 200, 10};
    quint16 retainBounds[20] = {0, 10, 0, 20, 0, 30, 0, 4, 0, 0, 100, 200, 0, 0, 0, 500};
    quint8 ioCounts[4] = {14, 10, 0, 0};
    quint32 firstFilterTime = 8;
    quint8 limitLevel = 2;
    QString plcPassword = QStringLiteral("1234");
    QList<Model> modules;  // right modules, in the current module form
};

struct File {
    quint16 version = 32;
    Model model;
    QString projectName = QStringLiteral("旧项目");
    QString creationText = QStringLiteral("2009-05-04 08:07:06");
    Hardware hardware;
    Device commentDevice;  // kind 0: no device comment
    QString comment;
    Device monitorDevice;  // kind 0: no monitor entry
    QList<Program> programs;
};

inline void WriteDevice(Archive& ar, const Device& device) {
    ar.WriteU16(0x0020);
    ar.WriteU32(device.kind);
    ar.WriteU32(device.number);
    ar.WriteU32(0);  // bit flag
    ar.WriteU32(0);  // bit number
    ar.WriteU32(0);  // byte-group flag
    ar.WriteU32(0);  // group size
    ar.WriteU32(device.kind != 0 ? 1 : 0);
    ar.WriteU32(device.kind != 0 ? 1 : 0);  // range indices
    if (device.kind != 0) ar.WriteU32(0);
    ar.WriteU32(0);  // index register kind
    ar.WriteU32(0);  // index register number
}

inline void WriteModelNew(Archive& ar, const Model& model) {
    ar.WriteU16(0x0020);
    ar.WriteString(model.name);
    ar.WriteU8(model.kind);
    ar.WriteString(model.folder);
    ar.WriteU16(model.code1);
    ar.WriteU16(model.code2);
    ar.WriteU32(model.flags);
}

inline void WriteModelOld(Archive& ar, const Model& model) {
    ar.WriteString(model.name);
    ar.WriteU16(model.code1);
    ar.WriteU16(model.code2);
    ar.WriteU32(model.flags);
}

// The I/O settings block of tag 32.
inline void WriteIo32(Archive& ar, const Hardware& hw) {
    ar.WriteU16(32);
    for (quint8 count : hw.ioCounts)
        ar.WriteU8(count);
    ar.WriteU32(hw.firstFilterTime);
    ar.WriteU8(0);  // the old high-speed input flags: a byte and four words
    for (int i = 0; i < 4; ++i)
        ar.WriteU32(0);
    for (int i = 0; i < 6; ++i)
        ar.WriteU8(0);  // output group functions
    for (int i = 0; i < 4; ++i)
        ar.WriteU8(0);  // outputs kept on STOP
    for (int i = 0; i < 4 + 9 + 9; ++i)
        ar.WriteU32(0);  // analog work modes and limits
    for (int i = 0; i < 11 + 9; ++i)
        ar.WriteU8(0);  // sampling times and corrections
    for (int i = 0; i < 4; ++i)
        ar.WriteU32(0);  // analog output work modes
    ar.WriteU8(0);
    for (int i = 0; i < 8; ++i)
        ar.WriteU32(0);  // analog output limits
}

// The hardware record of tag 32: the model in the old form, no RS232 port.
inline void WriteHardware32(Archive& ar, const File& file) {
    const Hardware& hw = file.hardware;
    ar.WriteU16(32);
    ar.WriteString(QString());  // digest
    WriteModelOld(ar, file.model);
    for (quint32 value : hw.com1)
        ar.WriteU32(value);
    for (quint32 value : hw.com2)
        ar.WriteU32(value);
    for (quint32 value : hw.cpu)
        ar.WriteU32(value);
    for (quint16 bound : hw.retainBounds)
        ar.WriteU16(bound);
    WriteIo32(ar, hw);
    ar.WriteU8(hw.limitLevel);
    ar.WriteString(hw.plcPassword);
    ar.WriteString(hw.plcPassword);
    ar.WriteU32(quint32(hw.modules.size()));
    for (const Model& module : hw.modules) {
        ar.WriteU16(33);
        WriteModelNew(ar, module);
        Hardware blank;
        blank.ioCounts[0] = 16;
        blank.ioCounts[1] = 0;
        WriteIo32(ar, blank);
    }
}

inline void WriteVariables(Archive& ar, const QList<Variable>& variables) {
    ar.WriteU16(0x20);
    ar.WriteU32(quint32(variables.size()));
    for (const Variable& var : variables) {
        WriteDevice(ar, Device{});
        ar.WriteString(var.name);
        ar.WriteString(var.comment);
        ar.WriteU32(var.varClass);
        ar.WriteU32(var.type);
        ar.WriteU32(0);  // not selected
    }
}

// A program record of version 0x20 (no password text), instruction list.
inline void WriteProgram(Archive& ar, const Program& program) {
    ar.WriteU16(0x20);
    ar.WriteString(QString());  // digest
    ar.WriteString(program.name);
    ar.WriteU32(program.number);
    ar.WriteU32(1);  // instruction list
    ar.WriteU32(program.kind);
    ar.WriteString(program.comment);
    ar.WriteU32(program.interruptEnabled);
    ar.WriteU32(program.timerPeriod);
    ar.WriteU8(program.edge);
    ar.WriteU8(program.priority);
    WriteVariables(ar, program.variables);
    ar.WriteU16(0x20);
    ar.WriteU32(quint32(program.lines.size()));
    for (const QString& line : program.lines) {
        ar.WriteString(line);
        ar.WriteU32(0);
        ar.WriteU32(0);
    }
}

// The function-block group: one call instruction per block, with a pin per
// input/output variable.
inline void WriteFunctionBlockGroup(Archive& ar, const QList<Program>& programs) {
    ar.WriteU16(0x20);
    ar.WriteString(QStringLiteral("功能块"));
    ar.WriteU16(0);
    for (int i = 0; i < 3; ++i)
        ar.WriteString(QString());
    QList<const Program*> blocks;
    for (const Program& program : programs)
        if (program.kind == 1) blocks.append(&program);
    ar.WriteU32(quint32(blocks.size()));
    for (const Program* block : blocks) {
        QList<Variable> pins;
        for (const Variable& var : block->variables)
            if (var.varClass != 3) pins.append(var);
        ar.WriteString(QStringLiteral("FB%1").arg(block->number));
        ar.WriteString(QString());
        ar.WriteU16(quint16(((0xF0 + pins.size()) << 8) + block->number));
        ar.WriteU32(quint32(pins.size()));
        int inputs = 0;
        int outputs = 0;
        for (const Variable& pin : pins) {
            const bool input = pin.varClass == 0;
            ar.WriteString(input ? QStringLiteral("In%1").arg(++inputs)
                                 : QStringLiteral("Out%1").arg(++outputs));
            ar.WriteString(QString());
            const QList<quint8> kinds{1, 2, 3, 4, 7, 8, 9};  // BOOL pins
            ar.WriteU32(quint32(kinds.size()));
            for (quint8 kind : kinds)
                ar.WriteU8(kind);
            ar.WriteU8(input ? 0 : 1);  // direction
            ar.WriteU8(quint8(pin.type));
            ar.WriteU8(input ? 1 : 0);  // constant allowed
            ar.WriteU8(1);
            ar.WriteU8(1);
            ar.WriteU8(1);
        }
        ar.WriteU32(0);  // further texts
    }
}

// The version words after the format version (fields 3 to 6) in the form
// that `version` has.
inline void WriteVersionWords(Archive& ar, quint16 version) {
    if (version <= 33) {
        ar.WriteU32(0x00020108);
    } else if (version <= 35) {
        ar.WriteU16(0x0002);
        ar.WriteU32(120);
        ar.WriteU16(7);
        ar.WriteString(QStringLiteral("Jan  1 2019"));
    } else {
        ar.WriteU32(0x00020108);
        ar.WriteU32(146);
        ar.WriteU32(0x02000000);
        ar.WriteString(QStringLiteral("Apr  6 2023"));
    }
}

inline QByteArray Write(const File& file) {
    return TestSupport::StoreBytes([&](Archive& ar) {
        ar.WriteString(QStringLiteral("Trantel"));
        ar.WriteU16(file.version);
        WriteVersionWords(ar, file.version);
        ar.WriteString(file.projectName);
        ar.WriteU16(0x0102);  // version 1.2
        ar.WriteString(QStringLiteral("公司"));
        ar.WriteString(QStringLiteral("设计者"));
        ar.WriteString(QStringLiteral("注释"));
        ar.WriteU8(0);
        ar.WriteU8(5);
        ar.WriteString(file.creationText);
        ar.WriteString(QString());                          // digest
        if (file.version >= 35) ar.WriteString(QString());  // password text
        ar.WriteU32(1);                                     // compile while locked
        ar.WriteU8(1);                                      // landscape
        for (quint16 mm : {15, 15, 210, 297})
            ar.WriteU16(mm);
        if (file.version == 32)
            WriteModelOld(ar, file.model);
        else
            WriteModelNew(ar, file.model);

        ar.WriteU16(32);  // network group: the digest only
        ar.WriteString(QString());
        WriteHardware32(ar, file);

        ar.WriteU16(32);  // device comments
        ar.WriteString(QString());
        ar.WriteU32(0);  // saved row
        ar.WriteU8(0);   // kind filter
        ar.WriteU32(file.commentDevice.kind != 0 ? 1 : 0);
        if (file.commentDevice.kind != 0) {
            ar.WriteU32(0);
            ar.WriteU8(quint8(file.commentDevice.kind));
            ar.WriteU8(0);
            ar.WriteU32(1);
            WriteDevice(ar, file.commentDevice);
            ar.WriteString(file.comment);
        }
        // used devices: no bytes
        ar.WriteU16(32);  // device monitor table
        ar.WriteString(QString());
        ar.WriteU32(file.monitorDevice.kind != 0 ? 1 : 0);
        if (file.monitorDevice.kind != 0) {
            WriteDevice(ar, file.monitorDevice);
            ar.WriteU32(0);  // flag bits
            ar.WriteU32(0);  // display format
            ar.WriteU32(4);  // INT16
            ar.WriteU32(0);
            ar.WriteU32(0);  // set value
        }
        WriteFunctionBlockGroup(ar, file.programs);

        ar.WriteU16(0x20);  // program group: four digests
        for (int i = 0; i < 4; ++i)
            ar.WriteString(QString());
        for (quint32 kind = 0; kind < 3; ++kind) {
            QList<const Program*> list;
            for (const Program& program : file.programs)
                if (program.kind == kind) list.append(&program);
            ar.WriteU32(quint32(list.size()));
            for (const Program* program : list)
                WriteProgram(ar, *program);
        }
    });
}

}  // namespace HandWrittenProjectFile
