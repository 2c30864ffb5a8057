/*
 * Edits, selects, scrolls and paints one program's text, which stays in a CncLineStore that
 * Store() looks up on each call. Positions hold column, pixel x and line; mouse points become
 * logical ones by adding the scroll offset. An edit changes the lines, lets AfterChange interpret
 * the program and reset the scroll ranges, then brings the caret into view with PutCaret. A left
 * press sets mouseDown_ and may begin a drag, moves extend the selection or track the drop place,
 * and the release ends both. Typing, arrow keys, copy and paste are refused in between.
 */
#include "cnc/ui/CCncCodeView.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "cnc/CncLineStores.h"
#include "cnc/GCodeDefinitions.h"
#include "cnc/GCodeInterpreter.h"
#include "cnc/GcodeColouring.h"
#include "cnc/GcodeTextLayout.h"

namespace {

constexpr QRgb kGutterColour = qRgb(228, 228, 228);
constexpr QRgb kMarkerStripColour = qRgb(215, 240, 215);
constexpr QRgb kTextAreaColour = qRgb(245, 245, 245);
constexpr QRgb kSeparatorColour = qRgb(150, 150, 150);
constexpr QRgb kCurrentLineColour = qRgb(232, 232, 255);
constexpr QRgb kSelectionColour = qRgb(192, 192, 192);
constexpr QRgb kLineNumberColour = qRgb(128, 128, 128);

QColor SegmentColour(GcodeSegmentKind kind) {
    switch (kind) {
        case GcodeSegmentKind::Letters:
            return QColor(0, 0, 0);
        case GcodeSegmentKind::Other:
            return QColor(128, 128, 0);
        case GcodeSegmentKind::Dollar:
            return QColor(0, 0, 192);
        case GcodeSegmentKind::Comment:
            return QColor(0, 128, 0);
    }
    // Reached only by a kind that has no case above; it is drawn like Letters.
    return QColor(0, 0, 0);
}

// The error marker: a red disc with a white cross.
QPixmap MakeMarker() {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, and the disc leaves the corners uncovered, so they are
    // cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 30, 30));
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    painter.setPen(QPen(Qt::white, 2.0));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    return pixmap;
}

}  // namespace

CCncCodeView::CCncCodeView(quint32 programNumber, QWidget* parent)
    : QAbstractScrollArea(parent), programNumber_(programNumber) {
    textFont_ = QFont("courier new");
    textFont_.setPixelSize(17);
    textFont_.setWeight(QFont::Normal);
    commentFont_ = textFont_;
    commentFont_.setItalic(true);
    marker_ = MakeMarker();
    const QFontMetrics metrics(textFont_);
    charWidth_ = std::max(1, int(metrics.averageCharWidth() * 1.5));
    gutterWidth_ = 5 * charWidth_;
    // HitTest and paintEvent divide by this height, so it must not be zero. One of the two extra
    // pixels goes above the text in DrawLineText.
    lineHeight_ = std::max(1, metrics.height() + metrics.leading() + 2);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, mouseMoveEvent would come only while a button is held, and UpdateCursor
    // could not follow the pointer.
    viewport()->setMouseTracking(true);
    // This promises Qt that paintEvent covers every pixel itself, so the bands there are filled
    // even when there is no store.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(lineHeight_);
    verticalScrollBar()->setSingleStep(lineHeight_);
    // Every window starts at the top of its text, with no selection.
    if (CncLineStore* store = Store()) {
        store->caret = CncTextPos{};
        store->anchor = store->caret;
        store->selEnd = store->caret;
        // UpdateExtent below derives the text width from longest_, so the search has to come
        // first.
        longest_ = FindLongestLine(store->lines);
    }
    MoveSystemCaret(CncTextPos{});
    UpdateExtent();
}

// Returns null when no store has the number. Otherwise it guarantees at least one line and three
// positions inside the text, so the other methods can index the lines by them without checks of
// their own. PrefixWidth, EndOfLine and HasSelection call it too: in the middle of an edit the
// stored positions must already fit the changed text, or they are moved here.
CncLineStore* CCncCodeView::Store() const {
    CncLineStore* store = TheCncLineStores().FindByNumber(programNumber_);
    if (!store) return nullptr;
    // The caret needs a line to stand on, so an empty store gets a blank one.
    if (store->lines.empty()) store->lines.emplace_back();
    // Positions that no longer fit the text are pulled back onto it.
    const int last = int(store->lines.size()) - 1;
    for (CncTextPos* pos : {&store->anchor, &store->selEnd, &store->caret}) {
        if (pos->line >= 0 && pos->line <= last && pos->column >= 0 &&
            pos->column <= store->lines[size_t(pos->line)].sourceText.size()) {
            continue;
        }
        pos->line = std::clamp(pos->line, 0, last);
        pos->column =
            std::clamp(pos->column, 0, int(store->lines[size_t(pos->line)].sourceText.size()));
        pos->x = QFontMetrics(textFont_).horizontalAdvance(
            store->lines[size_t(pos->line)].sourceText.left(pos->column));
    }
    return store;
}

QPoint CCncCodeView::ScrollOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint CCncCodeView::ToLogical(QPointF device) const {
    return device.toPoint() + ScrollOffset();
}

QRect CCncCodeView::LogicalClient() const {
    return QRect(ScrollOffset(), viewport()->size());
}

QRect CCncCodeView::TextRect() const {
    QRect r = LogicalClient();
    // Once the view is scrolled past the left margin, all of it is text: with TextLeft() at 95 and
    // a scroll of 200 the left edge stays at 200, while unscrolled it is 95.
    r.setLeft(std::max(r.left(), TextLeft()));
    return r;
}

int CCncCodeView::PrefixWidth(int line, int n) const {
    const CncLineStore* store = Store();
    if (!store || line < 0 || line >= int(store->lines.size())) return 0;
    return QFontMetrics(textFont_).horizontalAdvance(store->lines[size_t(line)].sourceText.left(n));
}

CncTextPos CCncCodeView::EndOfLine(int line) const {
    const CncLineStore* store = Store();
    if (!store) return {};
    const int length = int(store->lines[size_t(line)].sourceText.size());
    // The braces follow the field order column, x, line. The line index is not checked here and
    // must be valid.
    return {length, PrefixWidth(line, length), line};
}

CncTextPos CCncCodeView::HitTest(QPoint logical) const {
    const CncLineStore* store = Store();
    if (!store || store->lines.empty()) return {};
    const int last = int(store->lines.size()) - 1;
    // Division truncates toward zero, so a y just above the text gives row 0, and the clamp below
    // takes larger negative rows there too. Below the last line the hit is that line's end,
    // whatever the x.
    const int row = logical.y() / lineHeight_;
    if (row > last) return EndOfLine(last);
    const int line = std::clamp(row, 0, last);
    const QString& text = store->lines[size_t(line)].sourceText;
    const QFontMetrics metrics(textFont_);
    // Prefixes are measured in the same font as in PrefixWidth, so that the x of a hit agrees with
    // the x of a caret moved by key.
    const GcodeColumnHit hit =
        GcodeHitTestColumn(int(text.size()), logical.x(), TextLeft(),
                           [&](int n) { return metrics.horizontalAdvance(text.left(n)); });
    return {hit.column, hit.x, line};
}

bool CCncCodeView::HasSelection() const {
    const CncLineStore* store = Store();
    return store && !SamePlace(store->anchor, store->selEnd);
}

bool CCncCodeView::IsPointInSelection(QPoint p, const CncTextPos& start,
                                      const CncTextPos& end) const {
    // start and end must be in text order. The left edge counts and the right one does not: with
    // start.x 30 and end.x 50 on one line, the pixels 30 to 49 past TextLeft() are inside. On the
    // rows before the last, the blank space right of the text is outside.
    if (SamePlace(start, end)) return false;
    const int row = p.y() / lineHeight_;
    // y is tested by itself because a small negative value divided by lineHeight_ is 0 and would
    // pass as row 0.
    if (p.y() < 0 || row < start.line || row > end.line) return false;
    const int left = TextLeft();
    if (start.line == end.line) return p.x() >= left + start.x && p.x() < left + end.x;
    if (row == start.line) return p.x() >= left + start.x && p.x() < left + EndOfLine(row).x;
    if (row == end.line) return p.x() >= left && p.x() < left + end.x;
    return p.x() >= left && p.x() < left + EndOfLine(row).x;
}

bool CCncCodeView::CanCopy() const {
    return !mouseDown_ && HasSelection();
}

bool CCncCodeView::CanPaste() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return !mouseDown_ && data && data->hasText();
}

// ---- after a change -------------------------------------------------------

void CCncCodeView::AfterChange(int firstLine) {
    CncLineStore* store = Store();
    if (!store) return;
    int errors = 0;
    const GCodeDefinitions& definitions = TheGCodeDefinitions();
    (void)InterpretGCode(*store, std::max(0, firstLine), &errors, definitions);
    // The markers scroll sideways with the text, so the strip is shifted by the scroll offset. Its
    // full height is repainted because the interpretation starts at the first changed line but is
    // not limited to it.
    viewport()->update(QRect(gutterWidth_ - 2 - ScrollOffset().x(), 0, 20, viewport()->height()));
    emit ToolPathRedraw();
    // A scroll bar clamps its value to its range, so the ranges are brought up to date here,
    // before the callers' PutCaret scrolls.
    UpdateExtent();
}

void CCncCodeView::UpdateExtent() {
    const CncLineStore* store = Store();
    const int lines = store ? int(store->lines.size()) : 0;
    // Leaves room for five characters right of the longest line and ten lines below the last. With
    // 100 lines of 22 pixels the height is 2420; a view 600 high then gives a range of 0 to 1820,
    // and a view larger than the text gives 0.
    const QSize total(TextLeft() + (longest_.length + 5) * charWidth_, (lines + 10) * lineHeight_);
    if (total != totalSize_) totalSize_ = total;
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, totalSize_.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, totalSize_.height() - view.height()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
}

// Takes the two lines in either order and includes both. The redraw signal goes out even when none
// of the rows is visible.
void CCncCodeView::InvalidateLines(int a, int b) {
    if (a > b) std::swap(a, b);
    const int top = a * lineHeight_ - ScrollOffset().y();
    const int bottom = (b + 1) * lineHeight_ - ScrollOffset().y();
    const QRect rows = QRect(0, top, viewport()->width(), bottom - top) & viewport()->rect();
    if (!rows.isEmpty()) viewport()->update(rows);
    emit ToolPathRedraw();
}

// Sends no redraw signal, unlike InvalidateLines; its callers get that from AfterChange.
void CCncCodeView::InvalidateFrom(int line) {
    const int top = line * lineHeight_ - ScrollOffset().y();
    viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
}

// Moves only the drawn caret, not store->caret, and does not scroll; DragTrack uses this to show
// the drop place. The old and the new place are both repainted. pos.x is taken as it is, so it
// must already match the column.
void CCncCodeView::MoveSystemCaret(const CncTextPos& pos) {
    const QPoint old = systemCaret_ - ScrollOffset();
    viewport()->update(QRect(old, QSize(2, lineHeight_)));
    systemCaret_ = QPoint(TextLeft() + pos.x, pos.line * lineHeight_);
    viewport()->update(QRect(systemCaret_ - ScrollOffset(), QSize(2, lineHeight_)));
}

void CCncCodeView::PutCaret() {
    const CncLineStore* store = Store();
    if (!store) return;
    MoveSystemCaret(store->caret);
    EnsureVisible(systemCaret_);
}

void CCncCodeView::EnsureVisible(QPoint p) {
    const QRect client = LogicalClient();
    if (client.contains(p)) return;
    int dx = 0;
    if (p.x() < client.left()) {
        dx = p.x() - client.left();
    } else if (p.x() > client.right()) {
        dx = p.x() - client.right() + charWidth_;
    }
    int dy = 0;
    if (p.y() <= client.top()) {
        dy = p.y() - client.top();
    } else if (p.y() >= client.bottom()) {
        // The point is the caret's top, so a line height is added to bring in the whole row. With
        // the bottom at 599, y at 616 and a height of 22, dy is 39, and the new bottom 638 lies
        // just under the row.
        dy = p.y() - client.bottom() + lineHeight_;
    }
    ScrollBy(dx, dy);
}

void CCncCodeView::ScrollBy(int dx, int dy) {
    // setValue clamps to the range, so callers may ask for steps past either end.
    if (dx) horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    if (dy) verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}

void CCncCodeView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // The bands stay where they are in the window; the rest moves: repaint all.
    viewport()->update();
}

// ---- editing ----------------------------------------------------------------

void CCncCodeView::RemoveSelection() {
    // Changes only the text, longest_ and the positions; the caller still has to interpret and
    // repaint. A store must exist. The ends are ordered in copies, since a selection made backward
    // has its anchor behind selEnd. start keeps its x, as the text before it does not change.
    CncLineStore* store = Store();
    CncTextPos start = store->anchor;
    CncTextPos end = store->selEnd;
    OrderPositions(&start, &end);
    DeleteRange(store->lines, start, end);
    // The last argument is false after a removal and true after an insertion, here and in the
    // other edits.
    longest_ = UpdateLongestLine(store->lines, start, end, longest_, false);
    store->anchor = store->selEnd = store->caret = start;
}

// Takes the ordered ends as they were before the removal. Within one line only that row looks
// different; across lines the rows below have moved up, so everything from the start line down is
// repainted.
void CCncCodeView::RefreshAfterRemoval(const CncTextPos& start, const CncTextPos& end) {
    AfterChange(start.line);
    if (start.line == end.line) {
        InvalidateLines(start.line, start.line);
    } else {
        InvalidateFrom(start.line);
    }
    PutCaret();
}

void CCncCodeView::TypeText(const QString& text) {
    // Each accepted character is a complete edit with its own interpretation, so a tab causes
    // three of them for its three spaces. Characters that GcodeIsInsertableChar refuses are
    // dropped.
    for (QChar c : text) {
        if (c == u'\b') {
            DeleteBack();
        } else if (c == u'\t') {
            for (int i = 0; i < 3; ++i)
                InsertChar(u' ');
        } else if (c == u'\r' || c == u'\n') {
            BreakLine();
        } else if (GcodeIsInsertableChar(c)) {
            InsertChar(c);
        }
    }
}

void CCncCodeView::InsertChar(QChar c) {
    CncLineStore* store = Store();
    if (!store || mouseDown_) return;
    int invalidateFrom = store->caret.line;
    if (HasSelection()) {
        CncTextPos start = store->anchor;
        CncTextPos end = store->selEnd;
        OrderPositions(&start, &end);
        RemoveSelection();
        InvalidateLines(start.line, end.line);
        // The value -1 records that the rows below have moved up, which calls for InvalidateFrom
        // after the insertion.
        if (end.line != start.line) invalidateFrom = -1;
    }
    // Read only after RemoveSelection, which moves the caret to the start of the removed text.
    CncTextPos old = store->caret;
    CncLine& line = store->lines[size_t(old.line)];
    line.sourceText.insert(old.column, c);
    line.valid = 0;
    // The character must be in the text before the caret moves past it. Otherwise PrefixWidth,
    // through Store(), would pull a caret at the line's end back by one column.
    store->caret.column = old.column + 1;
    store->caret.x = PrefixWidth(old.line, store->caret.column);
    store->anchor = store->selEnd = store->caret;
    longest_ = UpdateLongestLine(store->lines, old, store->caret, longest_, true);
    AfterChange(old.line);
    if (invalidateFrom < 0) {
        InvalidateFrom(old.line);
    } else {
        InvalidateLines(old.line, old.line);
    }
    PutCaret();
}

void CCncCodeView::BreakLine() {
    CncLineStore* store = Store();
    if (!store || mouseDown_) return;
    if (HasSelection()) RemoveSelection();
    const CncTextPos old = store->caret;
    CncLine& line = store->lines[size_t(old.line)];
    CncLine next;
    next.sourceText = line.sourceText.mid(old.column);
    line.sourceText.truncate(old.column);
    line.valid = 0;
    // `line` is not used after this, as inserting may move the elements. When "G1X10" is broken at
    // column 2, the old line keeps "G1" and the new one holds "X10".
    store->lines.insert(store->lines.begin() + old.line + 1, next);
    store->caret = CncTextPos{0, 0, old.line + 1};
    store->anchor = store->selEnd = store->caret;
    longest_ = UpdateLongestLine(store->lines, old, store->caret, longest_, true);
    AfterChange(old.line);
    InvalidateFrom(old.line);
    PutCaret();
}

void CCncCodeView::DeleteBack() {
    CncLineStore* store = Store();
    if (!store || mouseDown_) return;
    if (HasSelection()) {
        CncTextPos start = store->anchor;
        CncTextPos end = store->selEnd;
        OrderPositions(&start, &end);
        RemoveSelection();
        RefreshAfterRemoval(start, end);
        return;
    }
    const CncTextPos old = store->caret;
    if (old.column > 0) {
        // The caret steps back before the character goes, so that the stored positions fit the
        // text whenever Store() is called.
        store->caret.column = old.column - 1;
        store->caret.x = PrefixWidth(old.line, store->caret.column);
        store->anchor = store->selEnd = store->caret;
        CncLine& line = store->lines[size_t(old.line)];
        line.sourceText.remove(store->caret.column, 1);
        line.valid = 0;
        longest_ = UpdateLongestLine(store->lines, store->caret, old, longest_, false);
        AfterChange(old.line);
        InvalidateLines(old.line, old.line);
        PutCaret();
        return;
    }
    if (old.line == 0) return;
    const int previous = old.line - 1;
    // Taken before the lines are joined, so that the caret lands on the seam: "G1" and "X10"
    // become "G1X10" with the caret at column 2.
    store->caret = EndOfLine(previous);
    store->anchor = store->selEnd = store->caret;
    InvalidateFrom(previous);
    CncLine& target = store->lines[size_t(previous)];
    target.sourceText += store->lines[size_t(old.line)].sourceText;
    target.valid = 0;
    store->lines.erase(store->lines.begin() + old.line);
    // The removed range is the line break alone, from the seam to column 0 of the erased line.
    longest_ =
        UpdateLongestLine(store->lines, store->caret, CncTextPos{0, 0, old.line}, longest_, false);
    AfterChange(previous);
    PutCaret();
}

void CCncCodeView::DeleteForward() {
    CncLineStore* store = Store();
    if (!store || mouseDown_) return;
    // Works at the caret alone, without regard to a selection. The caret keeps its place, since
    // only text after it changes.
    const CncTextPos caret = store->caret;
    CncLine& line = store->lines[size_t(caret.line)];
    const bool atEnd = caret.column >= int(line.sourceText.size());
    // At a line's end the next line is joined on. At the end of the last line no text is removed,
    // and the line is only interpreted again.
    if (atEnd && caret.line + 1 < int(store->lines.size())) {
        line.sourceText += store->lines[size_t(caret.line + 1)].sourceText;
        line.valid = 0;
        store->lines.erase(store->lines.begin() + caret.line + 1);
        longest_ = UpdateLongestLine(store->lines, caret, CncTextPos{0, 0, caret.line + 1},
                                     longest_, false);
        AfterChange(caret.line);
        viewport()->update();
        PutCaret();
        return;
    }
    if (!atEnd) line.sourceText.remove(caret.column, 1);
    line.valid = 0;
    CncTextPos after = caret;
    after.column += 1;
    longest_ = UpdateLongestLine(store->lines, caret, after, longest_, false);
    AfterChange(caret.line);
    InvalidateLines(caret.line, caret.line);
    PutCaret();
}

void CCncCodeView::Navigate(int key) {
    CncLineStore* store = Store();
    if (!store || mouseDown_) return;
    if (HasSelection()) {
        // The rows are marked now, while the ends of the old selection are still stored.
        InvalidateLines(store->anchor.line, store->selEnd.line);
    }
    // The keys work on a copy that is stored only if it moved, so a key refused at either end of
    // the text leaves a selection standing. Any other move collapses the selection onto the new
    // caret.
    CncTextPos caret = store->caret;
    const int last = int(store->lines.size()) - 1;
    const int length = int(store->lines[size_t(caret.line)].sourceText.size());
    bool moved = true;
    switch (key) {
        case Qt::Key_Home:
            caret.column = 0;
            caret.x = 0;
            break;
        case Qt::Key_End:
            caret = EndOfLine(caret.line);
            break;
        case Qt::Key_Left:
            if (caret.column > 0) {
                --caret.column;
                caret.x = PrefixWidth(caret.line, caret.column);
            } else if (caret.line > 0) {
                caret = EndOfLine(caret.line - 1);
            } else {
                moved = false;
            }
            break;
        case Qt::Key_Right:
            if (caret.column < length) {
                ++caret.column;
                caret.x = PrefixWidth(caret.line, caret.column);
            } else if (caret.line < last) {
                caret = CncTextPos{0, 0, caret.line + 1};
            } else {
                moved = false;
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int target = caret.line + (key == Qt::Key_Up ? -1 : 1);
            // Checked here because HitTest would turn a row outside the text into a place on the
            // first or last line.
            if (target < 0 || target > last) {
                moved = false;
                break;
            }
            // Up and Down go by pixel, not by column: the hit test finds the place on the target
            // line that belongs to the current x. The new x replaces the old one, so passing over
            // a short line loses the former column.
            caret = HitTest(QPoint(TextLeft() + caret.x, target * lineHeight_));
            break;
        }
        default:
            return;
    }
    if (!moved) return;
    InvalidateLines(store->caret.line, caret.line);
    store->caret = caret;
    store->anchor = store->selEnd = caret;
    PutCaret();
}

void CCncCodeView::EditDelete() {
    CncLineStore* store = Store();
    if (!store) return;
    if (!HasSelection()) {
        // The Delete key without a selection: the key-down path.
        DeleteForward();
        return;
    }
    CncTextPos start = store->anchor;
    CncTextPos end = store->selEnd;
    OrderPositions(&start, &end);
    RemoveSelection();
    RefreshAfterRemoval(start, end);
}

void CCncCodeView::EditSelectAll() {
    CncLineStore* store = Store();
    if (!store) return;
    store->anchor = CncTextPos{};
    store->selEnd = EndOfLine(int(store->lines.size()) - 1);
    store->caret = store->selEnd;
    // This scrolls to the end of the text, whereas Ctrl+click in the marker strip selects
    // everything without scrolling.
    PutCaret();
    viewport()->update();
    emit ToolPathRedraw();
}

void CCncCodeView::EditCopy() {
    PutSelectionOnClipboard(false);
}

void CCncCodeView::EditCut() {
    PutSelectionOnClipboard(true);
}

void CCncCodeView::PutSelectionOnClipboard(bool remove) {
    CncLineStore* store = Store();
    if (!store || !CanCopy()) return;
    CncTextPos start = store->anchor;
    CncTextPos end = store->selEnd;
    OrderPositions(&start, &end);
    QStringList pieces;
    ExtractSelection(store->lines, start, end, &pieces, remove);
    if (remove) {
        longest_ = UpdateLongestLine(store->lines, start, end, longest_, false);
        // Reset before RefreshAfterRemoval, whose calls to Store() would otherwise find the old
        // ends past the shortened text and clamp them.
        store->anchor = store->selEnd = store->caret = start;
        RefreshAfterRemoval(start, end);
    }
    QGuiApplication::clipboard()->setText(GcodeJoinClipboardPieces(pieces));
}

void CCncCodeView::EditPaste() {
    CncLineStore* store = Store();
    if (!store || !CanPaste()) return;
    const QStringList pieces = GcodeSplitClipboardText(QGuiApplication::clipboard()->text());
    if (pieces.isEmpty()) return;
    if (HasSelection()) RemoveSelection();
    const CncTextPos at = store->caret;
    InsertLines(store->lines, at, pieces);
    AfterChange(at.line);
    CncTextPos end;
    end.line = at.line + int(pieces.size()) - 1;
    if (pieces.size() == 1) {
        end.column = at.column + int(pieces.front().size());
        end.x = PrefixWidth(end.line, end.column);
    } else {
        end.column = int(pieces.back().size());
        end.x = PrefixWidth(end.line, end.column);
    }
    store->caret = end;
    longest_ = UpdateLongestLine(store->lines, at, end, longest_, true);
    // AfterChange ran before longest_ was updated, so the ranges are set again for text that may
    // now be wider.
    UpdateExtent();
    viewport()->update();
    store->anchor = store->selEnd = store->caret;
    PutCaret();
}

// ---- keyboard and focus -----------------------------------------------------

bool CCncCodeView::focusNextPrevChild(bool) {
    // Keeps Qt from moving the focus with Tab, so that the key reaches keyPressEvent.
    return false;
}

void CCncCodeView::keyPressEvent(QKeyEvent* event) {
    CncLineStore* store = Store();
    if (!store) return;
    if (event->key() == Qt::Key_Control) {
        // A key event carries no pointer position, so it is read from QCursor. Ctrl turns a
        // running drag into a copy at once, without waiting for the mouse to move.
        if (mouseDown_ && (dragMove_ || dragCopy_) &&
            TextRect().contains(ToLogical(viewport()->mapFromGlobal(QCursor::pos())))) {
            dragCopy_ = true;
            dragMove_ = false;
            viewport()->setCursor(Qt::DragCopyCursor);
        }
        return;
    }
    // The remaining keys are dropped while the left button is held, because a selection or drag in
    // progress depends on the stored positions.
    if (mouseDown_) return;
    switch (event->key()) {
        case Qt::Key_Backspace:
            DeleteBack();
            return;
        case Qt::Key_Tab:
            TypeText(QStringLiteral("\t"));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BreakLine();
            return;
        case Qt::Key_Delete:
            DeleteForward();
            return;
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            Navigate(event->key());
            return;
        default:
            break;
    }
    const QString text = event->text();
    // Ctrl combinations are commands, never text.
    if (!text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        TypeText(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CCncCodeView::keyReleaseEvent(QKeyEvent* event) {
    // Letting go of Ctrl turns the copy back into a move, under the same conditions as the key
    // press.
    if (event->key() == Qt::Key_Control && mouseDown_ && (dragMove_ || dragCopy_) &&
        TextRect().contains(ToLogical(viewport()->mapFromGlobal(QCursor::pos())))) {
        dragMove_ = true;
        dragCopy_ = false;
        viewport()->setCursor(Qt::DragMoveCursor);
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CCncCodeView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Besides taking the position from the store, this repaints the caret's place, where
    // paintEvent draws it only while the view has the focus.
    if (const CncLineStore* store = Store()) MoveSystemCaret(store->caret);
}

void CCncCodeView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// ---- mouse --------------------------------------------------------------------

void CCncCodeView::SelectWordAt(const CncTextPos& hit) {
    CncLineStore* store = Store();
    // A store must exist here. The rows of the old selection are marked before its ends are
    // overwritten.
    InvalidateLines(store->anchor.line, store->selEnd.line);
    const GcodeWordSpan span =
        GcodeSelectWord(store->lines[size_t(hit.line)].sourceText, hit.column);
    store->anchor = {span.first, PrefixWidth(hit.line, span.first), hit.line};
    store->selEnd = {span.last, PrefixWidth(hit.line, span.last), hit.line};
    store->caret = store->selEnd;
    InvalidateLines(hit.line, hit.line);
    MoveSystemCaret(store->caret);
}

void CCncCodeView::StartDrag(const CncTextPos& start, const CncTextPos& end, QPoint p, bool copy) {
    CncLineStore* store = Store();
    // The ordered ends are stored because DragTrack and FinishDrag take anchor as the start and
    // selEnd as the end without ordering them again.
    store->anchor = start;
    store->selEnd = end;
    // This is the place of the press. FinishDrag collapses the selection onto it when there is no
    // valid drop, so a plain click inside a selection clears it.
    store->caret = HitTest(p);
    dropValid_ = false;
    dragMove_ = !copy;
    dragCopy_ = copy;
    viewport()->setCursor(copy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    caretHidden_ = true;
    viewport()->update();
}

void CCncCodeView::mousePressEvent(QMouseEvent* event) {
    CncLineStore* store = Store();
    if (!store) return;
    const QPoint p = ToLogical(event->position());
    if (event->button() == Qt::RightButton) {
        if (p.x() > TextLeft()) {
            CncTextPos start = store->anchor;
            CncTextPos end = store->selEnd;
            OrderPositions(&start, &end);
            // A right click inside the selection leaves it as it is; elsewhere in the text it
            // moves the caret there.
            if (!IsPointInSelection(p, start, end)) {
                InvalidateLines(store->anchor.line, store->selEnd.line);
                store->caret = store->anchor = store->selEnd = HitTest(p);
                InvalidateLines(store->caret.line, store->caret.line);
                MoveSystemCaret(store->caret);
            }
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    mouseDown_ = true;
    if (p.x() <= gutterWidth_) return;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool inText = p.x() > TextLeft();
    CncTextPos start = store->anchor;
    CncTextPos end = store->selEnd;
    OrderPositions(&start, &end);
    if (!ctrl && !shift) {
        if (inText) {
            if (IsPointInSelection(p, start, end)) {
                StartDrag(start, end, p, false);
            } else {
                InvalidateLines(store->anchor.line, store->selEnd.line);
                store->caret = store->anchor = store->selEnd = HitTest(p);
                InvalidateLines(store->caret.line, store->caret.line);
                MoveSystemCaret(store->caret);
            }
        } else {
            // The marker strip selects the clicked line.
            InvalidateLines(store->anchor.line, store->selEnd.line);
            const CncTextPos hit = HitTest(p);
            store->anchor = hit;
            // The selection runs to the same column of the next line and so takes in the line
            // break. The last line has no line after it, so there it runs to the line's end.
            if (hit.line == int(store->lines.size()) - 1) {
                store->selEnd = EndOfLine(hit.line);
            } else {
                store->selEnd = {hit.column, hit.x, hit.line + 1};
            }
            store->caret = store->selEnd;
            InvalidateLines(store->anchor.line, store->selEnd.line);
            PutCaret();
        }
        return;
    }
    if (shift && !ctrl) {
        if (!inText) return;
        const CncTextPos hit = HitTest(p);
        InvalidateLines(hit.line, store->caret.line);
        // anchor stays where it was, so repeated Shift+clicks stretch or shrink the same
        // selection.
        store->selEnd = store->caret = hit;
        MoveSystemCaret(hit);
        return;
    }
    // Ctrl
    if (inText) {
        if (IsPointInSelection(p, start, end)) {
            StartDrag(start, end, p, true);
        } else {
            SelectWordAt(HitTest(p));
        }
        return;
    }
    store->anchor = CncTextPos{};
    store->selEnd = EndOfLine(int(store->lines.size()) - 1);
    store->caret = store->selEnd;
    MoveSystemCaret(store->caret);
    viewport()->update();
    emit ToolPathRedraw();
}

void CCncCodeView::DragTrack(QPoint p, bool ctrl) {
    CncLineStore* store = Store();
    const QRect text = TextRect();
    // Outside the text area, which excludes the bands on the left, no drop is possible, and the
    // return also skips the scrolling below.
    if (!text.contains(p)) {
        caretHidden_ = true;
        dropValid_ = false;
        viewport()->setCursor(Qt::ForbiddenCursor);
        viewport()->update();
        return;
    }
    dragCopy_ = ctrl;
    dragMove_ = !ctrl;
    viewport()->setCursor(ctrl ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    const CncTextPos hit = HitTest(p);
    const GcodeLineColumn at{hit.line, hit.column};
    // A place inside the selection is no drop target, since a move would take away the very text
    // around it.
    if (GcodeIsInsideSelection(at, {store->anchor.line, store->anchor.column},
                               {store->selEnd.line, store->selEnd.column})) {
        dropValid_ = false;
        caretHidden_ = true;
        viewport()->update();
    } else {
        caretHidden_ = false;
        dropPos_ = hit;
        dropValid_ = true;
        // Only the drawn caret follows the pointer; store->caret keeps the place of the press.
        MoveSystemCaret(hit);
    }
    // Within ten pixels of an edge, each move event scrolls by one line height, sideways as well.
    // p and text both date from before the scrolling, so one step does not trigger another in the
    // same event.
    if (p.x() >= text.right() - 10) ScrollBy(lineHeight_, 0);
    if (p.x() <= text.left() + 10) ScrollBy(-lineHeight_, 0);
    if (p.y() >= text.bottom() - 10) ScrollBy(0, lineHeight_);
    if (p.y() <= text.top() + 10) ScrollBy(0, -lineHeight_);
}

void CCncCodeView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint raw = ToLogical(event->position());
    if (!mouseDown_) {
        // With no button held, a move only changes the cursor shape.
        UpdateCursor(raw);
        return;
    }
    CncLineStore* store = Store();
    if (!store) return;
    if (dragMove_ || dragCopy_) {
        DragTrack(raw, event->modifiers() & Qt::ControlModifier);
        return;
    }
    // A point beyond the text is pulled back to its bounds, so that dragging outside the window
    // still extends the selection.
    const QPoint p(std::clamp(raw.x(), 0, totalSize_.width()),
                   std::clamp(raw.y(), 0, totalSize_.height()));
    const CncTextPos hit = HitTest(p);
    if (!SamePlace(hit, store->caret)) {
        InvalidateLines(hit.line, store->caret.line);
        store->caret = store->selEnd = hit;
        MoveSystemCaret(hit);
    }
    // The edges are compared in viewport coordinates, which do not scroll. The pointer may also
    // lie outside them, since the viewport goes on receiving moves while the button is held.
    const QPoint device = event->position().toPoint();
    const QRect client = viewport()->rect();
    if (device.x() >= client.right()) ScrollBy(lineHeight_, 0);
    if (device.x() <= client.left()) ScrollBy(-lineHeight_, 0);
    if (device.y() >= client.bottom()) ScrollBy(0, lineHeight_);
    if (device.y() <= client.top()) ScrollBy(0, -lineHeight_);
}

void CCncCodeView::FinishDrag(QPoint p, bool ctrl) {
    CncLineStore* store = Store();
    if (TextRect().contains(p)) {
        // Over the text, Ctrl at the moment of release decides between copy and move; elsewhere
        // the mode tracked last stands.
        dragCopy_ = ctrl;
        dragMove_ = !ctrl;
    }
    // These are copies, because Store() may clamp the stored ends once the text has become
    // shorter.
    const CncTextPos start = store->anchor;
    const CncTextPos end = store->selEnd;
    if (!dropValid_) {
        InvalidateLines(start.line, end.line);
        store->anchor = store->selEnd = store->caret;
        PutCaret();
        return;
    }
    QStringList pieces;
    if (dragMove_) {
        ExtractSelection(store->lines, start, end, &pieces, true);
        longest_ = UpdateLongestLine(store->lines, start, end, longest_, false);
        const GcodeLineColumn moved = GcodeCorrectDropPosition(
            {dropPos_.line, dropPos_.column}, {start.line, start.column}, {end.line, end.column},
            int(pieces.size()), int(pieces.back().size()));
        CncTextPos drop{moved.column, 0, moved.line};
        drop.x = PrefixWidth(drop.line, drop.column);
        // Read before dropPos_ is overwritten. For a drop on or below the selection's last line,
        // the first changed line is where the text was taken out; above it, where the text is put
        // in.
        const bool onOrBelow = dropPos_.line >= end.line;
        InsertLines(store->lines, drop, pieces);
        store->anchor = drop;
        dropPos_ = drop;
        AfterChange(onOrBelow ? start.line : drop.line);
    } else {
        ExtractSelection(store->lines, start, end, &pieces, false);
        InsertLines(store->lines, dropPos_, pieces);
        store->anchor = dropPos_;
        AfterChange(dropPos_.line);
    }
    // The dropped text ends up selected with the caret behind it: one piece of 4 characters
    // dropped at column 5 ends at column 9.
    CncTextPos selEnd;
    selEnd.line = dropPos_.line + int(pieces.size()) - 1;
    selEnd.column = pieces.size() == 1 ? dropPos_.column + int(pieces.front().size())
                                       : int(pieces.back().size());
    selEnd.x = PrefixWidth(selEnd.line, selEnd.column);
    store->selEnd = store->caret = selEnd;
    longest_ = UpdateLongestLine(store->lines, dropPos_, selEnd, longest_, true);
    UpdateExtent();
    viewport()->update();
    PutCaret();
}

void CCncCodeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !mouseDown_) return;
    mouseDown_ = false;
    CncLineStore* store = Store();
    const QPoint raw = ToLogical(event->position());
    // The clamped point serves the drop, and the raw one serves the cursor shape at the end.
    const QPoint p(std::clamp(raw.x(), 0, totalSize_.width()),
                   std::clamp(raw.y(), 0, totalSize_.height()));
    if (store && (dragMove_ || dragCopy_)) FinishDrag(p, event->modifiers() & Qt::ControlModifier);
    caretHidden_ = false;
    // Cleared even when the store is gone, so that the view cannot remain in a drag.
    dragMove_ = dragCopy_ = dropValid_ = false;
    if (store) MoveSystemCaret(store->caret);
    UpdateCursor(raw);
}

void CCncCodeView::mouseDoubleClickEvent(QMouseEvent* event) {
    CncLineStore* store = Store();
    if (!store || event->button() != Qt::LeftButton) return;
    const QPoint p = ToLogical(event->position());
    // Qt sends this event in place of the second press, so the button state is set here. Moves
    // before the release then extend the selection from the start of the word.
    mouseDown_ = true;
    if (p.x() > TextLeft()) SelectWordAt(HitTest(p));
}

void CCncCodeView::UpdateCursor(QPoint p) {
    const CncLineStore* store = Store();
    if (!store) return;
    CncTextPos start = store->anchor;
    CncTextPos end = store->selEnd;
    OrderPositions(&start, &end);
    // Over the selection the arrow is shown, as a plain press there starts a drag instead of
    // placing the caret.
    if (TextRect().contains(p) && !IsPointInSelection(p, start, end)) {
        viewport()->setCursor(Qt::IBeamCursor);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

void CCncCodeView::wheelEvent(QWheelEvent* event) {
    // One line per message, whatever the amount.
    ScrollBy(0, event->angleDelta().y() > 0 ? -lineHeight_ : lineHeight_);
    // Accepting keeps the event from going on to the parent widget.
    event->accept();
}

void CCncCodeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges are the text size less the view size, so they change with each new view size.
    UpdateExtent();
}

// ---- drawing --------------------------------------------------------------------

void CCncCodeView::DrawLineText(QPainter& painter, const QString& text, int line) const {
    const QFontMetrics textMetrics(textFont_);
    const QFontMetrics commentMetrics(commentFont_);
    const int y = line * lineHeight_;
    for (const GcodeSegment& segment : GcodeColourSegments(text)) {
        const bool comment = segment.kind == GcodeSegmentKind::Comment;
        const QFontMetrics& metrics = comment ? commentMetrics : textMetrics;
        painter.setFont(comment ? commentFont_ : textFont_);
        painter.setPen(SegmentColour(segment.kind));
        // A comment's place is measured in its italic font, while caret, hits and selection bands
        // use textFont_ throughout. They line up over comments only as long as both fonts advance
        // equally.
        const int x = TextLeft() + metrics.horizontalAdvance(text.left(segment.start));
        // drawText takes the baseline, so the ascent is added to the top of the row.
        painter.drawText(QPoint(x, y + metrics.ascent() + 1),
                         text.mid(segment.start, segment.length));
    }
}

void CCncCodeView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect device = event->rect();
    // The bands are measured from the window's left edge and do not scroll.
    const QRect grown = device.adjusted(-2, -2, 2, 2);
    painter.fillRect(QRect(grown.left(), grown.top(), gutterWidth_ - grown.left(), grown.height()),
                     QColor(kGutterColour));
    painter.fillRect(QRect(gutterWidth_, grown.top(), 20, grown.height()),
                     QColor(kMarkerStripColour));
    // The width is chosen so that the band ends on grown.right(): with a gutter of 75 and a right
    // edge at 801 it starts at 95 and is 707 wide.
    painter.fillRect(
        QRect(gutterWidth_ + 20, grown.top(), grown.right() - gutterWidth_ - 19, grown.height()),
        QColor(kTextAreaColour));
    const CncLineStore* store = Store();
    if (!store) return;
    const QPoint offset = ScrollOffset();
    // From here on coordinates are logical, so text, numbers, markers and separator scroll while
    // the bands above stay in place.
    painter.translate(-offset);
    const QRect clip = device.translated(offset);
    const int last = int(store->lines.size()) - 1;
    const int first = std::max(0, clip.top() / lineHeight_);
    // With rows of 22 pixels and a clip from 44 to 109 this gives rows 2 to 5, the last of them
    // just outside. The limit `last` keeps the index valid below the end of the text.
    const int final = std::min(last, (clip.bottom() + 1) / lineHeight_);
    // The pen is two pixels wide and reaches left of gutterWidth_, so the line is also drawn when
    // the clip ends just before it.
    if (clip.left() <= gutterWidth_ && gutterWidth_ <= clip.right() + 1) {
        painter.setPen(QPen(QColor(kSeparatorColour), 2));
        painter.drawLine(gutterWidth_, clip.top(), gutterWidth_, clip.bottom() + 1);
    }
    const int textLeft = TextLeft();
    const int clientRight = offset.x() + viewport()->width();
    // Without a selection the caret's row is highlighted across the view. Either kind of band is
    // filled before the text is drawn, or it would cover it.
    if (SamePlace(store->anchor, store->selEnd)) {
        const QRect band(textLeft, store->caret.line * lineHeight_, clientRight - textLeft,
                         lineHeight_);
        painter.fillRect(band & clip, QColor(kCurrentLineColour));
    } else {
        CncTextPos start = store->anchor;
        CncTextPos end = store->selEnd;
        OrderPositions(&start, &end);
        for (int row = std::max(first, start.line); row <= std::min(final, end.line); ++row) {
            const int from = row == start.line ? start.x : 0;
            // On rows before the last the band ends with the text, as in IsPointInSelection, so an
            // empty line shows no band.
            const int to = row == end.line ? end.x : EndOfLine(row).x;
            const QRect band(textLeft + from, row * lineHeight_, to - from, lineHeight_);
            painter.fillRect(band & clip, QColor(kSelectionColour));
        }
    }
    painter.setFont(textFont_);
    for (int row = first; row <= final; ++row) {
        const CncLine& line = store->lines[size_t(row)];
        painter.setFont(textFont_);
        painter.setPen(QColor(kLineNumberColour));
        // Rows are numbered from 0, right-aligned with four pixels left free before the separator.
        painter.drawText(QRect(0, row * lineHeight_, gutterWidth_ - 4, lineHeight_),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::number(row));
        // Typing and deleting clear `valid` on the line they change; a line where it is still zero
        // at paint time gets the marker.
        if (!line.valid) painter.drawPixmap(gutterWidth_ + 2, row * lineHeight_, marker_);
        DrawLineText(painter, line.sourceText, row);
    }
    if (hasFocus() && !caretHidden_) {
        // Drawn last, so that it lies over the text. It must stay within the rectangle that
        // MoveSystemCaret repaints, two pixels wide and one row high, or traces of it would remain
        // after a move.
        painter.fillRect(QRect(systemCaret_.x(), systemCaret_.y() + 1, 2, lineHeight_ - 2),
                         Qt::black);
    }
}
