// The basic system group: timers and counters, device reset, the scan-cycle
// watchdog, loops, jumps, interrupts and the immediate I/O refresh.

#include "catalogue/CatalogueRows.h"
#include "catalogue/InsCatalogue.h"

using namespace Catalogue;

void InsCatalogue::AddBasicSystemGroup(QList<InsGroup>& groups) {
    const Operand timer{0x0002, {7}};
    const Operand counter{0x0002, {8}};

    const Instruction rows[] = {
        {"TMR", 0x0001, Base, "启动定时器", {WordIn, timer}},
        {"CNT",
         0x0002,
         BaseAndDouble,
         "启动计数器",
         {WordIn, counter},
         {DWordIn, counter},
         nullptr,
         nullptr,
         "启动高速计数器"},
        // The 32-bit code of RST and RSTP is the word form of the same mnemonic.
        {"RST",
         0x0003,
         AllForms,
         "装置复位",
         {Operand{0x0301, BitResetTargets}},
         {Operand{0x0391, WordResetTargets}},
         "RST"},
        {"WDT", 0x0004, BaseAndPulse, "清空扫描周期定时器", {}},
        {"FOR", 0x0005, BaseAndDouble, "循环回路开始", {WordIn}, {DWordIn}},
        {"NEXT", 0x0006, Base, "循环回路结束", {}},
        {"JMP", 0x0007, BaseAndPulse, "跳转指令", {WordIn}},
        {"LBL", 0x0008, Base, "跳转目的编号指令", {Operand{0x0050, NoDevice}}},
        {"EI", 0x0009, BaseAndPulse, "中断使能", {WordIn}},
        {"DI", 0x000A, BaseAndPulse, "中断禁能(失能)", {WordIn}},
        {"REF", 0x0034, BaseAndPulse, "I/O状态及时刷新", {WordIn, Operand{0x0081, IoBits}}},
    };

    InsGroup group = MakeGroup("基础系统型指令", MakerText, UnknownInfo);
    for (const Instruction& row : rows)
        AppendForms(group, row);
    groups.append(group);
}
