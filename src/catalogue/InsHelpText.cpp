#include "catalogue/InsHelpText.h"

#include <algorithm>

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include "common/CodePage.h"
#include "common/DataType.h"
#include "common/FileErrorText.h"
#include "model/InsLibTexts.h"

namespace {

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString DirectionName(quint8 direction) {
    switch (direction) {
        case OperandSpec::Input:
            return QStringLiteral("IN");
        case OperandSpec::Output:
            return QStringLiteral("OUT");
        case OperandSpec::InOut:
            return QStringLiteral("INOUT");
        default:
            return QString();
    }
}

QString TypeName(quint8 type) {
    switch (type) {
        case DT_BOOL:
            return QStringLiteral("BOOL");
        case DT_INT16:
            return QStringLiteral("INT16");
        case DT_WORD:
            return QStringLiteral("WORD");
        case DT_INT32:
            return QStringLiteral("INT32");
        case DT_DWORD:
            return QStringLiteral("DWORD");
        case DT_REAL32:
            return QStringLiteral("REAL32");
        case DT_STR2:
            return QStringLiteral("STR2");
        case DT_STR4:
            return QStringLiteral("STR4");
        default:
            return QString::number(type);
    }
}

// "In1(IN):INT16"; an unnamed contact or coil operand reads "(IN):BOOL".
QString OperandText(const OperandSpec& op) {
    return op.name + QLatin1Char('(') + DirectionName(op.GetDirection()) + QStringLiteral("):") +
           TypeName(op.GetDataType());
}

QString FormLine(const InsRecord& record) {
    QStringList operands;
    for (const OperandSpec& op : record.operands) {
        if (op.GetDirection() == OperandSpec::NoDirection) continue;
        operands << OperandText(op);
    }
    QString line = record.mnemonic;
    if (!operands.isEmpty()) line += QLatin1Char(' ') + operands.join(QStringLiteral(", "));
    return QStringLiteral("<br>") + Escaped(line);
}

struct Paragraph {
    QString mnemonic;
    QString description;
    QStringList forms;
};

}  // namespace

namespace InsHelpText {

QString Build(const QList<InsGroup>& groups) {
    QList<Paragraph> paragraphs;
    for (const InsGroup& group : groups) {
        for (const InsRecord& record : group.records) {
            auto it = std::find_if(paragraphs.begin(), paragraphs.end(), [&](const Paragraph& p) {
                return p.mnemonic == record.mnemonic;
            });
            if (it == paragraphs.end()) {
                paragraphs.append({record.mnemonic, record.description, {}});
                it = paragraphs.end() - 1;
            }
            const QString form = FormLine(record);
            if (!it->forms.contains(form)) it->forms.append(form);
        }
    }

    QStringList lines;
    for (const Paragraph& p : paragraphs) {
        if (!lines.isEmpty()) lines << QString();
        QString head = QStringLiteral("<b>") + p.mnemonic + QStringLiteral("</b>");
        if (!p.description.isEmpty()) head += QLatin1Char(' ') + Escaped(p.description);
        lines << head;
        lines << p.forms;
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QByteArray Encode(const QList<InsGroup>& groups) {
    return CodePage::Encode(Build(groups));
}

bool SaveFile(const QList<InsGroup>& groups, const QString& path, QString* error) {
    const QString shownPath = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    const QByteArray bytes = Encode(groups);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = InsLibTexts::kFileError.arg(shownPath, FileErrorText(file));
        return false;
    }
    return true;
}

}  // namespace InsHelpText
