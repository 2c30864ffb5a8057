#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A private-profile (ini) file: sections and keys are matched without regard
// to letter case and the first match wins; a missing key gives 0 or an empty
// text; values are trimmed and one pair of enclosing double quotes is
// removed. The file is read in the Chinese code page unless it starts with a
// UTF-8 or UTF-16LE byte-order mark. Writing a key rewrites that one line (or
// adds it) and keeps every other line, comment and section as it was.
class IniFile {
public:
    IniFile() = default;
    // IsLoaded() tells whether the file could be read.
    explicit IniFile(const QString& path) { static_cast<void>(Load(path)); }

    // Reads the file; false (and an empty file) when it cannot be opened.
    [[nodiscard]] bool Load(const QString& path);
    // Parses text that is already in memory.
    void LoadText(const QString& text);

    bool IsLoaded() const { return loaded_; }
    const QString& Path() const { return path_; }

    bool HasSection(const QString& section) const;
    bool HasKey(const QString& section, const QString& key) const;
    QString GetString(const QString& section, const QString& key,
                      const QString& defaultValue = QString()) const;
    // Leading decimal digits with an optional sign, as the profile functions
    // read them; text that starts with no digit reads 0.
    int GetInt(const QString& section, const QString& key, int defaultValue = 0) const;

    QStringList SectionNames() const;
    // The section's key/value pairs in file order (duplicates included).
    QList<QPair<QString, QString>> Entries(const QString& section) const;
    // The section's lines in file order as the profile functions list them:
    // trimmed, without blank and ';' comment lines, keyed or not.
    QStringList SectionLines(const QString& section) const;

    // Sets one key in memory, keeping the rest of the text.
    void SetString(const QString& section, const QString& key, const QString& value);
    // Writes the whole text back in the encoding it was read in.
    [[nodiscard]] bool Save(QString* error = nullptr) const;
    [[nodiscard]] bool SaveAs(const QString& path, QString* error = nullptr) const;

    // One-call forms for a single look-up or write.
    static QString ReadString(const QString& path, const QString& section, const QString& key,
                              const QString& defaultValue = QString());
    static int ReadInt(const QString& path, const QString& section, const QString& key,
                       int defaultValue = 0);
    [[nodiscard]] static bool WriteString(const QString& path, const QString& section,
                                          const QString& key, const QString& value,
                                          QString* error = nullptr);

private:
    enum class Encoding { Gbk, Utf8Bom, Utf16LeBom };

    struct Line {
        QString text;
        int section = -1;  // index into sections_ (-1 before the first header)
        QString key;       // set for key lines
        QString value;
        bool isHeader = false;
    };

    struct Section {
        QString name;
        int headerLine = -1;
    };

    void Reparse();
    int FindSection(const QString& section) const;
    int FindKeyLine(int section, const QString& key) const;
    static QString CleanValue(const QString& raw);

    QString path_;
    bool loaded_ = false;
    Encoding encoding_ = Encoding::Gbk;
    bool crlf_ = true;
    QList<Line> lines_;
    QList<Section> sections_;
};
