// The bit output group: the coils in their compact, general and local code
// forms, the alternating output and the bit operations on word devices.

#include "catalogue/CatalogueRows.h"
#include "catalogue/InsCatalogue.h"

using namespace Catalogue;

void InsCatalogue::AddBitOutputGroup(QList<InsGroup>& groups) {
    const char* const coil = "(OUT):BOOL";
    const Operand compact{0x0001, CompactCoilKinds, "", coil};
    const Operand general{0x0081, ByteBitKinds, "", coil};
    const Operand local{0x0301, NoDevice, "", coil};
    const Operand edge{0x0081, BitTargets, "Out1", coil};
    const Operand localEdge{0x0301, NoDevice, "Out1", coil};
    const Operand doubleWordInOut{0x03A6, DWordTargets};

    const Instruction rows[] = {
        Record("OUT", 0xA000, "输出线圈", {compact}),
        Record("OUT", 0xD700, "输出线圈", {general}),
        Record("OUT", 0x0F07, "输出线圈", {local}),
        Record("SET", 0xB000, "置位线圈", {compact}),
        Record("SET", 0xD800, "置位线圈", {general}),
        Record("SET", 0x0F08, "置位线圈", {local}),
        Record("PLS", 0xE000, "上升沿检测置位", {edge}),
        Record("PLS", 0x0F10, "上升沿检测置位", {localEdge}),
        Record("PLF", 0xE100, "下降沿检测置位", {edge}),
        Record("PLF", 0x0F11, "下降沿检测置位", {localEdge}),
        {"ALT", 0x0042, BaseAndPulse, "ON/OFF交替输出", {Operand{0x0382, BitTargets}}},
        {"BOUT",
         0x00C7,
         BaseAndDouble,
         "字符装置位输出",
         {WordIn, WordInOut},
         {WordIn, doubleWordInOut}},
        {"BSET",
         0x00C8,
         BaseAndDouble,
         "字符装置位置位",
         {WordIn, WordInOut},
         {WordIn, doubleWordInOut}},
        {"BRST",
         0x00C9,
         BaseAndDouble,
         "字符装置位清0",
         {WordIn, WordInOut},
         {WordIn, doubleWordInOut}},
    };

    InsGroup group = MakeGroup("位输出型指令", MakerText, UnknownInfo);
    for (const Instruction& row : rows)
        AppendForms(group, row);
    groups.append(group);
}
