// The project's records of a download, and the project rebuilt from an
// upload's records.

#include "project/ProjectTransfer.h"

#include <utility>
#include <vector>

#include "comm/TransferTexts.h"
#include "hardware/HwUploadedBlock.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"
#include "model/CMemLib.h"
#include "model/ModelLibraries.h"
#include "network/CANNode.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "project/CData.h"
#include "project/ProjectTexts.h"

namespace {

// The project checksum fills four bytes from here, 108 to 111, so it lies inside the 128-byte
// block and can be written after the block has been cut out of the image.
constexpr int kChecksumOffset = 108;
constexpr int kBlockBytes = 128;
// Kind and version are the fixed parts of the catalogue key for a right-side module; the uploaded
// record supplies just the module code.
constexpr quint8 kModuleKind = 0;
constexpr quint16 kModuleVersion = 0x100;
constexpr int kTerminatorBytes = 2;

// An entry of 0 means no support. The download and the rebuild both ask this function, so they
// agree on whether slaves belong to a model.
bool ModelHasQZCan(const DevTypeInfo& model) {
    return model.GetIniInt(QStringLiteral("NwConfig"), QStringLiteral("IsSptQZCAN")) != 0;
}

// A kind that is neither main nor function block goes out as an interrupt. ProgramKindOf is the
// reverse mapping, and FindRecord relies on the pair agreeing: a kind added to one must be added
// to the other.
TransferProgram::Kind TransferKindOf(qint32 kind) {
    return kind == PK_MAIN             ? TransferProgram::kMain
           : kind == PK_FUNCTION_BLOCK ? TransferProgram::kFunctionBlock
                                       : TransferProgram::kInterrupt;
}

ProgramKind ProgramKindOf(TransferProgram::Kind kind) {
    return kind == TransferProgram::kMain            ? PK_MAIN
           : kind == TransferProgram::kFunctionBlock ? PK_FUNCTION_BLOCK
                                                     : PK_INTERRUPT;
}

// `withVariables` is false for main programs after the first, because the rebuild gives them a
// copy of the first one's table. The variable counts go out as single bytes, so a program may have
// at most 255 of each class or temp type.
TransferProgram ProgramRecord(const CProgram& program, bool withVariables) {
    TransferProgram record;
    record.kind = TransferKindOf(program.kind);
    record.number = quint8(program.number);
    record.ladder = program.language == PL_LADDER;
    // Without a password the digest stays empty, and the upload takes an empty digest to mean an
    // unlocked program.
    if (program.protection.HasPassword()) record.digest = program.protection.digest;
    record.code = program.code;
    const CVarList& vars = program.GetVarList();
    record.inCount = quint8(vars.CountVarsOfClass(VC_INPUT));
    record.inOutCount = quint8(vars.CountVarsOfClass(VC_INOUT));
    record.outCount = quint8(vars.CountVarsOfClass(VC_OUTPUT));
    record.ioTypeMask = program.GetIoTypeMask();
    record.bitTemps = quint8(vars.CountTempVarsOfType(DT_BOOL));
    record.wordTemps = quint8(vars.CountTempVarsOfType(DT_INT16));
    record.dwordTemps = quint8(vars.CountTempVarsOfType(DT_INT32));
    record.interruptEnabled = quint8(program.interruptEnabled);
    record.priority = program.priority;
    record.edge = program.edge;
    record.timerPeriod = quint16(program.timerPeriod);
    record.name = program.name;
    record.comment = program.comment;
    for (int i = 0; i < program.GetCommentCount(); ++i)
        record.bodyComments << TransferBodyComment{quint16(program.GetCommentIndex(i)),
                                                   program.GetCommentText(i)};
    // The list keeps the table's order and carries no index: TakeTexts matches names to variables
    // by position alone.
    if (withVariables) {
        for (const VarRecord& var : vars.GetCurrentVars())
            record.variables << TransferVariable{var.name, var.comment};
    }
    return record;
}

// A slave's download record cut into the parts the transfer sends.
TransferSlave SlaveRecord(const CANNode& node) {
    // The record starts with four fixed bytes, followed by two arrays of two bytes per mapped
    // entry. With 3 entries the numbers take bytes 4 to 9 and the object indexes 10 to 15; a servo
    // axis then adds 11 bytes from 16 and 14 bytes from 27. BuildDownload must deliver at least
    // the four fixed bytes, as they are read without a size check. UploadBuilder::Network joins
    // the parts in this same order, so the two must change together.
    QByteArray bytes;
    node.BuildDownload(bytes);
    TransferSlave slave;
    slave.station = quint8(bytes[0]);
    slave.typeCode = quint8(bytes[1]);
    slave.offlineAction = quint8(bytes[2]);
    // The cast keeps a count above 127 from turning negative where char is signed, which would
    // spoil each offset computed from it.
    const int mapped = quint8(bytes[3]);
    slave.ndNumbers = bytes.mid(4, 2 * mapped);
    slave.objectIndexes = bytes.mid(4 + 2 * mapped, 2 * mapped);
    if (slave.IsServoAxis()) {
        slave.axisRecord = bytes.mid(4 + 4 * mapped, 11);
        slave.axisGearRecord = bytes.mid(4 + 4 * mapped + 11, 14);
    }
    return slave;
}

}  // namespace

TransferProject BuildTransferProject(const CData& data, quint8 selectionFlags,
                                     const CMemLib& memLib) {
    TransferProject project;
    // The two bits are forced on whatever the caller passes. The flags are just recorded here:
    // comments, properties and monitor items are gathered below even when their bits are off, and
    // it is `selection` that tells which areas were chosen.
    project.selection =
        quint8(selectionFlags | TransferSelection::kConfiguration | TransferSelection::kProgram);

    QByteArray image;
    data.hwConfig.BuildImage(image, data.HardwareContext());
    project.hardwareBlock = image.left(kBlockBytes);
    // The checksum goes in low byte first: 0x12345678 becomes 78 56 34 12 at offsets 108 to 111.
    // It overwrites what BuildImage put there.
    const quint32 checksum = data.GetProjectChecksum();
    for (int i = 0; i < 4; ++i)
        project.hardwareBlock[kChecksumOffset + i] = char((checksum >> (8 * i)) & 0xFF);
    // This pass only sizes each module's data with zero bytes; the next loop uses those sizes to
    // find the slices in the image. With extras of 10 and 6 bytes the slices start at 128 and 138.
    // The records must keep the order of rightModules, since nothing else ties a slice to its
    // module.
    for (qsizetype m = 0; m < data.hwConfig.rightModules.size(); ++m) {
        const ModuleRecord& module = data.hwConfig.rightModules[m];
        TransferModule record;
        record.code = module.ModuleCode();
        record.data = QByteArray(int(data.hwConfig.GetModuleImageExtra(m)), '\0');
        project.modules << record;
    }
    // The modules' data follow the block in the image.
    qsizetype at = kBlockBytes;
    for (TransferModule& module : project.modules) {
        module.data = image.mid(at, module.data.size());
        at += module.data.size();
    }

    const CProGro& group = data.ProGro();
    // Main programs share one variable table, so the first one speaks for all of them: it alone
    // sends the variables, and its temp counts become the project's main counts.
    bool firstMain = true;
    for (int i = 0; i < group.GetProgramCount(); ++i) {
        const CProgram& program = *group.GetProgramAt(i);
        const bool main = program.kind == PK_MAIN;
        // With two main programs and a function block, the first main program and the block send
        // their variables and the second main program sends none.
        project.programs << ProgramRecord(program, !main || firstMain);
        if (main && firstMain) {
            project.mainBitTemps = project.programs.last().bitTemps;
            project.mainWordTemps = project.programs.last().wordTemps;
            project.mainDwordTemps = project.programs.last().dwordTemps;
        }
        // Cleared last, because both the record and the temp counts above depend on it.
        if (main) firstMain = false;
    }

    // hasQZCan reflects the model, not the project: it stays true with no slaves when the project
    // has no such network.
    project.hasQZCan = ModelHasQZCan(data.model);
    if (project.hasQZCan) {
        if (const CNetQZCAN* net = data.NetGro().FindQZCan()) {
            for (int s = 0; s < net->SlaveCount(); ++s)
                project.slaves << SlaveRecord(*net->GetCanSlave(s));
        }
    }

    for (const CommentGroup& commentGroup : data.memCom.GetGroups()) {
        // Comments on the memory library's system kinds are left out of the download.
        if (memLib.IsSystemKind(commentGroup.kind)) continue;
        // Devices travel as text. The upload parses that text again with a memory library, so
        // Format and CMem::Parse have to agree.
        for (const CommentEntry& entry : commentGroup.entries)
            project.comments << TransferComment{entry.device.Format(memLib), entry.comment};
    }

    const ProjectInfo& info = data.projectInfo;
    project.properties.version = info.version;
    project.properties.name = info.name;
    project.properties.designer = info.designer;
    project.properties.company = info.company;
    project.properties.comment = info.comment;
    project.properties.creationYear = info.creationYear;
    project.properties.creationMonth = info.creationMonth;
    project.properties.creationDay = info.creationDay;
    project.properties.creationHour = info.creationHour;
    project.properties.creationMinute = info.creationMinute;
    project.properties.creationSecond = info.creationSecond;

    for (const MonitorItem& item : data.memMon.items)
        project.monitorItems << TransferMonitorItem{quint8(item.GetDataType()),
                                                    quint8(item.GetDisplayFormat()), item.setValue,
                                                    item.device.Format(memLib)};
    return project;
}

QStringList AdoptUploadedModel(CData& data, const DevTypeInfo& entry,
                               const ProjectLibraries& libraries,
                               const ModelLibraryLoader& loadLibraries) {
    // The order counts: Reset comes first so that it cannot undo the steps after it, and the model
    // is in place before LoadModelConfig, which is not handed one.
    data.Reset();
    data.model = entry;
    // This time stands when the upload brings no properties; otherwise UploadBuilder::Properties
    // replaces it with the uploaded date.
    data.projectInfo.StampCreationTime();
    QStringList messages = data.LoadModelConfig(libraries, loadLibraries);
    // The upload brings the networks it rebuilds; none comes from the model.
    data.NetGro().RemoveAll();
    messages += data.memCom.Reset(libraries.memLib, data.model);
    return messages;
}

namespace {

// Rebuilds the project in `data_` step by step from one set of records. It keeps references to
// what it is given, so it must not outlive the call that makes it. A step that fails leaves its
// partial work in `data_`; clearing that is up to the caller.
class UploadBuilder {
public:
    UploadBuilder(CData& data, const TransferProject& project, const ProjectLibraries& libraries,
                  const CDevLib& devLib, OutputList& out, QStringList* messages)
        : data_(data),
          project_(project),
          libraries_(libraries),
          libs_{libraries.memLib, libraries.insLib, libraries.keywordLib},
          devLib_(devLib),
          out_(out),
          messages_(messages) {}

    // The chain stops at the first step that fails, so `error` holds that step's text. Hardware
    // has to come before Network, which checks the slaves against the count Hardware read from the
    // block.
    [[nodiscard]] bool Run(QString* error) {
        return Hardware(error) && Programs(error) && Network(error) && Comments(error) &&
               Properties() && Monitor(error);
    }

private:
    bool Selected(quint8 bit) const { return (project_.selection & bit) != 0; }

    // The caller may pass no message list; the lines are then dropped and the rebuild goes on.
    void Message(const QStringList& lines) {
        if (messages_) messages_->append(lines);
    }

    bool Hardware(QString* error) {
        HwUploadedBlock block;
        // The block is applied first because that call fills in `block`; the module count it holds
        // must then equal the number of module records, or the two do not belong together.
        if (!data_.hwConfig.ApplyUploadedBlock(project_.hardwareBlock, data_.model, block) ||
            block.moduleCount != project_.modules.size()) {
            *error = ProjectTexts::kUploadBadHardware.toString();
            return false;
        }
        slaveCount_ = block.slaveCount;
        ProjectInfo& info = data_.projectInfo;
        info.compileWhileLocked = block.compileWhileLocked;
        info.passwordDigest = block.projectDigest;
        // A project without a digest has no password to ask for, so it counts as unlocked.
        info.unlocked = block.projectDigest.isEmpty() ? 1 : 0;
        for (qsizetype m = 0; m < project_.modules.size(); ++m) {
            const TransferModule& module = project_.modules[m];
            const int index = devLib_.FindIndex(kModuleKind, module.code, kModuleVersion);
            // The index is tested before At uses it. The message shows the code as four hex
            // digits, so code 42 appears as 002a.
            if (index < 0 ||
                !data_.hwConfig.ApplyUploadedModule(m, devLib_.At(index), module.data)) {
                *error = ProjectTexts::kUploadUnknownModule.toString().arg(module.code, 4, 16,
                                                                           QChar(u'0'));
                return false;
            }
        }
        return true;
    }

    bool Programs(QString* error) {
        CProGro& group = data_.ProGro();
        group.DeleteAll();
        // Points at the first main program's table once the group has taken that program over. It
        // relies on the group leaving the program object where it is while the others are
        // inserted.
        const CVarList* mainTable = nullptr;
        for (const TransferProgram& record : project_.programs) {
            auto program = std::make_unique<CProgram>();
            const ProgramKind kind = ProgramKindOf(record.kind);
            program->kind = kind;
            program->number = record.number;
            // Ladder programs start as instruction list too. Complete marks them as ladder after
            // their code has been disassembled, so one that cannot be decoded stays instruction
            // list.
            program->language = PL_IL;
            // These are placeholder names by kind; TakeTexts replaces them when the upload
            // includes the comments.
            program->name = kind == PK_MAIN ? ProjectTexts::kUploadMainName.toString()
                            : kind == PK_FUNCTION_BLOCK
                                ? ProjectTexts::kUploadBlockName.toString()
                                : ProjectTexts::kUploadInterruptName.toString();
            program->protection.digest = record.digest;
            program->protection.unlocked = record.digest.isEmpty();
            program->code = record.code;
            CVarList& vars = program->GetVarList();
            vars.Reset();
            // Each table is built from counts alone, with no uploaded names yet. The first main
            // program uses the project's main counts and later ones copy its table. A function
            // block also needs its parameter counts and type mask, and an interrupt gets its own
            // temps and header settings.
            if (kind == PK_MAIN) {
                if (mainTable)
                    vars = *mainTable;
                else
                    vars.BuildTempsForUpload(project_.mainBitTemps, project_.mainWordTemps,
                                             project_.mainDwordTemps);
            } else if (kind == PK_FUNCTION_BLOCK) {
                vars.BuildFbVarsForUpload(record.inCount, record.inOutCount, record.outCount,
                                          record.ioTypeMask, record.bitTemps, record.wordTemps,
                                          record.dwordTemps);
            } else {
                vars.BuildTempsForUpload(record.bitTemps, record.wordTemps, record.dwordTemps);
                program->interruptEnabled = record.interruptEnabled;
                program->priority = record.priority;
                program->edge = record.edge;
                program->timerPeriod = record.timerPeriod;
            }
            QString refusal;
            // Ownership moves to the group here, so the program may be used afterwards just
            // through `inserted`. A null result means the group refused it, and the refusal text
            // becomes the error.
            CProgram* inserted = group.InsertProgram(std::move(program), &refusal);
            if (!inserted) {
                *error = refusal;
                return false;
            }
            if (kind == PK_MAIN && !mainTable) mainTable = &inserted->GetVarList();
        }
        // The group was emptied at the start, so it must now hold exactly one program for each
        // record.
        if (group.GetProgramCount() != project_.programs.size()) {
            *error = ProjectTexts::kUploadBadPrograms.toString();
            return false;
        }
        // The function blocks enter the instruction library before Complete disassembles, so that
        // code that uses them can be decoded.
        group.RegisterFBInstructions(libraries_.insLib);
        return Complete(error);
    }

    // Strips the terminators, disassembles, converts ladder programs back and
    // puts the texts back.
    bool Complete(QString* error) {
        CProGro& group = data_.ProGro();
        const bool texts = Selected(TransferSelection::kComments);
        // Of the main programs just the one with the last number ends in a terminator, while each
        // function block and interrupt has its own. If the last number is 3, main programs 1 and 2
        // keep all their bytes and program 3 loses its final two. Code shorter than the terminator
        // fails the upload.
        const int lastMain = group.GetLastMainNumber();
        const CVarList* mainTable = nullptr;
        std::vector<std::pair<CProgram*, const TransferProgram*>> decoded;
        for (int i = 0; i < group.GetProgramCount(); ++i) {
            CProgram& program = *group.GetProgramAt(i);
            const TransferProgram* record = FindRecord(program);
            if (!record) {
                *error = ProjectTexts::kUploadBadPrograms.toString();
                return false;
            }
            if (program.kind != PK_MAIN || program.number == lastMain) {
                if (program.code.size() < kTerminatorBytes) {
                    *error = ProjectTexts::kUploadBadPrograms.toString();
                    return false;
                }
                program.code.chop(kTerminatorBytes);
            }
            // `mainTable` is still null for the first main program, so that one takes its names
            // from its record. Setting the pointer afterwards lets the later ones copy the
            // finished table; the copies made in Programs had no uploaded names.
            if (texts) TakeTexts(program, *record, mainTable);
            if (program.kind == PK_MAIN && !mainTable) mainTable = &program.GetVarList();
            QString message;
            // A program that cannot be decoded is reported and kept as instruction list. It does
            // not join `decoded`, so its body comments are not put back, but the upload still
            // succeeds.
            if (!program.DisassembleUploadedCode(libs_, &message)) {
                Message({message});
                continue;
            }
            // The group turns the programs marked ladder back into ladder; one
            // whose conversion is refused stays instruction list with its code.
            if (record->ladder) program.language = PL_LADDER;
            decoded.emplace_back(&program, record);
        }
        Message(group.ConvertUploadedToLD(data_.CompileContext(libs_, out_)));
        // The conversions' compiles listed the devices they met; the upload
        // brings no used-device table.
        data_.memUse.Clear();
        // Body comments wait until the conversion is done, because a ladder program's positions
        // count networks, which exist only from then on.
        if (texts) {
            for (const auto& [program, record] : decoded)
                PutBackBodyComments(*program, *record);
        }
        return true;
    }

    // Each body comment goes back at its position. The network titles of a
    // ladder program whose conversion made fewer networks than the download
    // had are kept on its last network, after that network's own title; the
    // titles of a ladder program that stayed instruction list are kept in
    // the message, never written into its lines.
    void PutBackBodyComments(CProgram& program, const TransferProgram& record) {
        if (record.bodyComments.isEmpty()) return;
        // `record.ladder` tells what the program was in the download, `program.language` what it
        // has become. Both are needed to spot a ladder program whose conversion was refused.
        if (!record.ladder) {
            for (const TransferBodyComment& comment : record.bodyComments)
                program.SetCommentText(comment.position, comment.text);
            return;
        }
        QStringList unplaced;
        if (program.language != PL_LADDER) {
            for (const TransferBodyComment& comment : record.bodyComments)
                unplaced << comment.text;
            Message({TransferTexts::kTitlesNotPlaced.arg(program.GetShortName(),
                                                         unplaced.join(QStringLiteral("; ")))});
            return;
        }
        // With 3 networks and titles at positions 0, 2, 4 and 5, title 0 is set directly, title 2
        // is held back as the last network's own, and 4 and 5 are left over. Network 2 then gets
        // all three texts, joined by semicolons.
        const int networks = int(program.GetLadder().Networks().size());
        QString lastTitle;
        for (const TransferBodyComment& comment : record.bodyComments) {
            if (comment.position < networks - 1)
                program.SetCommentText(comment.position, comment.text);
            else if (comment.position == networks - 1)
                lastTitle = comment.text;
            else
                unplaced << comment.text;
        }
        // Put in front after the loop, so the network's own title leads whatever order the records
        // came in.
        if (!lastTitle.isEmpty()) unplaced.prepend(lastTitle);
        if (unplaced.isEmpty()) return;
        program.SetCommentText(networks - 1, unplaced.join(QStringLiteral("; ")));
        // The message appears when at least one foreign title was moved. If the last network's own
        // title is the sole entry, the test is 1 > 1 and nothing is reported.
        if (unplaced.size() > (lastTitle.isEmpty() ? 0 : 1))
            Message({TransferTexts::kTitlesOnLastNetwork.toString().arg(
                program.GetShortName(), QString::number(networks))});
    }

    // Kind and number together identify a program, as numbers may repeat between kinds; if two
    // records match, the first wins. The returned pointer leads into `project_`, and null means
    // that no record fits.
    const TransferProgram* FindRecord(const CProgram& program) const {
        for (const TransferProgram& record : project_.programs)
            if (ProgramKindOf(record.kind) == program.kind && record.number == program.number)
                return &record;
        return nullptr;
    }

    void TakeTexts(CProgram& program, const TransferProgram& record, const CVarList* mainTable) {
        program.name = record.name;
        program.comment = record.comment;
        // A later main program takes the whole shared table, names included. Its own record
        // carries no variables, so the loop below would leave its names unchanged.
        if (program.kind == PK_MAIN && mainTable) {
            program.GetVarList() = *mainTable;
            return;
        }
        QList<VarRecord>& vars = program.GetVarList().CurrentVarsForUpdate();
        // Pairs variables with records by position up to the shorter list. With 5 variables and 3
        // records the first three are renamed and the other two keep their generated names.
        for (qsizetype v = 0; v < vars.size() && v < record.variables.size(); ++v) {
            vars[v].name = record.variables[v].name;
            vars[v].comment = record.variables[v].comment;
        }
    }

    bool Network(QString* error) {
        // Slave records are ignored, not refused, when the model has no such network.
        if (!ModelHasQZCan(data_.model)) return true;
        if (project_.slaves.size() != slaveCount_) {
            *error = ProjectTexts::kUploadBadNetwork.toString();
            return false;
        }
        // Joins the parts back into the layout SlaveRecord cut up. A servo axis with 3 mapped
        // entries takes 4 + 12 + 25 = 41 bytes. The records follow each other without separators,
        // so the mapped count has to match the arrays behind it for the next slave to be found.
        QByteArray stream;
        for (const TransferSlave& slave : project_.slaves) {
            stream.append(char(slave.station));
            stream.append(char(slave.typeCode));
            stream.append(char(slave.offlineAction));
            stream.append(char(slave.MappedCount()));
            stream += slave.ndNumbers + slave.objectIndexes;
            if (slave.IsServoAxis()) stream += slave.axisRecord + slave.axisGearRecord;
        }
        // Also called for zero slaves, with an empty stream.
        return data_.NetGro().AddUploadedQZCanNet(data_.model, devLib_, quint32(slaveCount_),
                                                  stream, error);
    }

    bool Comments(QString* error) {
        if (!Selected(TransferSelection::kComments)) return true;
        for (const TransferComment& entry : project_.comments) {
            CMem device;
            QString reason;
            // One device text that does not parse fails the whole upload. The parser's own reason
            // is dropped, and the error names the device text instead.
            if (!device.Parse(entry.device, &reason, libraries_.memLib)) {
                *error = ProjectTexts::kUploadBadDevice.arg(entry.device);
                return false;
            }
            data_.memCom.SetComment(CommentEntry{device, entry.comment});
        }
        return true;
    }

    bool Properties() {
        // The properties have no selection bit of their own; they come with the comments.
        if (!Selected(TransferSelection::kComments)) return true;
        const TransferProperties& properties = project_.properties;
        // Only descriptive fields are replaced; the password digest and lock state that Hardware
        // stored stay as they are. The date goes in as zero-padded text, such as 2024-03-05
        // 07:08:09.
        ProjectInfo& info = data_.projectInfo;
        info.version = properties.version;
        info.name = properties.name;
        info.designer = properties.designer;
        info.company = properties.company;
        info.comment = properties.comment;
        // The fields follow the uploaded date as its text does.
        info.TakeCreationText(QString::asprintf(
            "%04d-%02d-%02d %02d:%02d:%02d", properties.creationYear, properties.creationMonth,
            properties.creationDay, properties.creationHour, properties.creationMinute,
            properties.creationSecond));
        return true;
    }

    bool Monitor(QString* error) {
        // Cleared before the selection is tested, so an upload without a monitor table leaves an
        // empty one.
        data_.memMon.Clear();
        if (!Selected(TransferSelection::kMonitorTable)) return true;
        for (const TransferMonitorItem& record : project_.monitorItems) {
            CMem device;
            QString reason;
            // Data types above 10 and display formats above 3 are refused before they reach the
            // item's setters. The error names the device in these cases too, not the bad number.
            if (record.dataType > 10 || record.displayFormat > 3 ||
                !device.Parse(record.device, &reason, libraries_.memLib)) {
                *error = ProjectTexts::kUploadBadDevice.arg(record.device);
                return false;
            }
            MonitorItem item = MonitorItem::ForDevice(device);
            item.SetDataType(record.dataType);
            item.SetDisplayFormat(record.displayFormat);
            item.setValue = record.setValue;
            data_.memMon.items << item;
        }
        return true;
    }

    CData& data_;
    const TransferProject& project_;
    const ProjectLibraries& libraries_;
    ModelLibraries libs_;
    const CDevLib& devLib_;
    OutputList& out_;
    // May be null; Message tests it.
    QStringList* messages_;
    // Set by Hardware from the block and read by Network.
    qsizetype slaveCount_ = 0;
};

}  // namespace

bool ApplyUploadedProject(CData& data, const TransferProject& project,
                          const ProjectLibraries& libraries, const CDevLib& devLib, OutputList& out,
                          QStringList* messages, QString* error) {
    // The steps write through their error pointer without testing it, so they get this local
    // string; the caller's `error` may be null.
    QString reason;
    UploadBuilder builder(data, project, libraries, devLib, out, messages);
    if (!builder.Run(&reason)) {
        // Nothing half-built stays: the project becomes an empty one.
        data.Reset();
        if (error) *error = reason;
        return false;
    }
    // The rebuilt project has no file yet: it counts as changed, and its path is cleared so that
    // it is not tied to an earlier one.
    data.modified = 1;
    data.open = 1;
    data.projectInfo.path.clear();
    return true;
}
