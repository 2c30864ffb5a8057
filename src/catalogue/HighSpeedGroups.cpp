// The high-speed counter input group and the high-speed pulse output group.
// The counter instructions exist only in their 32-bit form and carry 0x0800
// without the prefix D; every pulse output instruction but PWM exists only as
// a P form and a D-and-P form.

#include "catalogue/CatalogueRows.h"
#include "catalogue/InsCatalogue.h"

using namespace Catalogue;

void InsCatalogue::AddCounterInputGroup(QList<InsGroup>& groups) {
    const Operand counter{0x009C, {9}};

    const Instruction rows[] = {
        {"HCNT", 0x0847, Double, "启动高速计数器", {DWordIn, Operand{0x0002, {9}}}},
        {"HSCS", 0x0836, Double, "比较置位（高速计数器）", {DWordIn, counter, BitOut}},
        {"HSCR", 0x0837, Double, "比较复位(高速计数器)", {DWordIn, counter, BitOut}},
        {"HSZ", 0x0838, Double, "区间比较(高速计数器)", {DWordIn, DWordIn, counter, BitOut}},
        {"SPD",
         0x0039,
         Base,
         "脉冲频率检测",
         {WordIn, Operand{0x0082, {9}}, Operand{0x0092, WordTargets}}},
    };

    InsGroup group = MakeGroup("高速输入计数指令");
    for (const Instruction& row : rows)
        AppendForms(group, row);
    groups.append(group);
}

void InsCatalogue::AddPulseOutputGroup(QList<InsGroup>& groups) {
    const QList<Operand> pulse{WordIn, WordIn, SwitchIn, WordIn};
    const QList<Operand> doublePulse{DWordIn, DWordIn, SwitchIn, WordIn};
    const QList<Operand> threeWords{WordIn, WordIn, WordIn};
    const QList<Operand> positioning{DWordIn, DWordIn, WordIn};
    const QList<Operand> fiveWords{WordIn, WordIn, WordIn, WordIn, WordIn};
    const QList<Operand> twoAxes{DWordIn, DWordIn, DWordIn, WordIn, WordIn};
    const QList<Operand> arc{WordIn, WordIn, DWordIn, WordIn, WordIn};

    const Instruction rows[] = {
        {"PLSYP", 0x103A, PulseForms, "脉冲输出", pulse, doublePulse},
        {"PWM", 0x003B, Base, "脉冲波宽调制输出", {WordIn, WordIn, WordIn, WordIn}},
        {"PLSRP", 0x103C, PulseForms, "附加减速脉冲输出", pulse, doublePulse},
        {"ZRNP",
         0x108B,
         PulseForms,
         "原点回归",
         {WordIn, WordIn, SwitchIn, SwitchIn, WordIn},
         {DWordIn, DWordIn, SwitchIn, SwitchIn, WordIn}},
        {"DRVIP", 0x108C, PulseForms, "相对定位", threeWords, positioning},
        {"DRVAP", 0x108D, PulseForms, "绝对定位", threeWords, positioning},
        {"PTPOP",
         0x1092,
         PulseForms,
         "单轴建表式脉冲输出",
         {WordDeviceIn, WordIn, WordIn, WordOut},
         {DWordDeviceIn, WordIn, WordIn, WordOut}},
        {"VSPOP", 0x1095, PulseForms, "可变速度脉冲输出", pulse, doublePulse},
        {"PPMRP", 0x108E, PulseForms, "双轴相对点对点运动", fiveWords, twoAxes},
        {"PPMAP", 0x108F, PulseForms, "双轴绝对点对点运动", fiveWords, twoAxes},
        {"CIMRP", 0x1090, PulseForms, "双轴相对位置圆弧插补", arc, twoAxes},
        {"CIMAP", 0x1091, PulseForms, "双轴绝对位置圆弧插补", arc, twoAxes},
    };

    InsGroup group = MakeGroup("高速脉冲输出指令");
    for (const Instruction& row : rows)
        AppendForms(group, row);
    groups.append(group);
}
