#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "program/VarRecord.h"

class CInsLib;
class CKeywordLib;

// The item texts of the completion popup and the rules that pick one.
namespace CompletionItems {

// A keyword padded with blanks to the next of 8, 16, 24, 32 and 40 above its
// length (40 for 32 and longer; 40 and longer stay as they are).
QString PadKeyword(const QString& keyword);
// The tag of an operand's data type, padded to 4: "(b) ", "(B) ", "(W) ",
// "(D) "; empty for a type without a tag.
QString OperandTag(quint8 dataType);
// The keyword's item: padded, then one tag per operand of the first record
// the library holds under that name (none when there is no such instruction).
QString KeywordItemText(const QString& keyword, const CInsLib& insLib);

// One item of the popup: its text, and whether it is a local variable
// (item value 1) rather than a keyword (value 0).
struct Item {
    QString text;
    bool variable = false;
    quint8 varClass = 0;
};

// The items in the popup's order: alphabetical, letter case ignored; among
// equal texts the earlier one first.
QList<Item> SortItems(QList<Item> items);
QList<Item> KeywordItems(const CKeywordLib& keywords, const CInsLib& insLib);
QList<Item> VariableItems(const QList<VarRecord>& vars);

// The first word of an item or input text: leading blanks dropped, up to the
// first blank, TAB or "(".
QString FirstWord(QStringView text);
// Index of the first item whose text begins with `word`, letter case
// ignored; -1 for none or an empty word.
int SelectByPrefix(const QList<Item>& items, QStringView word);

}  // namespace CompletionItems
