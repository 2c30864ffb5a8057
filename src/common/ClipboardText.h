#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The plain-text form in which the editors exchange lines through the
// clipboard: every line ends with CR LF.

// Makes every line end with CR LF (in place) and returns them joined: a line
// ending in LF gets the missing CR, LF CR becomes CR LF, a lone CR gets an LF
// and any other line gets CR LF.
QString JoinClipboardLines(QStringList& lines);

// Appends the lines of a clipboard text, read up to its first zero
// character: CR LF and LF CR end a line as one break, a lone CR or LF each
// end one; the text after the last break is the final line, so a text that
// ends with a break yields a final empty line.
void SplitClipboardText(QStringView text, QStringList& lines);
