/*
 * Rewrites a finished PDF in memory by splitting it into numbered objects, changing a few of them
 * and writing the whole file out again. Finish drives the work: ReadObjects fills a map from
 * object number to raw bytes, the character maps and the date are edited there, AddOutline appends
 * new objects, and a fresh cross-reference table is built from the final sizes. Objects keep their
 * numbers throughout, so references between them need no change. Offsets are counted only after
 * the last edit, because any change in length moves whatever follows it.
 */
#include "PdfFinish.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace PdfFinish {

namespace {

// An object of the file: "N 0 obj ... endobj" as written, without what
// follows it.
using Objects = QMap<int, QByteArray>;

// Its constant false lets a caller store the reason and leave in one return statement; a null
// `error` just drops the text.
bool Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

// Reads the objects through the cross-reference table at the file's end:
// each runs from its offset to the next object's (or the table's) offset.
bool ReadObjects(const QByteArray& pdf, QByteArray& header, Objects& objects, QByteArray& trailer,
                 QString* error) {
    // The last occurrence is taken because the pointer to the table stands at the file's end, and
    // the same word could occur earlier inside stream data.
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) return Fail(error, QStringLiteral("no startxref"));
    bool ok = false;
    const qsizetype xref =
        pdf.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // The offset must lie before "startxref" and land on the word "xref", so a file whose
    // cross-references are kept in a stream object is refused here.
    if (!ok || xref <= 0 || xref >= start || !pdf.mid(xref).startsWith("xref"))
        return Fail(error, QStringLiteral("no cross-reference table"));
    QList<QByteArray> lines = pdf.mid(xref, start - xref).split('\n');
    // "xref", "0 N", N entries, then "trailer" and the trailer dictionary.
    const QList<QByteArray> range = lines.value(1).trimmed().split(' ');
    const int first = range.value(0).toInt();
    const int count = range.value(1).toInt();
    // toInt gives 0 for text that is not a number, so a missing count is refused too. Entry i
    // stands at lines[2 + i], and the size check keeps that index inside the list for each i below
    // count.
    if (first != 0 || count <= 0 || lines.size() < count + 3)
        return Fail(error, QStringLiteral("unexpected cross-reference table"));
    QList<std::pair<qsizetype, int>> offsets;
    // Entry 0 is the head of the free list and never a real object, so the loop starts at 1.
    // Entries not marked "n" are skipped and leave a gap in the numbering.
    for (int i = 1; i < count; ++i) {
        const QList<QByteArray> entry = lines[2 + i].trimmed().split(' ');
        if (entry.value(2) != "n") continue;
        offsets.append({entry.value(0).toLongLong(), i});
    }
    // Object numbers need not follow file order, and an object's end is known only from the next
    // start. With starts 15 and 80 and the table at 200, the objects are bytes 15 to 79 and 80 to
    // 199.
    std::sort(offsets.begin(), offsets.end());
    if (offsets.isEmpty()) return Fail(error, QStringLiteral("no objects"));
    header = pdf.left(offsets.first().first);
    for (int i = 0; i < offsets.size(); ++i) {
        const qsizetype from = offsets[i].first;
        const qsizetype to = i + 1 < offsets.size() ? offsets[i + 1].first : xref;
        QByteArray object = pdf.mid(from, to - from);
        // Checking the number at each offset catches a table that does not match the file before
        // any bytes are filed under the wrong object.
        if (!object.startsWith(QByteArray::number(offsets[i].second) + " 0 obj"))
            return Fail(error,
                        QStringLiteral("object %1 not at its offset").arg(offsets[i].second));
        objects.insert(offsets[i].second, object);
    }
    const qsizetype trailerAt = pdf.indexOf("trailer", xref);
    if (trailerAt < 0 || trailerAt > start) return Fail(error, QStringLiteral("no trailer"));
    trailer = pdf.mid(trailerAt + 7, start - trailerAt - 7).trimmed();
    return true;
}

// The number of the object that `key` refers to in `dictionary` ("/Key N 0 R").
int Reference(const QByteArray& dictionary, const char* key) {
    // White space is required right after the key, so "Length" does not match "/Length1". Object 0
    // is never in use, which lets 0 stand for "no such reference".
    const QRegularExpression pattern(
        QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(dictionary));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Replaces the stream data of `object`, with its length (direct, or the
// object it refers to) made to fit.
bool SetStream(Objects& objects, int number, const QByteArray& data) {
    // This reference stays valid while the length object is written below, since inserting into
    // the map does not move its other elements.
    QByteArray& object = objects[number];
    const qsizetype begin = object.indexOf("stream\n");
    const qsizetype end = object.lastIndexOf("endstream");
    if (begin < 0 || end < begin) return false;
    QByteArray dictionary = object.left(begin);
    const QByteArray rest = object.mid(end);
    static const QRegularExpression direct(QStringLiteral("/Length\\s+(\\d+)(?!\\s+0\\s+R)"));
    const QString text = QString::fromLatin1(dictionary);
    // In "/Length 12 0 R" the 12 is an object number and not a size, so object 12 is rewritten and
    // the dictionary stays as it is. The direct form is tried only when no reference is found.
    if (const int lengthObject = Reference(dictionary, "Length")) {
        objects[lengthObject] = QByteArray::number(lengthObject) + " 0 obj\n" +
                                QByteArray::number(data.size()) + "\nendobj\n";
    } else if (const QRegularExpressionMatch match = direct.match(text); match.hasMatch()) {
        // Latin-1 turns each byte into one character and back, so match positions equal byte
        // positions and binary bytes survive the trip.
        dictionary = text.left(match.capturedStart())
                         .append(QStringLiteral("/Length %1").arg(data.size()))
                         .append(text.mid(match.capturedEnd()))
                         .toLatin1();
    } else {
        return false;
    }
    // The data ends with the line break before "endstream", as written.
    object = dictionary + "stream\n" + data + "\n" + rest;
    return true;
}

// Counterpart of SetStream: it drops the one line break that SetStream puts back before
// "endstream". An object without a stream gives empty data. The bytes are returned as stored, with
// no filter undone.
QByteArray StreamData(const QByteArray& object) {
    const qsizetype begin = object.indexOf("stream\n");
    const qsizetype end = object.lastIndexOf("endstream");
    if (begin < 0 || end < begin) return {};
    QByteArray data = object.mid(begin + 7, end - begin - 7);
    if (data.endsWith('\n')) data.chop(1);
    return data;
}

// Code points above U+FFFF become a surrogate pair: U+2F00 gives "<2F00>", U+20000 gives
// "<D840DC00>".
QByteArray Utf16Hex(char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    QByteArray hex;
    for (QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + hex + '>';
}

// The code point of a destination "<XXXX>" (or a surrogate pair), 0 when
// it is something else.
char32_t CodePoint(const QByteArray& token) {
    if (!token.startsWith('<') || !token.endsWith('>')) return 0;
    const QByteArray hex = token.mid(1, token.size() - 2);
    if (hex.size() != 4 && hex.size() != 8) return 0;
    bool ok = false;
    const char16_t high = char16_t(hex.left(4).toUInt(&ok, 16));
    if (!ok) return 0;
    if (hex.size() == 4) return high;
    const char16_t low = char16_t(hex.mid(4).toUInt(&ok, 16));
    return ok ? QChar::surrogateToUcs4(high, low) : 0;
}

// A token without an entry in `textLayer` is returned as it was written, not formatted again, so
// its bytes do not change.
QByteArray Mapped(const QByteArray& token, const QHash<char32_t, char32_t>& textLayer) {
    const auto it = textLayer.constFind(CodePoint(token));
    return it == textLayer.cend() ? token : Utf16Hex(it.value());
}

// The leading FEFF is the byte order mark that tells a PDF reader the string is UTF-16 and not its
// one-byte encoding. Hex form also spares escaping brackets and backslashes: "A" gives
// "<FEFF0041>".
QByteArray Hex16(const QString& text) {
    QByteArray hex = "<FEFF";
    for (QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// Fixed notation is needed because PDF numbers have no exponent form; 770.5 becomes "770.50".
QByteArray Real(double value) {
    return QByteArray::number(value, 'f', 2);
}

// Outline items as objects numbered from `next`; returns the root's number.
int AddOutline(Objects& objects, const QList<OutlineEntry>& entries, const QList<int>& pages) {
    // New numbers start above the highest in use, so nothing is overwritten; `objects` must not be
    // empty. If the highest is 40, the root is 41 and entry 0 is 42.
    const int root = objects.lastKey() + 1;
    const int count = int(entries.size());
    // Parent of each entry: the nearest earlier entry of a lower level.
    QList<int> parent(count, -1);
    // Searching backwards finds the nearest heading above. Levels 1, 2, 3, 2 give parents -1, 0,
    // 1, 0; a skipped level, as in 1, 3, still hangs the 3 under the 1. An entry with no lower
    // level before it keeps -1, which stands for the root.
    for (int i = 0; i < count; ++i)
        for (int j = i - 1; j >= 0; --j)
            if (entries[j].level < entries[i].level) {
                parent[i] = j;
                break;
            }
    auto number = [root](int index) { return index < 0 ? root : root + 1 + index; };
    auto children = [&](int index) {
        QList<int> list;
        for (int i = 0; i < count; ++i)
            if (parent[i] == index) list.append(i);
        return list;
    };
    // A leaf gets none of these keys, as there would be no object for /First and /Last to name.
    auto links = [&](int index, QByteArray& dictionary) {
        const QList<int> kids = children(index);
        if (kids.isEmpty()) return;
        dictionary += "/First " + QByteArray::number(number(kids.first())) + " 0 R\n";
        dictionary += "/Last " + QByteArray::number(number(kids.last())) + " 0 R\n";
        dictionary += "/Count " + QByteArray::number(kids.size()) + '\n';
    };
    QByteArray top = QByteArray::number(root) + " 0 obj\n<<\n/Type /Outlines\n";
    links(-1, top);
    objects.insert(root, top + ">>\nendobj\n");
    for (int i = 0; i < count; ++i) {
        // Neighbours are those under the same parent, not the next entries in the list: with
        // levels 1, 2, 3, 2, entry 1 is followed by entry 3. The first sibling has no /Prev and
        // the last no /Next.
        const QList<int> siblings = children(parent[i]);
        const qsizetype at = siblings.indexOf(i);
        QByteArray item = QByteArray::number(number(i)) + " 0 obj\n<<\n/Title " +
                          Hex16(entries[i].title) + "\n/Parent " +
                          QByteArray::number(number(parent[i])) + " 0 R\n";
        if (at > 0) item += "/Prev " + QByteArray::number(number(siblings[at - 1])) + " 0 R\n";
        if (at + 1 < siblings.size())
            item += "/Next " + QByteArray::number(number(siblings[at + 1])) + " 0 R\n";
        links(i, item);
        // A page index outside the document is moved to its first or last page. `pages` holds
        // object numbers and must not be empty, or the clamp would have an upper bound below its
        // lower one; Finish checks this before the call.
        const int page = pages.value(std::clamp(entries[i].page, 0, int(pages.size()) - 1));
        // The null in the destination leaves the viewer's zoom as it is when the reader follows
        // the entry.
        item += "/Dest [" + QByteArray::number(page) + " 0 R /XYZ 0 " + Real(entries[i].top) +
                " null]\n>>\nendobj\n";
        objects.insert(number(i), item);
    }
    return root;
}

// The time is converted before the "Z" is added, so 03:04:05 on 2 January 2024 at UTC+1 becomes
// "(D:20240102020405Z)".
QByteArray PdfDate(const QDateTime& when) {
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

}  // namespace

QByteArray MendToUnicodeMap(const QByteArray& cmap, const QHash<char32_t, char32_t>& textLayer) {
    QList<QByteArray> lines = cmap.split('\n');
    // The section carries over from line to line, since the entries themselves do not say which
    // kind they are. Lines outside both kinds, such as the code space range, pass through
    // untouched.
    enum { Other, Ranges, Chars } section = Other;
    static const QRegularExpression token(QStringLiteral("<[0-9A-Fa-f]*>|\\[|\\]"));
    for (QByteArray& line : lines) {
        // The opening line begins with an entry count, as in "2 beginbfrange", so only its end is
        // compared.
        if (line.endsWith("beginbfrange")) {
            section = Ranges;
            continue;
        }
        if (line.endsWith("beginbfchar")) {
            section = Chars;
            continue;
        }
        if (line.startsWith("endbf")) {
            section = Other;
            continue;
        }
        if (section == Other) continue;
        QList<QByteArray> tokens;
        for (auto it = token.globalMatch(QString::fromLatin1(line)); it.hasNext();)
            tokens.append(it.next().captured().toLatin1());
        if (section == Chars && tokens.size() == 2) {
            line = tokens[0] + ' ' + Mapped(tokens[1], textLayer);
        } else if (section == Ranges && tokens.size() >= 3) {
            QList<QByteArray> destinations;
            if (tokens[2] == "[") {
                // Leaves out the two source codes, the opening bracket and the closing one.
                // "<0003> <0005> [<0041> <0042> <0043>]" has 7 tokens, so 3 destinations are taken
                // from index 3.
                destinations = tokens.mid(3, tokens.size() - 4);
            } else {
                // "<first> <last> <start>": consecutive code points from start.
                const char32_t begin = char32_t(CodePoint(tokens[0]));
                const char32_t end = char32_t(CodePoint(tokens[1]));
                const char32_t start = CodePoint(tokens[2]);
                bool touched = false;
                for (char32_t c = start; c <= start + (end - begin); ++c)
                    touched = touched || textLayer.contains(c);
                // A range with no affected code point keeps its short form. Otherwise it is
                // spelled out, because replaced destinations may no longer be consecutive: "<0010>
                // <0012> <2F00>" with 2F00 mapped to 4E00 becomes "<0010> <0012> [<4E00> <2F01>
                // <2F02> ]".
                if (!touched) continue;
                for (char32_t c = start; c <= start + (end - begin); ++c)
                    destinations.append(Utf16Hex(c));
            }
            QByteArray mended = tokens[0] + ' ' + tokens[1] + " [";
            for (const QByteArray& d : destinations)
                mended += Mapped(d, textLayer) + ' ';
            line = mended + ']';
        }
    }
    return lines.join('\n');
}

// `pdf` is assigned only at the very end, so a failed call leaves the caller's bytes as they were.
bool Finish(QByteArray& pdf, const Fixes& fixes, QString* error) {
    QByteArray header;
    Objects objects;
    QByteArray trailer;
    if (!ReadObjects(pdf, header, objects, trailer, error)) return false;

    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const QByteArray data = StreamData(it.value());
        // Character maps are recognised by their content, and only where the stream is stored as
        // plain text; other streams are not touched.
        if (!data.contains("begincmap")) continue;
        if (!SetStream(objects, it.key(), MendToUnicodeMap(data, fixes.textLayer)))
            return Fail(error, QStringLiteral("cannot rewrite object %1").arg(it.key()));
    }

    // A trailer without /Info gives 0, which is never a key of the map, so the date step is
    // skipped without an error. An existing date is replaced, but none is added.
    if (const int info = Reference(trailer, "Info"); objects.contains(info)) {
        static const QRegularExpression date(QStringLiteral("/CreationDate\\s*\\([^)]*\\)"));
        QString text = QString::fromLatin1(objects[info]);
        text.replace(
            date, QStringLiteral("/CreationDate ") + QString::fromLatin1(PdfDate(fixes.created)));
        objects[info] = text.toLatin1();
    }

    const int catalog = Reference(trailer, "Root");
    if (!objects.contains(catalog)) return Fail(error, QStringLiteral("no catalogue"));
    const int pageTree = Reference(objects[catalog], "Pages");
    QList<int> pages;
    {
        // The references in /Kids are taken in order as the pages, so position i is page index i.
        // This relies on a page tree of one level, with no intermediate nodes.
        const QByteArray tree = objects.value(pageTree);
        const qsizetype kids = tree.indexOf("/Kids");
        const qsizetype close = tree.indexOf(']', kids);
        if (kids < 0 || close < 0) return Fail(error, QStringLiteral("no page list"));
        static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
        for (auto it = ref.globalMatch(QString::fromLatin1(tree.mid(kids, close - kids)));
             it.hasNext();)
            pages.append(it.next().captured(1).toInt());
    }
    if (!fixes.outline.isEmpty() && !pages.isEmpty()) {
        const int outline = AddOutline(objects, fixes.outline, pages);
        QByteArray& root = objects[catalog];
        // The last ">>" closes the catalogue's own dictionary, while those of nested dictionaries
        // come earlier. /UseOutlines asks the viewer to show the outline panel on opening.
        const qsizetype end = root.lastIndexOf(">>");
        root.insert(end,
                    "/Outlines " + QByteArray::number(outline) + " 0 R\n/PageMode /UseOutlines\n");
    }

    // Written anew: objects in number order, every offset counted.
    QByteArray out = header;
    // Taken after the outline is added, so its objects are counted. The size is the highest number
    // plus one, as entry 0 counts too; an offset still at -1 afterwards marks a number with no
    // object.
    const int size = objects.lastKey() + 1;
    QList<qsizetype> offsets(size, -1);
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        offsets[it.key()] = out.size();
        out += it.value();
        if (!out.endsWith('\n')) out += '\n';
    }
    const qsizetype xref = out.size();
    // Each entry must be exactly 20 bytes, including the space before the line break, because
    // readers compute an entry's position from its number. Offset 1234 is written as "0000001234
    // 00000 n " and a line break.
    out += "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n";
    for (int i = 1; i < size; ++i) {
        // Gaps are written as free entries, since the single section from 0 needs a line for each
        // number.
        if (offsets[i] < 0)
            out += "0000000000 65535 f \n";
        else
            out += QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    }
    // /Size has to match the new table, which grew with the outline. /Root and /Info stay valid
    // because no object was renumbered.
    static const QRegularExpression sizeEntry(QStringLiteral("/Size\\s+\\d+"));
    out += "trailer\n" +
           QString::fromLatin1(trailer)
               .replace(sizeEntry, QStringLiteral("/Size %1").arg(size))
               .toLatin1() +
           "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    pdf = out;
    return true;
}

}  // namespace PdfFinish
