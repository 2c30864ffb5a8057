#include "common/ClipboardText.h"

QString JoinClipboardLines(QStringList& lines) {
    QString joined;
    for (QString& line : lines) {
        const qsizetype n = line.size();
        if (line.endsWith(u'\n')) {
            if (n < 2 || line[n - 2] != u'\r') line.insert(n - 1, u'\r');
        } else if (line.endsWith(u'\r')) {
            if (n >= 2 && line[n - 2] == u'\n') {
                line.replace(n - 2, 2, QStringLiteral("\r\n"));
            } else {
                line += u'\n';
            }
        } else {
            line += u"\r\n";
        }
        joined += line;
    }
    return joined;
}

void SplitClipboardText(QStringView text, QStringList& lines) {
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) text = text.left(zero);
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start).toString());
        const QChar pair = c == u'\r' ? u'\n' : u'\r';
        i += (i + 1 < text.size() && text[i + 1] == pair) ? 2 : 1;
        start = i;
    }
    lines.append(text.mid(start).toString());
}
