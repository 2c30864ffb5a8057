#include "common/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <climits>

#include "common/CodePage.h"
#include "common/CommonTexts.h"
#include "common/FileErrorText.h"

bool IniFile::Load(const QString& path) {
    path_ = path;
    lines_.clear();
    sections_.clear();
    loaded_ = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8Bom;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding_ = Encoding::Utf16LeBom;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        text = decoder.decode(bytes.mid(2));
    } else {
        encoding_ = Encoding::Gbk;
        text = CodePage::Decode(bytes);
    }
    LoadText(text);
    loaded_ = true;
    return true;
}

void IniFile::LoadText(const QString& text) {
    crlf_ = text.isEmpty() || text.contains(QLatin1String("\r\n"));
    lines_.clear();
    QStringList raw = text.split(QLatin1Char('\n'));
    if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
    for (QString& l : raw) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        Line line;
        line.text = l;
        lines_.append(line);
    }
    Reparse();
    loaded_ = true;
}

QString IniFile::CleanValue(const QString& raw) {
    QString v = raw.trimmed();
    if (v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

void IniFile::Reparse() {
    sections_.clear();
    int current = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        line.isHeader = false;
        line.key.clear();
        line.value.clear();
        const QString t = line.text.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const int close = t.indexOf(QLatin1Char(']'));
            if (close > 0) {
                Section s;
                s.name = t.mid(1, close - 1).trimmed();
                s.headerLine = i;
                sections_.append(s);
                current = sections_.size() - 1;
                line.isHeader = true;
                line.section = current;
                continue;
            }
        }
        line.section = current;
        if (t.startsWith(QLatin1Char(';'))) continue;
        const int eq = t.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        line.key = t.left(eq).trimmed();
        line.value = CleanValue(t.mid(eq + 1));
    }
}

int IniFile::FindSection(const QString& section) const {
    const QString wanted = section.trimmed();
    for (int i = 0; i < sections_.size(); ++i)
        if (sections_[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int IniFile::FindKeyLine(int section, const QString& key) const {
    if (section < 0) return -1;
    const QString wanted = key.trimmed();
    for (int i = sections_[section].headerLine + 1; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.section != section) break;
        if (!line.key.isEmpty() && line.key.compare(wanted, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool IniFile::HasSection(const QString& section) const {
    return FindSection(section) >= 0;
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    return FindKeyLine(FindSection(section), key) >= 0;
}

QString IniFile::GetString(const QString& section, const QString& key,
                           const QString& defaultValue) const {
    const int line = FindKeyLine(FindSection(section), key);
    return line < 0 ? defaultValue : lines_[line].value;
}

int IniFile::GetInt(const QString& section, const QString& key, int defaultValue) const {
    const int line = FindKeyLine(FindSection(section), key);
    if (line < 0) return defaultValue;
    const QString& v = lines_[line].value;
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) {
        negative = v[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
        value = value * 10 + (v[i].unicode() - '0');
        if (value > 0x7FFFFFFF) value = 0x80000000LL;  // saturate; no wrap
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

QStringList IniFile::SectionNames() const {
    QStringList names;
    for (const Section& s : sections_)
        names.append(s.name);
    return names;
}

QList<QPair<QString, QString>> IniFile::Entries(const QString& section) const {
    QList<QPair<QString, QString>> out;
    const int s = FindSection(section);
    if (s < 0) return out;
    for (int i = sections_[s].headerLine + 1; i < lines_.size() && lines_[i].section == s; ++i)
        if (!lines_[i].key.isEmpty()) out.append({lines_[i].key, lines_[i].value});
    return out;
}

QStringList IniFile::SectionLines(const QString& section) const {
    QStringList out;
    const int s = FindSection(section);
    if (s < 0) return out;
    for (int i = sections_[s].headerLine + 1; i < lines_.size() && lines_[i].section == s; ++i) {
        const QString t = lines_[i].text.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char(';'))) out.append(t);
    }
    return out;
}

void IniFile::SetString(const QString& section, const QString& key, const QString& value) {
    const int s = FindSection(section);
    if (s < 0) {
        if (!lines_.isEmpty() && !lines_.last().text.trimmed().isEmpty()) lines_.append(Line{});
        Line header;
        header.text = QLatin1Char('[') + section + QLatin1Char(']');
        lines_.append(header);
        Line entry;
        entry.text = key + QLatin1Char('=') + value;
        lines_.append(entry);
        Reparse();
        return;
    }
    const int existing = FindKeyLine(s, key);
    if (existing >= 0) {
        lines_[existing].text = lines_[existing].key + QLatin1Char('=') + value;
        Reparse();
        return;
    }
    // Insert after the section's last non-blank line.
    int insertAt = sections_[s].headerLine + 1;
    for (int i = insertAt; i < lines_.size() && lines_[i].section == s; ++i)
        if (!lines_[i].text.trimmed().isEmpty()) insertAt = i + 1;
    Line entry;
    entry.text = key + QLatin1Char('=') + value;
    lines_.insert(insertAt, entry);
    Reparse();
}

bool IniFile::Save(QString* error) const {
    return SaveAs(path_, error);
}

bool IniFile::SaveAs(const QString& path, QString* error) const {
    const QString eol = crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const Line& line : lines_)
        text += line.text + eol;
    QByteArray bytes;
    switch (encoding_) {
        case Encoding::Utf8Bom:
            bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
            break;
        case Encoding::Utf16LeBom: {
            QStringEncoder encoder(QStringEncoder::Utf16LE);
            bytes = QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
            break;
        }
        case Encoding::Gbk:
            bytes = CodePage::Encode(text);
            break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = CommonTexts::kFileError.arg(path, FileErrorText(file));
        return false;
    }
    return true;
}

QString IniFile::ReadString(const QString& path, const QString& section, const QString& key,
                            const QString& defaultValue) {
    return IniFile(path).GetString(section, key, defaultValue);
}

int IniFile::ReadInt(const QString& path, const QString& section, const QString& key,
                     int defaultValue) {
    return IniFile(path).GetInt(section, key, defaultValue);
}

bool IniFile::WriteString(const QString& path, const QString& section, const QString& key,
                          const QString& value, QString* error) {
    IniFile ini;
    // A missing file starts empty; one that exists but cannot be read is
    // left alone rather than replaced by the one key.
    if (!ini.Load(path) && QFileInfo::exists(path)) {
        if (error) *error = CommonTexts::kCannotBeRead.arg(path);
        return false;
    }
    ini.path_ = path;
    ini.SetString(section, key, value);
    return ini.Save(error);
}
