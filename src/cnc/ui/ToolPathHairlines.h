#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <vector>

#include "cnc/ToolPathMoveGeometry.h"

// How ToolPathHairlines sees the arcs of moves: the camera, where its pixels
// land on the image, and how far a chord may stray from its arc.
struct ToolPathArcView {
    ToolPathCamera camera;
    ToolPathChordFrame frame;
    double maxError = 0.4;
};

// Solid, opaque one-pixel lines written straight into the pixels of a 32-bit
// image, without anti-aliasing: the tool path's many move strokes, which
// would cost the painter far more than a frame. The lines are drawn in the
// order they were added, so a later line covers an earlier one where they
// cross.
//
// Pixel (i, j) covers the square from (i, j) to (i + 1, j + 1), as with the
// painter's aliased lines. A line steps along its longer axis one pixel at a
// time, from the pixel of one end to the pixel of the other, both included;
// at the middle of each column (or row) it sets the pixel that it passes
// there. Each pixel's choice depends on the line alone, never on how the
// image is split into bands, so a drawing in parallel bands is the same as a
// drawing in one.
class ToolPathHairlines {
public:
    // Lines are drawn within `area`, in the pixels of the image they go to.
    explicit ToolPathHairlines(QRect area, const ToolPathArcView& view = ToolPathArcView());

    // A line between two points in the image's pixels, anywhere: only what
    // lies within the area (and two pixels around it) is kept. Lines with an
    // end that is not finite are left out. The colour's alpha is ignored.
    void Add(double x0, double y0, double x1, double y1, QRgb colour);

    // The arc of a move (G2, G3) as seen in the view, as lines of the colour
    // in its place after the lines added so far: its chords
    // (ToolPathArcChords), cut when the drawing begins, in parallel with
    // other arcs.
    void AddArc(const ToolPathMove& move, QRgb colour);

    bool IsEmpty() const { return strokes_.empty(); }
    void Clear() {
        strokes_.clear();
        arcs_.clear();
    }

    // Whether the lines can be drawn into an image of this format:
    // RGB32, ARGB32 or ARGB32_Premultiplied.
    static bool CanDraw(const QImage& image);

    // Draws the lines into the image and forgets them: first the arcs are cut
    // into chords, then the image's rows are split into `bands` bands drawn
    // in parallel (with none given, twice as many as the machine runs
    // threads at once); both on this thread and the global thread pool's.
    // Does nothing unless CanDraw(image). The memory of the segments cut is
    // kept for the next drawing (a few megabytes for a crowded view).
    void Draw(QImage& image, int bands = 0);

    // Draws the lines' pixels in rows top to bottom - 1 only, within the
    // area and the image, in this thread; keeps the lines.
    void DrawRows(QImage& image, int top, int bottom) const;

private:
    // A line within the area and a pixel around it, or an arc.
    struct Stroke {
        float x0;
        float y0;
        float x1;
        float y1;
        quint32 pixel;
        qint32 arc;  // the index of the arc's chords, or -1 for a line
    };

    // The stroke of a line cut to the area and a pixel around it; false when
    // nothing of it is left.
    bool Keep(double x0, double y0, double x1, double y1, quint32 pixel, Stroke* stroke) const;
    // The strokes first to last - 1 as lines within the area, arcs cut into
    // their chords, each line put in order into the list of every band
    // whose rows it may touch: the area's rows top to bottom - 1 split into
    // `bands` bands (band b from row top + height * b / bands).
    void Cut(size_t first, size_t last, int top, int bottom, int bands,
             std::vector<std::vector<Stroke>>* byBand) const;

    QRect area_;
    std::vector<Stroke> strokes_;
    ToolPathArcView view_;
    ToolPathProjector projector_;
    std::vector<ToolPathMove> arcs_;
};
