/*
 * Turns the definition section of a bus device's ini file into a tree of NodeParam records.
 * ReadTree takes the item list from “Index”, fetches the text of each item and lets ParseParameter
 * or ParseGroup cut it into fields; a group's parameters are then read from keys built from its
 * name. Numbering is a separate step: ND indexes stay 0 until NumberMappedParams runs over the
 * finished tree.
 */
#include "network/NodeParamDefinition.h"

#include <QStringList>

#include "common/IniFile.h"
#include "common/NumberText.h"

namespace NodeParamDefinition {
namespace {

const QString kSection = QStringLiteral("QZ-CAN");
constexpr int kIniTextLimit = 1023;  // a profile buffer of 1024 characters

// A key's value as the profile functions give it: cut to the buffer, trimmed.
QString Value(const IniFile& ini, const QString& key) {
    // Cut before trimming, so leading blanks use up part of the limit.
    return ini.GetString(kSection, key).left(kIniTextLimit).trimmed();
}

// Splits off the first `fields` comma-separated fields (trimmed; missing
// ones empty) and returns the trimmed rest after the last of them.
QString SplitFields(QStringView text, int fields, QList<QStringView>& out) {
    // A position equal to the size means an empty last field after a comma; size + 1 means the
    // text is used up. With “1,0” and three fields, pos goes 0, 2, 4: the fields are “1”, “0” and
    // empty. The views in `out` point into `text`, which must outlive them.
    qsizetype pos = 0;
    for (int i = 0; i < fields; ++i) {
        if (pos > text.size()) {
            out.append(QStringView());
            continue;
        }
        const qsizetype comma = text.indexOf(QLatin1Char(','), pos);
        const qsizetype end = comma < 0 ? text.size() : comma;
        out.append(text.mid(pos, end - pos).trimmed());
        pos = comma < 0 ? text.size() + 1 : comma + 1;
    }
    if (pos > text.size()) return QString();
    return text.mid(pos).trimmed().toString();
}

bool Flag(QStringView field) {
    // “3” therefore sets the flag and “2” does not.
    return (ParseNumberText(field) & 1u) != 0;
}

quint8 AccessOf(QStringView field) {
    if (field.compare(u"RO", Qt::CaseInsensitive) == 0) return NodeParam::kReadOnly;
    if (field.compare(u"WO", Qt::CaseInsensitive) == 0) return NodeParam::kWriteOnly;
    return NodeParam::kReadWrite;
}

// The items of "Index": split at commas, blanks after a comma skipped; an
// empty rest ends the list.
QStringList IndexItems(const QString& list) {
    QStringList items;
    // “P1, G1” is cut at 2, pos moves to 3 and past the blank to 4, which leaves “G1”. A comma at
    // the very end adds no item.
    qsizetype pos = 0;
    while (pos < list.size()) {
        const qsizetype comma = list.indexOf(QLatin1Char(','), pos);
        if (comma < 0) {
            items.append(list.mid(pos).trimmed());
            break;
        }
        items.append(list.mid(pos, comma - pos).trimmed());
        pos = comma + 1;
        while (pos < list.size() && list.at(pos) == QLatin1Char(' '))
            ++pos;
    }
    return items;
}

}  // namespace

NodeParam ParseParameter(QStringView definition) {
    QList<QStringView> f;
    NodeParam param;
    param.name = SplitFields(definition, 5, f);
    param.ndMapped = Flag(f[0]);
    param.ndFixed = Flag(f[1]);
    param.kindCode = static_cast<quint8>(ParseNumberText(f[2]) & 0x7u);
    param.objectIndex = ParseNumberText(f[3]);
    param.access = AccessOf(f[4]);
    return param;
}

NodeParam ParseGroup(QStringView definition, int* count) {
    QList<QStringView> f;
    NodeParam group;
    group.name = SplitFields(definition, 3, f);
    const qint32 n = static_cast<qint32>(ParseNumberText(f[0]));
    // The cap bounds the key lookups in ReadTree: a count of 5000 becomes 1024.
    if (count) *count = n < 1 ? 0 : qMin(n, kMaxGroupCount);
    group.ndMapped = Flag(f[1]);
    group.ndFixed = Flag(f[2]);
    return group;
}

std::vector<NodeParam> ReadTree(const IniFile& ini) {
    std::vector<NodeParam> tree;
    for (const QString& item : IndexItems(Value(ini, QStringLiteral("Index")))) {
        // Case matters here: “p1” would be read as a group.
        if (item.startsWith(QLatin1Char('P'))) {
            tree.push_back(ParseParameter(Value(ini, item)));
            continue;
        }
        int count = 0;
        NodeParam group = ParseGroup(Value(ini, item), &count);
        // Children are parsed as parameters only, so the tree is at most two levels deep. Item G1
        // with count 2 reads G1P1 and G1P2.
        for (int i = 1; i <= count; ++i)
            group.children.push_back(
                ParseParameter(Value(ini, QStringLiteral("%1P%2").arg(item).arg(i))));
        tree.push_back(std::move(group));
    }
    return tree;
}

void NumberMappedParams(std::vector<NodeParam>& tree) {
    // Unmapped parameters use up no number: with P1 and G1P2 mapped and G1P1 not, P1 gets 0 and
    // G1P2 gets 1.
    quint16 next = 0;
    ForEachParameter(tree, [&](NodeParam& param) {
        if (param.ndMapped) param.ndIndex = next++;
    });
}

}  // namespace NodeParamDefinition
