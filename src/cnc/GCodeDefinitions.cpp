#include "cnc/GCodeDefinitions.h"

#include <QDir>
#include <QFileInfo>

#include "common/IniFile.h"

QString GCodeDefinitions::PathForModel(const QString& modelIniPath) {
    const QString name =
        IniFile::ReadString(modelIniPath, QStringLiteral("CNC"), QStringLiteral("GCodeFile"),
                            QStringLiteral("GCode.ini"));
    // The file lies beside the model; a path in the key is not followed.
    return QFileInfo(modelIniPath).dir().filePath(QFileInfo(name).fileName());
}

bool GCodeDefinitions::Load(const QString& iniPath) {
    IniFile ini;
    if (!ini.Load(iniPath)) {
        definitions_.clear();
        return false;
    }
    LoadFrom(ini);
    return true;
}

namespace {
// The G number: the decimal digits after the line's first 'G'.
quint16 DefinitionNumber(const QString& line) {
    const qsizetype g = line.indexOf(QLatin1Char('G'), 0, Qt::CaseInsensitive);
    if (g < 0) return 0;
    quint32 number = 0;
    for (qsizetype i = g + 1; i < line.size() && line[i].isDigit() && number <= 0xFFFF; ++i)
        number = number * 10 + static_cast<quint32>(line[i].digitValue());
    return static_cast<quint16>(number);
}

// "X=1_0_0_0_12": the letter, then required, repeat, carried, symbol and
// value type; each field is kept inside its own bits.
bool WordSpec(const QString& line, quint32& spec) {
    const QChar letter = line.isEmpty() ? QChar() : line[0].toUpper();
    if (letter < QLatin1Char('A') || letter > QLatin1Char('Z')) return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    const QStringList fields = line.mid(eq + 1).trimmed().split(QLatin1Char('_'));
    auto field = [&fields](int i) { return i < fields.size() ? fields[i].trimmed().toUInt() : 0u; };
    spec = static_cast<quint32>(letter.unicode()) | (field(0) & 3u) << 8 | (field(1) & 1u) << 10 |
           (field(2) & 3u) << 11 | (field(3) & 3u) << 13 | (field(4) & 0x3Fu) << 15;
    return true;
}
}  // namespace

void GCodeDefinitions::LoadFrom(const IniFile& ini) {
    definitions_.clear();
    for (const QString& name : ini.SectionLines(QStringLiteral("G_CODE"))) {
        GCodeDefinition definition;
        definition.number = DefinitionNumber(name);
        for (const QString& line : ini.SectionLines(name)) {
            quint32 spec = 0;
            if (WordSpec(line, spec)) definition.words.push_back(spec);
        }
        definitions_.push_back(std::move(definition));
    }
}
