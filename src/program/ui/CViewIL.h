#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPointer>
#include <QStringView>
#include <span>

#include "common/ProjectItemCode.h"
#include "common/ui/CFindReplaceDlg.h"
#include "program/ILMonitor.h"
#include "program/ILPosition.h"
#include "program/ui/ProgramViewAccess.h"
#include "shell/CommandGating.h"
#include "shell/FindReplaceRequest.h"

class CILData;
class CProgram;
class QMenu;

// The self-drawn instruction-list editor of a program window. It finds its
// program from the element code each time it needs it and edits the
// program's body (the text, the selection and the undo history live there);
// the view keeps the editor's display state: scroll position, zoom, input
// mode and the bookmark count.
class CViewIL : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Input modes.
    enum Mode : int {
        kIdle = 0,
        kSelectChars = 1,
        kSelectLines = 2,
        kMoveOutside = 3,
        kMoveInside = 4,
        kCopyOutside = 5,
        kCopyInside = 6,
        kOnline = 7,  // read-only while the online display runs
    };
    enum class Area { Gutter, Margin, Text };
    struct Hit {
        ILPosition position;
        Area area = Area::Text;
        bool inSelection = false;
    };

    CViewIL(ProjectItemCode itemCode, ProgramViewAccess access, QWidget* parent = nullptr);
    ~CViewIL() override;

    ProjectItemCode ItemCode() const { return itemCode_; }
    CProgram* GetProgram() const;
    // The program's instruction-list body; none when the program is gone.
    CILData* Body() const;

    int GetMode() const { return mode_; }
    // The online display (monitored values) enters and leaves mode 7 here.
    void SetOnlineDisplay(bool on);

    // --- the online monitor
    // Rebuilds the program's monitor list for the visible lines and enters
    // the online display when online mode runs; returns the list index of
    // the selected operand's item (a device only), -1 for none.
    int BuildMonitorList();
    // Leaves the online display: mode 0, no selected operand, anchor and
    // caret at (0, 0), every line shown with its own text again.
    void RestoreLineTexts();
    // A value arrived for item `item` of the program's monitor list.
    void ItemValueStored(int item);
    // In online mode: the program's monitored rows follow what is shown and
    // a fresh poll is requested.
    void OnlineRefresh();
    ILMonitor::OperandRef SelectedOperand() const { return selected_; }
    // Picks the operand under a viewport point (none when there is none).
    void PickOperand(const QPoint& point);
    // The text line `line` is drawn with: in the online display the
    // annotated text, else the line's own text.
    QString DisplayText(int line) const;
    // The online commands on the selected operand.
    void OnSetValue(bool on);
    void OnForce(bool on);
    void OnCancelForce();
    void OnCancelAllForces();
    void OnWriteValue();
    void OnDisplayForm(DisplayFormat form);
    // The requests to the link (only in online mode): a refresh or a write
    // of the selected operand; a force or its cancellation.
    void RequestMonitor(bool write);
    void RequestForce(bool on);
    // The menu the right button opens in the online display.
    void FillOnlineMenu(QMenu& menu);
    int FontHeight() const { return fontHeight_; }
    int LineHeight() const { return lineHeight_; }
    int CharWidth() const { return charWidth_; }
    int FirstLine() const { return firstLine_; }
    int FirstColumn() const { return firstColumn_; }
    int VisibleLines() const { return visibleLines_; }
    int BookmarkCount() const { return bookmarkCount_; }

    // Geometry in viewport pixels.
    int TextX0() const { return 5 * (charWidth_ + 4); }
    int ColumnX(int line, int column) const;
    int ColumnFromX(int line, int x) const;
    Hit HitTest(const QPoint& point) const;
    QPoint PointOf(ILPosition position) const;
    QRect CaretRect() const;

    // Commands.
    void OnCopy();
    void OnCut();
    void OnDelete();
    void OnPaste();
    void OnUndo();
    void OnRedo();
    void OnSelectAll();
    void OnFind();
    void OnReplace();
    void OnGoto();
    // Line number n from 1, clamped to the lines.
    void GotoLineNumber(quint32 number);
    // Shows line `index` (clamped) with its neighbours; anchor and caret at its column 0.
    void GotoLine(int index);
    void ToggleBookmark();
    void NextBookmark();
    void PrevBookmark();
    void RemoveAllBookmarks();
    void Zoom(bool in);
    void OnInsertInstruction(const QString& text);
    void OnFindReplaceRequest(const FindReplaceRequest& request);
    // The completion popup's choice replaces the word at the caret.
    void OnAssistChoose();
    CFindReplaceDlg* FindDialog() const { return findDialog_; }

    bool IsEditable() const;
    bool QueryCommand(int commandId, CommandState* state) const;
    bool ExecuteCommand(int commandId);

    // After any change from outside (undo through the main window, a reload).
    void Refresh();

private slots:
    void OnAssistChosen(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void MakeFonts();
    void UpdateScrollBars();
    bool IsOnlineMode() const;
    const ILOperand* Selected() const;
    // The character of the drawn line under `x`, -1 left of the text.
    int CharacterAt(int line, int x) const;
    void DrawOnlineValues(QPainter& painter, int line, int y) const;
    void ShowOnlineMenu(const QPoint& globalPos);
    void EnsureVisible(ILPosition position);
    void AfterEdit();
    void OnChar(QChar c);
    void OnKeyDown(QKeyEvent* event);
    void MoveVertically(int lines, bool up);
    void ShowAssist(const QString& word);
    bool IsAssistShown() const;
    void HideAssist();
    void OpenFindDialog(bool replace);
    void UpdateCursor(const Hit& hit);
    void ShowContextMenu(const QPoint& globalPos);
    // Menu entries of commands: id 0 a separator, -1 a submenu that takes
    // the entries after it; each enabled and checked by QueryCommand.
    struct MenuEntry {
        int id;
        QStringView text;
    };
    void FillMenu(QMenu& menu, std::span<const MenuEntry> entries);
    void ExecMenu(QMenu& menu, const QPoint& globalPos);
    void DrawLine(QPainter& painter, int line, int y) const;
    QRect OperandRect(int line, const ILMonitor::OnlineText::Span& span, bool valueOnly) const;

    ProjectItemCode itemCode_;
    ProgramViewAccess access_;
    int firstColumn_ = 0;
    int firstLine_ = 0;
    int visibleColumns_ = 10;
    int visibleLines_ = 10;
    int fontHeight_;
    int lineHeight_ = 20;
    int charWidth_ = 10;
    QFont numberFont_;
    QFont textFont_;
    int bookmarkCount_ = 0;
    int mode_ = kIdle;
    ILPosition click_;
    ILPosition dragTarget_;
    bool caretShown_ = false;
    bool menuOpen_ = false;
    bool syncingBars_ = false;
    QPointer<CFindReplaceDlg> findDialog_;
    ILMonitor::OperandRef selected_;
};
