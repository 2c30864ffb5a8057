#pragma once

#include <QFont>
#include <QPen>
#include <QRect>
#include <functional>

#include "ladder/CLadder.h"

class LdNetworkTops;
class QPainter;
struct LdOperand;

// What the drawing needs besides the program: the link's state, whether an
// edit box is open, and the project's device comments.
struct LdPaintOptions {
    bool online = false;
    bool boxOpen = false;
    // Turns operand texts into devices; empty: no device comments.
    CLadder::DeviceParser parse;
    CLadder::DeviceCommentLookup deviceComment;
    // The value text shown behind an operand in online mode (the online
    // display fills it); empty: none.
    std::function<QString(const LdOperand&)> onlineValue;
    // Printing: pen widths and the fixed lengths of the symbols grow by
    // `pixelScale` (printer pixels per screen pixel of the drawing), and texts
    // are drawn as outlines so the print preview shows them where they are.
    bool printing = false;
    double pixelScale = 1.0;
    // Whether the controller holds an operand's device forced (online mode);
    // empty: none is.
    std::function<bool(const LdOperand&)> forced;
};

// Draws a ladder program in document pixels: the header, the networks with
// their titles, comments, graphs and device-comment tables, the left rail,
// the margin strip and the bookmark marks. Only the networks whose band meets
// the clip are drawn; they are found through the summed network tops.
class LdPainter {
public:
    LdPainter(CLadder& ladder, const LdNetworkTops& tops, const LdPaintOptions& options);

    // Paints `clip` (document pixels); the painter maps document pixels to
    // the target. `marginX` is the document x where the fixed margin strip
    // begins (the horizontal scroll origin) and `clientHeight` its height.
    void Paint(QPainter& painter, const QRect& clip, qint32 marginX);
    // Draws from network `first` on at `y` until a network ends below
    // `bottom`; returns where drawing stopped and the next network.
    qint64 PaintFrom(QPainter& painter, std::size_t& first, qint64 y, qint64 bottom,
                     const QRect& clip);
    void PaintHeader(QPainter& painter, qint64 y);
    void PaintMargin(QPainter& painter, const QRect& clip, qint32 marginX, std::size_t first,
                     std::size_t last);

private:
    void PaintNetwork(QPainter& painter, LdNetwork& network, std::size_t index, qint64 top,
                      const QRect& clip);
    void PaintElement(QPainter& painter, const LdNetwork& network, const LdElement& element,
                      qint64 rowTop, bool networkSelected);
    void PaintOperandText(QPainter& painter, const QRect& band, const LdOperand& operand,
                          Qt::Alignment alignment, bool disabled, bool selected);
    QString OperandComment(const LdNetwork& network, const LdElement& element, qint32 index) const;
    void PaintTable(QPainter& painter, const LdNetwork& network, qint64 y, bool selected);
    // A pen of `width` screen pixels, and a length of `pixels` screen pixels,
    // on the target.
    QPen Pen(const QColor& colour, int width) const;
    qint32 Px(qint32 pixels) const;
    // The editor's normal or bold font at the drawing's size.
    QFont Font(bool bold) const;
    // drawText on the screen; outlines on a printed page.
    void Text(QPainter& painter, const QRect& rect, int flags, const QString& text) const;

    CLadder& ladder_;
    const LdNetworkTops& tops_;
    const LdPaintOptions& options_;
};
