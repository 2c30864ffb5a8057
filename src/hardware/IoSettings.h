#pragma once

#include <QtGlobal>
#include <array>

// The I/O settings of the CPU or of one expansion module. A module uses only
// the parts that its kind needs. The analog work modes are packed fields
// (eight bits for an input, two bits for an output); each keeps only its
// field's bits.
struct IoSettings {
    static constexpr int kFilterCount = 64;
    static constexpr int kHsDICount = 4;
    static constexpr int kDoGroupCount = 6;
    static constexpr int kStopOutKeepYCount = 4;
    static constexpr int kAiWorkModeCount = 6;
    static constexpr int kAiResCount = 8;
    static constexpr int kAiChannelCount = 11;
    static constexpr int kAqCount = 4;
    static constexpr int kAiWorkModeBits = 8;
    static constexpr int kAqWorkModeBits = 2;

    quint8 diNum = 0;
    quint8 doNum = 0;
    quint8 aiNum = 0;
    quint8 aoNum = 0;
    std::array<quint32, kFilterCount> filterTime{};  // ms per input point; a module uses entry 0
    std::array<quint32, kHsDICount> hsDI{};          // functions of X0.0..X0.3
    std::array<quint8, kDoGroupCount> doGroFuncType{};
    quint8 plusDelayTime = 10;                              // pulse direction delay in ms
    std::array<quint8, kStopOutKeepYCount> stopOutKeepY{};  // bit n holds Yk.n on STOP
    std::array<quint8, kAiWorkModeCount> aiWorkMode{};
    std::array<quint8, kAiResCount> aiRes{};
    std::array<quint32, kAiChannelCount> aiBtmLimit{};
    std::array<quint32, kAiChannelCount> aiTopLimit{};
    std::array<quint8, kAiChannelCount> aiSampingTimes{};
    std::array<quint8, kAiChannelCount> aiCorrection{};  // shown as a signed byte
    std::array<quint8, kAqCount> aqWorkMode{};
    quint8 stopOutKeepAQ03 = 0;
    std::array<quint32, kAqCount> aqBtmLimit{};
    std::array<quint32, kAqCount> aqTopLimit{};

    bool operator==(const IoSettings&) const = default;
};
