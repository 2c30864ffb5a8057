#pragma once

#include <QString>
#include <vector>

#include "common/GlobalObject.h"

class IniFile;

// One G code's word list. A word specification is
// letter | required(bits 8-9, 0 = required) | may repeat (bit 10) |
// carried (bits 11-12) | symbol allowed (bits 13-14) | value type (bits 15-20).
struct GCodeDefinition {
    quint16 number = 0;
    std::vector<quint32> words;
};

namespace GCodeWord {
inline char Letter(quint32 spec) {
    return static_cast<char>(spec & 0xFFu);
}
inline bool IsRequired(quint32 spec) {
    return ((spec >> 8) & 3u) == 0;
}
inline bool MayRepeat(quint32 spec) {
    return ((spec >> 10) & 1u) != 0;
}
inline bool AllowsSymbol(quint32 spec) {
    return ((spec >> 13) & 3u) != 0;
}
inline quint32 ValueType(quint32 spec) {
    return (spec >> 15) & 0x3Fu;
}
inline constexpr quint32 kBuiltInN = 0x5004E;
inline constexpr quint32 kBuiltInG = 0x20147;
inline constexpr quint32 kTypeBoolean = 1;
inline constexpr quint32 kTypeReal = 12;
}  // namespace GCodeWord

// The table of G-code definitions the parser checks lines against; several
// definitions may share a G number, and their order decides between them.
class GCodeDefinitions {
public:
    // The file beside a model that holds the table: the key "GCodeFile" of
    // the model ini's section "CNC", "GCode.ini" when it has none.
    static QString PathForModel(const QString& modelIniPath);

    // Reads the section "G_CODE" and one section per line of it. False
    // (and an empty table) when the file cannot be read.
    [[nodiscard]] bool Load(const QString& iniPath);
    void LoadFrom(const IniFile& ini);
    void Clear() { definitions_.clear(); }
    void Append(GCodeDefinition definition) { definitions_.push_back(std::move(definition)); }

    int Count() const { return static_cast<int>(definitions_.size()); }
    const GCodeDefinition& At(int index) const { return definitions_[static_cast<size_t>(index)]; }
    const std::vector<GCodeDefinition>& All() const { return definitions_; }

private:
    std::vector<GCodeDefinition> definitions_;
};

inline GCodeDefinitions& TheGCodeDefinitions() {
    return GlobalObject<GCodeDefinitions>::Get();
}
