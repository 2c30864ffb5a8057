// Link detection: the identify request sent with each combination of the
// settings that the switches scan.
#include "comm/CComCom.h"
#include "comm/CharFormat.h"
#include "comm/LinkPort.h"

namespace {

// Searches for a PLC by trying one combination of settings after another until one answers.
// AutoDetect turns the switches into ranges, walks them in nested loops with the mode changing
// fastest, and hands the allowed combinations one by one to ProbeIdentify, which opens the port,
// sends function 17, reads, closes the port and judges the reply. A combination is stored in
// *settings before its probe, so the caller finds there the one that answered, or after false the
// last one tried.
struct Range {
    int first = 0;
    int last = 0;
};

// A switch that is off leaves a range of one value, so the loops need no special case; that value
// is not held to the scan limits.
Range Scan(bool on, int first, int last, int given) {
    return on ? Range{first, last} : Range{given, given};
}

}  // namespace

bool CComCom::ProbeIdentify(const DetectSettings& s) {
    const CharFormat& format = CharFormatOf(s.format);
    if (!port_->Open(s.port, BaudRateFromIndex(s.baudIndex), format.parity, format.dataBits,
                     format.stopBits))
        return false;
    std::array<quint8, 64> request{};
    const int length = BuildFrame(s.station, s.mode, 17, 0, false, {}, request);
    // 11 data bytes and the count byte before them make 16 bytes in RTU and 33 characters in
    // ASCII.
    const int expected = GetResponseLength(s.mode, 17, 1, 11);
    port_->Write(std::span<const quint8>(request).first(std::size_t(length)));
    std::array<quint8, kFrameSize> reply{};
    // The clamp keeps an out-of-range count from Read away from the spans below.
    const int read =
        std::clamp(port_->Read(std::span<quint8>(reply).first(std::size_t(expected))), 0, expected);
    port_->Close();
    const std::span<quint8> got = std::span<quint8>(reply).first(std::size_t(read));
    // Only a whole reply with a right check counts; a line that echoes what
    // we sent is not a PLC.
    if (read != expected || !CheckResponse(s.mode, got)) return false;
    if (read >= length && std::equal(request.begin(), request.begin() + length, got.begin()))
        return false;
    // AsciiToBinary writes back into reply, so bytes 0 and 1 are station and function in both
    // modes.
    const int binary = s.mode == 0 ? read : AsciiToBinary(got);
    return binary > 2 && reply[0] == s.station && reply[1] == 17;
}

bool CComCom::AutoDetect(const DetectSwitches& switches, DetectSettings* settings,
                         const DetectProgress& progress) {
    const DetectSettings given = *settings;
    const Range stations = Scan(switches.nodeId, 1, 254, given.station);
    const Range ports = Scan(switches.port, 1, 16, given.port);
    const Range bauds = Scan(switches.baudrate, 0, 7, given.baudIndex);
    const Range formats = Scan(switches.protocol, 0, 5, given.format);
    const Range modes = Scan(switches.protocol, 0, 1, given.mode);
    if (port_->IsOpen()) port_->Close();
    DetectSettings s = given;
    for (int station = stations.first; station <= stations.last; ++station) {
        for (int port = ports.first; port <= ports.last; ++port) {
            for (int baud = bauds.first; baud <= bauds.last; ++baud) {
                for (int format = formats.first; format <= formats.last; ++format) {
                    for (int mode = modes.first; mode <= modes.last; ++mode) {
                        // RTU carries 8-bit characters only.
                        if (mode == 0 && CharFormatOf(quint8(format)).dataBits == 7) continue;
                        s = {quint8(port), quint8(baud), quint8(format), quint8(mode),
                             quint8(station)};
                        *settings = s;
                        if (progress.show)
                            progress.show(
                                GetStationText(s.port, s.baudIndex, s.format, s.mode, s.station));
                        if (ProbeIdentify(s)) return true;
                        // Asked after the probe, so a PLC that has just answered wins over a
                        // cancel.
                        if (progress.cancelled && progress.cancelled()) return false;
                    }
                }
            }
        }
    }
    return false;
}
