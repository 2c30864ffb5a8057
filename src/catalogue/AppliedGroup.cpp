// The applied-instruction group, in its eight families. Each row stands for
// every code form of one instruction: the operands of the base and P forms,
// then those of the D and D-and-P forms.

#include "catalogue/CatalogueRows.h"
#include "catalogue/InsCatalogue.h"

using namespace Catalogue;

namespace {

// Patterns that only some instructions of the group use.
const Operand WordInNoLocals{0x01D0, WordSources};  // interface locals only
const Operand DWordInFromWords{0x03DC, WordSourcesNoCounter};
const Operand DWordDeviceOut{0x009D, DWordTargets};
const Operand DWordDeviceInOut{0x009E, DWordTargets};
const Operand InputBits{0x0080, {1}};
const Operand OutputBits{0x0081, {2}};
const Operand Constant{0x0050, NoDevice};

const QList<Operand> WordToWord{WordIn, WordOut};
const QList<Operand> DWordToDWord{DWordIn, DWordOut};
const QList<Operand> TwoWords{WordIn, WordIn, WordOut};
const QList<Operand> TwoDWords{DWordIn, DWordIn, DWordOut};
const QList<Operand> RealToReal{RealIn, RealOut};
const QList<Operand> TwoReals{RealIn, RealIn, RealOut};

const Instruction ComparisonAndTransfer[] = {
    {"CMP",
     0x000B,
     AllForms,
     "比较设定输出",
     {WordInNoCounter, WordInNoCounter, BitOut},
     {DWordIn, DWordIn, BitOut}},
    {"ZCP",
     0x000C,
     AllForms,
     "区间比较输出",
     {WordIn, WordIn, WordIn, BitOut},
     {DWordIn, DWordIn, DWordIn, BitOut}},
    {"MOV", 0x000D, AllForms, "数据搬移", WordToWord, DWordToDWord},
    {"SMOV",
     0x000E,
     AllForms,
     "移码传送",
     {WordIn, WordIn, WordIn, WordIn, WordInOut},
     {DWordIn, WordIn, WordIn, WordIn, DWordInOut}},
    {"CML", 0x000F, AllForms, "反相传送", WordToWord, DWordToDWord},
    {"BMOV", 0x0010, BaseAndPulse, "范围装置传送", {WordDeviceIn, WordIn, WordDeviceOut}},
    {"FMOV",
     0x0011,
     AllForms,
     "多点数据传送",
     {WordIn, WordIn, WordDeviceOut},
     {DWordIn, WordIn, DWordDeviceOut}},
    {"XCH", 0x0012, AllForms, "数据交换", {WordInOut, WordInOut}, {DWordInOut, DWordInOut}},
    {"BCD", 0x0013, AllForms, "BIN到BCD转换", WordToWord, DWordToDWord},
    {"BIN", 0x0014, AllForms, "BCD到BIN转换", WordToWord, DWordToDWord},
    {"MVM",
     0x0015,
     AllForms,
     "制定位搬移",
     {WordIn, WordIn, WordInOut},
     {DWordIn, DWordIn, DWordInOut}},
    {"MMOV", 0x0016, BaseAndPulse, "放大传送", {WordIn, DWordOut}},
    {"CMPT",
     0x0017,
     AllForms,
     "表格比较指令",
     {WordDeviceIn, WordDeviceIn, WordInNoLocals, DWordOut},
     {DWordDeviceIn, DWordDeviceIn, WordIn, DWordOut}},
};

const Instruction ArithmeticAndWordLogic[] = {
    {"ADD", 0x0018, AllForms, "BIN加法", TwoWords, TwoDWords},
    {"SUB", 0x0019, AllForms, "BIN减法", TwoWords, TwoDWords},
    {"MUL", 0x001A, AllForms, "BIN乘法", {WordIn, WordIn, DWordOut}, TwoDWords},
    {"MUL_W",
     0x00E6,
     BaseAndPulse,
     "BIN乘法_字",
     {WordInNoCounter, WordInNoCounter, Operand{0x0391, WordTargetsNoCounter}}},
    {"DIV", 0x001B, AllForms, "BIN除法", TwoWords, TwoDWords},
    {"MOD", 0x0049, AllForms, "整型求余数", TwoWords, TwoDWords},
    {"INC", 0x001C, AllForms, "BIN自加1", {WordInOut}, {DWordInOut}},
    {"DEC", 0x001D, AllForms, "BIN自减1", {WordInOut}, {DWordInOut}},
    // The 32-bit word logic replaces the leading W by D.
    {"WAND", 0x001E, AllForms, "逻辑与运算", TwoWords, TwoDWords, "DAND"},
    {"WOR", 0x001F, AllForms, "逻辑或运算", TwoWords, TwoDWords, "DOR"},
    {"WXOR", 0x0020, AllForms, "逻辑亦或运算", TwoWords, TwoDWords, "DXOR"},
    {"NEG", 0x0021, AllForms, "求补码", {WordInOut}, {DWordInOut}},
};

const Instruction RotationAndShift[] = {
    {"ROR", 0x0022, AllForms, "右循环移位", {WordIn, WordInOut}, {WordIn, DWordInOut}},
    {"ROL", 0x0023, AllForms, "左循环移位", {WordIn, WordInOut}, {WordIn, DWordInOut}},
    {"RCR", 0x0024, AllForms, "附进位标志右循环移位", {WordIn, WordInOut}, {WordIn, DWordInOut}},
    {"RCL", 0x0025, AllForms, "附进位标志左循环移位", {WordIn, WordInOut}, {WordIn, DWordInOut}},
    {"SFTR", 0x0026, BaseAndPulse, "右移位", {BitDeviceIn, WordIn, WordIn, BitInOut}},
    {"SFTL", 0x0027, BaseAndPulse, "左移位", {BitDeviceIn, WordIn, WordIn, BitInOut}},
    {"WSFR", 0x0028, BaseAndPulse, "字右移", {WordDeviceIn, WordIn, WordIn, WordDeviceInOut}},
    {"WSFL", 0x0029, BaseAndPulse, "字左移", {WordDeviceIn, WordIn, WordIn, WordDeviceInOut}},
    {"SFWR", 0x002A, BaseAndPulse, "移位写入", {WordIn, WordIn, WordDeviceInOut}},
    {"SFRD", 0x002B, BaseAndPulse, "移位读出", {WordIn, WordDeviceInOut, WordDeviceOut}},
};

const Instruction DataProcessingAndConversion[] = {
    {"INT", 0x0070, AllForms, "二进制浮点数到BIN整数转换", {RealIn, WordOut}, {RealIn, DWordOut}},
    // The 0x0800 form of ZRST is its word form under the same mnemonic.
    {"ZRST",
     0x002C,
     AllForms,
     "批次复位",
     {Operand{0x0001, BitResetTargets}, Operand{0x0001, BitResetTargets}},
     {Operand{0x0011, WordResetTargets}, Operand{0x0011, WordResetTargets}},
     "ZRST"},
    {"DECO", 0x002D, BaseAndPulse, "译码器", {WordIn, WordIn, BitOut}},
    {"ENCO", 0x002E, BaseAndPulse, "编码器", {BitDeviceIn, WordIn, WordOut}},
    {"SUM", 0x002F, AllForms, "ON位数量统计", WordToWord, {DWordIn, WordOut}},
    {"BON",
     0x0030,
     AllForms,
     "ON位判定(读取指定位))",
     {WordIn, WordIn, LocalBitOut},
     {DWordIn, WordIn, LocalBitOut}},
    {"MEAN",
     0x0031,
     AllForms,
     "计算平均值",
     {WordDeviceIn, WordInNoLocals, WordOut},
     {DWordDeviceIn, WordIn, DWordOut}},
    {"SQR", 0x0032, AllForms, "计算平方根", WordToWord, DWordToDWord},
    {"WToD", 0x00F0, BaseAndPulse, "字转双字", {WordInNoCounter, DWordOut}},
    {"DToW", 0x00F1, BaseAndPulse, "双字转字", {DWordInFromWords, WordOut}},
    {"FLT",
     0x0033,
     AllForms,
     "BIN整数到浮点数转换",
     {WordIn, DWordOut},
     DWordToDWord,
     nullptr,
     "BIN整数到浮点数装换"},
};

const Instruction SearchCamTimerKeypadDisplayAscii[] = {
    {"SER",
     0x003D,
     AllForms,
     "数据检索",
     {WordDeviceIn, WordIn, WordIn, WordDeviceOut},
     {DWordDeviceIn, DWordIn, WordIn, WordDeviceOut}},
    {"ABSD",
     0x003E,
     BaseAndDouble,
     "绝对方式凸轮控制",
     {WordDeviceIn, WordIn, WordIn, BitOut},
     {DWordDeviceIn, DWordIn, WordIn, BitOut}},
    {"INCD",
     0x003F,
     Base,
     "相对方式凸轮控制",
     {WordDeviceIn, WordIn, Operand{0x0092, {8}}, BitOut}},
    {"TTMR", 0x0040, Base, "示教式定时器", {WordIn, WordIn, WordDeviceOut}},
    {"STMR", 0x0041, Base, "特殊定时器", {WordIn, Operand{0x0082, {7}}, BitOut}},
    {"RAMP", 0x0043, Base, "斜坡信号", {WordIn, WordInOut, WordInOut}},
    {"SORT",
     0x0044,
     BaseAndPulse,
     "数据整理排序",
     {WordDeviceIn, WordIn, WordIn, WordIn, WordDeviceOut}},
    {"TKY",
     0x0045,
     BaseAndDouble,
     "十键盘输入",
     {Operand{0x0080, {1, 2, 3, 4, 7, 8}}, WordInOut, BitInOut},
     {Operand{0x0080, {1, 2, 3, 4, 7, 8}}, DWordInOut, BitInOut}},
    {"HKY",
     0x0046,
     BaseAndDouble,
     "十六键键盘输入",
     {InputBits, WordInOut, BitInOut, OutputBits},
     {InputBits, DWordInOut, BitInOut, OutputBits}},
    {"SEGD", 0x0048, BaseAndPulse, "七段显示器译码", {WordIn, BitOut}},
    // ASC takes a string constant: two characters, four in the D forms.
    {"ASC",
     0x004B,
     AllForms,
     "ASCII码转换",
     {Operand{0x006C, NoDevice}, WordOut},
     {Operand{0x0070, NoDevice}, DWordOut}},
};

// Floating point: D and D-and-P forms only.
const Instruction FloatingPoint[] = {
    {"DECMP", 0x0860, DoubleForms, "浮点数比较", {RealIn, RealIn, BitOut}},
    {"DEZCP", 0x0861, DoubleForms, "浮点数比较", {RealIn, RealIn, RealIn, BitOut}},
    {"DMOVR", 0x0862, DoubleForms, "浮点数数据搬移", RealToReal},
    {"DRAD", 0x0863, DoubleForms, "角度到弧度", RealToReal},
    {"DDEG", 0x0864, DoubleForms, "弧度到角度", RealToReal},
    {"DEBCD", 0x0865, DoubleForms, "二进制浮点数到十进制浮点数", RealToReal},
    {"DEBIN", 0x0866, DoubleForms, "十进制浮点数到二进制浮点数", RealToReal},
    {"DEADD", 0x0867, DoubleForms, "二进制浮点数加法", TwoReals},
    {"DESUB", 0x0868, DoubleForms, "二进制浮点数减法", TwoReals},
    {"DEMUL", 0x0869, DoubleForms, "二进制浮点数乘法", TwoReals},
    {"DEDIV", 0x086A, DoubleForms, "二进制浮点数除法", TwoReals},
    {"DEXP", 0x086B, DoubleForms, "二进制浮点数取指数", RealToReal},
    {"DLN", 0x086C, DoubleForms, "二进制浮点数取自然对数", RealToReal},
    {"DLOG", 0x086D, DoubleForms, "二进制浮点数取对数", TwoReals},
    {"DESQR", 0x086E, DoubleForms, "二进制浮点数开平方根", RealToReal},
    {"DPOW", 0x086F, DoubleForms, "二进制浮点数幂次方", TwoReals},
    {"ESCLP",
     0x0871,
     DoubleForms,
     "浮点型参数型比例值运算",
     {RealIn, Operand{0x00A8, DWordSources}, RealOut}},
    {"DSIN", 0x0875, DoubleForms, "二进制浮点数取SIN值", RealToReal},
    {"DCOS", 0x0876, DoubleForms, "二进制浮点数取COS值", RealToReal},
    {"DTAN", 0x0877, DoubleForms, "二进制浮点数取TAN值", RealToReal},
    {"DASIN", 0x0878, DoubleForms, "二进制浮点数取ASIN值", RealToReal},
    {"DACOS", 0x0879, DoubleForms, "二进制浮点数取ACOS值", RealToReal},
    {"DATAN", 0x087A, DoubleForms, "二进制浮点数取ATAN值", RealToReal},
    {"DSINH", 0x087B, DoubleForms, "二进制浮点数取SINH值", RealToReal},
    {"DCOSH", 0x087C, DoubleForms, "二进制浮点数取COSH值", RealToReal},
    {"DTANH", 0x087D, DoubleForms, "二进制浮点数取TANH值", RealToReal},
};

const Instruction ClockGrayCodeAndMatrix[] = {
    {"TCMP", 0x0098, BaseAndPulse, "万年历时间数据比较", {WordDeviceIn, BitOut}},
    {"TZCP", 0x0099, BaseAndPulse, "万年历数据区间比较", {WordDeviceIn, WordDeviceIn, BitOut}},
    {"TADD", 0x009A, BaseAndPulse, "万年历数据加算", {WordDeviceIn, WordDeviceOut}},
    {"TSUB", 0x009B, BaseAndPulse, "万年历数据减算", {WordDeviceIn, WordDeviceOut}},
    {"TWR", 0x009D, BaseAndPulse, "万年历时间写入更新", {}},
    {"HOUR", 0x009E, Base, "计时仪", {WordIn, WordIn, WordDeviceInOut, LocalBitOut}},
    {"GRY", 0x009F, AllForms, "BIN->GRAY码转换", WordToWord, DWordToDWord},
    {"GBIN", 0x00A0, AllForms, "GRAY码->BIN转换", WordToWord, DWordToDWord},
    {"MAND",
     0x00A1,
     BaseAndPulse,
     "矩阵与（AND）运算",
     {WordDeviceIn, WordDeviceIn, WordIn, WordDeviceOut}},
    {"MOR",
     0x00A2,
     BaseAndPulse,
     "矩阵或（OR）运算",
     {WordDeviceIn, WordDeviceIn, WordIn, WordDeviceOut}},
    {"MXOR",
     0x00A3,
     BaseAndPulse,
     "矩阵异或（XOR）运算",
     {WordDeviceIn, WordDeviceIn, WordIn, WordDeviceOut}},
    {"MXNR",
     0x00A4,
     BaseAndPulse,
     "矩阵同或（XNR）运算",
     {WordDeviceIn, WordDeviceIn, WordIn, WordDeviceOut}},
    {"MINV", 0x00A5, BaseAndPulse, "矩阵求反运算", {WordDeviceIn, WordIn, WordDeviceOut}},
    {"MCMP",
     0x00A6,
     BaseAndPulse,
     "矩阵比较",
     {WordDeviceIn, WordDeviceIn, WordIn, WordIn, WordOut}},
    {"MBRD", 0x00A7, BaseAndPulse, "矩阵位读出", {WordDeviceIn, WordIn, WordIn}},
    {"MBWR", 0x00A8, BaseAndPulse, "矩阵位写入", {WordIn, WordIn, WordDeviceInOut}},
    {"MBS", 0x00A9, BaseAndPulse, "矩阵位移位", {WordDeviceIn, WordIn, WordDeviceOut}},
    {"MBR", 0x00AA, BaseAndPulse, "矩阵位循环移位", {WordDeviceIn, WordIn, WordDeviceOut}},
    {"MBC", 0x00AB, BaseAndPulse, "矩阵位状态计数", {WordDeviceIn, WordIn, WordOut}},
};

const Instruction TimingScalingPidAndSpecial[] = {
    {"DELAY", 0x007E, BaseAndPulse, "延迟指令", {WordIn}},
    {"GPWM", 0x007F, Base, "一般用脉冲波宽调变输出", {WordIn, WordIn, WordIn, LocalBitOut}},
    {"SWAP", 0x0082, AllForms, "上下字节互换", {WordInOut}, {DWordInOut}},
    {"PWD", 0x0083, BaseAndDouble, "输入脉宽检测", {InputBits, WordOut}, {InputBits, DWordOut}},
    {"RTMU", 0x0084, Base, "程序执行时间测量开始", {Constant}},
    {"RTMD", 0x0085, Base, "程序执行时间测量结束", {Constant}},
    {"RAND", 0x0086, BaseAndPulse, "随机数值产生", TwoWords},
    {"SCAL", 0x0087, BaseAndPulse, "比例值运算", {WordIn, WordIn, WordIn, WordOut}},
    {"SCLP",
     0x0088,
     AllForms,
     "参数型比例值运算",
     {WordIn, WordDeviceIn, WordOut},
     {DWordIn, DWordDeviceIn, DWordOut}},
    {"WSUM",
     0x0089,
     AllForms,
     "求和",
     {WordDeviceIn, WordIn, WordOut},
     {DWordDeviceIn, WordIn, DWordOut}},
    {"MTR", 0x0035, Base, "矩阵输入", {InputBits, WordIn, OutputBits, BitOut}},
    {"HST", 0x0093, Base, "高速定时器", {}},
    {"PID",
     0x0055,
     BaseAndDouble,
     "PID运算",
     {WordIn, WordIn, WordIn, WordDeviceInOut, Operand{0x0191, WordTargets}},
     {WordIn, DWordIn, DWordIn, DWordDeviceInOut, Operand{0x019D, DWordTargets}}},
    {"FAN", 0x0080, Base, "风扇控制", {LocalBitOut}},
    {"SELF",
     0x0081,
     BaseAndPulse,
     "内部自定义指令",
     {Constant, Operand{0x0380, {1, 2, 4, 3}}, WordIn, LocalBitOut, Operand{0x0011, DWordTargets}}},
};

template <std::size_t N>
void AppendFamily(InsGroup& group, const Instruction (&family)[N]) {
    for (const Instruction& row : family)
        AppendForms(group, row);
}

}  // namespace

void InsCatalogue::AddAppliedGroup(QList<InsGroup>& groups) {
    InsGroup group = MakeGroup("应用型指令");
    AppendFamily(group, ComparisonAndTransfer);
    AppendFamily(group, ArithmeticAndWordLogic);
    AppendFamily(group, RotationAndShift);
    AppendFamily(group, DataProcessingAndConversion);
    AppendFamily(group, SearchCamTimerKeypadDisplayAscii);
    AppendFamily(group, FloatingPoint);
    AppendFamily(group, ClockGrayCodeAndMatrix);
    AppendFamily(group, TimingScalingPidAndSpecial);
    groups.append(group);
}
