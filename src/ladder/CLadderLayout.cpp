#include <algorithm>
#include <limits>
#include <vector>

#include "ladder/CLadder.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdTextMeasurer.h"
#include "ladder/LdWalk.h"
#include "model/InsRecord.h"
#include "model/OperandSpec.h"

namespace {

// Sums of positions and sizes, held within the range of a position however
// many elements a graph read from a file stacks up.
qint32 Sum(qint64 a, qint64 b, qint64 c = 0) {
    return static_cast<qint32>(std::clamp<qint64>(a + b + c, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

// The quotient rounded up, at most the largest element size.
qint32 CeilDiv(qint64 numerator, qint64 denominator) {
    if (denominator <= 0) return 0;
    return static_cast<qint32>(
        std::min<qint64>((numerator + denominator - 1) / denominator, LdElement::MaxSize));
}

// Passes of the row layout at most; rows settle after two in every graph an
// editor builds.
constexpr int kRowPasses = 8;

}  // namespace

qint32 CLadder::MeasureBoxWidth(const InsRecord& record, const LdMetrics& metrics) {
    if (LdElementKindFromCode(record.code) != LdElementKind::Box) return 2;
    QStringList inputs;
    QStringList outputs;
    for (const OperandSpec& spec : record.operands) {
        if (spec.GetDirection() == OperandSpec::Output)
            outputs.append(spec.name);
        else if (spec.GetDirection() == OperandSpec::Input ||
                 spec.GetDirection() == OperandSpec::InOut)
            inputs.append(spec.name);
    }
    QString longest = record.mnemonic;
    for (qsizetype k = 0; k < std::max(inputs.size(), outputs.size()); ++k) {
        const QString row = inputs.value(k) + outputs.value(k);
        if (row.size() > longest.size()) longest = row;
    }
    const qint64 textWidth =
        metrics.Measurer().TextWidth(u' ' + longest + u' ', metrics.textHeight);
    return std::clamp(CeilDiv(textWidth + 2 * metrics.boxTextMargin + 32, metrics.cellWidth), 3,
                      LdElement::MaxSize);
}

qint32 CLadder::BoxHeight(const LdElement& element, const LdMetrics& metrics) {
    if (element.kind != static_cast<quint8>(LdElementKind::Box)) return 1;
    qint64 n = std::max(CountInputRows(element), CountOutputRows(element));
    if (n > 0 && metrics.cellHeightUnits > 0 && n % metrics.cellHeightUnits == 0) ++n;
    return std::clamp(CeilDiv(metrics.unit * n + metrics.cellHeight, metrics.cellHeight), 1,
                      LdElement::MaxSize);
}

void CLadder::LayoutBoxHeights(LdNode* node, const LdMetrics& metrics) {
    WalkElements(node, [&](LdElement& element) {
        element.height = BoxHeight(element, metrics);
        return false;
    });
}

void CLadder::LayoutColumns(LdNode* node, qint32& width, const LdMetrics& metrics) {
    WalkGraph(
        node,
        [&](LdNode& n) {
            qint32 column = 0;
            for (const LdElement* in : n.incoming)
                column = std::max(column, Sum(in->column, in->width));
            n.column = column;
            width = std::max(width, column);
            return false;
        },
        [&](LdElement& element, std::size_t) {
            element.column = element.startNode->column;
            if (element.endNode == nullptr) {
                element.column = Sum(std::max(element.column, metrics.columns - 1), 1);
                if (element.column > width) width = Sum(element.column, element.width);
            }
            return false;
        });
}

void CLadder::LayoutRows(LdNode* node, qint32& rows) {
    WalkGraph(
        node,
        [&](LdNode& n) {
            n.row = &n == node || n.incoming.empty() ? 0 : n.incoming.front()->row;
            return false;
        },
        [&](LdElement& element, std::size_t index) {
            const LdNode* start = element.startNode;
            if (index == 0) {
                element.row = start->row;
            } else {
                const LdElement& previous = *start->outgoing[index - 1];
                // Where the branch of the previous element rejoins this one.
                const LdNode* stop = previous.endNode;
                while (stop != nullptr && !SubtreeContains(stop, &element))
                    stop = stop->outgoing.empty() ? nullptr : stop->outgoing.front()->endNode;
                qint32 bottom = Sum(previous.row, previous.height, -1);
                const LdNode* current = previous.endNode;
                while (current != nullptr && current != stop && !current->outgoing.empty()) {
                    const LdElement& last = *current->outgoing.back();
                    bottom = std::max(bottom, Sum(last.row, last.height, -1));
                    current = last.endNode;
                }
                element.row = Sum(bottom, 1);
            }
            rows = std::max(rows, Sum(element.row, element.height, -1));
            return false;
        });
}

void CLadder::LayoutNetwork(LdNetwork& network, const LdMetrics& metrics, bool boxHeights) {
    if (boxHeights) LayoutBoxHeights(network.root.get(), metrics);
    network.width = 0;
    LayoutColumns(network.root.get(), network.width, metrics);
    // A lower branch may look at rows of elements that the walk reaches only
    // later; laying out once from rows left by an earlier layout would make
    // the result depend on the edit history. Start from row 0 and repeat
    // until the rows settle, so the same graph always gets the same rows.
    LdWalkArena arena;
    std::pmr::vector<qint32> previous(arena.get());
    std::pmr::vector<qint32> rows(arena.get());
    WalkElements(network.root.get(), [&](LdElement& element) {
        element.row = 0;
        previous.push_back(0);
        return false;
    });
    // The rows before the first pass are all 0; `previous` holds them.
    for (int pass = 0; pass < kRowPasses; ++pass) {
        network.rows = 0;
        LayoutRows(network.root.get(), network.rows);
        rows.clear();
        WalkElements(network.root.get(), [&](const LdElement& element) {
            rows.push_back(element.row);
            return false;
        });
        if (rows == previous) break;
        std::swap(previous, rows);
    }
}
