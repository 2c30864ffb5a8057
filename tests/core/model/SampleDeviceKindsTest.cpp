// The device kinds of every sample controller model: each model's "Memory"
// section loads into a table whose kinds carry the codes the controller's
// address maps fix and parse the devices the program and its pages use.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/CodePage.h"
#include "common/GlobalObject.h"
#include "model/CDevLib.h"
#include "model/CMem.h"
#include "model/CMemLib.h"

namespace {

// Reads a fresh catalogue and keeps the entries whose flags are not zero. The entries are copied
// into the returned list, so they stay usable after the local library is gone.
QList<DevTypeInfo> SampleControllers() {
    CDevLib lib;
    QList<DevTypeInfo> list;
    for (const DevTypeInfo& e : lib.Entries())
        if (e.flags != 0) list.append(e);
    return list;
}

// Parse is given no kind table, so each caller first holds a ScopedGlobal<CMemLib> and loads it
// with the model under test. The text is judged by that model's ranges.
[[nodiscard]] bool Parses(const QString& text, QString* error = nullptr) {
    CMem mem;
    return mem.Parse(text, error);
}

}  // namespace

TEST(SampleDeviceKinds, EveryModelHasTheKindsOfTheAddressMapsUnderTheirNames) {
    struct Kind {
        const char* name;
        quint8 code;
        bool system;
        bool byteOrganised;
    };
    // Code 12 is left out on purpose: it belongs to ND, which depends on the model and is checked
    // separately below.
    const Kind expected[] = {
        {"X", 1, false, true},    {"Y", 2, false, true},    {"M", 3, false, true},
        {"SM", 4, true, true},    {"D", 5, false, false},   {"SD", 6, true, false},
        {"T", 7, false, false},   {"C", 8, false, false},   {"HC", 9, false, false},
        {"AI", 10, false, false}, {"AQ", 11, false, false}, {"V", 13, false, false},
    };
    const QList<DevTypeInfo> controllers = SampleControllers();
    // An empty catalogue would let the loop below pass without checking anything.
    ASSERT_FALSE(controllers.isEmpty());
    for (const DevTypeInfo& model : controllers) {
        const std::string name = model.name.toStdString();
        CMemLib lib;
        lib.Load(model.GetIniPath());
        for (const Kind& k : expected) {
            const int i = lib.FindName(QString::fromLatin1(k.name));
            // This has to stop the test, because i is used as an index into the kinds on the next
            // line and a missing name gives a negative value.
            ASSERT_GE(i, 0) << name << " lacks " << k.name;
            const DeviceKind& kind = lib.GetKinds()[i];
            EXPECT_EQ(kind.code, k.code) << name << " " << k.name;
            EXPECT_EQ(kind.isSystem, k.system) << name << " " << k.name;
            EXPECT_EQ(kind.isByteOrganised, k.byteOrganised) << name << " " << k.name;
            // Going from the code back to the index must end at the same entry. If two kinds
            // shared a code, the lookup could give one index for both, and one of the two would
            // fail here.
            EXPECT_EQ(lib.FindCode(k.code), i) << name << ": two kinds share code " << int(k.code);
        }
        // ND words belong to the QZ-CAN bus: present exactly when the model has it.
        const bool qzcan = model.GetIniInt("NWConfig", "IsSptQZCAN") != 0;
        EXPECT_EQ(lib.FindName(u"ND") >= 0, qzcan) << name;
        if (qzcan) {
            EXPECT_EQ(lib.GetKinds()[lib.FindName(u"ND")].code, 12) << name;
        }
        // The loop above proves only that the expected kinds are present. The exact size, the 12
        // listed plus ND where the bus exists, also rules out extra ones.
        EXPECT_EQ(lib.GetKinds().size(), qzcan ? 13 : 12) << name;
    }
}

TEST(SampleDeviceKinds, DevicesOfTheProgramsPagesAndBusParse) {
    // Devices the editors, the hardware pages (retentive ranges, SM1.5, the
    // frozen outputs Y0.0-Y3.7, filters X0.0-X3.3) and the QZ-CAN nodes use.
    const QStringList valid = {
        "X0.0",  "X3.3",    "X10.5", "K4X0",  "Y0.0", "Y3.7",    "K2Y0",  "M10.3",  "K2M10",
        "K4M0",  "M2047.7", "SM1.5", "K1SM0", "D0",   "D100",    "D9999", "D100V1", "SD0",
        "SD999", "T0",      "T242",  "T255",  "C0",   "C199",    "C200",  "C255",   "HC0",
        "HC3",   "AI0",     "AQ63",  "V0",    "V7",   "K2M10V3", "AI1V2",
    };
    // Several of these lie one step past a valid neighbour: D9999 and C255 parse while D10000 and
    // C256 do not, and bit 8 of SM1.8 is beyond the last bit, 7. Others have the wrong form, such
    // as M10 without its bit or T5.1 with a bit on a word device.
    const QStringList invalid = {"M10",  "X0",      "D10000", "D45054", "C256",
                                 "T5.1", "D100V99", "SM1.8",  "K2D0",   "V8V1"};
    ScopedGlobal<CMemLib> table;
    for (const DevTypeInfo& model : SampleControllers()) {
        const std::string name = model.name.toStdString();
        table->Load(model.GetIniPath());
        for (const QString& text : valid) {
            QString error;
            EXPECT_TRUE(Parses(text, &error))
                << name << " " << text.toStdString() << ": " << error.toStdString();
        }
        for (const QString& text : invalid)
            EXPECT_FALSE(Parses(text)) << name << " " << text.toStdString();

        if (model.GetIniInt("NWConfig", "IsSptQZCAN") != 0) {
            // Station 1 owns ND0-ND9, station 31 (the handwheel) ND300-ND309.
            for (const char* text : {"ND0", "ND9", "ND300", "ND309"})
                EXPECT_TRUE(Parses(QString::fromLatin1(text))) << name << " " << text;
            // Each station owns ten numbers starting at (station - 1) * 10, so station 31 ends at
            // 309 and 310 is the first number without an owner.
            EXPECT_FALSE(Parses(u"ND310"_qs)) << name;
        } else {
            EXPECT_FALSE(Parses(u"ND0"_qs)) << name;
        }
    }
}

TEST(SampleDeviceKinds, WidthsFollowTheRanges) {
    ScopedGlobal<CMemLib> table;
    // Only the first controller is used here, and first() needs a list that is not empty.
    table->Load(SampleControllers().first().GetIniPath());
    struct Case {
        const char* text;
        DataType type;
        bool allowed;
    };
    // The type allowed can change within one kind: C199 is the last 16-bit counter and C200 the
    // first 32-bit one. The end of a range matters too, since a 32-bit value at D9999 would also
    // need D10000, which does not exist.
    for (const Case& c :
         {Case{"C100", DT_INT16, true}, Case{"C200", DT_INT32, true}, Case{"C200", DT_INT16, false},
          Case{"C199", DT_INT32, false}, Case{"C5", DT_BOOL, true}, Case{"T5", DT_BOOL, true},
          Case{"T5", DT_INT16, true}, Case{"HC0", DT_INT32, true}, Case{"HC0", DT_BOOL, true},
          Case{"D9999", DT_INT32, false}, Case{"D100", DT_REAL32, true},
          Case{"K2M0", DT_INT16, true}, Case{"M0.1", DT_BOOL, true}, Case{"X0.0", DT_BOOL, true}}) {
        CMem mem;
        // The type question makes sense only for a parsed device, so a failed parse ends the test.
        ASSERT_TRUE(mem.Parse(QString::fromLatin1(c.text))) << c.text;
        EXPECT_EQ(mem.IsTypeAllowed(c.type), c.allowed) << c.text << " type " << int(c.type);
    }
}

TEST(SampleDeviceKinds, FixedCommentsOfSystemKindsNameDevicesOfTheirKind) {
    ScopedGlobal<CMemLib> table;
    for (const DevTypeInfo& model : SampleControllers()) {
        table->Load(model.GetIniPath());
        for (const DeviceKind& kind : table->GetKinds()) {
            if (!kind.isSystem) continue;
            const QString path = model.GetIniPath(kind.name);
            const QString text = CodePage::Decode(TestSupport::ReadAll(path));
            // Lines are split at CR LF only. A file with bare LF endings would arrive as one long
            // line.
            const QStringList lines = text.split(u"\r\n"_qs, Qt::SkipEmptyParts);
            EXPECT_FALSE(lines.isEmpty()) << path.toStdString();
            for (const QString& line : lines) {
                const qsizetype eq = line.indexOf(u'=');
                // Greater than zero refuses both a line without an equals sign, where indexOf
                // gives -1, and a line with no device before it, where it gives 0.
                ASSERT_GT(eq, 0) << line.toStdString();
                CMem mem;
                QString error;
                EXPECT_TRUE(mem.Parse(line.left(eq), &error))
                    << path.toStdString() << ": " << line.toStdString() << ": "
                    << error.toStdString();
                // Parsing alone is not enough: an SD device listed in the file for SM would parse
                // but belongs to another kind.
                EXPECT_EQ(mem.GetKind(), kind.code) << line.toStdString();
                EXPECT_FALSE(line.mid(eq + 1).trimmed().isEmpty()) << line.toStdString();
            }
        }
    }
}
