/*
 * Turns a keyword file into two views of the same words, a list in file order and a hash set for
 * membership tests, which are filled and cleared together.
 */
#include "model/CKeywordLib.h"

#include <QFile>

#include "common/CodePage.h"
#include "common/CommonTexts.h"
#include "common/FileErrorText.h"

bool CKeywordLib::Load(const QString& path, QString* error) {
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = CommonTexts::kFileError.arg(path, FileErrorText(file));
        return false;
    }
    LoadText(CodePage::Decode(file.readAll()));
    return true;
}

void CKeywordLib::LoadText(const QString& text) {
    Clear();
    for (QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype comment = line.indexOf(u"//");
        // Cut before trimming, so the blanks in front of the comment go too: "MOV  // move" leaves
        // "MOV", and a pure comment line becomes empty.
        if (comment >= 0) line = line.left(comment);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        const QString word = line.toString();
        words_.append(word);
        lookup_.insert(word);
    }
}

void CKeywordLib::Clear() {
    words_.clear();
    lookup_.clear();
}

bool CKeywordLib::Contains(const QString& word) const {
    if (word.isEmpty()) return false;
    return lookup_.contains(word);
}
