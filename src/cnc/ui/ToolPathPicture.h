#pragma once

#include <QImage>
#include <QSize>
#include <vector>

class QPainter;
struct CncLineStore;

// The tool-path picture of a view, kept between paints: a paint draws the
// tool path afresh only when something it draws from has changed (the view's
// size, pan, angles, zoom and grid, the emphasised move, or a move of a line
// that draws one) and otherwise copies the picture it drew last. Typing that
// leaves every move as it was therefore costs no drawing.
class ToolPathPicture {
public:
    // Paints the tool path of the store into a client area of the given size
    // at the given device pixel ratio.
    void Paint(QPainter& painter, const CncLineStore& store, QSize clientSize, qreal pixelRatio);

    // Whether the last paint drew afresh.
    bool Redrawn() const { return redrawn_; }

private:
    QImage image_;
    std::vector<quint32> inputs_;
    std::vector<quint32> scratch_;
    bool redrawn_ = false;
};
