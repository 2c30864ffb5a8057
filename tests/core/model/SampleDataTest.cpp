// Checks of the sample model data that the build installs beside the program:
// the catalogue, every model's ini file and the files those name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "TestSupport.h"
#include "common/CodePage.h"
#include "common/IniFile.h"
#include "model/CDevLib.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"

namespace {

const QString kDevice = QStringLiteral("Device");

// Keys of section "Device" that hold values, not file names.
bool IsValueKey(const QString& key) {
    static const QStringList valueKeys = {"IconIndex", "Description", "isAbleInCpuLeft",
                                          "isAbleInCpuRight"};
    return valueKeys.contains(key, Qt::CaseInsensitive);
}

// The I/O keys of section "HwConfig" that a controller and every expansion
// module give; the hardware configuration reads each with default 0.
QStringList IoKeys() {
    QStringList keys = {"diNum",      "doNum",         "aiNum",           "aoNum",
                        "filterTime", "plusDelayTime", "stopOutKeepAQ03", "isXExist",
                        "isYExist",   "isAIExist",     "isAQExist"};
    for (int i = 0; i <= 3; ++i)
        keys << QStringLiteral("hsDI0%1").arg(i) << QStringLiteral("stopOutKeepY%1").arg(i)
             << QStringLiteral("ai%1Res").arg(i) << QStringLiteral("aq%1WorkMode").arg(i)
             << QStringLiteral("aq%1BtmLimit").arg(i) << QStringLiteral("aq%1TopLimit").arg(i);
    for (int i = 1; i <= 6; ++i)
        keys << QStringLiteral("doGro%1FuncType").arg(i);
    for (int i = 0; i <= 5; ++i)
        keys << QStringLiteral("ai%1WorkMode").arg(i);
    for (int i = 0; i <= 10; ++i) {
        keys << QStringLiteral("ai%1SampingTimes").arg(i)
             << QStringLiteral("ai%1Correction").arg(i);
        if (i >= 2)
            keys << QStringLiteral("ai%1BtmLimit").arg(i) << QStringLiteral("ai%1TopLimit").arg(i);
    }
    return keys;
}

class SampleData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qgetenv("KORVANE_PROGRAM_DIR"), TestSupport::DataDir().toUtf8())
            << "run through ctest, which points the program directory at the built data";
        ASSERT_TRUE(lib.GetLoadError().isEmpty()) << lib.GetLoadError().toStdString();
        ASSERT_GT(lib.Count(), 0);
    }

    QList<DevTypeInfo> Controllers() const {
        QList<DevTypeInfo> list;
        for (const DevTypeInfo& e : lib.Entries())
            if (e.flags != 0) list.append(e);
        return list;
    }

    CDevLib lib;
};

}  // namespace

TEST_F(SampleData, CatalogueHoldsTwoSeriesWithModulesForBothSidesAndBusDevices) {
    const CDevLib::ComboContent series = lib.FillKindCombo();
    ASSERT_GE(series.items.size(), 2);

    bool smallRetain = false;
    for (const DevTypeInfo& c : Controllers())
        smallRetain = smallRetain || c.HasSmallRetainArea();
    EXPECT_TRUE(smallRetain) << "no controller has code1 5 or 6";

    for (const CDevLib::ComboItem& s : series.items) {
        EXPECT_GE(lib.FillCombo(static_cast<quint8>(s.data)).items.size(), 2)
            << s.label.toStdString();
        const CDevLib::ModuleListContent left = lib.FillModuleListForSide(s.label, "", 0);
        const CDevLib::ModuleListContent right = lib.FillModuleListForSide(s.label, "", 1);
        EXPECT_FALSE(left.rows.isEmpty()) << s.label.toStdString();
        // An upload finds a module by kind 0, its module code and version
        // 0x0100: it must come back as the very entry of the series' folder.
        for (const CDevLib::ModuleRow& row : left.rows + right.rows) {
            const DevTypeInfo& m = lib.At(row.entry);
            EXPECT_EQ(lib.FindIndex(0, m.code1, 0x0100), row.entry) << m.name.toStdString();
        }
        bool digitalIn = false, digitalOut = false, analog = false;
        for (const CDevLib::ModuleRow& row : right.rows) {
            const DevTypeInfo& m = lib.At(row.entry);
            digitalIn = digitalIn || m.GetIniInt("HwConfig", "diNum") > 0;
            digitalOut = digitalOut || m.GetIniInt("HwConfig", "doNum") > 0;
            analog = analog || m.GetIniInt("HwConfig", "aiNum") > 0;
        }
        EXPECT_TRUE(digitalIn && digitalOut && analog) << s.label.toStdString();
    }

    // Bus devices: kind 254, code2 256, one entry per module class.
    QSet<quint16> classes;
    for (const CDevLib::ModuleRow& row : lib.FillModuleList("QZ-CAN", "").rows) {
        const DevTypeInfo& d = lib.At(row.entry);
        EXPECT_EQ(d.kind, 254);
        EXPECT_EQ(d.code2, 256);
        EXPECT_EQ(d.flags, 0u);
        EXPECT_TRUE(d.code1 >= 0xFFFB && d.code1 <= 0xFFFE) << d.name.toStdString();
        classes.insert(d.code1);
    }
    EXPECT_TRUE(classes.contains(0xFFFE)) << "no servo drive";
    EXPECT_TRUE(classes.contains(0xFFFD)) << "no I/O node";

    // Every entry is found by its own name and codes (no shadowed entries).
    for (int i = 0; i < lib.Count(); ++i) {
        const DevTypeInfo& e = lib.At(i);
        EXPECT_EQ(lib.FindByName(e.name), i) << e.name.toStdString();
        EXPECT_EQ(lib.FindIndex(e.kind, e.code1, e.code2), i) << e.name.toStdString();
    }
}

TEST_F(SampleData, EveryFileThatAnIniNamesExists) {
    for (const DevTypeInfo& e : lib.Entries()) {
        const std::string name = e.name.toStdString();
        ASSERT_TRUE(QFileInfo(e.GetIniPath()).isFile()) << name;
        EXPECT_TRUE(QFileInfo(e.GetIconPath()).isFile()) << name;
        EXPECT_FALSE(e.GetIniString(kDevice, "Description").isEmpty()) << name;
        const IniFile ini(e.GetIniPath());
        for (const auto& [key, value] : ini.Entries(kDevice)) {
            if (IsValueKey(key)) continue;
            EXPECT_TRUE(QFileInfo(e.GetIniPath(key)).isFile())
                << name << ": " << key.toStdString() << "=" << value.toStdString();
        }
        if (e.flags != 0) {
            for (const char* key : {"InsLib", "KwFile", "InsCmts", "InsManual"})
                EXPECT_TRUE(ini.HasKey(kDevice, key)) << name << " lacks " << key;
        }
    }
}

TEST_F(SampleData, ModelsCoverTheBusesCncAndCams) {
    bool full = false, none = false;
    for (const DevTypeInfo& c : Controllers()) {
        const bool qz = c.GetIniInt("NWConfig", "IsSptQZCAN") != 0;
        const bool cnc = c.GetIniInt("CNC", "isSptCnc") != 0;
        const bool cam = c.GetIniInt("CAM", "isSptCam") != 0;
        full = full || (qz && cnc && cam);
        none = none || (!qz && !cnc && !cam);
        if (qz) {
            EXPECT_GT(c.GetIniInt("NWConfig", "CANSlaveMaxNum"), 0) << c.name.toStdString();
            EXPECT_FALSE(c.GetIniString("NWConfig", "NetGroupName").isEmpty());
        }
        EXPECT_GT(c.GetIniInt("HwConfig", "sptMaxRModNum"), 0) << c.name.toStdString();
        EXPECT_GT(c.GetIniInt("Memory", "MemTypeNum"), 0) << c.name.toStdString();
    }
    EXPECT_TRUE(full) << "no model with QZ-CAN, CNC programs and cams";
    EXPECT_TRUE(none) << "no model without them";
}

// A new project takes its retentive ranges from the model; they must pass
// the hardware check's limit (3600 words for the small area, else 4000).
TEST_F(SampleData, DefaultRetentiveRangesPassTheHardwareCheck) {
    for (const DevTypeInfo& c : Controllers()) {
        auto span = [&](const char* area) {
            return c.GetIniInt("HwConfig", QStringLiteral("retainEnd%1").arg(area)) -
                   c.GetIniInt("HwConfig", QStringLiteral("retainStart%1").arg(area)) + 1;
        };
        const int mStart = c.GetIniInt("HwConfig", "retainStartM") & ~1;
        const int mEnd = c.GetIniInt("HwConfig", "retainEndM") | 1;
        const int words = span("T") + span("C") + span("D") + span("EF") + 2 * span("HC") +
                          2 * span("C1") + (mEnd - mStart + 1) / 2;
        const int limit = c.HasSmallRetainArea() ? 3600 : 4000;
        EXPECT_LE(words, limit) << c.name.toStdString();
        EXPECT_GT(words, 0) << c.name.toStdString();
    }
}

// A new project takes every hardware setting from the model's ini: a key
// that is missing reads 0, and a value that the pages would not accept
// cannot be edited back or fails the hardware check (a protection level
// needs a password, which a new project lacks).
TEST_F(SampleData, HardwareDefaultsAreCompleteAndWithinWhatThePagesAccept) {
    struct Range {
        QString key;
        int low;
        int high;
    };
    QList<Range> ranges = {
        {"isClrNonretainMem", 0, 1},
        {"isSoftSwitchValid", 0, 1},
        {"isFixScanTime", 0, 1},
        {"isStopWhenWarn", 0, 1},
        {"timeoutScanTime", 5, 200},
        {"fixScanTime", 1, 1000},
        {"filterTime", 1, 50},
        {"plusDelayTime", 1, 20},
        {"limitLevel", 0, 0},
        {"diNum", 0, 28},
        {"doNum", 0, 32},
    };
    for (const char* port : {"rs232", "com1", "com2"}) {
        const QString p = QString::fromLatin1(port);
        ranges.append({{p + "Id", 1, 247},
                       {p + "Buadrate", 0, 7},
                       {p + "Mode", 0, p == "rs232" ? 1 : 2},
                       {p + "Protocol", 0, 5},
                       {p + "Timeout", 1, 32767}});
    }
    // The retentive page's areas: first and last number of each.
    const QList<Range> areas = {{"T", 242, 255}, {"C", 0, 199},  {"C1", 200, 255}, {"HC", 0, 3},
                                {"M", 0, 2047},  {"D", 0, 9999}, {"EF", 0, 31},    {"S", 0, 63}};
    for (const DevTypeInfo& c : Controllers()) {
        const std::string name = c.name.toStdString();
        const IniFile ini(c.GetIniPath());
        // Read, but with no range of their own to keep to.
        QStringList keys = {"isCom1Exist", "isCom2Exist",   "retainStartSM",
                            "retainEndSM", "retainStartSD", "retainEndSD"};
        keys += IoKeys();
        for (const Range& r : ranges)
            keys.append(r.key);
        for (const Range& a : areas)
            keys << "retainStart" + a.key << "retainEnd" + a.key;
        for (const QString& key : keys)
            EXPECT_TRUE(ini.HasKey("HwConfig", key)) << name << " lacks " << key.toStdString();

        for (const Range& r : ranges) {
            const int value = ini.GetInt("HwConfig", r.key);
            EXPECT_TRUE(value >= r.low && value <= r.high)
                << name << " " << r.key.toStdString() << "=" << value;
        }
        // The RTU framing offers only the first three character formats.
        for (const char* port : {"rs232", "com1", "com2"}) {
            const QString p = QString::fromLatin1(port);
            if (ini.GetInt("HwConfig", p + "Mode") == 0) {
                EXPECT_LE(ini.GetInt("HwConfig", p + "Protocol"), 2) << name << " " << port;
            }
        }
        for (const Range& a : areas) {
            const int start = ini.GetInt("HwConfig", "retainStart" + a.key);
            const int end = ini.GetInt("HwConfig", "retainEnd" + a.key);
            EXPECT_TRUE(a.low <= start && start <= end && end <= a.high)
                << name << " " << a.key.toStdString() << " " << start << ".." << end;
            if (a.key == "M" || a.key == "S") {
                EXPECT_TRUE(start % 2 == 0 && end % 2 == 1) << name << " " << a.key.toStdString();
            }
        }
    }
}

// The module pages and the download data follow the module code; the
// module's own ini must give the inputs and outputs those pages show, and
// the address columns show a range exactly when its "is...Exist" key is set.
TEST_F(SampleData, ModulesGiveTheInputsAndOutputsOfTheirCode) {
    struct Need {
        quint16 code;
        bool di, dout, ai, ao;
    };
    const Need needs[] = {
        {0x120, true, false, false, false}, {0x101, false, true, false, false},
        {0x102, false, true, false, false}, {0x111, true, true, false, false},
        {0x211, true, true, false, false},  {0x344, false, false, true, true},
        {0x441, false, false, true, false}, {0x541, false, false, true, false},
    };
    for (const DevTypeInfo& e : lib.Entries()) {
        if (e.kind == 254) continue;  // bus devices have no hardware settings
        const std::string name = e.name.toStdString();
        const IniFile ini(e.GetIniPath());
        for (const QString& key : IoKeys())
            EXPECT_TRUE(ini.HasKey("HwConfig", key)) << name << " lacks " << key.toStdString();
        const int di = ini.GetInt("HwConfig", "diNum"), dout = ini.GetInt("HwConfig", "doNum");
        const int ai = ini.GetInt("HwConfig", "aiNum"), ao = ini.GetInt("HwConfig", "aoNum");
        EXPECT_EQ(ini.GetInt("HwConfig", "isXExist") != 0, di > 0) << name;
        EXPECT_EQ(ini.GetInt("HwConfig", "isYExist") != 0, dout > 0) << name;
        EXPECT_EQ(ini.GetInt("HwConfig", "isAIExist") != 0, ai > 0) << name;
        EXPECT_EQ(ini.GetInt("HwConfig", "isAQExist") != 0, ao > 0) << name;
        if (e.flags != 0) continue;
        EXPECT_TRUE(ini.HasKey("Device", "isAbleInCpuLeft")) << name;
        EXPECT_TRUE(ini.HasKey("Device", "isAbleInCpuRight")) << name;
        EXPECT_LE(ini.GetInt("HwConfig", "filterTime"), 50) << name;
        for (const Need& n : needs) {
            if (n.code != e.code1) continue;
            EXPECT_EQ(di > 0, n.di) << name;
            EXPECT_EQ(dout > 0, n.dout) << name;
            EXPECT_EQ(ai == 4, n.ai) << name;
            EXPECT_EQ(ao == 4, n.ao) << name;
        }
    }
}

TEST_F(SampleData, BusDeviceParameterDefinitionsAreComplete) {
    for (const CDevLib::ModuleRow& row : lib.FillModuleList("QZ-CAN", "").rows) {
        const DevTypeInfo& d = lib.At(row.entry);
        const std::string name = d.name.toStdString();
        const QStringList items = d.GetIniString("QZ-CAN", "Index").split(',', Qt::SkipEmptyParts);
        ASSERT_FALSE(items.isEmpty()) << name;
        QStringList parameterKeys;
        for (QString item : items) {
            item = item.trimmed();
            const QString definition = d.GetIniString("QZ-CAN", item);
            ASSERT_FALSE(definition.isEmpty()) << name << ": " << item.toStdString();
            if (item.startsWith('P')) {
                parameterKeys.append(item);
                continue;
            }
            const int count = definition.section(',', 0, 0).trimmed().toInt();
            EXPECT_GE(count, 1) << name << ": " << item.toStdString();
            for (int i = 1; i <= count; ++i)
                parameterKeys.append(QStringLiteral("%1P%2").arg(item).arg(i));
        }
        int mapped = 0;
        for (const QString& key : parameterKeys) {
            const QStringList fields = d.GetIniString("QZ-CAN", key).split(',');
            ASSERT_GE(fields.size(), 6) << name << ": " << key.toStdString();
            mapped += fields[0].trimmed().toInt() & 1;
            EXPECT_TRUE(fields[3].trimmed().startsWith("0x")) << name << ": " << key.toStdString();
            EXPECT_TRUE(QStringList({"RO", "RW", "WO"}).contains(fields[4].trimmed()))
                << name << ": " << key.toStdString();
            EXPECT_FALSE(fields.mid(5).join(',').trimmed().isEmpty()) << name;
        }
        EXPECT_LE(mapped, 10) << name << " maps more than a node's ten ND words";
    }
}

TEST_F(SampleData, LinkSettingsMakeAFirstConnectionPlausible) {
    const IniFile settings(TestSupport::DataDir() + "/swconf.cof");
    ASSERT_TRUE(settings.IsLoaded());
    EXPECT_EQ(settings.GetInt("COM", "comId"), 1);     // COM1
    EXPECT_EQ(settings.GetInt("COM", "comAddr"), 1);   // station 1
    EXPECT_EQ(settings.GetInt("COM", "baudrate"), 3);  // 9600 baud
    EXPECT_EQ(settings.GetInt("COM", "comMode"), 0);   // RTU
    EXPECT_EQ(settings.GetInt("COM", "channel"), 0);   // RS485: the dialog keeps 9600 there
    EXPECT_GT(settings.GetInt("COM", "retryTimes"), 0);
    EXPECT_GT(settings.GetInt("COM", "retryInterval"), 0);
}

TEST_F(SampleData, ServoFaultTextsAreReadable) {
    const IniFile faults(TestSupport::DataDir() + "/ServoFaultCode.ini");
    ASSERT_TRUE(faults.IsLoaded());
    const auto entries = faults.Entries("ServoFaultCode");
    ASSERT_FALSE(entries.isEmpty());
    for (const auto& [code, text] : entries) {
        bool ok = false;
        code.toInt(&ok);
        EXPECT_TRUE(ok) << code.toStdString();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    }
}

TEST_F(SampleData, KeywordAndFixedCommentFilesAreInTheirCodePage) {
    QSet<QString> checked;
    for (const DevTypeInfo& c : Controllers()) {
        const QString keywords = c.GetIniPath("KwFile");
        if (!checked.contains(keywords)) {
            checked.insert(keywords);
            const QByteArray bytes = TestSupport::ReadAll(keywords);
            int count = 0;
            for (QString line : QString::fromLatin1(bytes).split('\n')) {
                line = line.left(line.indexOf("//")).trimmed();
                if (line.isEmpty()) continue;
                ++count;
                // Callers compare in upper case: lower-case words would never match.
                EXPECT_EQ(line, line.toUpper()) << keywords.toStdString();
            }
            EXPECT_GT(count, 0) << keywords.toStdString();
        }
        for (const char* kind : {"SM", "SD"}) {
            const QString path = c.GetIniPath(kind);
            if (checked.contains(path)) continue;
            checked.insert(path);
            const QString text = CodePage::Decode(TestSupport::ReadAll(path));
            EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << path.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("=运行监视")) || QLatin1String(kind) == "SD")
                << path.toStdString();
            for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
                EXPECT_TRUE(line.startsWith(QLatin1String(kind)) && line.indexOf('=') > 2)
                    << line.toStdString();
        }
    }
}

TEST_F(SampleData, EveryModelsInstructionLibraryHelpAndKeywordsLoad) {
    for (const DevTypeInfo& c : Controllers()) {
        const std::string name = c.name.toStdString();
        CInsLib library;
        QString error;
        ASSERT_TRUE(library.Load(c, &error)) << name << ": " << error.toStdString();
        ASSERT_GE(library.Groups().size(), 2) << name;
        EXPECT_FALSE(library.FindByName("LD").isEmpty()) << name;
        EXPECT_NE(library.FindByName("MOV").size(), 0) << name;

        EXPECT_TRUE(library.GetInstructionComment("LD", &error).startsWith("<b>LD</b>"))
            << name << ": " << error.toStdString();

        CKeywordLib keywords;
        ASSERT_TRUE(keywords.Load(c.GetIniPath("KwFile"), &error)) << error.toStdString();
        for (const char* word : {"VAR", "LD", "MOV", "OUT"})
            EXPECT_TRUE(keywords.Contains(word)) << name << " " << word;
        // Every instruction of the library is a keyword, as callers look it up.
        for (const InsGroup& group : library.Groups())
            for (const InsRecord& record : group.records)
                EXPECT_TRUE(keywords.Contains(record.mnemonic.toUpper()))
                    << record.mnemonic.toStdString();
    }
}
