#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <memory>
#include <vector>

#include "cnc/ToolPathMoveGeometry.h"
#include "cnc/ui/ToolPathStrokeRing.h"

// Farthest in pixels that an arc's chord strays from its arc.
inline constexpr double kToolPathStrokeChordError = 0.2;
// The same for the chords a painter draws a ring (ToolPathStrokeRing) with:
// close enough that they cost no level of any pixel.
inline constexpr double kToolPathRingChordError = 0.002;

// How ToolPathStrokeRaster sees the arcs of moves: the camera, where its
// pixels land on the image, and how far a chord may stray from its arc.
struct ToolPathArcView {
    ToolPathCamera camera;
    ToolPathChordFrame frame;
    double maxError = kToolPathStrokeChordError;
};

// A stretch of a stroke that goes on without a break: the points of a
// polyline, closed when its last chord ends where its first begins.
struct ToolPathStrokeRun {
    std::vector<QPointF> points;
    bool closed = false;
};

// Anti-aliased strokes of a solid, opaque colour and a width, written
// straight into the pixels of a 32-bit image: the tool path's many move
// strokes, which would cost the painter many frames. They look as the
// painter's anti-aliased strokes of a QPainterPath with the same pen (square
// caps, bevel joins), one path of a subpath for each run of the stroke: each
// pixel is covered by the area of a run's outline that falls in it, a run
// crossing itself is counted once up to a full pixel, and the colour is laid
// over what lies below with that coverage, in 256 steps, one run after the
// other, as the painter does. The strokes are drawn in the
// order they were added, so a later stroke covers an earlier one.
//
// A pixel's coverage is worked out from the pixel's area on each side of the
// edges of every chord's rectangle (exact along a chord, a close estimate at
// its ends), or for an arc of whole turns that bends gently from the ring it
// draws (ToolPathStrokeRing), and each pixel's value depends on the strokes
// alone, never on how the image is split into bands, so a drawing in
// parallel bands is the same as a drawing in one.
class ToolPathStrokeRaster {
public:
    // Strokes are drawn within `area`, in the pixels of the image they go to.
    explicit ToolPathStrokeRaster(QRect area, const ToolPathArcView& view = ToolPathArcView());

    // A straight stroke between two points in the image's pixels, anywhere,
    // `width` pixels wide: only what can reach the area is kept. Lines with
    // an end that is not finite are left out. The colour's alpha is ignored.
    void AddLine(double x0, double y0, double x1, double y1, QRgb colour, double width);

    // The arc of a move (G2, G3) as seen in the view, in its place after the
    // strokes added so far: its chords (ToolPathArcChords), cut when the
    // drawing begins, in parallel with other arcs. `width` is in the image's
    // pixels.
    void AddArc(const ToolPathMove& move, QRgb colour, double width);

    bool IsEmpty() const { return strokes_.empty(); }
    void Clear() {
        strokes_.clear();
        arcs_.clear();
    }

    // Whether the strokes can be drawn into an image of this format: RGB32
    // or ARGB32_Premultiplied.
    static bool CanDraw(const QImage& image);

    // A drawing into an image begun by Begin(): the global thread pool's
    // threads cut the strokes into pieces while the caller goes on (say,
    // painting what lies below the strokes into the same image), and
    // Finish() draws them. A drawing let go unfinished is called off, the
    // image left as it was.
    class Drawing {
    public:
        Drawing(Drawing&& other) noexcept;
        Drawing& operator=(Drawing&&) = delete;
        ~Drawing();

        // Draws the strokes into the image and forgets them, on this thread
        // and the pool's.
        void Finish();

    private:
        friend class ToolPathStrokeRaster;
        struct State;
        explicit Drawing(std::shared_ptr<State> state);
        std::shared_ptr<State> state_;
    };

    // What a drawing's strokes are laid over.
    enum class Below {
        // The image as it is when the drawing is finished: the strokes are
        // laid straight into its pixels then.
        Ready,
        // What the caller paints into the image until the drawing is
        // finished: the strokes are drawn meanwhile on a layer of their
        // own, which Finish() lays over the image as the painter lays one
        // picture over another. What lies below then shows through each
        // pixel once rather than once for each stroke, which may differ by
        // a level for each stroke over a pixel that is not wholly covered.
        Painting,
    };

    // Begins drawing the strokes into the image, which must stay as it is
    // in size until the drawing is finished, and no strokes may be added
    // meanwhile. First the arcs are cut into chords, then the image's rows
    // are split into `bands` bands drawn in parallel (with none given, twice
    // as many as threads run); both on the thread that finishes the drawing
    // and the global thread pool's, with at most its maxThreadCount()
    // threads at once. Does nothing unless CanDraw(image).
    [[nodiscard]] Drawing Begin(QImage& image, int bands = 0, Below below = Below::Ready);
    // Draws the strokes into the image and forgets them: Begin() and
    // Finish().
    void Draw(QImage& image, int bands = 0);

    // Draws the strokes' pixels in rows top to bottom - 1 only, within the
    // area and the image, in this thread; keeps the strokes.
    void DrawRows(QImage& image, int top, int bottom) const;

    // The runs of chords that an arc's stroke `width` pixels wide is drawn
    // along, in a view's image pixels, as far as they can reach `keep`: the
    // runs a painter draws to draw the same stroke. A ring's chords stay
    // within kToolPathRingChordError of it.
    static void ArcRuns(const ToolPathArcView& view, const ToolPathMove& move, double width,
                        const QRectF& keep, std::vector<ToolPathStrokeRun>* runs);
    // The outline of an arc's stroke `width` pixels wide that is drawn as a
    // ring (ToolPathStrokeRing::Draws), as far as it can reach `keep`: closed
    // polygons on either side of its chords (ArcRuns), half the width away
    // across the curve, for a painter to fill with the odd-even rule: the
    // stroke a painter draws to draw the same ring, without the joints of
    // thousands of short chords. False, and nothing added, for other arcs.
    static bool RingOutline(const ToolPathArcView& view, const ToolPathMove& move, double width,
                            const QRectF& keep, std::vector<ToolPathStrokeRun>* loops);
    // The run of a straight line cut to `keep`, if anything of it is left.
    static bool LineRun(double x0, double y0, double x1, double y1, const QRectF& keep,
                        ToolPathStrokeRun* run);
    // How far around the area a stroke of this width must be kept so that
    // cutting it there changes no pixel of the area.
    static double KeepMargin(double width) { return width / 2 + 3; }

    // A piece of a stroke as a band draws it (public for the drawing's
    // helpers only).
    struct Piece {
        float x0, y0, x1, y1;  // a chord; for a joint's wedge, its two outer corners
        float u0, u1;          // a chord: the stretch along it whose pixels are laid directly;
                               // a wedge: its corner on the chords
        float s0, s1;          // a chord: its extent along itself, caps included
        float half;            // half the width
        quint32 pixel;
        bool wedge;       // a joint's wedge
        bool exactStart;  // pixels at a chord's start are worked out exactly
        bool exactEnd;    // and at its end
    };

private:
    struct KeptLists;
    struct KeptShelf;
    struct Stroke {
        double x0, y0, x1, y1;
        double width;
        quint32 pixel;
        qint32 arc;  // the index of the arc's move, or -1 for a line
    };

    // The pieces of a part of the strokes, each kept once; the list of each
    // band holds the places of the pieces it draws, in order, kBegins marking
    // the first piece of a run in that band. Strokes drawn as rings go to
    // `rings`, each with its place among the pieces and the bands it may
    // touch: a ring crosses most bands, and one entry for it costs the
    // cutting far less than an entry in each band's list.
    struct CutPieces {
        static constexpr quint32 kBegins = 0x80000000u;
        // A ring drawn before the piece at `before`, in bands from to `to`.
        struct RingPlace {
            quint32 before;
            quint32 pixel;
            qint32 from, to;
        };
        std::vector<Piece> pieces;
        std::vector<std::vector<quint32>> byBand;
        std::vector<ToolPathStrokeRing> rings;
        std::vector<RingPlace> ringPlaces;  // one for each of `rings`

        void Clear(int bands);
        // How many pieces and rings each band draws, added to `counts`.
        void Count(std::vector<size_t>* counts) const;
        // Draws a band's pieces and rings in order.
        template <class BandDrawing>
        void DrawBand(BandDrawing& drawing, int band) const;
    };

    // The pieces of strokes first to last - 1, each put in order into the
    // list of every band whose rows it may touch: the area's rows top to
    // bottom - 1 split into `bands` bands (band b from row top + height * b /
    // bands).
    void Cut(size_t first, size_t last, int top, int bottom, int bands, CutPieces* cut) const;

    QRect area_;
    std::vector<Stroke> strokes_;
    ToolPathArcView view_;
    std::vector<ToolPathMove> arcs_;
};
