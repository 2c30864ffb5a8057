/*
 * Flattens the drawing's inputs into 32-bit words and repaints the kept image only when they
 * differ from those of the last drawing. Anything more that PaintToolPath comes to read from the
 * store must also go into CollectInputs, or a stale picture would stay on screen.
 */
#include "cnc/ui/ToolPathPicture.h"

#include <QPainter>
#include <bit>

#include "cnc/CncLineStore.h"
#include "cnc/ui/ToolPathPainting.h"

namespace {

void Put(std::vector<quint32>& out, float value) {
    // Comparing bits lets a NaN equal itself; compared as a float it would force a redraw at every
    // paint.
    out.push_back(std::bit_cast<quint32>(value));
}
void Put(std::vector<quint32>& out, qint32 value) {
    out.push_back(quint32(value));
}

// Everything the drawing reads, in a form that compares exactly: the view
// state, then the fields of each line that draws a move, the emphasised
// move counted among those lines.
void CollectInputs(const CncLineStore& store, QSize size, qreal pixelRatio,
                   std::vector<quint32>& out) {
    out.clear();
    Put(out, size.width());
    Put(out, size.height());
    Put(out, float(pixelRatio));
    Put(out, store.panOriginX);
    Put(out, store.panOriginY);
    for (float value : {store.azimuth, store.elevation, store.depthOffset, store.zoom,
                        store.extents.maxX, store.extents.minX, store.extents.maxY,
                        store.extents.minY, store.extents.maxZ, store.extents.minZ})
        Put(out, value);
    Put(out, store.gridStep);
    for (quint8 on : store.gridSwitches)
        Put(out, qint32(on));
    const bool noSelection =
        store.anchor.column == store.selEnd.column && store.anchor.line == store.selEnd.line;
    qint32 emphasised = -1;
    qint32 drawn = 0;
    // Holds a place for the emphasised move, which is known only after the loop.
    const size_t header = out.size();
    Put(out, emphasised);
    for (size_t i = 0; i < store.lines.size(); ++i) {
        const CncLine& line = store.lines[i];
        if (!ToolPathDrawsMove(store, line)) continue;
        // Counts moves, not lines, so a blank line inserted above changes nothing: a caret on the
        // third move gives 2.
        if (noSelection && qint32(i) == store.caret.line) emphasised = drawn;
        ++drawn;
        Put(out, qint32(line.g) | qint32(line.modalFlags) << 16);
        for (size_t axis = 0; axis < 3; ++axis)
            Put(out, line.start[axis]);
        for (int slot : {CncLine::kX, CncLine::kY, CncLine::kZ})
            Put(out, line.values[size_t(slot)]);
        // Straight moves ignore these words, so editing them there causes no redraw.
        if (line.g >= 2) {
            for (int slot : {CncLine::kI, CncLine::kJ, CncLine::kK, CncLine::kR, CncLine::kT})
                Put(out, line.values[size_t(slot)]);
        }
    }
    out[header] = quint32(emphasised);
}

}  // namespace

void ToolPathPicture::Paint(QPainter& painter, const CncLineStore& store, QSize clientSize,
                            qreal pixelRatio) {
    CollectInputs(store, clientSize, pixelRatio, scratch_);
    redrawn_ = image_.isNull() || scratch_ != inputs_;
    if (redrawn_) {
        const QSize pixels = clientSize * pixelRatio;
        if (image_.size() != pixels) {
            image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        // Set before the painter opens, so that it draws in client coordinates.
        image_.setDevicePixelRatio(pixelRatio);
        QPainter picture(&image_);
        PaintToolPath(picture, store, clientSize);
        // Swapping keeps both buffers' memory for later paints.
        inputs_.swap(scratch_);
    }
    painter.drawImage(QPoint(0, 0), image_);
}
