#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

// A user's manual written in Markdown, laid out by Qt's text document and
// written as a PDF. Pictures are named relative to the Markdown file; a line
// that holds only "[目录]" becomes the list of the chapters (level-2
// headings).
namespace ManualDocument {

// The heading texts of the document, in order.
QStringList Headings(const QTextDocument& document);

// Reads the Markdown file into `document`: its pictures resolved beside the
// file and no wider than the text column, the contents list filled in.
// False, with the reason, when the file cannot be read or a picture it names
// is missing.
[[nodiscard]] bool Load(const QString& markdownPath, QTextDocument& document, QString* error);

// Writes `document` as an A4 PDF with page numbers, titled `title`.
[[nodiscard]] bool WritePdf(const QTextDocument& document, const QString& title,
                            const QString& pdfPath, QString* error);

}  // namespace ManualDocument
