#pragma once

#include <QStringList>

#include "ladder/LdMetrics.h"
#include "ladder/LdNode.h"

class CInsLib;

// Turns the instruction-list lines of one network of the older network list
// back into a graph: loads open blocks, AND and OR forms extend them, ANB and
// ORB join them, MPS, MRD and MPP branch after outputs. A line that cannot
// apply (no element, too few open blocks, MRD or MPP without MPS) is skipped.
// Throws ArchiveError (BadRecord) when the lines would make a graph that
// walks cannot take (a loop). No lines give no graph.
LdNodeTree BuildGraphFromLines(const QStringList& lines, const CInsLib& insLib,
                               const LdMetrics& metrics);
