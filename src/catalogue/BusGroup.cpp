// The QZ-CAN bus group: parameter and control access to bus nodes, servo
// motion, servo settings, the electronic handwheel, inverters and speed
// drives. Every record but four carries 0x1000 without the suffix P, and the
// records do not stand in code order.

#include "catalogue/CatalogueRows.h"
#include "catalogue/InsCatalogue.h"

using namespace Catalogue;

namespace {

// A 16-bit input of a bus instruction (no counter kind), a 16-bit input over
// all word sources, a 32-bit input, a 32-bit value taken from 16-bit sources,
// and a switch.
Operand Word(const char* name) {
    return WordInNoCounter.Named(name);
}
Operand AnyWord(const char* name) {
    return WordIn.Named(name);
}
Operand DWord(const char* name) {
    return DWordIn.Named(name);
}
Operand DWordFromWords(const char* name) {
    return Operand{0x03DC, WordSourcesNoCounter, name};
}
Operand Switch(const char* name) {
    return SwitchIn.Named(name);
}
Operand Out(const char* name, quint16 flags) {
    return Operand{flags, WordTargetsNoCounter, name};
}

}  // namespace

void InsCatalogue::AddBusGroup(QList<InsGroup>& groups) {
    const Operand node = Word("Node");
    const QList<Operand> nodeSet{node, Switch("Set")};
    const QList<Operand> move{node, DWord("Position"), DWord("Velo"), DWord("Acce"), DWord("Dece")};
    const QList<Operand> line{Word("NodeX"), Word("NodeY"),          DWord("PosX"),
                              DWord("PosY"), DWordFromWords("Velo"), Word("AcDe_T")};
    const QList<Operand> arc{Word("NodeX"), Word("NodeY"), DWord("PosX"),
                             DWord("PosY"), Word("Time"),  Switch("Dir")};

    const Instruction rows[] = {
        Record("QZ_ReadParam", 0x1500, "读取单个参数",
               {AnyWord("Node"), AnyWord("Addr"), Out("Data", 0x0091)}),
        Record("QZ_WriteParam", 0x1501, "写入单个参数",
               {AnyWord("Node"), AnyWord("Addr"), AnyWord("Data")}),
        Record("QZ_WriteCtl", 0x1502, "写入控制寄存器",
               {AnyWord("Node"), AnyWord("Addr"), AnyWord("Data")}),
        Record("MC_ServoOn", 0x1508, "伺服使能", nodeSet),
        Record("MC_Home", 0x1509, "原点回归", nodeSet),
        Record("MC_Stop", 0x150A, "停止指令", {node}),
        Record("MC_MoveRela", 0x150B, "相对位移", move),
        Record("MC_MoveAbso", 0x150C, "绝对位移", move),
        Record("MC_MoveVelo", 0x1510, "位置模式下速度控制",
               {node, DWordFromWords("Velo"), DWordFromWords("AcDe_V")}),
        Record("MC_MoveRota", 0x1511, "旋转轴绝对位移",
               {node, Word("Dir"), DWord("Position"), DWord("Velo"), DWord("Acce"), DWord("Dece")}),
        Record("MC_ChangeVelo", 0x150E, "位移变速指令", {node, DWord("Velo")}),
        Record(
            "MC_SVOFollow", 0x050F, "跟随变量装置位移",
            {node, Operand{0x0010, DWordSources, "Var"}, Operand{0x03D0, DWordSources, "PropNume"},
             Operand{0x03D0, DWordSources, "PropDeno"}, Operand{0x03D0, DWordSources, "Dece"}}),
        Record(
            "MC_SVOFollowD", 0x0D0F, "跟随变量装置位移",
            {node, Operand{0x001C, DWordSources, "Var"}, Operand{0x03D0, DWordSources, "PropNume"},
             Operand{0x03D0, DWordSources, "PropDeno"}, DWord("Dece")}),
        Record("MC_HDWToSVO", 0x050D, "跟随手轮位移", {DWord("Acce")}),
        Record("MC_LinRela", 0x151C, "双轴相对直线插补", line),
        Record("MC_LinAbso", 0x151D, "双轴绝对直线插补", line),
        Record("MC_CirRela", 0x151E, "双轴相对圆弧插补", arc),
        Record("MC_CirAbso", 0x151F, "双轴绝对圆弧插补", arc),
        Record("SVO_SetHome", 0x1579, "伺服原点位置设定", nodeSet),
        Record("SVO_LimitFWD", 0x157A, "伺服正转极限位置设定", nodeSet),
        Record("SVO_LimitREV", 0x157B, "伺服反转极限位置设定", nodeSet),
        Record("SVO_Mode", 0x156C, "伺服设置运转模式", {node, Word("Mode")}),
        Record("SVO_RunCmd", 0x156D, "伺服运转命令", {node, Word("Cmd")}),
        Record("SVO_Reset", 0x156E, "伺服故障复位", {node}),
        Record("SVO_Velocity", 0x156F, "速度模式转速值设定", {node, Word("Velocity")}),
        Record("SVO_VeloLock", 0x1570, "速度模式锁轴设定", nodeSet),
        Record("SVO_VelTorLim", 0x1571, "速度模式转矩限制值", {node, Word("TorqLim")}),
        Record("SVO_Torque", 0x1572, "转矩模式转矩值设定", {node, Word("Torque")}),
        Record("SVO_TorqLock", 0x1573, "转矩模式锁轴设定", nodeSet),
        Record("SVO_VeloLimit", 0x1574, "转矩模式转速限制值", {node, Word("VeloLim")}),
        Record("SVO_GainSel", 0x1575, "位置模式运行增益组", {node, Word("Select")}),
        Record("SVO_BreakSet", 0x1576, "位置模式外部机械抱闸设定", nodeSet),
        Record("SVO_PosTorLim", 0x1578, "位置模式转矩限制值", {node, Word("TorqLim")}),
        Record("HDW_ReadMesg", 0x0580, "电子手轮信息读取",
               {Word("Time"), Out("Pulse", 0x009D), Out("Freq", 0x009D), Out("Axis", 0x0091)}),
        Record("VFD_RunCmd", 0x1585, "变频器运转命令", {node, Word("Cmd")}),
        Record("VFD_Freq", 0x1586, "变频器运转频率设定", {node, Word("Freq")}),
        Record("VFD_Reset", 0x1587, "变频器故障复位", {node}),
        Record("SPD_RunCmd", 0x158A, "调速驱动器运转命令", {node, Word("Cmd")}),
        Record("SPD_Speed", 0x158B, "调速驱动器转速值设定", {node, Word("Speed")}),
        Record("SPD_Torque", 0x158C, "调速驱动器力矩值设定", {node, Word("Torque")}),
        Record("SPD_BreakSet", 0x158D, "失电电磁制动器控制", nodeSet),
        Record("SPD_Reset", 0x158E, "调速器故障复位", {node}),
    };

    InsGroup group = MakeGroup("QZ-CAN总线指令");
    for (const Instruction& row : rows)
        AppendForms(group, row);
    groups.append(group);
}
