/*
 * Builds and searches the item lists of the completion popup. Keyword items take their operand
 * tags from the instruction library, variable items carry the bare name and class, and both lists
 * leave through the same sort. FirstWord cuts padding and tags off an item again. SelectByPrefix
 * returns an index into the list it is given, so the index holds only while that list keeps its
 * order.
 */
#include "program/CompletionItems.h"

#include <algorithm>

#include "common/DataType.h"
#include "model/CInsLib.h"
#include "model/CKeywordLib.h"

namespace CompletionItems {

QString PadKeyword(const QString& keyword) {
    const qsizetype length = keyword.size();
    if (length >= 40) return keyword;
    // The width is strictly above the length: 7 characters give (0 + 1) * 8 = 8, but 8 give (1 +
    // 1) * 8 = 16, so at least one blank precedes the first tag.
    const qsizetype width = length >= 32 ? 40 : (length / 8 + 1) * 8;
    return keyword.leftJustified(width, u' ');
}

QString OperandTag(quint8 dataType) {
    switch (dataType) {
        case DT_BOOL:
            return QStringLiteral("(b) ");
        case DT_INT8:
        case DT_UINT8:
        case DT_BYTE:
            return QStringLiteral("(B) ");
        case DT_INT16:
        case DT_UINT16:
        case DT_WORD:
        case DT_STR2:
            return QStringLiteral("(W) ");
        case DT_INT32:
        case DT_UINT32:
        case DT_DWORD:
        case DT_REAL32:
        case DT_STR4:
            return QStringLiteral("(D) ");
        default:
            return {};
    }
}

QString KeywordItemText(const QString& keyword, const CInsLib& insLib) {
    QString text = PadKeyword(keyword);
    const QList<const InsRecord*> records = insLib.FindByName(keyword);
    // A null first record is treated like an unknown name: the padded keyword stays without tags.
    if (!records.isEmpty() && records.front())
        for (const OperandSpec& operand : records.front()->operands)
            text += OperandTag(operand.GetDataType());
    return text;
}

QList<Item> SortItems(QList<Item> items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    return items;
}

QList<Item> KeywordItems(const CKeywordLib& keywords, const CInsLib& insLib) {
    QList<Item> items;
    for (const QString& keyword : keywords.GetArray())
        items.append({KeywordItemText(keyword, insLib), false, 0});
    return SortItems(std::move(items));
}

QList<Item> VariableItems(const QList<VarRecord>& vars) {
    QList<Item> items;
    for (const VarRecord& var : vars)
        items.append({var.name, true, var.varClass});
    return SortItems(std::move(items));
}

QString FirstWord(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    qsizetype end = start;
    // The bracket has to end the word too: a keyword of 40 or more characters gets no padding, so
    // a tag such as "(W) " follows it directly.
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t' && text[end] != u'(')
        ++end;
    return text.mid(start, end - start).toString();
}

int SelectByPrefix(const QList<Item>& items, QStringView word) {
    if (word.isEmpty()) return -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (QStringView(items[i].text).startsWith(word, Qt::CaseInsensitive)) return int(i);
    return -1;
}

}  // namespace CompletionItems
