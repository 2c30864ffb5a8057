/*
 * Draws a ladder body with a QPainter, on screen and on paper. Paint handles an exposed area:
 * background, rail, header, the networks that reach into it and the margin; printing calls the
 * header, network and margin steps itself. PaintNetwork moves down from title to comment, elements
 * and table, and walks the network's graph to draw wires and elements. Positions come from the
 * ladder's current metrics, so the tops passed in must have been built with the same metrics.
 */
#include "ladder/ui/LdPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/ui/ForceMark.h"
#include "common/ui/PrintedText.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdConduction.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdNetworkTops.h"
#include "ladder/LdWalk.h"
#include "ladder/ui/LdFontMeasurer.h"
#include "model/OperandSpec.h"

namespace {

const QColor kBackground(255, 255, 255);
const QColor kSelection(49, 106, 197);
const QColor kMargin(231, 229, 220);
const QColor kCommentText(0, 128, 0);
const QColor kCommentBox(241, 239, 226);
const QColor kBoxFill(255, 224, 192);
const QColor kTableHeader(236, 233, 216);
const QColor kConducting(0, 255, 0);
const QColor kGrey(192, 192, 192);
const QColor kBlue(30, 40, 255);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);

QPen MakePen(const QColor& colour, double width) {
    // The flat cap ends a line exactly at its end points; Qt's default square cap would extend it
    // by half the pen width, which shows on thick printed lines.
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The symbol text between a contact's plates.
QString ContactSymbol(quint16 code) {
    switch (code) {
        case 3841:
        case 0x3000:
        case 0xD100:
            return QStringLiteral(" / ");
        case 0xFF05:
            return QStringLiteral("INV");
        case 202:
            return QStringLiteral("B");
        case 203:
            return QStringLiteral("/B");
        case 2250:
            return QStringLiteral("DB");
        case 2251:
            return QStringLiteral("/DB");
        default:
            break;
    }
    static const char* const kLogic[] = {"&", "|", "^"};
    static const char* const kCompare[] = {"=", "<", ">", "<>", "<=", ">="};
    // The code's distance from the start of its range picks the symbol, so the order of the tables
    // is tied to the codes: 183 gives \">\" and 2230 gives \"<D\". A code outside these ranges
    // ends in an empty text.
    if (code >= 172 && code <= 174) return QString::fromLatin1(kLogic[code - 172]);
    if (code >= 181 && code <= 186) return QString::fromLatin1(kCompare[code - 181]);
    if (code >= 2220 && code <= 2222) return QString::fromLatin1(kLogic[code - 2220]) + u'D';
    if (code >= 2229 && code <= 2234) return QString::fromLatin1(kCompare[code - 2229]) + u'D';
    if (code >= 2256 && code <= 2261) return QString::fromLatin1(kCompare[code - 2256]) + u'F';
    return {};
}

bool IsRisingEdge(quint16 code) {
    return code == 3850 || code == 0xDA00;
}

bool IsFallingEdge(quint16 code) {
    return code == 3851 || code == 0xDB00;
}

qint32 BoxRows(const LdElement& element) {
    // Inputs and outputs share the rows of a box, left and right, so the longer side decides: 3
    // inputs and 1 output need 3 rows.
    return std::max(CLadder::CountInputRows(element), CLadder::CountOutputRows(element));
}

}  // namespace

LdPainter::LdPainter(CLadder& ladder, const LdNetworkTops& tops, const LdPaintOptions& options)
    : ladder_(ladder), tops_(tops), options_(options) {}

QPen LdPainter::Pen(const QColor& colour, int width) const {
    // A width is given in screen pixels. With a pixelScale of 4 a pen of 2 prints 8 wide; on
    // screen pixelScale is ignored.
    return MakePen(colour, options_.printing ? width * options_.pixelScale : width);
}

qint32 LdPainter::Px(qint32 pixels) const {
    // Rounds to the nearest whole pixel: 2 pixels at a scale of 1.3 are 2.6 and become 3.
    return options_.printing ? qint32(std::lround(pixels * options_.pixelScale)) : pixels;
}

QFont LdPainter::Font(bool bold) const {
    // The font is 2 screen pixels smaller than the text height; on paper
    // those 2 pixels grow with the drawing like every other length, so that
    // a text fills its band as on the screen.
    return LdFontMeasurer::EditorFontOfSize(ladder_.Metrics().textHeight - Px(2), bold);
}

void LdPainter::Text(QPainter& painter, const QRect& rect, int flags, const QString& text) const {
    // The drawing methods send their texts through here instead of calling drawText, so the choice
    // between paper and screen is made in one place.
    if (options_.printing)
        PrintedText::Draw(painter, rect, flags, text);
    else
        painter.drawText(rect, flags, text);
}

void LdPainter::Paint(QPainter& painter, const QRect& clip, qint32 marginX) {
    const LdMetrics& m = ladder_.Metrics();
    painter.fillRect(clip, kBackground);
    painter.setFont(Font(false));
    if (clip.left() <= m.leftMargin && clip.right() >= m.leftMargin) {
        painter.setPen(Pen(options_.online ? kBlue : kBlack, 2));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: a clip from 0 with
        // a height of 100 has its bottom at 99.
        painter.drawLine(m.leftMargin, clip.top(), m.leftMargin, clip.bottom() + 1);
    }
    if (clip.top() < tops_.TotalHeight() && clip.top() < (tops_.IsEmpty() ? 0 : tops_.Top(0)))
        PaintHeader(painter, 0);
    std::size_t first = tops_.FirstEndingBelow(clip.top());
    // PaintFrom moves `first` on past each network it draws. The start is kept so that the margin
    // below gets exactly the range just drawn.
    const std::size_t start = first;
    if (first < tops_.Count())
        (void)PaintFrom(painter, first, tops_.Top(first), clip.bottom() + 1, clip);
    // The margin comes last because marginX may lie over the body, and it has to cover what was
    // drawn there.
    PaintMargin(painter, clip, marginX, start, first);
}

void LdPainter::PaintHeader(QPainter& painter, qint64 y) {
    const LdMetrics& m = ladder_.Metrics();
    const bool selected = ladder_.IsHeaderSelected();
    const qint32 height = ladder_.HeaderHeight();
    if (selected) {
        // The bar spans the whole scrollable width, not just the networks. The product is formed
        // in 64 bits, so a large range cannot overflow before the subtraction.
        const qint64 right = qint64{ladder_.Scroll().horizontalRange} * m.unit;
        painter.fillRect(QRect(m.leftMargin, int(y), int(right - m.leftMargin), height),
                         kSelection);
    }
    // Tested after the fill, so that a selected header still shows its selection when the program
    // comment is hidden.
    if (!CLadder::SharedDisplay().programCommentShown) return;
    painter.setFont(Font(false));
    const QRect box(m.leftMargin + 4, int(y + m.smallGap), m.networkWidth - m.leftMargin - 4,
                    ladder_.GetProgramCommentLines() * m.textHeight);
    // A selected header keeps the selection colour as its background, which the white text below
    // needs.
    if (!selected) painter.fillRect(box, kCommentBox);
    painter.setPen(Pen(kBlack, 1));
    painter.drawRect(box);
    painter.setPen(selected ? kWhite : kCommentText);
    Text(painter, box.adjusted(2, 1, -2, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
         ladder_.GetProgramComment());
}

qint64 LdPainter::PaintFrom(QPainter& painter, std::size_t& first, qint64 y, qint64 bottom,
                            const QRect& clip) {
    auto& networks = ladder_.Networks();
    // A network that starts above `bottom` is drawn whole, even if it ends below it. With three
    // networks of height 100, y 0 and bottom 150, two are drawn, `first` moves on by 2 and 200 is
    // returned.
    while (first < networks.size() && y < bottom) {
        LdNetwork& network = *networks[first];
        PaintNetwork(painter, network, first, y, clip);
        // The height is taken after the drawing, so it is based on the device comments that
        // PaintNetwork has just collected.
        y += ladder_.NetworkHeight(network);
        ++first;
    }
    return y;
}

void LdPainter::PaintMargin(QPainter& painter, const QRect& clip, qint32 marginX, std::size_t first,
                            std::size_t last) {
    const LdMetrics& m = ladder_.Metrics();
    painter.fillRect(QRect(marginX, clip.top(), m.leftMargin, clip.height()), kMargin);
    painter.setPen(Pen(kBlack, 1));
    painter.setBrush(Qt::NoBrush);
    auto& networks = ladder_.Networks();
    // The range excludes `last`. It is also held to the size of tops_, because the mark's place is
    // read from there.
    for (std::size_t i = first; i < last && i < networks.size() && i < tops_.Count(); ++i) {
        if ((networks[i]->flags & LdNetwork::Bookmarked) == 0) continue;
        painter.setBrush(QColor(0, 160, 255));
        painter.drawRoundedRect(
            QRect(marginX + 2, int(tops_.Top(i)) + 1, m.leftMargin - 5, m.textHeight - 2), 2, 2);
        painter.setBrush(Qt::NoBrush);
    }
}

QString LdPainter::OperandComment(const LdNetwork& network, const LdElement& element,
                                  qint32 index) const {
    if (!options_.deviceComment) return {};
    // The row is looked up by the element's address and the operand's index, so the table must
    // have been collected from this network as it is now; PaintNetwork does that before it draws
    // elements. An operand without a row has an empty comment.
    const qint32 row = CLadder::FindDeviceCommentRow(network, &element, index);
    if (row < 0) return {};
    return CLadder::GetDeviceCommentText(network.deviceComments[row], options_.deviceComment, {});
}

void LdPainter::PaintNetwork(QPainter& painter, LdNetwork& network, std::size_t index, qint64 top,
                             const QRect& clip) {
    const LdMetrics& m = ladder_.Metrics();
    const bool selected = (network.flags & LdNetwork::Selected) != 0;
    const bool disabled = (network.flags & LdNetwork::Disabled) != 0;
    const qint32 height = ladder_.NetworkHeight(network);
    if (selected) {
        const qint64 right = qint64{ladder_.Scroll().horizontalRange} * m.unit + 100;
        // Fills up to the scroll range plus 100 pixels, or to the network width if that is larger,
        // so the selection has no gap at the right in a wide window or a narrow network.
        painter.fillRect(
            QRect(m.leftMargin, int(top), int(std::max<qint64>(right, m.networkWidth)), height),
            kSelection);
    }
    const QColor labelColour = selected ? kWhite : disabled ? kGrey : kBlack;
    const QColor commentColour = selected ? kWhite : disabled ? kGrey : kCommentText;
    // Title line.
    qint64 y = top;
    const QRect label(m.leftMargin + 4, int(y), m.networkWidth - m.leftMargin - 4, m.textHeight);
    painter.setFont(Font(true));
    painter.setPen(labelColour);
    // Networks are indexed from 0 but labelled from 1.
    Text(painter, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
         LadderTexts::kNetworkLabel.toString().arg(index + 1));
    // Back to the normal font before the title is shortened, since fontMetrics() measures with the
    // painter's current font. It then stays set for the comment, the elements and the table.
    painter.setFont(Font(false));
    const QRect title = label.adjusted(m.titleLabelWidth, 0, 0, 0);
    painter.setPen(commentColour);
    Text(painter, title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
         painter.fontMetrics().elidedText(network.title, Qt::ElideRight, title.width()));
    y += m.textHeight;
    if (CLadder::SharedDisplay().networkCommentsShown) {
        const QRect comment(m.leftMargin + 4 + 2, int(y + m.smallGap),
                            m.networkWidth - m.leftMargin - 8, network.commentLines * m.textHeight);
        Text(painter, comment, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, network.comment);
        y += qint64{network.commentLines} * m.textHeight + m.smallGap;
    }
    // Collected anew before anything reads it: the comment bands of the elements and the table at
    // the end both use these rows. Without a parser or a lookup the old rows are dropped, so that
    // no outdated comment is shown.
    if (options_.parse && options_.deviceComment)
        CLadder::CollectDeviceComments(network, options_.parse, options_.deviceComment);
    else
        network.deviceComments.clear();
    y += m.rowGap;
    const qint64 elementTop = y;
    // One row more than the network has is reserved: 3 rows with a cell height of 48 take 192
    // pixels. A negative row count is taken as 0.
    const qint64 areaEnd = elementTop + (qint64{std::max(network.rows, 0)} + 1) * m.cellHeight;
    // Only the graph walk is skipped outside the clip; areaEnd is known already, so the table
    // below keeps its place.
    if (areaEnd >= clip.top() && elementTop <= clip.bottom()) {
        const qint32 k = m.deviceCommentsShown ? 2 : 1;
        auto columnX = [&](qint64 column) { return qint32(m.leftMargin + column * m.cellWidth); };
        auto rowTop = [&](qint64 row) { return elementTop + row * m.cellHeight; };
        // The wire runs in the middle of the symbol's band, below k bands of text. With a unit of
        // 16 it lies 24 pixels below the row's top, or 40 with device comments shown. PaintElement
        // computes the same height for itself, and the two must agree or wires and symbols no
        // longer meet.
        auto wireY = [&](qint64 row) { return qint32(rowTop(row) + k * m.unit + m.unit / 2); };
        auto wirePen = [&](bool marked, bool powered) {
            // The order of the tests sets the precedence: a disabled network stays grey or white
            // even online, and online the power colours replace the white of a selection.
            if (disabled) return Pen(selected || marked ? kWhite : kGrey, 2);
            if (options_.online) return Pen(powered ? kBlue : kBlack, 2);
            return Pen(selected || marked ? kWhite : kBlack, 2);
        };
        WalkGraph(
            network.root.get(),
            [&](LdNode& node) {
                // A node with fewer than two branches on either side joins nothing vertically, so
                // it needs no line.
                if (node.incoming.size() < 2 && node.outgoing.size() < 2) return false;
                // The vertical line runs from the node's row to the row of the last branch on the
                // side with more branches; for a node in row 0 whose last branch lies in row 2 it
                // spans rows 0 to 2. This takes the last entry of each list as the lowest one.
                const LdElement* last = node.incoming.size() >= node.outgoing.size()
                                            ? node.incoming.back()
                                            : node.outgoing.back().get();
                const qint32 x = columnX(node.column);
                const bool marked = node.mark != 0;
                if (marked)
                    painter.fillRect(QRect(QPoint(x - 4, wireY(node.row) - 4),
                                           QPoint(x + 4, wireY(last->row) + 4)),
                                     kSelection);
                painter.setPen(wirePen(marked, false));
                painter.drawLine(x, wireY(node.row), x, wireY(last->row));
                return false;
            },
            [&](LdElement& element, std::size_t) {
                const qint32 startX = columnX(element.startNode->column);
                const qint32 x = columnX(element.column);
                const qint32 w = wireY(element.row);
                const bool wire = (element.flags & LdElement::BlockSelected) != 0;
                const bool isContact = element.kind == quint8(LdElementKind::Contact) ||
                                       element.kind == quint8(LdElementKind::SeriesContact);
                // A block selection also marks one cell of bare wire: the cell at the start node
                // for elements other than contacts, the cell right behind the element for
                // contacts. It is filled before the wire and the element so that they are drawn on
                // top.
                if (wire) {
                    if (!isContact && element.column != element.startNode->column)
                        painter.fillRect(
                            QRect(startX, int(rowTop(element.row)), m.cellWidth, m.cellHeight),
                            kSelection);
                    if (isContact && element.endNode != nullptr &&
                        element.endNode->column != element.column + element.width)
                        painter.fillRect(QRect(columnX(element.column + element.width),
                                               int(rowTop(element.row)), m.cellWidth, m.cellHeight),
                                         kSelection);
                }
                // An element may stand to the right of its start node. With the node in column 0
                // and the element in column 3, this wire bridges the three cells between.
                if (x != startX) {
                    painter.setPen(wirePen(false, (element.flags & LdElement::PowerIn) != 0));
                    painter.drawLine(startX, w, x, w);
                }
                PaintElement(painter, network, element, rowTop(element.row), selected);
                // Without an end node there is nothing to lead to, so the element gets no wire on
                // its right.
                if (element.endNode != nullptr) {
                    const qint32 right = columnX(element.column + element.width);
                    const qint32 endX = columnX(element.endNode->column);
                    if (endX != right) {
                        painter.setPen(wirePen(false, (element.flags & LdElement::PowerOut) != 0));
                        painter.drawLine(right, w, endX, w);
                    }
                }
                return false;
            });
    }
    y = areaEnd;
    if (CLadder::SharedDisplay().deviceCommentTablesShown) {
        y += m.tableGap;
        // `y` has passed the gap here, so a table that would begin below the clip is not drawn at
        // all.
        if (y <= clip.bottom()) PaintTable(painter, network, y, selected);
    }
}

void LdPainter::PaintOperandText(QPainter& painter, const QRect& band, const LdOperand& operand,
                                 Qt::Alignment alignment, bool disabled, bool selected) {
    QString text = operand.text;
    // An operand X0 with the value text 1 is shown as \"X0=1\". Operands flagged NoOnlineValue
    // keep their plain text.
    if (options_.online && options_.onlineValue && (operand.flags & LdOperand::NoOnlineValue) == 0)
        text += u'=' + options_.onlineValue(operand);
    painter.setPen(selected ? kWhite : disabled ? kGrey : kBlack);
    const int flags = int(alignment | Qt::AlignVCenter | Qt::TextSingleLine);
    Text(painter, band, flags, text);
    // A forced device carries the force mark behind its value.
    if (options_.online && options_.forced && options_.forced(operand)) {
        // boundingRect gives the place of the aligned text within the band, so the mark follows
        // the text and not the band's edge. Its size is half the band height but at least 6: a
        // band of 20 gives 10, a band of 8 gives 6.
        const QRect drawn = painter.boundingRect(band, flags, text);
        DrawForceMark(painter, QPoint(drawn.right() + 1, drawn.top()),
                      std::max(6, band.height() / 2));
    }
}

void LdPainter::PaintElement(QPainter& painter, const LdNetwork& network, const LdElement& element,
                             qint64 rowTop, bool networkSelected) {
    const LdMetrics& m = ladder_.Metrics();
    const bool disabled = (network.flags & LdNetwork::Disabled) != 0;
    // While an edit box is open no element is drawn as selected, not even in a selected network.
    const bool selected =
        !options_.boxOpen && (networkSelected || (element.flags & LdElement::Selected) != 0);
    const qint32 k = m.deviceCommentsShown ? 2 : 1;
    const qint32 x = m.leftMargin + element.column * m.cellWidth;
    const qint32 width = element.width * m.cellWidth;
    const qint32 top = qint32(rowTop);
    const qint32 w = top + k * m.unit + m.unit / 2;
    // Half the symbol's height: with a unit of 16 the symbol reaches 8 pixels above and below the
    // wire.
    const qint32 h = m.unit / 2;
    // A disabled network gets no conduction display, even when the view is online.
    const bool online = options_.online && !disabled;
    // Same precedence as the wires in PaintNetwork: disabled first, then the online power colours,
    // then the selection.
    auto pen = [&](bool thin, bool powered) {
        if (disabled) return Pen(selected ? kWhite : kGrey, thin ? 1 : 2);
        if (options_.online) return Pen(powered ? kBlue : kBlack, thin ? 1 : 2);
        return Pen(selected ? kWhite : kBlack, thin ? 1 : 2);
    };
    const bool powerIn = (element.flags & LdElement::PowerIn) != 0;
    const bool powerOut = (element.flags & LdElement::PowerOut) != 0;
    auto commentBand = [&](qint32 bandTop, qint32 index) {
        if (!m.deviceCommentsShown) return;
        const QString comment = OperandComment(network, element, index);
        if (comment.isEmpty()) return;
        const QRect band(x, bandTop, width, m.unit);
        // A comment wider than the element is aligned left so that its beginning stays in view.
        // Centred, a comment of 120 in a band of 96 would run over by 12 on both sides.
        const bool wide = painter.fontMetrics().horizontalAdvance(comment) > width;
        painter.setPen(selected ? kWhite : disabled ? kGrey : kCommentText);
        Text(painter, band,
             (wide ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter | Qt::TextSingleLine,
             comment);
    };
    auto operandBands = [&] {
        // The bands are stacked around the symbol. With a unit of 16, device comments shown and
        // the row's top at 0, the wire is at 40 and the symbol starts at 32: the first operand
        // takes 16 to 32, its comment 0 to 16, the second operand 48 to 64 and its comment 64 to
        // 80.
        const qint32 symbolTop = w - h;
        if (!element.operands.isEmpty()) {
            PaintOperandText(painter, QRect(x, symbolTop - m.unit, width, m.unit),
                             element.operands[0], Qt::AlignHCenter, disabled, selected);
            commentBand(symbolTop - 2 * m.unit, 0);
        }
        if (element.operands.size() >= 2) {
            PaintOperandText(painter, QRect(x, symbolTop + m.unit, width, m.unit),
                             element.operands[1], Qt::AlignHCenter, disabled, selected);
            commentBand(symbolTop + 2 * m.unit, 1);
        }
    };
    switch (static_cast<LdElementKind>(element.kind)) {
        case LdElementKind::Contact:
        case LdElementKind::SeriesContact: {
            if (selected)
                painter.fillRect(QRect(x, top, width, element.height * m.cellHeight), kSelection);
            // The plates stand at the thirds of the element: a width of 96 puts them at 32 and 64.
            const qint32 x1 = x + width / 3;
            const qint32 x2 = x + 2 * width / 3;
            // The left half follows PowerIn and the right half PowerOut, so online a contact that
            // is fed but does not pass power on is blue on the left and black on the right.
            painter.setPen(pen(false, powerIn));
            painter.drawLine(x, w, x1, w);
            painter.drawLine(x1, w - h, x1, w + h);
            painter.setPen(pen(false, powerOut));
            painter.drawLine(x2, w - h, x2, w + h);
            painter.drawLine(x2, w, x + width, w);
            if (online) {
                // Drawn before the symbol, which would otherwise vanish under the fill, and set in
                // by 2 pixels to leave the plates visible.
                const QRect box(QPoint(x1 + Px(2), w - h), QPoint(x2 - Px(2), w + h + Px(1)));
                if (IsConducting(element)) painter.fillRect(box, kConducting);
                painter.setPen(Pen(kGrey, 1));
                painter.drawRect(box);
            }
            const qint32 middle = (x1 + x2) / 2;
            if (IsRisingEdge(element.code) || IsFallingEdge(element.code)) {
                painter.setPen(pen(true, false));
                painter.drawLine(middle, w - h, middle, w + h);
                const bool up = IsRisingEdge(element.code);
                // An arrow takes the place of the symbol text, with its head at the top for a
                // rising edge and at the bottom for a falling one. The head is 8 pixels long and
                // spreads 2 to each side, scaled on paper.
                const qint32 tip = up ? w - h : w + h;
                const qint32 base = up ? tip + Px(8) : tip - Px(8);
                painter.drawLine(middle, tip, middle - Px(2), base);
                painter.drawLine(middle, tip, middle + Px(2), base);
            } else {
                painter.setPen(selected ? kWhite : disabled ? kGrey : kBlack);
                Text(painter, QRect(x1, w - h, x2 - x1, 2 * h),
                     Qt::AlignCenter | Qt::TextSingleLine, ContactSymbol(element.code));
            }
            operandBands();
            break;
        }
        case LdElementKind::Coil: {
            if (selected)
                painter.fillRect(QRect(x, top, width, element.height * m.cellHeight), kSelection);
            const qint32 xl = x + width / 4;
            const qint32 xr = x + 3 * width / 4;
            painter.setPen(pen(false, powerIn));
            painter.drawLine(x, w, xl, w);
            // The ellipse must stay hollow, so a brush left over from earlier drawing is cleared.
            painter.setBrush(Qt::NoBrush);
            const QRect ellipse(QPoint(xl, w - h - m.unit / 4), QPoint(xr, w + h + m.unit / 4));
            painter.drawEllipse(ellipse);
            // Only the two side arcs remain.
            const QColor cover = selected ? kSelection : kBackground;
            const qint32 pad = Px(1);
            // The ellipse stands a quarter unit above and below the symbol's band, and these two
            // strips paint over just those parts, widened by `pad` to catch the outline. They come
            // before the conduction fill and the texts, which they could otherwise cut into.
            painter.fillRect(
                QRect(xl - pad, ellipse.top() - pad, xr - xl + 3 * pad, m.unit / 4 + pad), cover);
            painter.fillRect(QRect(xl - pad, ellipse.bottom() - m.unit / 4 + pad, xr - xl + 3 * pad,
                                   m.unit / 4 + pad),
                             cover);
            // A coil shows the value of its first operand, where a contact asks IsConducting.
            if (online && !element.operands.isEmpty() && element.operands[0].value1 != 0)
                painter.fillRect(QRect(QPoint(xl + Px(7), w - h), QPoint(xr - Px(7), w + h)),
                                 kConducting);
            QString inside;
            if (element.code == 3 || element.code == 2051) inside = QStringLiteral("RST");
            if (element.code == 3848 || element.code == 0xB000 || element.code == 0xD800)
                inside = QStringLiteral("S");
            painter.setPen(selected ? kWhite : disabled ? kGrey : kBlack);
            Text(painter, QRect(xl, w - h, xr - xl, 2 * h), Qt::AlignCenter | Qt::TextSingleLine,
                 inside);
            operandBands();
            break;
        }
        case LdElementKind::Box: {
            const qint32 rows = BoxRows(element);
            const qint32 lead = Px(14);
            const qint32 left = x + lead + m.boxTextMargin;
            const qint32 right = (element.column + element.width) * m.cellWidth + m.leftMargin -
                                 lead - m.boxTextMargin;
            const qint32 rightEnd = (element.column + element.width) * m.cellWidth + m.leftMargin;
            // The mnemonic takes the top unit of the box. With a unit of 16 and no device comments
            // the wire is 24 below the row's top, so the box starts at the row's top; with
            // cellHeightUnits 3 and 2 rows it ends at 80.
            qint32 boxTop = w - 3 * m.unit / 2;
            qint32 boxBottom = top + (m.cellHeightUnits + rows) * m.unit;
            // Without operand rows the box shrinks to the wire's band and one unit below it, or
            // two with device comments: 16 to 48 for a unit of 16 without them.
            if (rows == 0) {
                boxTop = w - h;
                boxBottom = w + h + m.unit * (m.deviceCommentsShown ? 2 : 1);
            }
            painter.setPen(pen(false, powerIn));
            painter.drawLine(x, w, x + lead, w);
            painter.drawLine(x + lead, w, left, w);
            const QRect box(QPoint(left, boxTop), QPoint(right, boxBottom));
            painter.fillRect(box, selected ? kSelection : kBoxFill);
            painter.setPen(pen(true, false));
            painter.drawRect(box);
            painter.setPen(selected ? kWhite : disabled ? kGrey : kBlack);
            Text(painter, QRect(left, boxTop, right - left, m.unit),
                 Qt::AlignCenter | Qt::TextSingleLine, element.mnemonic);
            const qint32 inputs = CLadder::CountInputRows(element);
            for (qint32 i = 0; i < element.operands.size(); ++i) {
                // The operand list holds the inputs first and the outputs after them, and both
                // count their rows from 0: with 3 inputs, operand 4 is the output in row 1.
                const bool output = i >= inputs;
                const qint32 row = output ? i - inputs : i;
                const qint32 bandTop = top + (m.cellHeightUnits + row) * m.unit;
                const qint32 mid = bandTop + m.unit / 2;
                const LdOperand& operand = element.operands[i];
                painter.setPen(pen(true, false));
                if (!output) {
                    painter.drawLine(left, mid, x + lead, mid);
                    // The operand text stands outside the box, aligned to its lead, with two cell
                    // widths of room to the left. It is passed as not selected because a selected
                    // element fills only the box itself.
                    PaintOperandText(
                        painter,
                        QRect(x + lead - Px(2) - 2 * m.cellWidth, bandTop, 2 * m.cellWidth, m.unit),
                        operand, Qt::AlignRight, disabled, false);
                    painter.setPen(selected ? kWhite : disabled ? kGrey : kBlack);
                    Text(painter, QRect(left + 2, bandTop, right - left - 4, m.unit),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, operand.label);
                } else {
                    painter.drawLine(right, mid, rightEnd - lead, mid);
                    // The mirror image of an input: the text starts right of the lead and runs
                    // away from the box.
                    PaintOperandText(
                        painter, QRect(rightEnd - lead + Px(2), bandTop, 2 * m.cellWidth, m.unit),
                        operand, Qt::AlignLeft, disabled, false);
                    painter.setPen(selected ? kWhite : disabled ? kGrey : kBlack);
                    Text(painter, QRect(left + 2, bandTop, right - left - 4, m.unit),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, operand.label);
                }
            }
            break;
        }
    }
    // The operand being edited in online mode.
    const LdHit& target = ladder_.EditTarget();
    // The element is matched by address, and the kind by its position in LdHitKind, so new values
    // placed between FirstOperand and SecondOperand would get the frame too.
    if (options_.online && target.element == &element && target.kind >= LdHitKind::FirstOperand &&
        target.kind <= LdHitKind::SecondOperand) {
        QPen dotted = Pen(kBlack, 1);
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(QRect(x, w - h - m.unit, width, m.unit));
    }
}

void LdPainter::PaintTable(QPainter& painter, const LdNetwork& network, qint64 y, bool selected) {
    const LdMetrics& m = ladder_.Metrics();
    const qint32 left = m.leftMargin + 4;
    const qint32 width = m.networkWidth - left;
    const qint32 deviceWidth = width / 10;
    QList<const LdDeviceComment*> rows;
    for (const LdDeviceComment& row : network.deviceComments) {
        // A device is listed only if at least one box uses it; devices used by contacts or coils
        // alone are left out. Entries of `elements` can be null and are passed over.
        if (std::any_of(row.elements.begin(), row.elements.end(), [](const LdElement* e) {
                return e != nullptr && e->kind == quint8(LdElementKind::Box);
            }))
            rows.append(&row);
    }
    const QPen frame = Pen(selected ? kWhite : kGrey, 1);
    QRect line(left, int(y), width, m.textHeight);
    painter.fillRect(line, selected ? kSelection : kTableHeader);
    painter.setPen(frame);
    painter.drawRect(line);
    // One line divides the columns through the header and the rows below: 3 rows with a text
    // height of 16 make it 64 long. It needs the filtered row count, so the rows are gathered
    // first.
    painter.drawLine(left + deviceWidth, line.top(), left + deviceWidth,
                     line.top() + (rows.size() + 1) * m.textHeight);
    painter.setPen(selected ? kWhite : kBlack);
    Text(painter, QRect(left, line.top(), deviceWidth, m.textHeight), Qt::AlignCenter,
         LadderTexts::kTableDevice.toString());
    Text(painter, QRect(left + deviceWidth + 4, line.top(), width - deviceWidth - 4, m.textHeight),
         Qt::AlignLeft | Qt::AlignVCenter, LadderTexts::kTableComment.toString());
    for (const LdDeviceComment* row : rows) {
        // The header's rectangle moves down one text height for each row, and the cells take their
        // top from it.
        line.translate(0, m.textHeight);
        painter.setPen(frame);
        painter.drawRect(line);
        painter.setPen(selected ? kWhite : kBlack);
        // A device without a symbol is shown by its key.
        Text(painter, QRect(left, line.top(), deviceWidth, m.textHeight), Qt::AlignCenter,
             row->symbol.isEmpty() ? row->key : row->symbol);
        painter.setPen(selected ? kWhite : kCommentText);
        Text(painter,
             QRect(left + deviceWidth + 4, line.top(), width - deviceWidth - 4, m.textHeight),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             options_.deviceComment
                 ? CLadder::GetDeviceCommentText(*row, options_.deviceComment, {})
                 : QString());
    }
}
