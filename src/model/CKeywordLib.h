#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "common/GlobalObject.h"

// The reserved words of the project's controller model, read from the
// model's keyword file: the completion popup lists them, the instruction-list
// editor colours them and local-variable names may not use them.
class CKeywordLib {
public:
    CKeywordLib() = default;
    CKeywordLib(const CKeywordLib&) = default;
    CKeywordLib& operator=(const CKeywordLib&) = default;
    virtual ~CKeywordLib() = default;

    // Replaces the list with the file's words. When the file cannot be read
    // the list stays empty, false is returned and `error` names the file and
    // the reason (the caller shows it).
    [[nodiscard]] bool Load(const QString& path, QString* error = nullptr);
    // One keyword per line; "//" starts a comment; blanks around a word are
    // dropped; empty lines give nothing.
    void LoadText(const QString& text);
    void Clear();

    // Exact, case-sensitive; false for an empty word.
    bool Contains(const QString& word) const;
    // The words in file order, duplicates kept.
    const QStringList& GetArray() const { return words_; }

private:
    QStringList words_;
    QSet<QString> lookup_;
};

inline CKeywordLib& TheKeywordLib() {
    return GlobalObject<CKeywordLib>::Get();
}
