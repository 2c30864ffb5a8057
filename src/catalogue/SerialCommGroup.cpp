// The serial communication group: free serial transfer, hexadecimal and
// ASCII conversion, check codes, Modbus register access, inverter commands on
// the serial link and the absolute value, each with its pulse form.

#include "catalogue/CatalogueRows.h"
#include "catalogue/InsCatalogue.h"

using namespace Catalogue;

void InsCatalogue::AddSerialCommGroup(QList<InsGroup>& groups) {
    const QList<Operand> conversion{WordDeviceIn, WordIn, WordDeviceOut};
    const QList<Operand> two{WordIn, WordIn};
    const QList<Operand> four{WordIn, WordIn, WordIn, WordIn};

    const Instruction rows[] = {
        {"RS",
         0x004D,
         BaseAndPulse,
         "串行数据传送",
         {WordIn, WordDeviceIn, WordIn, WordIn, WordDeviceOut}},
        {"ASCI", 0x004F, BaseAndPulse, "HEX->ASCII码", conversion},
        {"HEX", 0x0050, BaseAndPulse, "ASCII->HEX码", conversion},
        {"CCD", 0x0051, BaseAndPulse, "校验码", conversion},
        {"ABS", 0x0054, AllForms, "取绝对值运算", {WordInOut}, {DWordInOut}},
        // LRC may write into a local variable; CRC may not.
        {"LRC", 0x005D, BaseAndPulse, "LRC校验码计算", {WordDeviceIn, WordIn, WordOut}},
        {"CRC", 0x005E, BaseAndPulse, "CRC校验码计算", conversion},
        {"MODRD", 0x0056, BaseAndPulse, "MODBUS通讯寄存器数据读取", four},
        {"MODWR", 0x0057, BaseAndPulse, "MODBUS通讯单个寄存器数据写入", four},
        {"MODRW", 0x005F, BaseAndPulse, "MODBUS数据读写", {WordIn, WordIn, WordIn, WordIn, WordIn}},
        {"FWD", 0x0058, BaseAndPulse, "变频器正转指令", two},
        {"REV", 0x0059, BaseAndPulse, "变频器反转指令", two},
        {"STOP", 0x005A, BaseAndPulse, "变频器运转停止指令", two},
        {"FREQ", 0x005B, BaseAndPulse, "变频器设置频率指令", {WordIn, WordIn, WordIn}},
        {"RERR", 0x005C, BaseAndPulse, "变频器读取故障指令", two},
    };

    InsGroup group = MakeGroup("串行通讯指令");
    for (const Instruction& row : rows)
        AppendForms(group, row);
    groups.append(group);
}
