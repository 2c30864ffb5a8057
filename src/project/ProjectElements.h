#pragma once

#include <QList>
#include <optional>

#include "common/ProjectItemCode.h"
#include "project/ElementViewKind.h"

class CData;

// The kind of view that shows the element of `code`; none for a code that
// names no element with a window of its own, or an element the project does
// not hold.
std::optional<ElementViewKind> ElementViewKindOf(const CData& data, ProjectItemCode code);

// The elements whose windows open when a project is created, opened or
// uploaded, in the order they are opened (the last one ends up in front).
// None while the project is locked.
QList<ProjectItemCode> StandardElementCodes(const CData& data);
