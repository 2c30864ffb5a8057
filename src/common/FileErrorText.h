#pragma once

#include <QString>

class QFileDevice;

// The user's text of what went wrong with `file`: what failed, in our words,
// and after it in brackets the system's own reason when it gave one (the
// system speaks its own language).
QString FileErrorText(const QFileDevice& file);
