#pragma once

#include <QString>
#include <initializer_list>

#include "TestSupport.h"
#include "cnc/GCodeDefinitions.h"

namespace CncTest {

// A word specification: letter, value type and the optional flags.
inline quint32 Word(char letter, quint32 type, bool optional = true, bool repeat = false,
                    bool symbol = false) {
    return static_cast<quint32>(letter) | (optional ? 1u : 0u) << 8 | (repeat ? 1u : 0u) << 10 |
           (symbol ? 1u : 0u) << 13 | type << 15;
}

inline GCodeDefinition Definition(quint16 number, std::initializer_list<quint32> words) {
    GCodeDefinition definition;
    definition.number = number;
    definition.words = words;
    return definition;
}

// One definition: G1 with optional real X, Y and Z.
inline GCodeDefinitions G1Xyz() {
    GCodeDefinitions definitions;
    definitions.Append(Definition(1, {Word('X', 12), Word('Y', 12), Word('Z', 12)}));
    return definitions;
}

// The definitions file shipped beside the CNC-capable sample model.
inline QString SampleDefinitionsPath() {
    return GCodeDefinitions::PathForModel(TestSupport::DataDir() +
                                          QStringLiteral("/KR2/KR2-24T.ini"));
}

}  // namespace CncTest
