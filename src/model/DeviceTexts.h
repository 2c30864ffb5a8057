#pragma once

#include <QStringView>

// Messages of the device-address parser and record reader. Placeholders are
// filled with QString::arg.
namespace DeviceTexts {

inline constexpr QStringView kNameEmpty = u"装置名称不能为空.";
inline constexpr QStringView kNameUnknown = u"装置名称不正确.";
inline constexpr QStringView kNumberMissing = u"装置名称索引值不存在.";
inline constexpr QStringView kNumberInvalid = u"装置索引值包含无效的字符.";
inline constexpr QStringView kNumberTooLarge = u"装置索引值不能超过65535.";
inline constexpr QStringView kOutOfRange = u"%1索引%2超出范围.";               // kind, last number
inline constexpr QStringView kIndexNotSupported = u"%1装置不支持%2变址装置.";  // kind, index kind
inline constexpr QStringView kIndexNumberMissing = u"%1装置的索引值不存在.";   // index kind
inline constexpr QStringView kIndexPrefix = u"主索引变址装置:";
inline constexpr QStringView kIndexOutOfRange = u"%1不在规定的范围内.";     // index register
inline constexpr QStringView kIndexAmbiguous = u"%1的存储空间大小不确定.";  // index register
inline constexpr QStringView kNoBitAccess = u"%1不支持按位访问.";           // kind
inline constexpr QStringView kBitMissing = u"装置的位索引不存在.";
inline constexpr QStringView kBitTooLarge = u"装置位索引必须在0到7之间.";
inline constexpr QStringView kTrailingText = u"多余的字串\"\"%1\"\".";  // the rest
inline constexpr QStringView kByteGroupError = u"组合字节装置错误.";
inline constexpr QStringView kByteGroupNotSupported = u"此装置不支持字节组合.";
inline constexpr QStringView kRecordError = u"读取装置数据出错.";

}  // namespace DeviceTexts
