#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPixmap>
#include <QStringList>

#include "cnc/CncTextPos.h"
#include "cnc/GcodeLineEditing.h"

struct CncLineStore;

// The upper pane of a CNC window: a small editor of its own making for the
// G-code of one CNC program, with a line-number gutter, a marker strip that
// flags lines whose last interpretation failed, the current line's band, a
// mouse selection with drag and drop, and syntax colouring. It holds no text:
// it edits the line store of its program (found by number in every handler),
// runs the interpreter from the first changed line after every change and
// asks the tool-path view to repaint through ToolPathRedraw().
class CCncCodeView : public QAbstractScrollArea {
    Q_OBJECT
public:
    CCncCodeView(quint32 programNumber, QWidget* parent = nullptr);

    quint32 ProgramNumber() const { return programNumber_; }

    // Metrics derived from the text font.
    int CharWidth() const { return charWidth_; }
    int LineHeight() const { return lineHeight_; }
    int GutterWidth() const { return gutterWidth_; }
    int TextLeft() const { return gutterWidth_ + 20; }
    QSize TotalSize() const { return totalSize_; }
    GcodeLongestLine LongestLine() const { return longest_; }

    // The position nearest to a point in logical (scrolled content) coordinates.
    CncTextPos HitTest(QPoint logical) const;
    // The pixel width of the first n characters of a line of the program.
    int PrefixWidth(int line, int n) const;

    // Edit commands.
    bool CanCopy() const;
    bool CanPaste() const;
    void EditCopy();
    void EditCut();
    void EditPaste();
    void EditDelete();
    void EditSelectAll();

    // Typing, as the keyboard gives it.
    void TypeText(const QString& text);

signals:
    // The text, the selection or the caret's line changed.
    void ToolPathRedraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab is typed into the text, never a move to the next widget.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CncLineStore* Store() const;
    QPoint ScrollOffset() const;
    QPoint ToLogical(QPointF device) const;
    QRect LogicalClient() const;
    QRect TextRect() const;
    CncTextPos EndOfLine(int line) const;
    bool HasSelection() const;
    bool IsPointInSelection(QPoint logical, const CncTextPos& start, const CncTextPos& end) const;

    // Steps after a change of the text from a line on: interpreter, marker
    // strip, notification, longest line and scroll extent.
    void AfterChange(int firstLine);
    void UpdateExtent();
    void InvalidateLines(int a, int b);
    void InvalidateFrom(int line);
    void PutCaret();
    void MoveSystemCaret(const CncTextPos& pos);
    void EnsureVisible(QPoint logical);
    void ScrollBy(int dx, int dy);

    // Removes a non-empty selection and puts the three positions on its start.
    void RemoveSelection();
    // Steps after a removed range: interpreter, rows, caret.
    void RefreshAfterRemoval(const CncTextPos& start, const CncTextPos& end);
    // Copy, and Cut with `remove`: the selection's pieces joined by CR LF.
    void PutSelectionOnClipboard(bool remove);
    void StartDrag(const CncTextPos& start, const CncTextPos& end, QPoint logical, bool copy);
    void InsertChar(QChar c);
    void BreakLine();
    void DeleteBack();
    void DeleteForward();
    void Navigate(int key);
    void SelectWordAt(const CncTextPos& hit);
    void DragTrack(QPoint logical, bool ctrl);
    void FinishDrag(QPoint logical, bool ctrl);
    void UpdateCursor(QPoint logical);
    void DrawLineText(QPainter& painter, const QString& text, int line) const;

    quint32 programNumber_;
    GcodeLongestLine longest_;
    bool mouseDown_ = false;
    bool caretHidden_ = false;
    bool dropValid_ = false;
    bool dragMove_ = false;
    bool dragCopy_ = false;
    CncTextPos dropPos_;
    QSize totalSize_;
    int charWidth_ = 1;
    int lineHeight_ = 1;
    int gutterWidth_ = 5;
    QFont textFont_;
    QFont commentFont_;
    QPixmap marker_;
    QPoint systemCaret_;  // logical top-left of the caret
};
