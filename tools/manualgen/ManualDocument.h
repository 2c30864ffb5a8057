#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QTextDocument;

// A user's manual written in Markdown, laid out by Qt's text document on A4
// pages and written as a PDF. Pictures are named relative to the Markdown
// file, or found in the pictures folder given; each gets its description as
// a caption. A line that holds only "[目录]" becomes the contents list with
// page numbers; every heading becomes an entry of the PDF's outline. Each
// line of a code example is one monospaced line, so that a PDF viewer
// copies the example line by line.
namespace ManualDocument {

// The heading texts of the document, in order.
QStringList Headings(const QTextDocument& document);

// Reads the Markdown file into `document`: its pictures resolved in
// `pictureDir` when it holds them, else beside the file, each no wider than
// the text column, the contents list in place. False, with the reason, when
// the file cannot be read, a picture it names is missing, or a line of a
// code example puts several spaces or a TAB between its words (a viewer
// would copy such lines column by column).
[[nodiscard]] bool Load(const QString& markdownPath, const QString& pictureDir,
                        QTextDocument& document, QString* error);

// Lays `document` out on A4 pages with page numbers (headings kept with
// what follows them, pictures with their captions, no paragraph leaving a
// single line on a page) and writes it as a PDF titled `title`, created at
// `created`. The same document and date give the same bytes.
[[nodiscard]] bool WritePdf(QTextDocument& document, const QString& title, const QDateTime& created,
                            const QString& pdfPath, QString* error);

// The date a manual carries: SOURCE_DATE_EPOCH when it is set, otherwise a
// fixed date, so that a build does not write the time it ran.
QDateTime CreationDate();

}  // namespace ManualDocument
