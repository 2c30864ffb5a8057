#pragma once

#include <QString>
#include <array>

// One line of a CNC program: the text as typed, what the G-code parser made
// of it, the modal state in force after it and the tool position before it.
// A plain value, copied whole.
struct CncLine {
    // Slots of `values`, one per address letter (E has two: value >= 0 and
    // value < 0).
    enum Slot : int {
        kX,
        kY,
        kZ,
        kA,
        kB,
        kC,
        kP,
        kU,
        kV,
        kW,
        kI,
        kJ,
        kK,
        kR,
        kEPositive,
        kENegative,
        kF,
        kL,
        kQ,
        kS,
        kT,
        kM,
        kD,
        kH,
        kO,
        kSlotCount
    };
    // Slots of `start`.
    enum StartAxis : int {
        kStartX,
        kStartY,
        kStartZ,
        kStartA,
        kStartB,
        kStartC,
        kStartP,
        kStartQ,
        kStartCount
    };

    // Bits of `modalFlags`.
    static constexpr quint8 kIncremental = 0x01;
    static constexpr quint8 kPlaneMask = 0x06;
    static constexpr quint8 kPlaneXY = 0x00;  // G17
    static constexpr quint8 kPlaneYZ = 0x02;  // G19
    static constexpr quint8 kPlaneZX = 0x04;  // G18

    // The word-mask bit of an address letter 'A'-'Z' (0 for anything else).
    static constexpr quint32 Bit(char letter) {
        return (letter >= 'A' && letter <= 'Z') ? (quint32{1} << (letter - 'A')) : 0u;
    }
    // The value slot of a letter other than E, G and N; -1 when it has none.
    static int SlotOf(char letter);

    bool Has(char letter) const { return (wordMask & Bit(letter)) != 0; }
    // The value in force for a letter with a slot (E: the value >= 0).
    float Value(char letter) const;

    // Stores a value in the letter's slot; E chooses its slot by the sign,
    // G keeps the low 16 bits and N the low 32 bits of the truncated value.
    // The word mask is left to the caller; other characters change nothing.
    void SetAddressValue(char letter, float value);

    std::array<quint32, 3> spare{};
    quint8 valid = 0;
    quint32 wordMask = 0;
    quint32 n = 0;
    quint16 g = 0;
    QString sourceText;
    QString normalisedText;
    quint8 modalFlags = 0;
    std::array<float, kSlotCount> values{};
    std::array<float, kStartCount> start{};
};
