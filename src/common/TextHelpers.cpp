#include "common/TextHelpers.h"

namespace {

constexpr QStringView kInvalidNameChars = u"/\\\":*?<>|\t";

// A letter A-Z or a-z, or any character outside ASCII.
bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u > 0x7F;
}

}  // namespace

void RemoveBlanks(QString& text) {
    text.remove(u' ');
    text.remove(u'\t');
}

bool FindWord(QStringView text, QStringView word, bool matchCase, bool wholeWord) {
    if (word.isEmpty()) return false;
    QString upperText;
    QString upperWord;
    if (!matchCase) {
        upperText = text.toString().toUpper();
        upperWord = word.toString().toUpper();
        text = upperText;
        word = upperWord;
    }
    const qsizetype at = text.indexOf(word);
    if (at < 0) return false;
    if (!wholeWord) return true;
    const qsizetype end = at + word.size();
    if (at > 0 && IsWordChar(text[at - 1])) return false;
    if (end < text.size() && IsWordChar(text[end])) return false;
    return true;
}

int FindStringInArray(const QStringList& array, QStringView text) {
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (array[i] == text) return static_cast<int>(i);
    }
    return -1;
}

int ReverseFindText(QStringView text, QStringView substring) {
    if (substring.isEmpty()) return -1;
    return static_cast<int>(text.lastIndexOf(substring));
}

void ExpandTabs(QString& text, int spaces) {
    text.replace(u'\t', QString(qMax(0, spaces), u' '));
}

QString ExpandTabStops(QStringView text, int tabWidth) {
    const int width = qMax(1, tabWidth);
    QString expanded;
    expanded.reserve(text.size() + width);
    for (QChar c : text) {
        if (c == u'\t')
            expanded.append(QString(width - expanded.size() % width, u' '));
        else
            expanded.append(c);
    }
    return expanded;
}

bool IsValidFileName(QStringView text) {
    for (QChar c : text) {
        if (kInvalidNameChars.contains(c)) return false;
    }
    return true;
}

QString ReplaceInvalidNameChars(QStringView text) {
    QString copy = text.toString();
    for (QChar& c : copy) {
        if (kInvalidNameChars.contains(c)) c = u'-';
    }
    return copy;
}
