#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// Width (advance) and height in pixels of a single line of text on the
// screen in the given font. The two names measure alike.
QSize GetTextExtent(const QString& text, const QFont& font);
QSize GetTextExtentOnDisplay(const QString& text, const QFont& font);
