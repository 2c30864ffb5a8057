#pragma once

#include <QString>

// Turning file names read from model files (the catalogue, model ini files)
// into paths. Such names may use either slash and may differ in letter case
// from the files on disk; they are always resolved below a given directory.
namespace ModelFiles {

// The path of `name` below `dir`. Backslashes count as separators; empty and
// "." parts, ".." parts, a leading drive ("C:") and a leading separator are
// dropped (a drive-relative "C:x" keeps "x"), so the result never leaves `dir`. Each part is
// matched against the directory's entries: an exact name first, else the first entry (in name
// order) that equals it without regard to case; a part that matches nothing
// is kept as written. A name with no usable part gives `dir` itself.
QString ResolveUnder(const QString& dir, const QString& name);

}  // namespace ModelFiles
