/*
 * Stacks the networks of a ladder program from top to bottom in pixels, and finds what lies under
 * a given point. A network's height is the sum of its title line, comment, element rows, device
 * comment table and gaps; HitTest steps through the same sums, so a change to one block has to be
 * made in both places. The lengths come from the shared `metrics_`, which zooming, the device
 * comment switch and printing replace, with `screenMetrics_` holding the screen's values
 * meanwhile. Scroll positions are kept in units of `metrics_.unit`, not in pixels, and their
 * ranges are only as fresh as the last UpdateScrollBars.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "ladder/CLadder.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdTextMeasurer.h"
#include "ladder/LdWalk.h"
#include "model/OperandSpec.h"

namespace {

// Heights are summed in 64 bits and cut to the 32-bit limits here, so a huge program saturates
// instead of wrapping to a negative height.
qint32 Clamp32(qint64 value) {
    return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

bool IsBox(const LdElement& element) {
    return element.kind == static_cast<quint8>(LdElementKind::Box);
}

// The upper end is excluded, so of two adjoining bands only one can claim the pixel at their
// border.
bool Inside(qint64 v, qint64 from, qint64 to) {
    return v >= from && v < to;
}

// The index of the `row`-th operand among the inputs (directions 0 and 2) or
// among the outputs, or -1.
qint32 OperandOfRow(const LdElement& element, qint32 row, bool outputs) {
    // Only operands of the wanted side are counted. With the directions Input, Output, InOut,
    // input row 1 gives index 2 and output row 0 gives index 1.
    qint32 seen = 0;
    for (qint32 i = 0; i < element.operands.size(); ++i) {
        const quint8 direction = element.operands[i].GetDirection();
        const bool isOutput = direction == OperandSpec::Output;
        const bool isInput = direction == OperandSpec::Input || direction == OperandSpec::InOut;
        if (outputs ? !isOutput : !isInput) continue;
        if (seen++ == row) return i;
    }
    return -1;
}

}  // namespace

quint8 CLadder::MeasureTextLines(const QString& text, qint32 width, const LdMetrics& metrics) {
    // Also guards the division below against a zero text height.
    if (metrics.textHeight <= 0) return 1;
    const qint64 height = metrics.Measurer().WrappedHeight(
        text, std::max(width, 1), metrics.textHeight - 2, metrics.textHeight);
    // Rounds up, so a partly filled line counts in full: height 33 at text height 16 gives 48 / 16
    // = 3 lines. The clamp keeps the result within quint8, and even an empty text takes one line.
    const qint64 lines = (height + metrics.textHeight - 1) / metrics.textHeight;
    return static_cast<quint8>(std::clamp<qint64>(lines, 1, 255));
}

// The 4 pixels are the inset behind the margin that HitTest also uses for the comment, so the text
// ends at `networkWidth`.
qint32 CLadder::CommentWidth() const {
    return metrics_.networkWidth - metrics_.leftMargin - 4;
}

// The first network starts at this height; the gap stays even when the program comment is hidden.
qint32 CLadder::HeaderHeight() const {
    qint64 height = metrics_.networkGap;
    if (SharedDisplay().programCommentShown)
        height += qint64{programCommentLines_} * metrics_.textHeight + metrics_.smallGap;
    return Clamp32(height);
}

// Counts only rows used by at least one box. Rows used solely by other elements stay in
// `deviceComments` but take no line in the table, so a row index there is not a table line number.
qint32 CLadder::CountDeviceCommentLines(const LdNetwork& network) {
    qint32 count = 0;
    for (const LdDeviceComment& row : network.deviceComments) {
        if (std::any_of(row.elements.begin(), row.elements.end(),
                        [](const LdElement* e) { return e != nullptr && IsBox(*e); }))
            ++count;
    }
    return count;
}

namespace {

// A hidden comment gives up its small gap too, not just its lines.
qint64 CommentBlock(const LdNetwork& network, const LdMetrics& metrics) {
    if (!CLadder::SharedDisplay().networkCommentsShown) return 0;
    return qint64{network.commentLines} * metrics.textHeight + metrics.smallGap;
}

// There is one row more than the network uses: 3 rows take 4 cell heights, and an empty network
// still takes one.
qint64 ElementArea(const LdNetwork& network, const LdMetrics& metrics) {
    return (qint64{std::max(network.rows, 0)} + 1) * metrics.cellHeight;
}

// One text line is added to the counted rows, so a shown table takes up space even when no row
// counts.
qint64 TableBlock(const LdNetwork& network, const LdMetrics& metrics) {
    if (!CLadder::SharedDisplay().deviceCommentTablesShown) return 0;
    return (qint64{CLadder::CountDeviceCommentLines(network)} + 1) * metrics.textHeight +
           metrics.tableGap;
}

}  // namespace

// ElementAreaOffset repeats the blocks above the elements, and HitTest runs through all of them in
// order. A new block has to be added to each, or clicks land beside the drawing.
qint32 CLadder::NetworkHeight(const LdNetwork& network) const {
    // A network without a root has no rows; its layout results are reset by
    // LayoutNetwork, so it takes one empty row.
    return Clamp32(metrics_.textHeight + CommentBlock(network, metrics_) +
                   ElementArea(network, metrics_) + metrics_.rowGap +
                   TableBlock(network, metrics_) + metrics_.networkGap);
}

// An index at or past the end gives the bottom of the last network, which TotalHeight relies on.
// Each call adds up all networks before `index`.
qint32 CLadder::NetworkTop(std::size_t index) const {
    qint64 top = HeaderHeight();
    for (std::size_t i = 0; i < index && i < networks_.size(); ++i)
        top += NetworkHeight(*networks_[i]);
    return Clamp32(top);
}

qint32 CLadder::ElementTop(std::size_t index) const {
    if (index >= networks_.size()) return NetworkTop(index);
    return Clamp32(qint64{NetworkTop(index)} + ElementAreaOffset(*networks_[index]));
}

// Distance from a network's top to its first element row, the same sum that HitTest calls `top`
// less `start`.
qint32 CLadder::ElementAreaOffset(const LdNetwork& network) const {
    return Clamp32(qint64{metrics_.textHeight} + CommentBlock(network, metrics_) + metrics_.rowGap);
}

qint32 CLadder::TotalHeight() const {
    return NetworkTop(networks_.size());
}

// Rebuilds the rows from nothing, in the order in which commented devices first appear. The rows
// keep plain pointers to the elements of the network's tree, so this has to run again once
// elements are removed or replaced.
void CLadder::CollectDeviceComments(LdNetwork& network, const DeviceParser& parse,
                                    const DeviceCommentLookup& deviceComment) {
    network.deviceComments.clear();
    WalkElements(network.root.get(), [&](LdElement& element) {
        for (qint32 k = 0; k < element.operands.size(); ++k) {
            CMem device;
            QString formatted;
            if (!parse(element.operands[k].text, device, formatted)) continue;
            // Case is ignored on both sides, so an operand "x1" joins the row keyed "X1" instead
            // of opening another.
            const QString key = element.operands[k].text.toUpper();
            auto row =
                std::find_if(network.deviceComments.begin(), network.deviceComments.end(),
                             [&](const LdDeviceComment& r) { return r.key.toUpper() == key; });
            if (row != network.deviceComments.end()) {
                // `elements` and `operandIndices` grow together: entry i of both describes one use
                // of the device, and FindDeviceCommentRow reads them as pairs.
                row->elements.append(&element);
                row->operandIndices.append(k);
                continue;
            }
            // A device without a comment gets no row, so its operands are not found by
            // FindDeviceCommentRow.
            if (deviceComment(device).isEmpty()) continue;
            LdDeviceComment added;
            added.device = device;
            added.key = formatted;
            added.elements.append(&element);
            added.operandIndices.append(k);
            network.deviceComments.append(added);
        }
        return false;
    });
}

// A row with a symbol shows the symbol's comment only; if that is empty or no symbol lookup is
// given, the device comment does not step in.
QString CLadder::GetDeviceCommentText(const LdDeviceComment& row,
                                      const DeviceCommentLookup& deviceComment,
                                      const SymbolCommentLookup& symbolComment) {
    if (row.symbol.isEmpty()) return deviceComment(row.device);
    return symbolComment ? symbolComment(row.symbol) : QString();
}

// Compares the element's address and the operand index, not the device text, and gives -1 for an
// operand without a row.
qint32 CLadder::FindDeviceCommentRow(const LdNetwork& network, const LdElement* element,
                                     qint32 operandIndex) {
    for (qint32 r = 0; r < network.deviceComments.size(); ++r) {
        const LdDeviceComment& row = network.deviceComments[r];
        for (qint32 i = 0; i < row.elements.size(); ++i) {
            if (row.elements[i] == element && row.operandIndices.value(i) == operandIndex) return r;
        }
    }
    return -1;
}

// Lays out with the current `metrics_`, so these have to be final before the call.
void CLadder::RelayoutAll() {
    for (auto& network : networks_)
        LayoutNetwork(*network, metrics_, true);
}

// Has to run after the networks are laid out, since it reads their widths and heights. A total
// height of 1000 at unit 16 gives a vertical range of 62, and a position of 80 is pulled back to
// 61.
void CLadder::UpdateScrollBars() {
    const qint32 unit = std::max(metrics_.unit, 1);
    scroll_.verticalRange = TotalHeight() / unit;
    scroll_.verticalPosition =
        std::clamp(scroll_.verticalPosition, 0, std::max(scroll_.verticalRange - 1, 0));
    qint32 widest = 0;
    for (const auto& network : networks_)
        widest = std::max(widest, network->width);
    // Network widths are in columns, so they are turned into pixels before the division by the
    // unit. The added 1 covers the remainder that the division drops.
    scroll_.horizontalRange =
        Clamp32((qint64{metrics_.cellWidth} * widest + metrics_.leftMargin) / unit + 1);
    scroll_.horizontalPosition =
        std::clamp(scroll_.horizontalPosition, 0, std::max(scroll_.horizontalRange - 1, 0));
}

// Works in units and relies on the ranges left by UpdateScrollBars. The result says whether the
// position moved, so a step back at position 0 gives false.
bool CLadder::ScrollBy(bool vertical, ScrollCommand command, qint32 trackedPosition) {
    qint32& position = vertical ? scroll_.verticalPosition : scroll_.horizontalPosition;
    const qint32 range = vertical ? scroll_.verticalRange : scroll_.horizontalRange;
    const qint32 page = vertical ? scroll_.verticalPage : scroll_.horizontalPage;
    // The sum is 64-bit, so adding a page to a large position cannot overflow before it is
    // clamped.
    qint64 next = position;
    switch (command) {
        case ScrollCommand::LineBack:
            next -= 1;
            break;
        case ScrollCommand::LineForward:
            next += 1;
            break;
        case ScrollCommand::PageBack:
            next -= page;
            break;
        case ScrollCommand::PageForward:
            next += page;
            break;
        case ScrollCommand::Track:
            next = trackedPosition;
            break;
    }
    next = std::clamp<qint64>(next, 0, std::max(range, 0));
    const bool changed = next != position;
    position = static_cast<qint32>(next);
    return changed;
}

bool CLadder::Wheel(bool up) {
    // Upwards moves 2 units and downwards 3. From position 1, an upward turn gives -1, clamped to
    // 0; a second one changes nothing and gives false.
    const qint64 next = qint64{scroll_.verticalPosition} + (up ? -2 : 3);
    const auto clamped =
        static_cast<qint32>(std::clamp<qint64>(next, 0, std::max(scroll_.verticalRange, 0)));
    const bool changed = clamped != scroll_.verticalPosition;
    scroll_.verticalPosition = clamped;
    return changed;
}

// Only the sign of `step` matters, and one call changes the unit by one pixel. False means that
// the metrics are untouched. On true they have changed, but the networks are not laid out again
// and the scroll ranges not renewed here.
bool CLadder::Zoom(qint32 step) {
    const qint32 unit = metrics_.unit + (step > 0 ? 1 : -1);
    if (step == 0 || unit < LdMetrics::MinUnit || unit > LdMetrics::MaxUnit) return false;
    // Needs the old unit for the difference, so it has to stand before the assignment.
    metrics_.textHeight += unit - metrics_.unit;
    metrics_.unit = unit;
    metrics_.DeriveCellSizes();
    // Without this copy, a later SetMetrics(false, ...) could bring back the size from before the
    // zoom.
    screenMetrics_ = metrics_;
    return true;
}

// The relayout comes last because it reads `metrics_`, whose cell sizes are derived again after
// the flag is set.
void CLadder::SetDeviceCommentsShown(bool shown) {
    metrics_.deviceCommentsShown = shown;
    metrics_.DeriveCellSizes();
    screenMetrics_ = metrics_;
    RelayoutAll();
}

// Printing calls come in pairs: true stores the screen metrics and switches, false restores them
// and ignores `scale`. A second true without a false between them would store the print metrics as
// the screen's.
void CLadder::SetMetrics(bool printing, double scale) {
    if (!printing) {
        metrics_ = screenMetrics_;
        return;
    }
    screenMetrics_ = metrics_;
    const LdMetrics defaults;
    // The unit shrinks by 4 screen pixels before it is scaled; every other
    // length follows the unit, so the page shows the screen's drawing with
    // its texts fitting their bands as they fit on the screen.
    metrics_.unit = std::max(static_cast<qint32>(std::trunc((screenMetrics_.unit - 4) * scale)), 1);
    // Taken from the truncated unit, so the other lengths keep in proportion to the unit really
    // used. Screen unit 20 at scale 3 gives unit 48 and factor 2.4, and a text height of 18
    // becomes 43.
    const double factor = double(metrics_.unit) / std::max(screenMetrics_.unit, 1);
    auto scaled = [factor](qint32 value) {
        return static_cast<qint32>(std::trunc(value * factor));
    };
    metrics_.textHeight = scaled(screenMetrics_.textHeight);
    // Margins and gaps are scaled from the default lengths, while the text height above starts
    // from the current screen value, which zooming changes.
    metrics_.leftMargin = scaled(defaults.leftMargin);
    metrics_.smallGap = scaled(defaults.smallGap);
    metrics_.networkGap = scaled(defaults.networkGap);
    metrics_.rowGap = scaled(defaults.rowGap);
    metrics_.tableGap = scaled(defaults.tableGap);
    metrics_.titleLabelWidth = scaled(defaults.titleLabelWidth);
    metrics_.boxTextMargin = scaled(defaults.boxTextMargin);
    // Comes last, once the unit has its print value.
    metrics_.DeriveCellSizes();
}

// Switches to print metrics just for the measurement, then restores metrics and scroll state. The
// networks are not laid out again, so their stored row and comment line counts are used. It must
// not be called while print metrics are active, as the screen metrics would be overwritten.
qint32 CLadder::GetPrintHeight(double scale) {
    const ScrollState saved = scroll_;
    scroll_.horizontalPosition = 0;
    scroll_.verticalPosition = 0;
    SetMetrics(true, scale);
    const qint32 height = TotalHeight();
    SetMetrics(false, scale);
    scroll_ = saved;
    return height;
}

// Takes `x` and `y` in drawing coordinates, with the scroll offset already added. It first narrows
// down by `y` to a network and a block, then tries nodes, wires and elements; the first match
// wins, so this order settles overlaps.
LdHit CLadder::HitTest(qint32 x, qint32 y) const {
    LdHit hit;
    const LdMetrics& m = metrics_;
    // The margin strip stays fixed on the screen: it is tested in client x.
    const qint64 clientX = qint64{x} - qint64{scroll_.horizontalPosition} * m.unit;
    const qint64 header = HeaderHeight();
    if (y < header) return hit;
    qint64 start = header;
    std::size_t index = 0;
    for (; index < networks_.size(); ++index) {
        const qint64 height = NetworkHeight(*networks_[index]);
        if (Inside(y, start, start + height)) break;
        start += height;
    }
    if (index >= networks_.size()) return hit;
    LdNetwork& network = *networks_[index];
    // Set before anything else is tested, so a point that hits nothing inside a network still
    // names the network.
    hit.network = &network;
    // The margin strip wins over the block beside it. A point between the strip and `from`, or
    // beyond `networkWidth`, leaves the kind unchanged.
    auto marginOr = [&](LdHitKind inside, qint64 from) {
        if (clientX <= m.leftMargin)
            hit.kind = LdHitKind::NetworkMargin;
        else if (Inside(x, from, m.networkWidth))
            hit.kind = inside;
        return hit;
    };
    // Title line.
    if (y < start + m.textHeight)
        return marginOr(LdHitKind::NetworkTitle, qint64{m.leftMargin} + 4 + m.titleLabelWidth);
    const qint64 commentEnd = start + m.textHeight + CommentBlock(network, m);
    if (y < commentEnd) return marginOr(LdHitKind::NetworkComment, qint64{m.leftMargin} + 4);
    const qint64 top = commentEnd + m.rowGap;  // T
    if (y < top) return marginOr(LdHitKind::Nothing, 0);
    const qint64 areaEnd = top + ElementArea(network, m);
    if (y >= areaEnd) {
        if (y >= areaEnd + TableBlock(network, m)) return hit;  // the gap after the network
        return marginOr(LdHitKind::DeviceCommentTable, qint64{m.leftMargin} + 4);
    }
    // Here the strip ends 4 pixels earlier than in the text blocks, which leaves room to hit the
    // node line at column 0 from its left side.
    if (clientX <= m.leftMargin - 4) {
        hit.kind = LdHitKind::NetworkMargin;
        return hit;
    }
    // The wire runs below the operand band, and below the comment band too when that is shown.
    // With unit 16 its centre lies 2 * 16 + 8 = 40 pixels below the row's top with comments, and
    // 24 without.
    const qint64 k = m.deviceCommentsShown ? 2 : 1;
    auto columnX = [&](qint64 column) { return m.leftMargin + column * m.cellWidth; };
    auto rowTop = [&](qint64 row) { return top + row * m.cellHeight; };
    auto wireY = [&](qint64 row) { return rowTop(row) + k * m.unit + m.unit / 2; };
    LdNode* root = network.root.get();
    // Vertical lines of nodes.
    WalkNodes(root, [&](LdNode& node) {
        // A node with fewer than two elements on both sides has no branch, so there is no vertical
        // line to hit.
        if (node.incoming.size() < 2 && node.outgoing.size() < 2) return false;
        // The line ends at the last element of the side with more branches, which takes the
        // branches to be held from top to bottom. That side has at least two entries here, so
        // back() is valid.
        const LdElement* last = node.incoming.size() >= node.outgoing.size()
                                    ? node.incoming.back()
                                    : node.outgoing.back().get();
        const qint64 lineX = columnX(node.column);
        const qint64 y1 = wireY(node.row);
        const qint64 y2 = wireY(last->row);
        // Gives a tolerance of 4 pixels on each side: a line at x = 100 is hit from 96 to 104.
        if (Inside(x, lineX - 4, lineX + 5) && Inside(y, y1 - 4, y2 + 5)) {
            hit.kind = LdHitKind::Node;
            hit.node = &node;
            return true;
        }
        return false;
    });
    if (hit.kind != LdHitKind::Nothing) return hit;
    // Horizontal wires before and after elements.
    WalkElements(root, [&](LdElement& element) {
        if (!Inside(y, rowTop(element.row), rowTop(element.row) + m.cellHeight)) return false;
        const qint64 startX = columnX(element.startNode->column);
        const qint64 elementX = columnX(element.column);
        const qint64 rightX = columnX(qint64{element.column} + element.width);
        // Starting 5 pixels from the node leaves the node line's tolerance to the node. The whole
        // height of the row counts, not just the pixels near the wire.
        const bool before = elementX > startX && Inside(x, startX + 5, elementX - 5);
        // An open end has no wire behind it. If the element reaches right up to its end node, the
        // range is empty and nothing matches.
        const bool after = element.endNode != nullptr &&
                           Inside(x, rightX + 5, columnX(element.endNode->column) - 5);
        if (!before && !after) return false;
        hit.kind = LdHitKind::Wire;
        hit.element = &element;
        return true;
    });
    if (hit.kind != LdHitKind::Nothing) return hit;
    // Elements and their operands.
    WalkElements(root, [&](LdElement& element) {
        const qint64 ex = columnX(element.column);
        const qint64 right = columnX(qint64{element.column} + element.width);
        const qint64 ey = rowTop(element.row);
        if (IsBox(element)) {
            const qint64 rows = std::max(CountInputRows(element), CountOutputRows(element));
            for (qint64 j = 0; j < rows; ++j) {
                // Operand rows start below the box's first cell and are one unit high. With unit
                // 16 and 4 units per cell, row 0 starts 64 pixels below the top and row 1 at 80.
                const qint64 bandY = ey + (m.cellHeightUnits + j) * m.unit;
                if (!Inside(y, bandY, bandY + m.unit)) continue;
                const qint32 input = OperandOfRow(element, static_cast<qint32>(j), false);
                const qint32 output = OperandOfRow(element, static_cast<qint32>(j), true);
                // The input area is one cell wide and ends one unit inside the left edge; the
                // output area mirrors it on the right. They are tested before the box's body,
                // which would otherwise claim the part that lies inside.
                if (input >= 0 && Inside(x, ex + m.unit - m.cellWidth, ex + m.unit)) {
                    hit.kind = LdHitKind::BoxInput;
                    hit.operandIndex = input;
                } else if (output >= 0 && Inside(x, right - m.unit, right - m.unit + m.cellWidth)) {
                    hit.kind = LdHitKind::BoxOutput;
                    hit.operandIndex = output;
                }
                // A row without an operand on the side that was hit falls through, so the box
                // itself can still be found below.
                if (hit.kind != LdHitKind::Nothing) {
                    hit.element = &element;
                    return true;
                }
            }
        }
        if (!Inside(x, ex, right) || !Inside(y, ey, ey + qint64{element.height} * m.cellHeight))
            return false;
        hit.kind = LdHitKind::Element;
        hit.element = &element;
        // A box's operands were tested above, so what remains is its body.
        if (IsBox(element) || element.operands.isEmpty()) return true;
        // Divides the element into bands one unit high, counted from its top; a band that matches
        // no operand below keeps the kind Element.
        const qint64 band = (y - ey) / std::max(m.unit, 1);
        const qint64 bottomBand = m.cellHeightUnits - 1;
        // The bands mirror each other: comment and operand from the top, second operand and its
        // comment at the bottom. With 6 units per cell these are bands 0 and 1, then 4 and 5. The
        // lower pair exists only for exactly two operands.
        if (m.deviceCommentsShown) {
            if (band == 0) {
                hit.kind = LdHitKind::OperandComment;
                hit.operandIndex = 0;
            } else if (band == 1) {
                hit.kind = LdHitKind::FirstOperand;
                hit.operandIndex = 0;
            } else if (element.operands.size() == 2 && band == bottomBand - 1) {
                hit.kind = LdHitKind::SecondOperand;
                hit.operandIndex = 1;
            } else if (element.operands.size() == 2 && band == bottomBand) {
                hit.kind = LdHitKind::OperandComment;
                hit.operandIndex = 1;
            }
        } else if (band == 0) {
            // Without comments the operands move to the outermost bands: with 4 units per cell,
            // band 0 is the first operand and band 3 the second.
            hit.kind = LdHitKind::FirstOperand;
            hit.operandIndex = 0;
        } else if (element.operands.size() == 2 && band == bottomBand) {
            hit.kind = LdHitKind::SecondOperand;
            hit.operandIndex = 1;
        }
        return true;
    });
    return hit;
}
