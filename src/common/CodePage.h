#pragma once

#include <QByteArray>
#include <QString>

// The Chinese ANSI code page (GBK) used by device-comment files, help texts,
// model ini files and unmarked archive texts.
namespace CodePage {

QString Decode(const QByteArray& bytes);
QByteArray Encode(const QString& text);

}  // namespace CodePage
