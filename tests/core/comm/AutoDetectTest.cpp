/*
 * Runs CComCom::AutoDetect against a simulated PLC, with every test building its own LinkFixture
 * so that no port state or request count carries over. The caller passes starting settings,
 * switches that choose what may be scanned, and two callbacks: one receives a text per probe, the
 * other is asked whether to stop. A probe counts as a hit only when a proper reply comes back, and
 * the found values are then left in the settings object. Tests compare the number of texts with
 * the number of requests that reached the PLC.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"

namespace {

using Settings = CComCom::DetectSettings;
using Switches = CComCom::DetectSwitches;

// A PLC at station 7 on COM3 at 38400 bps (index 5), ASCII, "7, E, 1"
// (format 4).
void PlaceThePlc(LinkFixture& f) {
    f.plc->station = 7;
    f.plc->mode = 1;
    // The stop bits are not compared, and station and mode are set apart from this filter, so a
    // probe can open the line correctly and still get no answer.
    f.plc->listens = [](const PlcSimulator::OpenArgs& a) {
        return a.port == 3 && a.baud == 38400 && a.dataBits == 7 && a.parity == 2;
    };
}

TEST(AutoDetect, WithEverySwitchOffMakesOneProbeWithTheGivenSettings) {
    LinkFixture f;
    PlaceThePlc(f);
    Settings s{3, 5, 4, 1, 7};
    QStringList shown;
    const CComCom::DetectProgress progress{[&](const QString& t) { shown.append(t); },
                                           [] { return false; }};
    EXPECT_TRUE(f.link.AutoDetect(Switches{}, &s, progress));
    EXPECT_EQ(f.plc->requests, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("COM3, 38400, 7 E 1, ASCII, 站号7")});
    EXPECT_FALSE(f.plc->IsOpen());

    // Only the station differs, so the port opens and a second request goes out, but the probe
    // fails and the caller's station stays 8.
    Settings wrong{3, 5, 4, 1, 8};
    EXPECT_FALSE(f.link.AutoDetect(Switches{}, &wrong, progress));
    EXPECT_EQ(f.plc->requests, 2);
    EXPECT_EQ(wrong.station, 8);
}

TEST(AutoDetect, ScansPortsFormatsAndStationsUntilThePlcAnswers) {
    LinkFixture f;
    PlaceThePlc(f);
    Settings s{1, 5, 0, 0, 1};
    int probes = 0;
    const CComCom::DetectProgress progress{[&](const QString&) { ++probes; }, [] { return false; }};
    ASSERT_TRUE(f.link.AutoDetect(Switches{true, false, true, true}, &s, progress));
    EXPECT_EQ(s.port, 3);
    EXPECT_EQ(s.baudIndex, 5);
    EXPECT_EQ(s.format, 4);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.station, 7);
    // Per station and port: RTU with formats 0-2, ASCII with 0-5 = 9 probes;
    // on COM3 of station 7 the framing turns fastest, so format 4 in ASCII
    // is the eighth.
    EXPECT_EQ(probes, 6 * 16 * 9 + 2 * 9 + 8);
    EXPECT_EQ(f.plc->requests, probes) << "a port that does not open is skipped";
    EXPECT_FALSE(f.plc->IsOpen());
}

TEST(AutoDetect, StopsWhenCancelledAndKeepsNoPortOpen) {
    LinkFixture f;
    PlaceThePlc(f);
    Settings s{1, 0, 0, 0, 1};
    int probes = 0;
    const CComCom::DetectProgress progress{[&](const QString&) { ++probes; },
                                           [&] { return probes == 5; }};
    EXPECT_FALSE(f.link.AutoDetect(Switches{true, true, true, true}, &s, progress));
    EXPECT_EQ(probes, 5);
    EXPECT_FALSE(f.plc->IsOpen());
}

TEST(AutoDetect, AcceptsNeitherAnEchoNorABadCheckNorAShortReply) {
    LinkFixture f;
    const CComCom::DetectProgress progress{{}, [] { return false; }};
    for (quint8 mode : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(mode));
        f.plc->mode = mode;
        Settings s{3, 7, 1, mode, 1};
        f.plc->echo = true;
        EXPECT_FALSE(f.link.AutoDetect(Switches{}, &s, progress));
        f.plc->echo = false;
        using K = PlcSimulator::FaultKind;
        for (K kind : {K::BadCheck, K::ShortReply, K::WrongStation}) {
            // One fault is queued per call and one probe uses it up, so the plain call after the
            // loop meets a healthy PLC again.
            f.plc->Inject(kind);
            EXPECT_FALSE(f.link.AutoDetect(Switches{}, &s, progress)) << int(kind);
        }
        EXPECT_TRUE(f.link.AutoDetect(Switches{}, &s, progress));
    }
}

TEST(AutoDetect, APortThatDoesNotOpenIsSkipped) {
    LinkFixture f;
    f.plc->failOpen = true;
    Settings s{2, 7, 1, 0, 1};
    int probes = 0;
    const CComCom::DetectProgress progress{[&](const QString&) { ++probes; }, [] { return false; }};
    EXPECT_FALSE(f.link.AutoDetect(Switches{true, false, false, false}, &s, progress));
    // The text is reported for each of the 16 ports even though none opens, while no request is
    // sent.
    EXPECT_EQ(probes, 16);
    EXPECT_EQ(f.plc->requests, 0);
}

}  // namespace
