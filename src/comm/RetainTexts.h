#pragma once

#include <QStringView>

// Texts of the retentive-data transfers, their file and their dialog.
namespace RetainTexts {

inline constexpr QStringView kCaption = u"掉电保持数据读写";

// The seven areas: tab texts and row prefixes.
inline constexpr QStringView kTabT = u"T(242-255)";
inline constexpr QStringView kTabC16 = u"C(0-199)";
inline constexpr QStringView kTabC32 = u"C(200-255)";
inline constexpr QStringView kTabHC = u"HC(0-3)";
inline constexpr QStringView kTabM = u"M(0-2047)";
inline constexpr QStringView kTabD = u"D(0-9999)";
inline constexpr QStringView kTabE = u"E(0-31)";
inline constexpr QStringView kPrefixT = u"T";
inline constexpr QStringView kPrefixC = u"C";
inline constexpr QStringView kPrefixHC = u"HC";
inline constexpr QStringView kPrefixM = u"M";
inline constexpr QStringView kPrefixD = u"D";
inline constexpr QStringView kPrefixE = u"E";

// The transfers.
inline constexpr QStringView kReadFailed = u"读取掉电保持数据失败";
inline constexpr QStringView kWriteFailed = u"写入掉电保持数据失败";
inline constexpr QStringView kSeriesMismatch = u"设备类别不一致, 写入掉电保持数据失败.";
inline constexpr QStringView kReadLog = u"retain_read.txt";
inline constexpr QStringView kWriteLog = u"retain_write.txt";

// The file.
inline constexpr QStringView kFileExtension = u"retain";
inline constexpr QStringView kFileName = u"掉电保持数据";
inline constexpr QStringView kFileFilter = u"掉电保持数据文件(*.retain)";
inline constexpr QStringView kFileDamaged = u"读取掉电保持数据文件出错.";
// A file whose entries do not fit the areas: one line per bad entry follows.
inline constexpr QStringView kFileBadEntries = u"文件中的掉电保持数据不正确, 未导入:";
// Area (1-based), entry (1-based), device text and the reason.
inline constexpr QStringView kBadEntry = u"区域%1 第%2项 %3: %4";
inline constexpr QStringView kBadKind = u"装置类型不属于此区域";
inline constexpr QStringView kBadNumber = u"装置编号超出范围";
inline constexpr QStringView kNotConsecutive = u"装置编号不连续";
inline constexpr QStringView kBadValue = u"值超出范围";
// More bad entries than the message lists: the count left out.
inline constexpr QStringView kMoreBadEntries = u"... 另有%1项";

// The dialog.
inline constexpr QStringView kNumberColumn = u"装置编号";
inline constexpr QStringView kShiftArea = u"区域平移";
inline constexpr QStringView kNoTabSelected = u"没有选中任何装置标签";
inline constexpr QStringView kNoRetainData = u"当前装置没有掉电保持数据";
inline constexpr QStringView kBadDeviceIndex = u"非法的装置索引号";
inline constexpr QStringView kAreaOutOfRange = u"装置区域超出范围";

}  // namespace RetainTexts
