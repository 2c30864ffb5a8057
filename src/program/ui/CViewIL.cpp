/*
 * Draws and edits the instruction-list text of one program in a scrolling view. Text, anchor and
 * caret live in the program's CILData, fetched through Body(), while the view keeps the scroll
 * position, font, mode and drag target. Key and mouse events become ILEditActions calls on that
 * body, and AfterEdit() then scrolls to the caret and repaints. The value of mode_ decides which
 * input is accepted: selecting, dragging and the online display each shut out other actions. Menu
 * commands pass through QueryCommand() and ExecuteCommand(). The completion popup is shared
 * between editors, so a choice is taken only when this view is its owner.
 */
#include "program/ui/CViewIL.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "common/TextHelpers.h"
#include "common/UiPrompts.h"
#include "common/ui/CFindReplaceDlg.h"
#include "common/ui/ClipboardLines.h"
#include "model/CKeywordLib.h"
#include "program/CILData.h"
#include "program/CProGro.h"
#include "program/CProgram.h"
#include "program/EditorTexts.h"
#include "program/ILBookmarks.h"
#include "program/ILEditActions.h"
#include "program/ILTextSearch.h"
#include "program/ui/CAssist.h"
#include "program/ui/CDlgILGoto.h"
#include "shell/CommandId.h"
#include "shell/LastFindTexts.h"

namespace {

const QColor kGutterColour(231, 229, 220);
const QColor kMarginColour(0, 255, 255);
const QColor kGutterEdge(153, 153, 153);
const QColor kNumberColour(114, 114, 113);
const QColor kCaretLineColour(255, 255, 192);
const QColor kCaretLineDots(128, 128, 128);
const QColor kSelectionColour(192, 192, 192);
const QColor kKeywordColour(0, 0, 255);
const QColor kCommentColour(0, 128, 0);
// Limit of the sideways scroll, in units of charWidth_; it does not depend on the length of the
// text.
constexpr int kMaxFirstColumn = 1024;
// In pixels, so it keeps its width on zooming, unlike the gutter, which is five charWidth_ wide.
constexpr int kMarginWidth = 20;

// The line's first `column` characters with every TAB expanded to the next
// multiple of 8 columns.
QString ExpandedPrefix(const QString& text, int column) {
    // For "a", TAB, "b" and column 2 this gives "a" and seven blanks. A negative column counts as
    // 0.
    return ExpandTabStops(QStringView(text).left(qMax(0, column)));
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

CViewIL::CViewIL(ProjectItemCode itemCode, ProgramViewAccess access, QWidget* parent)
    : QAbstractScrollArea(parent),
      itemCode_(itemCode),
      access_(std::move(access)),
      fontHeight_(ILEditActions::kStartFontHeight) {
    setObjectName(QStringLiteral("viewIL"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the viewport before painting, so paintEvent() has to fill the whole
    // exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events are needed without a pressed button too, so that the cursor shape can change
    // over a selection.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Sets charWidth_ and lineHeight_, by which resizeEvent() and HitTest() divide, so it has to
    // run before any event arrives.
    MakeFonts();
    if (CILData* il = Body()) bookmarkCount_ = ILBookmarks::Count(*il);
    UpdateScrollBars();
}

CViewIL::~CViewIL() {
    // The popup can outlive this view. It is left alone when another editor owns it.
    if (CAssist* popup = CAssist::Existing(); popup && popup->Owner() == this) popup->HidePopup();
}

// Looked up by code on each call instead of being kept, so the view holds no program pointer
// between events. The result can be null.
CProgram* CViewIL::GetProgram() const {
    return access_.programs ? access_.programs().GetProgramByCode(itemCode_) : nullptr;
}

// Although const, this can change the program: a body without a snapshot is set up as empty on
// first access. HitTest() and MoveVertically() clamp to the last line and so need a body with at
// least one line.
CILData* CViewIL::Body() const {
    CProgram* program = GetProgram();
    if (!program) return nullptr;
    CILData& il = program->GetIL();
    if (!il.HasSnapshot()) il.InitEmpty();
    return &il;
}

void CViewIL::SetOnlineDisplay(bool on) {
    // Replaces whatever mode was active, so a selection or drag in progress ends here. Anchor and
    // caret in the body are not touched.
    mode_ = on ? kOnline : kIdle;
    if (on) HideAssist();
    viewport()->update();
}

// ---------------------------------------------------------------- geometry

void CViewIL::MakeFonts() {
    numberFont_ = QFont(QStringLiteral("Courier New"));
    numberFont_.setPixelSize(ILEditActions::kStartFontHeight);
    numberFont_.setWeight(QFont::ExtraBold);
    textFont_ = numberFont_;
    textFont_.setPixelSize(fontHeight_);
    numberFont_.setPixelSize(fontHeight_);
    const QFontMetrics metrics(textFont_);
    // A layout unit for the gutter, the sideways scroll and the page size, not the width of a
    // glyph. With an average width of 8 it is 12: the gutter takes 60 pixels and one scroll step
    // moves the text by 12. Positions within a line are measured with horizontalAdvance() instead.
    charWidth_ = int(metrics.averageCharWidth() * 1.5);
    lineHeight_ = metrics.height() + metrics.leading();
    // Both values are used as divisors, so they must not be zero.
    if (lineHeight_ <= 0) lineHeight_ = fontHeight_;
    if (charWidth_ <= 0) charWidth_ = 1;
}

// Gives the x of a column in viewport coordinates. The whole expanded prefix is measured because
// the width of a TAB depends on what stands before it. When the view is scrolled sideways the
// result can lie left of TextX0(), which paintEvent() uses to leave out the caret. A line outside
// the text gives the scrolled start of the text.
int CViewIL::ColumnX(int line, int column) const {
    const CILData* il = Body();
    const int x0 = TextX0() - firstColumn_ * charWidth_;
    if (!il || line < 0 || line >= il->GetLineCount()) return x0;
    const QFontMetrics metrics(textFont_);
    return x0 + metrics.horizontalAdvance(ExpandedPrefix(DisplayText(line), column));
}

// The reverse of ColumnX(): the expanded text grows by one column at a time until its right edge
// passes x, and the nearer edge of that character wins. With a character from 100 to 110, x = 104
// gives the column before it and x = 107 the one after it. An x past the end gives the line's
// length, and one left of the text area gives 0.
int CViewIL::ColumnFromX(int line, int x) const {
    const CILData* il = Body();
    if (!il || x < TextX0() || line < 0 || line >= il->GetLineCount()) return 0;
    const QString text = DisplayText(line);
    const QFontMetrics metrics(textFont_);
    const int x0 = TextX0() - firstColumn_ * charWidth_;
    QString expanded;
    int left = x0;
    for (int column = 0; column < text.size(); ++column) {
        // The blanks reach to the next multiple of 8: with 3 characters so far 5 are added, with 8
        // a full 8.
        if (text[column] == u'\t')
            expanded.append(QString(8 - expanded.size() % 8, u' '));
        else
            expanded.append(text[column]);
        const int right = x0 + metrics.horizontalAdvance(expanded);
        if (x < right) return x - left > right - x ? column + 1 : column;
        left = right;
    }
    return int(text.size());
}

CViewIL::Hit CViewIL::HitTest(const QPoint& point) const {
    Hit hit;
    const CILData* il = Body();
    if (!il) return hit;
    const int lastLine = int(il->GetLineCount()) - 1;
    // A point above the viewport counts as one line up. Division alone would turn y = -5 into 0,
    // and dragging upwards would not scroll.
    const int line =
        qBound(0, firstLine_ + (point.y() < 0 ? -1 : point.y() / lineHeight_), lastLine);
    hit.position.line = line;
    // In the gutter and the margin only the line matters, and the column keeps its default.
    if (point.x() <= 5 * charWidth_) {
        hit.area = Area::Gutter;
        return hit;
    }
    if (point.x() <= 5 * charWidth_ + kMarginWidth) {
        hit.area = Area::Margin;
        return hit;
    }
    hit.position.column = ColumnFromX(line, point.x());
    ILPosition start = il->GetAnchor();
    ILPosition end = il->GetCaret();
    CILData::OrderPositions(start, end);
    // Both ends of the selection are left out, so a press exactly at an edge places the caret
    // instead of starting a drag.
    hit.inSelection = start != end && CILData::IsInsideRange(hit.position, start, end) &&
                      hit.position != start && hit.position != end;
    return hit;
}

// In viewport coordinates; a position scrolled out of view gives a point outside the viewport.
QPoint CViewIL::PointOf(ILPosition position) const {
    return {ColumnX(position.line, position.column), (position.line - firstLine_) * lineHeight_};
}

QRect CViewIL::CaretRect() const {
    const CILData* il = Body();
    if (!il) return {};
    // While a drag is outside the selection, the caret marks the place where the text would be
    // dropped.
    const bool dragging = mode_ == kMoveOutside || mode_ == kCopyOutside;
    return QRect(PointOf(dragging ? dragTarget_ : il->GetCaret()), QSize(2, lineHeight_));
}

// ---------------------------------------------------------------- scrolling

void CViewIL::UpdateScrollBars() {
    const CILData* il = Body();
    const int lastLine = il ? int(il->GetLineCount()) - 1 : 0;
    // Callers may step the scroll position past either end, as wheelEvent() does, or the text may
    // have become shorter; both are put right here.
    firstLine_ = qBound(0, firstLine_, qMax(0, lastLine));
    firstColumn_ = qBound(0, firstColumn_, kMaxFirstColumn);
    // Changing a bar calls scrollContentsBy() at once. Without the flag, setting the vertical bar
    // would copy the horizontal bar's old value into firstColumn_, and the new column would be
    // lost before it reached its bar.
    syncingBars_ = true;
    // The range runs to the last line itself, so that line can be scrolled up to the top edge.
    verticalScrollBar()->setRange(0, qMax(0, lastLine));
    verticalScrollBar()->setPageStep(qMax(1, visibleLines_));
    verticalScrollBar()->setValue(firstLine_);
    horizontalScrollBar()->setRange(0, kMaxFirstColumn);
    horizontalScrollBar()->setPageStep(qMax(1, visibleColumns_));
    horizontalScrollBar()->setValue(firstColumn_);
    syncingBars_ = false;
}

void CViewIL::scrollContentsBy(int, int) {
    // Past this test the movement comes from the bars themselves. The deltas are not needed, as
    // the new position is read from both bars.
    if (syncingBars_) return;
    firstLine_ = verticalScrollBar()->value();
    firstColumn_ = horizontalScrollBar()->value();
    viewport()->update();
    OnlineRefresh();
}

void CViewIL::EnsureVisible(ILPosition position) {
    const CILData* il = Body();
    if (!il) return;
    const int lastLine = int(il->GetLineCount()) - 1;
    const int rows = qMax(1, viewport()->height() / lineHeight_);
    if (position.line < firstLine_)
        firstLine_ = position.line;
    else if (position.line >= firstLine_ + rows)
        firstLine_ = position.line - rows + 1;
    firstLine_ = qBound(0, firstLine_, qMax(0, lastLine));
    const QFontMetrics metrics(textFont_);
    const int x = metrics.horizontalAdvance(
        ExpandedPrefix(il->GetLine(position.line).text, position.column));  // document, from x0
    // The 2 pixels leave room for the width of the caret, and charWidth_ is the least width in a
    // very narrow viewport.
    const int width = qMax(charWidth_, viewport()->width() - TextX0() - 2);
    // With charWidth_ 12, width 600, first column 0 and x = 700, the new first column is 100 / 12
    // + 1 = 9. That shifts the text by 108 pixels and puts the position at 592, inside the width.
    if (x < firstColumn_ * charWidth_)
        firstColumn_ = x / charWidth_;
    else if (x >= firstColumn_ * charWidth_ + width)
        firstColumn_ = (x - width) / charWidth_ + 1;
    firstColumn_ = qBound(0, firstColumn_, kMaxFirstColumn);
    UpdateScrollBars();
}

// To be called after a change of the text or the caret. EnsureVisible() also updates the scroll
// bars, so their range follows a changed line count.
void CViewIL::AfterEdit() {
    if (const CILData* il = Body()) EnsureVisible(il->GetCaret());
    viewport()->update();
}

// Takes over changes made to the body from elsewhere: the bookmarks are counted again and the
// scroll position is clamped, but the view does not move to the caret.
void CViewIL::Refresh() {
    if (const CILData* il = Body()) bookmarkCount_ = ILBookmarks::Count(*il);
    UpdateScrollBars();
    viewport()->update();
}

void CViewIL::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Kept at 1 or more, because these counts serve as the page steps of the bars, and
    // visibleLines_ also as the distance of Page Up and Page Down.
    visibleColumns_ = qMax(1, viewport()->width() / charWidth_);
    visibleLines_ = qMax(1, viewport()->height() / lineHeight_);
    UpdateScrollBars();
    OnlineRefresh();
}

void CViewIL::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    if (event->modifiers() & Qt::ControlModifier) {
        Zoom(delta > 0);
    } else {
        // One line for each event, whatever the size of the delta. UpdateScrollBars() clamps the
        // result but keeps scrollContentsBy() from acting, so the repaint and OnlineRefresh()
        // follow here.
        firstLine_ += delta > 0 ? -1 : 1;
        UpdateScrollBars();
        viewport()->update();
    }
    OnlineRefresh();
    event->accept();
}

void CViewIL::Zoom(bool in) {
    const int height = ILEditActions::ZoomedFontHeight(fontHeight_, in);
    // An unchanged height needs no new metrics. Otherwise the top line stays the same and the
    // number of visible lines changes.
    if (height == fontHeight_) return;
    fontHeight_ = height;
    MakeFonts();
    visibleColumns_ = qMax(1, viewport()->width() / charWidth_);
    visibleLines_ = qMax(1, viewport()->height() / lineHeight_);
    UpdateScrollBars();
    viewport()->update();
}

// ---------------------------------------------------------------- drawing

void CViewIL::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int height = viewport()->height();
    const int gutter = 5 * charWidth_;
    const int x0 = TextX0();
    // These fills cover the exposed area even when there is no body. The edge comes last because
    // it lies on the gutter's final two pixels.
    painter.fillRect(QRect(0, area.top(), gutter, area.height()), kGutterColour);
    painter.fillRect(QRect(gutter, area.top(), kMarginWidth, area.height()), kMarginColour);
    painter.fillRect(QRect(x0, area.top(), viewport()->width() - x0, area.height()), Qt::white);
    painter.fillRect(QRect(gutter - 2, area.top(), 2, area.height()), kGutterEdge);
    const CILData* il = Body();
    if (!il) return;

    const int count = int(il->GetLineCount());
    // One line more than fits, so that a line cut off at the bottom is drawn as well.
    const int last = qMin(count - 1, firstLine_ + height / lineHeight_ + 1);
    ILPosition start = il->GetAnchor();
    ILPosition end = il->GetCaret();
    CILData::OrderPositions(start, end);
    // The online display shows the selected operand instead of a selection.
    if (mode_ == kOnline) end = start;
    const int caretLine = il->GetCaret().line;

    painter.setFont(numberFont_);
    for (int line = firstLine_; line <= last; ++line) {
        const int y = (line - firstLine_) * lineHeight_;
        const QRect numberRect(0, y, gutter - 4, lineHeight_);
        painter.setPen(kNumberColour);
        painter.drawText(numberRect, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1.").arg(line + 1));
        if (il->GetLine(line).flags & ILLine::kBookmark) {
            // Measured with the same text and alignment as the number, so the frame fits however
            // many digits there are.
            const QRect box = painter.boundingRect(numberRect, Qt::AlignRight | Qt::AlignVCenter,
                                                   QStringLiteral("%1.").arg(line + 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(-2, 0, 1, -1), 4, 4);
        }
    }

    // Text scrolled sideways starts left of x0 and would otherwise run over the gutter and the
    // margin. From here the order matters: caret line, selection and operand background first,
    // then the text on top of them.
    painter.setClipRect(QRect(x0, 0, viewport()->width() - x0, height));
    if (caretLine >= firstLine_ && caretLine <= last) {
        const int y = (caretLine - firstLine_) * lineHeight_;
        painter.fillRect(QRect(x0, y, viewport()->width() - x0, lineHeight_), kCaretLineColour);
        painter.setPen(kCaretLineDots);
        // Every second pixel, which makes dotted lines along the top and bottom of the caret line.
        for (int x = x0; x < viewport()->width(); x += 2) {
            painter.drawPoint(x, y);
            painter.drawPoint(x, y + lineHeight_ - 1);
        }
    }
    if (start != end) {
        for (int line = qMax(start.line, firstLine_); line <= qMin(end.line, last); ++line) {
            const int y = (line - firstLine_) * lineHeight_;
            const int from = ColumnX(line, line == start.line ? start.column : 0);
            // On a line whose end is inside the selection the colour runs half a charWidth_
            // further, to show that the line break is selected. An empty line therefore still gets
            // a visible strip.
            const int to = line == end.line
                               ? ColumnX(line, end.column)
                               : ColumnX(line, int(il->GetLine(line).text.size())) + charWidth_ / 2;
            painter.fillRect(QRect(from, y, to - from, lineHeight_), kSelectionColour);
        }
    }
    if (mode_ == kOnline && selected_.line >= firstLine_ && selected_.line <= last) {
        const ILMonitor::OnlineText online =
            ILMonitor::BuildOnlineLineText(il->GetLine(selected_.line));
        // The selected index is checked against the operands the line has now, since it may not
        // have that many.
        if (selected_.operand < online.operands.size())
            painter.fillRect(OperandRect(selected_.line, online.operands[selected_.operand], false),
                             kSelectionColour);
    }
    painter.setFont(textFont_);
    for (int line = firstLine_; line <= last; ++line) {
        DrawLine(painter, line, (line - firstLine_) * lineHeight_);
        if (mode_ == kOnline) DrawOnlineValues(painter, line, (line - firstLine_) * lineHeight_);
    }

    // Inside the selection a drop would move nothing, so no drop position is shown there. The
    // online display marks an operand instead of a caret.
    const bool caretVisible =
        hasFocus() && mode_ != kMoveInside && mode_ != kCopyInside && mode_ != kOnline;
    const QRect caret = CaretRect();
    caretShown_ = caretVisible && caret.left() >= x0;
    if (caretShown_) painter.fillRect(caret, Qt::black);
}

// Draws one line as blank-separated tokens, with everything from "//" on as a comment. In "LD X0
// // a" the tokens start at columns 0 and 3 and the comment at 6. Each token is placed by
// ColumnX(), so TABs between tokens need no drawing of their own.
void CViewIL::DrawLine(QPainter& painter, int line, int y) const {
    const QString text = DisplayText(line);
    qsizetype code = text.indexOf(u"//");
    if (code < 0) code = text.size();
    const CKeywordLib* keywords = access_.libraries ? &access_.libraries().keywordLib : nullptr;
    const QFontMetrics metrics(textFont_);
    const int baseline = y + metrics.ascent();
    qsizetype i = 0;
    while (i < code) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        qsizetype tokenEnd = i;
        while (tokenEnd < code && !IsBlank(text[tokenEnd]))
            ++tokenEnd;
        const QString token = text.mid(i, tokenEnd - i);
        // Only the looked-up copy is in upper case; the token is drawn as it was typed.
        const bool keyword = keywords && keywords->Contains(token.toUpper());
        painter.setPen(keyword ? kKeywordColour : QColor(Qt::black));
        painter.drawText(ColumnX(line, int(i)), baseline, token);
        i = tokenEnd;
    }
    if (code < text.size()) {
        painter.setPen(kCommentColour);
        // TABs inside the comment keep their columns.
        const QString expanded = ExpandedPrefix(text, int(text.size()));
        // The line is expanded as a whole and then cut. In "a //" followed by a TAB, the TAB
        // reaches from column 4 to 8 and gives 4 blanks; expanding the comment alone would give 6.
        painter.drawText(ColumnX(line, int(code)), baseline,
                         expanded.mid(ExpandedPrefix(text, int(code)).size()));
    }
}

// ---------------------------------------------------------------- keys

bool CViewIL::focusNextPrevChild(bool) {
    return false;  // TAB is a character of the text
}

void CViewIL::keyPressEvent(QKeyEvent* event) {
    // Editing keys are sorted here: Backspace, Enter and printable text go to OnChar(), while
    // caret keys, Delete, Escape and Control go to OnKeyDown().
    if (!Body()) return;
    switch (event->key()) {
        case Qt::Key_Backspace:
            OnChar(u'\b');
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OnChar(u'\r');
            return;
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
        case Qt::Key_Control:
            OnKeyDown(event);
            return;
        default:
            break;
    }
    // Key combinations are left to the base class, so they do not end up as text.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) return;
    // One event can carry several characters. Control characters are dropped, except TAB, which
    // isPrint() does not accept.
    for (QChar c : text)
        if (c.isPrint() || c == u'\t') OnChar(c);
}

void CViewIL::OnKeyDown(QKeyEvent* event) {
    CILData* il = Body();
    if (!il || mode_ == kOnline) return;
    const int key = event->key();
    // Pressing Control turns a running move into a copy without waiting for the mouse. Letting it
    // go is noticed at the next mouse move, which reads the modifiers again.
    if (key == Qt::Key_Control) {
        if (mode_ == kMoveOutside) mode_ = kCopyOutside;
        if (mode_ == kMoveInside) mode_ = kCopyInside;
        if (mode_ == kCopyOutside || mode_ == kCopyInside)
            viewport()->setCursor(Qt::DragCopyCursor);
        return;
    }
    if (key == Qt::Key_Escape) {
        // The range test relies on the four drag modes standing next to each other in the enum,
        // from kMoveOutside to kCopyInside. Once the mode is idle, releasing the button drops
        // nothing.
        if (mode_ >= kMoveOutside && mode_ <= kCopyInside) {
            mode_ = kIdle;
            viewport()->setCursor(Qt::ArrowCursor);
            viewport()->update();
        }
        return;
    }
    if (mode_ != kIdle) return;
    ILPosition start = il->GetAnchor();
    ILPosition end = il->GetCaret();
    CILData::OrderPositions(start, end);
    const bool selection = start != end;
    ILPosition to = il->GetCaret();
    switch (key) {
        case Qt::Key_Left:
            // With a selection, Left and Right only collapse it: for columns 2 to 5, Left goes to
            // 2 and Right to 5. Without one they move by one position.
            if (selection)
                to = start;
            else
                (void)il->PrevPosition(to);
            break;
        case Qt::Key_Right:
            if (selection)
                to = end;
            else
                (void)il->NextPosition(to);
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // While the popup is open these keys choose in its list, so the caret must stay where
            // it is.
            if (IsAssistShown()) return;
            MoveVertically(1, key == Qt::Key_Up);
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            MoveVertically(visibleLines_, key == Qt::Key_PageUp);
            return;
        case Qt::Key_Home:
            to = {to.line, 0};
            break;
        case Qt::Key_End:
            to = {to.line, qint32(il->GetLine(to.line).text.size())};
            break;
        case Qt::Key_Delete:
            if (ILEditActions::DeleteForward(*il)) AfterEdit();
            return;
        default:
            return;
    }
    // Anchor and caret are set to the same place, so no selection remains.
    il->SetAnchor(to);
    il->SetCaret(to);
    AfterEdit();
}

// Keeps the horizontal pixel position rather than the column, so the caret stays visually in place
// between lines with different TABs. It does not test Body() for null; OnKeyDown() has done that
// before. With a selection, moving up starts from its start and moving down from its end.
void CViewIL::MoveVertically(int lines, bool up) {
    CILData* il = Body();
    ILPosition start = il->GetAnchor();
    ILPosition end = il->GetCaret();
    CILData::OrderPositions(start, end);
    const ILPosition from = up ? start : end;
    const int x = ColumnX(from.line, from.column);
    const int line = qBound(0, from.line + (up ? -lines : lines), int(il->GetLineCount()) - 1);
    // When the caret is scrolled out to the left, x is raised to the edge of the text area, which
    // leads to the first visible column instead of column 0.
    const ILPosition to{line, ColumnFromX(line, qMax(x, TextX0()))};
    il->SetAnchor(to);
    il->SetCaret(to);
    AfterEdit();
}

void CViewIL::OnChar(QChar c) {
    CILData* il = Body();
    if (!il || mode_ == kOnline) return;
    if (c == u'\b') {
        if (mode_ != kIdle) return;
        // At the very start of the text there is nothing to remove, and the popup closes.
        if (!il->HasSelection() && il->GetCaret() == ILPosition{0, 0}) {
            HideAssist();
            return;
        }
        bool joined = false;
        if (!ILEditActions::Backspace(*il, &joined)) return;
        AfterEdit();
        // Joining two lines takes the caret to another word, so the popup closes. Otherwise it is
        // matched again with the part of the word left of the caret: a word from column 3 with the
        // caret at 5 gives two characters.
        if (joined) {
            HideAssist();
        } else if (IsAssistShown()) {
            int wordStart = 0;
            int wordEnd = 0;
            ILEditActions::GetWordBounds(*il, il->GetCaret(), &wordStart, &wordEnd);
            ShowAssist(il->GetLine(il->GetCaret().line)
                           .text.mid(wordStart, il->GetCaret().column - wordStart));
        }
        return;
    }
    if (c == u'\r' || c == u'\n') {
        // An open popup uses up Enter, so the choice is inserted and no line break is made.
        if (IsAssistShown()) {
            OnAssistChoose();
            return;
        }
        if (mode_ != kIdle) return;
        ILEditActions::Enter(*il);
        AfterEdit();
        return;
    }
    if (mode_ != kIdle) return;
    ILEditActions::TypeCharacter(*il, c);
    AfterEdit();
    // Inside a comment nothing is offered, since words there are not instructions.
    if (!ILEditActions::IsCaretInComment(*il)) ShowAssist(ILEditActions::GetWordBeforeCaret(*il));
}

// ---------------------------------------------------------------- completion

bool CViewIL::IsAssistShown() const {
    const CAssist* popup = CAssist::Existing();
    return popup && popup->isVisible();
}

void CViewIL::HideAssist() {
    if (CAssist* popup = CAssist::Existing()) popup->HidePopup();
}

void CViewIL::ShowAssist(const QString& word) {
    const CProgram* program = GetProgram();
    if (!program) return;
    // An empty word is still passed to an open popup, because ShowAt() hides it in that case.
    if (word.isEmpty() && !IsAssistShown()) return;
    // The keyword items are filled on first need and are shared by all editors, hence the static
    // calls.
    if (!CAssist::IsFilled() && access_.libraries) {
        const ModelLibraries libs = access_.libraries();
        CAssist::FillFromLibraries(libs.keywordLib, libs.insLib);
    }
    CAssist& popup = CAssist::Instance(this);
    // Variables and help source are renewed only when the popup is about to open. While it stays
    // open, further typing only matches the new word.
    if (!popup.isVisible()) {
        popup.AddProgramVariables(program->GetVarList().GetCurrentVars());
        // The function captures a copy of the library source and not the view, because the popup
        // can keep it longer than the view exists.
        if (access_.libraries)
            popup.SetHelpSource([libraries = access_.libraries](const QString& word) {
                return libraries().insLib.GetInstructionComment(word);
            });
        // This runs at each opening; without UniqueConnection one choice would be handled as often
        // as the popup had been opened.
        connect(&popup, &CAssist::Chosen, this, &CViewIL::OnAssistChosen, Qt::UniqueConnection);
    }
    const QRect caret = CaretRect();
    popup.ShowAt(word, viewport()->mapToGlobal(QPoint(caret.left(), caret.bottom() + 1)), this);
}

void CViewIL::OnAssistChosen(QWidget* owner) {
    // The signal reaches every editor that has connected to the shared popup, so only its owner
    // may act on it.
    if (owner == this) OnAssistChoose();
}

void CViewIL::OnAssistChoose() {
    CILData* il = Body();
    CAssist* popup = CAssist::Existing();
    if (!il || !popup) return;
    // The word is copied before the popup is hidden, so hiding cannot affect it. If the online
    // display is on by now, the popup still closes but the text stays unchanged.
    const QString word = popup->ChosenWord();
    popup->HidePopup();
    setFocus();
    if (mode_ == kOnline || word.isEmpty()) return;
    ILEditActions::ReplaceWordAtCaret(*il, word);
    AfterEdit();
}

// ---------------------------------------------------------------- mouse

void CViewIL::UpdateCursor(const Hit& hit) {
    // The online display keeps its cursor, and while the context menu is open the shape is not
    // changed beneath it.
    if (mode_ == kOnline || menuOpen_) return;
    if (mode_ == kMoveOutside || mode_ == kMoveInside)
        viewport()->setCursor(Qt::DragMoveCursor);
    else if (mode_ == kCopyOutside || mode_ == kCopyInside)
        viewport()->setCursor(Qt::DragCopyCursor);
    else
        viewport()->setCursor(hit.area == Area::Text && !hit.inSelection ? Qt::IBeamCursor
                                                                         : Qt::ArrowCursor);
}

// The area, the modifiers and whether the point is in the selection decide which mode starts;
// mouseMoveEvent() continues that mode and mouseReleaseEvent() ends it.
void CViewIL::mousePressEvent(QMouseEvent* event) {
    CILData* il = Body();
    if (!il) return;
    setFocus();
    const Hit hit = HitTest(event->position().toPoint());
    const Qt::KeyboardModifiers keys = event->modifiers();
    // Kept for mouseDoubleClickEvent(): the release in between may scroll the view, and the same
    // point could then lie on another character.
    click_ = hit.position;
    if (mode_ == kOnline) {
        if (event->button() == Qt::LeftButton) PickOperand(event->position().toPoint());
        return;
    }
    if (event->button() == Qt::RightButton) {
        // A right click inside the selection keeps it, so the menu's commands apply to it;
        // elsewhere the caret moves to the click first.
        if (!hit.inSelection) {
            il->SetAnchor(hit.position);
            il->SetCaret(hit.position);
        }
        mode_ = kIdle;
        viewport()->update();
        return;
    }
    if (event->button() != Qt::LeftButton || mode_ != kIdle) return;
    HideAssist();
    if (hit.area != Area::Text) {
        if (keys & Qt::ControlModifier) {
            ILEditActions::SelectAll(*il);
        } else {
            const int line = hit.position.line;
            // The line is selected backwards, with the anchor at its end and the caret at column
            // 0, so dragging upwards extends it without changing the anchor.
            il->SetAnchor({line, qint32(il->GetLine(line).text.size())});
            il->SetCaret({line, 0});
            mode_ = kSelectLines;
        }
    } else if (!hit.inSelection) {
        if (keys & Qt::ShiftModifier) {
            il->SetCaret(hit.position);
        } else if (keys & Qt::ControlModifier) {
            ILEditActions::SelectWord(*il, hit.position);
        } else {
            il->SetAnchor(hit.position);
            il->SetCaret(hit.position);
            mode_ = kSelectChars;
        }
    } else if (keys & Qt::ShiftModifier) {
        il->SetCaret(hit.position);
    } else {
        // The selection must survive the press, since only the movement shows whether this is a
        // drag or a plain click.
        mode_ = keys & Qt::ControlModifier ? kCopyInside : kMoveInside;
        dragTarget_ = hit.position;
    }
    UpdateCursor(hit);
    viewport()->update();
}

void CViewIL::mouseMoveEvent(QMouseEvent* event) {
    CILData* il = Body();
    if (!il) return;
    const Hit hit = HitTest(event->position().toPoint());
    switch (mode_) {
        case kSelectChars:
            il->SetCaret(hit.position);
            EnsureVisible(hit.position);
            break;
        case kSelectLines: {
            il->SetCaret(hit.position);
            const int anchorLine = il->GetAnchor().line;
            if (anchorLine < hit.position.line)
                il->SetAnchor({anchorLine, 0});
            else
                il->SetAnchor({anchorLine, qint32(il->GetLine(anchorLine).text.size())});
            // Once the pointer enters the text, the rest of the drag selects by characters.
            if (hit.area == Area::Text) mode_ = kSelectChars;
            EnsureVisible(hit.position);
            break;
        }
        case kMoveOutside:
        case kMoveInside:
        case kCopyOutside:
        case kCopyInside: {
            const bool copy = event->modifiers() & Qt::ControlModifier;
            dragTarget_ = hit.position;
            // Worked out afresh at each move, so the drag can switch between move and copy and can
            // return into the selection, where releasing drops nothing.
            mode_ = hit.inSelection ? (copy ? kCopyInside : kMoveInside)
                                    : (copy ? kCopyOutside : kMoveOutside);
            break;
        }
        default:
            break;
    }
    UpdateCursor(hit);
    // In idle mode only the cursor shape can have changed, so a repaint would be wasted.
    if (mode_ != kIdle) viewport()->update();
}

void CViewIL::mouseReleaseEvent(QMouseEvent* event) {
    CILData* il = Body();
    if (!il) return;
    const Hit hit = HitTest(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // The menu opens on release, after the press has placed the caret or kept the selection.
        if (mode_ != kOnline) {
            ShowContextMenu(event->globalPosition().toPoint());
            return;
        }
        PickOperand(event->position().toPoint());
        // In the online display the menu opens only when the click picked an operand that is a
        // device.
        if (const ILOperand* operand = Selected(); operand && ILMonitor::IsDevice(*operand))
            ShowOnlineMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    switch (mode_) {
        case kMoveOutside:
            ILEditActions::DropSelection(*il, dragTarget_, false);
            break;
        case kCopyOutside:
            ILEditActions::DropSelection(*il, dragTarget_, true);
            break;
        case kMoveInside:
        case kCopyInside:
            // Pressed and released within the selection without leaving it at the end: treated as
            // a click, which drops the selection and places the caret.
            il->SetAnchor(hit.position);
            il->SetCaret(hit.position);
            break;
        default:
            break;
    }
    // Each selection or drag ends in idle mode, while the online display lasts until
    // SetOnlineDisplay() ends it.
    if (mode_ != kOnline) mode_ = kIdle;
    UpdateCursor(hit);
    AfterEdit();
}

void CViewIL::mouseDoubleClickEvent(QMouseEvent* event) {
    CILData* il = Body();
    if (!il || mode_ == kOnline || event->button() != Qt::LeftButton) return;
    // Uses the position of the preceding press. The release that follows finds idle mode and
    // leaves the selected word alone.
    ILEditActions::SelectWord(*il, click_);
    viewport()->update();
}

// The caret is drawn only with the focus, so gaining and losing it both need a repaint.
void CViewIL::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CViewIL::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CViewIL::ShowContextMenu(const QPoint& globalPos) {
    static constexpr MenuEntry kEntries[] = {
        {kIdEditCut, EditorTexts::kMenuCut},
        {kIdEditCopy, EditorTexts::kMenuCopy},
        {kIdEditPaste, EditorTexts::kMenuPaste},
        {kIdEditDelete, EditorTexts::kMenuDelete},
        {0, {}},
        {kIdEditUndo, EditorTexts::kMenuUndo},
        {kIdEditRedo, EditorTexts::kMenuRedo},
        {0, {}},
        {kIdEditSelectAll, EditorTexts::kMenuSelectAll},
    };
    QMenu menu(this);
    FillMenu(menu, kEntries);
    ExecMenu(menu, globalPos);
}

// Builds the menu from a flat table: id 0 is a separator, and a negative id opens a submenu that
// receives the entries after it. Submenus are always added to the top menu, so they do not nest,
// and a later entry cannot return to the top level.
void CViewIL::FillMenu(QMenu& menu, std::span<const MenuEntry> entries) {
    QMenu* target = &menu;
    for (const MenuEntry& entry : entries) {
        if (entry.id == 0) {
            target->addSeparator();
            continue;
        }
        if (entry.id < 0) {
            target = menu.addMenu(entry.text.toString());
            continue;
        }
        QAction* action = target->addAction(entry.text.toString());
        action->setData(entry.id);
        CommandState state;
        // QueryCommand() has to run before state.enabled is read, as it fills the state. A command
        // it does not know is shown disabled.
        action->setEnabled(QueryCommand(entry.id, &state) && state.enabled);
        action->setCheckable(state.checkable);
        action->setChecked(state.checked);
        const int id = entry.id;
        // The id is captured by value because the loop's entry is gone by the time the action
        // fires.
        connect(action, &QAction::triggered, this, [this, id] { (void)ExecuteCommand(id); });
    }
}

void CViewIL::ExecMenu(QMenu& menu, const QPoint& globalPos) {
    // exec() returns only when the menu closes but handles events meanwhile, so the flag tells
    // UpdateCursor() to keep still.
    menuOpen_ = true;
    menu.exec(globalPos);
    menuOpen_ = false;
}

// ---------------------------------------------------------------- commands

bool CViewIL::IsEditable() const {
    // The online display and drags outside the selection are left out. QueryCommand() bases the
    // state of the editing commands on this.
    return mode_ == kIdle || mode_ == kSelectChars || mode_ == kSelectLines ||
           mode_ == kMoveInside || mode_ == kCopyInside;
}

void CViewIL::OnCopy() {
    const CILData* il = Body();
    if (!il || !il->HasSelection()) return;
    QStringList lines = il->GetSelectedText();
    CopyLinesToClipboard(lines);
}

void CViewIL::OnCut() {
    // OnDelete() runs whether or not something was copied, so this relies on QueryCommand()
    // enabling Cut only with a selection.
    OnCopy();
    OnDelete();
}

void CViewIL::OnDelete() {
    CILData* il = Body();
    if (il && ILEditActions::DeleteForward(*il)) AfterEdit();
}

void CViewIL::OnPaste() {
    CILData* il = Body();
    if (!il) return;
    QStringList lines;
    PasteLinesFromClipboard(lines);
    ILEditActions::PasteLines(*il, lines);
    AfterEdit();
}

void CViewIL::OnUndo() {
    CILData* il = Body();
    if (!il || !il->CanUndo()) return;
    il->Undo();
    // Restored lines bring their own bookmark flags, so the cached count has to be taken again.
    bookmarkCount_ = ILBookmarks::Count(*il);
    AfterEdit();
}

void CViewIL::OnRedo() {
    CILData* il = Body();
    if (!il || !il->CanRedo()) return;
    il->Redo();
    bookmarkCount_ = ILBookmarks::Count(*il);
    AfterEdit();
}

void CViewIL::OnSelectAll() {
    if (CILData* il = Body()) ILEditActions::SelectAll(*il);
    AfterEdit();
}

void CViewIL::OnFind() {
    OpenFindDialog(false);
}

void CViewIL::OnReplace() {
    OpenFindDialog(true);
}

void CViewIL::OpenFindDialog(bool replace) {
    const CILData* il = Body();
    if (!il) return;
    LastFindTexts& last = TheLastFindTexts();
    const QString selected = FindTextFromSelection(*il);
    // A selection takes priority over the last search text and also becomes the shared one;
    // without a selection the last text stays.
    if (!selected.isEmpty()) last.findText = selected;
    const auto kind = replace ? CFindReplaceDlg::Kind::Replace : CFindReplaceDlg::Kind::Find;
    // Only an open dialog of the same kind is reused. Changing between Find and Replace makes a
    // new one.
    if (findDialog_ && !findDialog_->isClosedByUser() && findDialog_->kind() == kind) {
        if (!selected.isEmpty()) findDialog_->setFindText(selected);
        findDialog_->show();
        findDialog_->raise();
        findDialog_->activateWindow();
        return;
    }
    // Deleted later, so that the old dialog can finish an event it may still be handling.
    if (findDialog_) findDialog_->deleteLater();
    findDialog_ = new CFindReplaceDlg(kind, last.findText, last.replaceText, this);
    connect(findDialog_, &CFindReplaceDlg::requested, this, &CViewIL::OnFindReplaceRequest);
    findDialog_->show();
}

void CViewIL::OnFindReplaceRequest(const FindReplaceRequest& request) {
    CILData* il = Body();
    if (!il) return;
    LastFindTexts& last = TheLastFindTexts();
    // Stored before the search, so the texts are remembered even when nothing is found.
    last.findText = request.findText;
    last.replaceText = request.replaceText;
    switch (request.action) {
        case FindReplaceRequest::Action::FindNext:
        case FindReplaceRequest::Action::Replace: {
            const bool replace = request.action == FindReplaceRequest::Action::Replace;
            // Searching is allowed in the online display, but changing the text is not.
            if (mode_ == kOnline && replace) return;
            const bool found = FindReplaceStep(*il, request, replace);
            // The view is brought up to date before the message appears.
            AfterEdit();
            if (!found) ThePrompts().Inform(EditorTexts::kNotFound.arg(request.findText));
            break;
        }
        case FindReplaceRequest::Action::ReplaceAll: {
            if (mode_ == kOnline) return;
            const int count = ReplaceAll(*il, request);
            AfterEdit();
            ThePrompts().Inform(EditorTexts::kReplaceDone.toString().arg(count));
            break;
        }
    }
}

void CViewIL::OnGoto() {
    CDlgILGoto dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    GotoLineNumber(dialog.LineNumber());
}

void CViewIL::GotoLineNumber(quint32 number) {
    if (const CILData* il = Body())
        GotoLine(ILEditActions::GotoLineIndex(number, int(il->GetLineCount())));
}

void CViewIL::GotoLine(int index) {
    CILData* il = Body();
    if (!il) return;
    const int line = qBound(0, index, int(il->GetLineCount()) - 1);
    EnsureVisible({qMax(0, line - 1), 0});
    EnsureVisible({qMin(int(il->GetLineCount()) - 1, line + 1), 0});
    il->SetAnchor({line, 0});
    il->SetCaret({line, 0});
    AfterEdit();
}

void CViewIL::ToggleBookmark() {
    // Toggle() takes the old count and returns the new one, which saves counting all lines again.
    if (CILData* il = Body()) bookmarkCount_ = ILBookmarks::Toggle(*il, bookmarkCount_);
    viewport()->update();
}

void CViewIL::NextBookmark() {
    CILData* il = Body();
    if (il && ILBookmarks::Next(*il) >= 0) AfterEdit();
}

void CViewIL::PrevBookmark() {
    CILData* il = Body();
    if (il && ILBookmarks::Previous(*il) >= 0) AfterEdit();
}

void CViewIL::RemoveAllBookmarks() {
    if (CILData* il = Body()) ILBookmarks::RemoveAll(*il);
    bookmarkCount_ = 0;
    viewport()->update();
}

void CViewIL::OnInsertInstruction(const QString& text) {
    CILData* il = Body();
    if (!il || mode_ == kOnline) return;
    ILEditActions::InsertInstruction(*il, text);
    AfterEdit();
}

// The return value tells whether the command belongs to this view, and the enabled flag whether it
// can run now. Without a body or for an unknown id the result is false and *state is not written.
bool CViewIL::QueryCommand(int commandId, CommandState* state) const {
    const CILData* il = Body();
    if (!il) return false;
    const bool editable = IsEditable();
    CommandState s;
    switch (commandId) {
        case kIdEditCopy:
        case kIdEditCut:
            s.enabled = editable && il->HasSelection();
            break;
        case kIdEditDelete:
        case kIdEditFind:
        case kIdEditReplace:
        case kIdEditGoto:
        case kIdBookmarkToggle:
        case kIdCompile:
            s.enabled = editable;
            break;
        case kIdEditPaste: {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            s.enabled = editable && data && data->hasText();
            break;
        }
        case kIdEditUndo:
            s.enabled = il->CanUndo();
            break;
        case kIdEditRedo:
            s.enabled = il->CanRedo();
            break;
        case kIdEditSelectAll:
            // Stricter than the other editing commands: not offered during a selection or drag.
            s.enabled = mode_ == kIdle;
            break;
        case kIdBookmarkNext:
        case kIdBookmarkPrevious:
        case kIdBookmarkClearAll:
            // Uses the cached count, so bookmarkCount_ must be kept up to date wherever flags
            // change.
            s.enabled = editable && bookmarkCount_ > 0;
            break;
        case kIdZoomIn:
        case kIdZoomOut:
            break;
        case kIdSetOn:
        case kIdSetOff:
            s.enabled = IsOnlineMode() && ILMonitor::IsSetEnabled(Selected());
            break;
        case kIdForceOn:
        case kIdForceOff:
        case kIdCancelForce:
            s.enabled = IsOnlineMode() && ILMonitor::IsForceEnabled(Selected());
            break;
        case kIdCancelAllForces:
            s.enabled = IsOnlineMode();
            break;
        case kIdWriteValue:
            s.enabled = IsOnlineMode() && ILMonitor::IsWriteEnabled(Selected());
            break;
        case kIdDecimal:
        case kIdHexadecimal: {
            const ILOperand* operand = Selected();
            s.enabled = IsOnlineMode() && ILMonitor::IsDisplayFormEnabled(operand);
            s.checkable = true;
            // Without a selected operand neither form is checked; otherwise the one the operand is
            // shown in.
            s.checked = operand && ILMonitor::DisplayOf(*operand) ==
                                       (commandId == kIdDecimal ? DF_DECIMAL : DF_HEX);
            break;
        }
        default:
            return false;
    }
    *state = s;
    return true;
}

// Returns true for each command the view handles, even if it had nothing to do. The enabled state
// is not tested here, so callers should ask QueryCommand() first.
bool CViewIL::ExecuteCommand(int commandId) {
    switch (commandId) {
        case kIdEditCopy:
            OnCopy();
            return true;
        case kIdEditCut:
            OnCut();
            return true;
        case kIdEditDelete:
            OnDelete();
            return true;
        case kIdEditPaste:
            OnPaste();
            return true;
        case kIdEditUndo:
            OnUndo();
            return true;
        case kIdEditRedo:
            OnRedo();
            return true;
        case kIdEditSelectAll:
            OnSelectAll();
            return true;
        case kIdEditFind:
            OnFind();
            return true;
        case kIdEditReplace:
            OnReplace();
            return true;
        case kIdEditGoto:
            OnGoto();
            return true;
        case kIdBookmarkToggle:
            ToggleBookmark();
            return true;
        case kIdBookmarkNext:
            NextBookmark();
            return true;
        case kIdBookmarkPrevious:
            PrevBookmark();
            return true;
        case kIdBookmarkClearAll:
            RemoveAllBookmarks();
            return true;
        case kIdZoomIn:
            Zoom(true);
            return true;
        case kIdZoomOut:
            Zoom(false);
            return true;
        case kIdCompile:
            // Compiling is optional: without a program or a compile function the command does
            // nothing but still counts as handled.
            if (CProgram* program = GetProgram(); program && access_.compile)
                access_.compile(*program);
            return true;
        case kIdSetOn:
        case kIdSetOff:
            OnSetValue(commandId == kIdSetOn);
            return true;
        case kIdForceOn:
        case kIdForceOff:
            OnForce(commandId == kIdForceOn);
            return true;
        case kIdCancelForce:
            OnCancelForce();
            return true;
        case kIdCancelAllForces:
            OnCancelAllForces();
            return true;
        case kIdWriteValue:
            OnWriteValue();
            return true;
        case kIdDecimal:
        case kIdHexadecimal:
            OnDisplayForm(commandId == kIdDecimal ? DF_DECIMAL : DF_HEX);
            return true;
        default:
            return false;
    }
}
