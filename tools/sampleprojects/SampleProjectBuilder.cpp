/*
 * Fills a CData with a sample project for a named controller model, either a small one or a large
 * one with 10000 ladder networks and an instruction list of the greatest length. Both start by
 * resetting the project and loading the model's libraries, which has to come first because
 * instruction and device texts are parsed against those libraries. Programs are then created and
 * filled with generated LD, AND, OUT groups, and after them come the function block instructions,
 * device tables, modules and bus nodes. When a build returns false, the project may be left partly
 * filled.
 */
#include "SampleProjectBuilder.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <span>

#include "ladder/CLadder.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CMem.h"
#include "model/CMemLib.h"
#include "network/CNetGro.h"
#include "network/CNetQZCAN.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "program/CVarList.h"
#include "project/CData.h"
#include "project/ProjectFileContext.h"

namespace SampleProjects {
namespace {

// Bit n of a byte-addressed kind of `bytes` bytes, as "X3.5".
QString Bit(char kind, int n, int bytes) {
    // The byte number wraps at `bytes`, the bit number at 8. With 32 bytes, n = 29 gives byte 3,
    // bit 5, while n = 256 is back at 0.0.
    return QStringLiteral("%1%2.%3").arg(QLatin1Char(kind)).arg((n / 8) % bytes).arg(n % 8);
}

// A network of the elements that the instruction texts name: the contacts
// in series from the left rail, the last text the output at the right rail.
std::unique_ptr<LdNetwork> SeriesNetwork(const QStringList& texts, const QString& title,
                                         const CInsLib& insLib) {
    // The network holds its root node, and each node's outgoing list owns the elements that leave
    // it; startNode, endNode and incoming are plain pointers into that chain.
    auto network = std::make_unique<LdNetwork>();
    network->title = title;
    network->root.reset(new LdNode);
    LdNode* start = network->root.get();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        std::unique_ptr<LdElement> element = CLadder::ParseInstructionText(texts[i], insLib);
        // A text that does not parse is left out, and the next element hangs from the same start
        // node, so the chain has no gap.
        if (!element) continue;
        const bool last = i + 1 == texts.size();
        // The last element gets a null end node, which stands for the right rail. For LD, AND, OUT
        // that makes three nodes: the root, one after the LD and one after the AND.
        LdNode* end = last ? nullptr : new LdNode;
        element->startNode = start;
        element->endNode = end;
        // The pointer has to be taken before the move below, which leaves `element` empty.
        if (end) end->incoming.push_back(element.get());
        start->outgoing.push_back(std::move(element));
        if (end) start = end;
    }
    // Layout comes last, when the whole chain is linked.
    CLadder::LayoutNetwork(*network, LdMetrics{}, true);
    return network;
}

// Replaces the program's networks with `networks` generated ones, numbered from `offset`.
void SetLadder(CProgram& program, const CInsLib& insLib, int networks, int offset) {
    CLadder& ladder = program.GetLadder();
    CLadder::FreeNetworks(ladder.Networks());
    for (int i = 0; i < networks; ++i) {
        // The running number picks the bits, the loop index the title: offset 5 and i = 1 give LD
        // X0.6, AND M0.6, OUT Y0.6 under title number 2. X and Y repeat after 256 networks, M
        // after 16384.
        const int n = offset + i;
        ladder.Networks().push_back(SeriesNetwork(
            {QStringLiteral("LD ") + Bit('X', n, 32), QStringLiteral("AND ") + Bit('M', n, 2048),
             QStringLiteral("OUT ") + Bit('Y', n, 32)},
            QStringLiteral("网络%1").arg(i + 1), insLib));
    }
}

// The program's text is exactly `lines`, caret at its start.
void SetIL(CProgram& program, const QStringList& lines) {
    CILData& il = program.GetIL();
    il.InitEmpty();
    // The first line takes the place of the empty line a new text starts with.
    il.InsertTextAtCaret(lines);
    il.SetCaret({0, 0});
}

// Gives exactly `count` lines in groups of LD, AND, OUT, each group on the next bit number.
// ILLines(6, 7) uses bits 0.7 and 1.0.
QStringList ILLines(int count, int offset) {
    QStringList lines;
    lines.reserve(count);
    // The loop counts lines, not groups, so the last group is cut short when `count` is not a
    // multiple of three: 4 lines end with a lone LD.
    for (int i = 0; lines.size() < count; ++i) {
        const int n = offset + i;
        lines << QStringLiteral("LD ") + Bit('X', n, 32);
        if (lines.size() < count) lines << QStringLiteral("AND ") + Bit('M', n, 2048);
        if (lines.size() < count) lines << QStringLiteral("OUT ") + Bit('Y', n, 32);
    }
    return lines;
}

struct Variable {
    VarClass varClass;
    quint8 type;
    const char16_t* name;
    const char16_t* comment;
};

// A main program holds scratch variables only; inputs and outputs are the
// pins of a function block.
const Variable kMainVariables[] = {{VC_INTERNAL, DT_BOOL, u"running", u"运行中"},
                                   {VC_INTERNAL, DT_INT16, u"count", u"计数"},
                                   {VC_INTERNAL, DT_INT16, u"limit", u"计数上限"}};
const Variable kBlockVariables[] = {{VC_INPUT, DT_BOOL, u"start", u"启动"},
                                    {VC_OUTPUT, DT_BOOL, u"running", u"运行中"},
                                    {VC_INTERNAL, DT_INT16, u"count", u"计数"}};

// Works in two passes tied together by position: added[i] is the name under which variables[i]
// came into the table.
void AddVariables(CProgram& program, std::span<const Variable> variables) {
    CVarList& vars = program.GetVarList();
    // All rows are added first: each comes in as BOOL, last of its class, so
    // the rows of a class keep the order given here. The add sorts the
    // table, so each row is found again by the name the add gave it (the
    // one row left selected) and named, typed and sorted only then.
    QStringList added;
    for (const Variable& variable : variables) {
        QString error;
        QString name;
        if (vars.AddVar(variable.varClass, &error)) {
            const QList<VarRecord>& current = vars.GetCurrentVars();
            const auto row = std::find_if(current.begin(), current.end(),
                                          [](const VarRecord& record) { return record.selected; });
            if (row != current.end()) name = row->name;
        }
        // A failed add still appends its empty name; without it the later entries would be matched
        // with the wrong variables.
        added.append(name);
    }
    for (qsizetype i = 0; i < added.size(); ++i) {
        const int row = added[i].isEmpty() ? -1 : vars.FindName(added[i]);
        if (row < 0) continue;
        const Variable& variable = variables[size_t(i)];
        // The row number was looked up before the renaming and serves all three setters, so the
        // table must not be reordered between them.
        vars.SetVarName(QString::fromUtf16(variable.name), row);
        vars.SetVarComment(QString::fromUtf16(variable.comment), row);
        vars.SetVarType(variable.type, row);
    }
    vars.Sort();
}

// Uses the name as the comment too. The result is null when the program could not be created, and
// callers must check it before filling the program.
CProgram* Create(CData& data, ProgramKind kind, int number, qint32 language, const QString& name,
                 const CInsLib& insLib, QString* error) {
    NewProgramSettings settings;
    settings.name = name;
    settings.number = number;
    settings.language = language;
    settings.comment = name;
    return data.ProGro().CreateProgram(kind, settings, insLib, error);
}

[[nodiscard]] bool Start(CData& data, const QString& modelName, const ProjectFileContext& context,
                         QString* error) {
    // The model is looked up before anything is changed, so an unknown name leaves the project and
    // the libraries as they were.
    const int index = context.devLib.FindByName(modelName);
    if (index < 0) {
        if (error) *error = QStringLiteral("model %1 is not in the catalogue").arg(modelName);
        return false;
    }
    data.Reset();
    data.model = context.devLib.At(index);
    // The context is passed as const, but its libraries are emptied and refilled here for the new
    // model.
    context.libraries.Clear();
    QStringList messages;
    context.loadLibraries(data.model, context.libraries, &messages);
    messages += data.InitNewProject(context.libraries.memLib, context.libraries.insLib);
    if (!messages.isEmpty()) {
        // Any message from loading the libraries or setting up the project counts as failure; by
        // then the old contents are already gone.
        if (error) *error = messages.join(QLatin1Char('\n'));
        return false;
    }
    data.open = 1;
    data.projectInfo.name = QStringLiteral("示例项目 %1").arg(modelName);
    data.projectInfo.version = 0x0102;
    data.projectInfo.company = QStringLiteral("Korvane");
    data.projectInfo.designer = QStringLiteral("示例");
    data.projectInfo.comment = QStringLiteral("%1 的示例项目").arg(modelName);
    // A fixed time rather than the clock, so that repeated builds carry the same creation time.
    data.projectInfo.SetCreationTime(QDateTime(QDate(2026, 1, 15), QTime(9, 30, 0)));
    return true;
}

void AddDeviceTables(CData& data, const CMemLib& memLib) {
    const struct {
        const char16_t* device;
        const char16_t* comment;
    } comments[] = {{u"X0.0", u"启动按钮"},
                    {u"X0.1", u"停止按钮"},
                    {u"Y0.0", u"电机"},
                    {u"M10.0", u"运行标志"},
                    {u"D100", u"速度设定"}};
    for (const auto& c : comments) {
        CommentEntry entry;
        // A device text that does not parse with the model's memory library is skipped, and the
        // build goes on.
        if (!entry.device.Parse(QString::fromUtf16(c.device), nullptr, memLib)) continue;
        entry.comment = QString::fromUtf16(c.comment);
        data.memCom.SetComment(entry);
    }
    for (const char16_t* text : {u"X0.0", u"Y0.0", u"M10.0", u"D100", u"D101"}) {
        CMem device;
        if (device.Parse(QString::fromUtf16(text), nullptr, memLib)) data.memMon.AddDevice(device);
    }
    // Rows 0 to 4 are the five devices listed above.
    data.memMon.firstVisibleRow = 0;
    data.memMon.lastVisibleRow = 4;
}

// Takes the first two catalogue entries, in catalogue order, that share the model's folder and
// have flags and kind 0. A series with fewer gets what there is.
void AddModules(CData& data, const CDevLib& devLib) {
    const QString series = data.model.folder;
    for (const DevTypeInfo& entry : devLib.Entries()) {
        if (entry.flags != 0 || entry.kind != 0 || entry.folder != series) continue;
        data.hwConfig.rightModules.append(CHWConfg::MakeModule(entry));
        // The test counts the whole list, so it relies on the list being empty on entry.
        if (data.hwConfig.rightModules.size() == 2) break;
    }
}

// Does nothing when the project has no such network. The results of AddNode are dropped, so a node
// that cannot be added does not fail the build.
void AddBusNodes(CData& data, const CDevLib& devLib) {
    CNetQZCAN* net = data.NetGro().FindQZCan();
    if (!net) return;
    for (const QString& name : {QStringLiteral("KRSV-100"), QStringLiteral("KRIO-1616")})
        (void)net->AddNode(name, false, devLib, nullptr);
}

}  // namespace

bool Build(CData& data, const QString& modelName, const ProjectFileContext& context,
           QString* error) {
    if (!Start(data, modelName, context, error)) return false;
    const CInsLib& insLib = context.libraries.insLib;
    CProGro& programs = data.ProGro();

    // Main program 0 is not created here: it has to exist once Start has set up the new project.
    CProgram* main0 = programs.GetProgram(0, PK_MAIN);
    if (!main0) return false;
    AddVariables(*main0, kMainVariables);
    SetLadder(*main0, insLib, 3, 0);
    main0->GetLadder().SetProgramComment(QStringLiteral("主程序: 启动与停止"));
    programs.SyncMainVarLists(0);

    CProgram* main1 = Create(data, PK_MAIN, 1, PL_IL, QStringLiteral("指令表程序"), insLib, error);
    CProgram* block =
        Create(data, PK_FUNCTION_BLOCK, 0, PL_IL, QStringLiteral("FB_计数"), insLib, error);
    CProgram* interrupt =
        Create(data, PK_INTERRUPT, 0, PL_LADDER, QStringLiteral("外部输入中断"), insLib, error);
    if (!main1 || !block || !interrupt) return false;
    // Twelve lines from number 3 are four groups, on bits 0.3 to 0.6.
    SetIL(*main1, ILLines(12, 3));
    SetIL(*block, ILLines(6, 7));
    AddVariables(*block, kBlockVariables);
    SetLadder(*interrupt, insLib, 2, 5);
    // Comes after the block has its variables, because its inputs and outputs are the pins of the
    // instruction.
    programs.RegisterFBInstructions(context.libraries.insLib);

    AddDeviceTables(data, context.libraries.memLib);
    AddModules(data, context.devLib);
    AddBusNodes(data, context.devLib);
    // Cleared last, after the steps that change the project, so the finished sample counts as
    // unmodified.
    data.modified = 0;
    return true;
}

bool BuildMaximal(CData& data, const QString& modelName, const ProjectFileContext& context,
                  QString* error) {
    if (!Start(data, modelName, context, error)) return false;
    const CInsLib& insLib = context.libraries.insLib;
    CProgram* main0 = data.ProGro().GetProgram(0, PK_MAIN);
    if (!main0) return false;
    AddVariables(*main0, kMainVariables);
    // Numbers 0 to 9999: the X and Y bits wrap many times, while M stays distinct up to M1249.7.
    SetLadder(*main0, insLib, 10000, 0);
    const struct {
        ProgramKind kind;
        int count;
    } lists[] = {{PK_MAIN, 20}, {PK_FUNCTION_BLOCK, 60}, {PK_INTERRUPT, 6}};
    for (const auto& list : lists) {
        // Main programs start at 1 because number 0 already exists, so the lists create 19, 60 and
        // 6 programs, 85 in all.
        for (int n = list.kind == PK_MAIN ? 1 : 0; n < list.count; ++n) {
            // Even numbers become ladder programs and odd ones instruction lists.
            const bool ladder = n % 2 == 0;
            CProgram* program =
                Create(data, list.kind, n, ladder ? PL_LADDER : PL_IL,
                       QStringLiteral("P%1_%2").arg(int(list.kind)).arg(n), insLib, error);
            if (!program) return false;
            // Main program 1, an instruction list by its odd number, gets as many lines as
            // CILData::kMaxLines allows; the other lists get 60 lines, which is 20 groups.
            if (list.kind == PK_MAIN && n == 1)
                SetIL(*program, ILLines(CILData::kMaxLines, 0));
            else if (ladder)
                SetLadder(*program, insLib, 20, n);
            else
                SetIL(*program, ILLines(60, n));
        }
    }
    // One call after the loop, when all the function blocks exist.
    data.ProGro().RegisterFBInstructions(context.libraries.insLib);
    AddDeviceTables(data, context.libraries.memLib);
    AddModules(data, context.devLib);
    AddBusNodes(data, context.devLib);
    return true;
}

}  // namespace SampleProjects
