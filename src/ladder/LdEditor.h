#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "ladder/LdBlock.h"
#include "ladder/LdHit.h"
#include "ladder/LdInsertRequest.h"
#include "ladder/LdNode.h"

class CInsLib;
class CLadder;
class LdEditorHost;
struct LdElement;
struct LdNetwork;

// The editing half of a ladder program window, without widgets: the editing
// commands with their enabling, instruction placement, the in-place edit
// target and its commit, the clipboard of networks and blocks, find and
// replace, go-to, bookmarks, and the mouse and key navigation. It works on
// the program's CLadder and asks its host for boxes, sizes and repaints.
class LdEditor {
public:
    // Which keys the navigation knows.
    enum class Key { Left, Up, Right, Down, Tab, Enter };

    LdEditor(CLadder& ladder, const CInsLib& insLib, LdEditorHost& host);

    CLadder& Ladder() { return ladder_; }
    const CLadder& Ladder() const { return ladder_; }
    const CInsLib& InsLib() const { return insLib_; }

    // The link runs the online operation in online mode: editing stops.
    void SetOnline(bool online) { online_ = online; }
    bool IsOnline() const { return online_; }
    // Called whenever the program changes in a way that is saved (edits and
    // bookmarks): the project's modified flag.
    void SetModifiedNotifier(std::function<void()> notifier) { modified_ = std::move(notifier); }

    // --- The in-place edit boxes --------------------------------------------
    bool IsBoxOpen() const { return boxOpen_; }
    bool IsOperandBoxOpen() const;
    bool IsCommentBoxOpen() const;
    const LdHit& EditTarget() const;
    // Opens the box of `target` (kinds 3, 4, 5, 10-13) with the model's text,
    // selecting start..end (-1: the whole text). False for other kinds.
    bool ShowEditBox(const LdHit& target, qint32 selectionStart = -1, qint32 selectionEnd = -1);
    // Same, with a text that differs from the model's (a replacement).
    bool ShowEditBoxWithText(const LdHit& target, const QString& text, qint32 selectionStart,
                             qint32 selectionEnd);
    // Closes the open box and stores its text as one undo step when it
    // differs: a title or operand trimmed (an empty operand becomes "???"),
    // a comment with its TABs expanded.
    void CloseEditBox();
    // Commits `text` for `target` (what closing the box does).
    void CommitText(const LdHit& target, const QString& text);
    // The rectangle of the box of `target` in document pixels.
    QRect EditBoxRect(const LdHit& target) const;
    // The comment box's text needs `lines` lines: the stored count follows at
    // once. True when it changed.
    bool SetCommentLines(const LdHit& target, const QString& text);

    // --- Enabling ------------------------------------------------------------
    bool CanInsertSeries() const;
    bool CanInsertParallel() const;
    bool CanAddBranch() const;
    bool CanInsertNetwork() const;
    bool CanDelete() const;  // also cut
    bool CanCopy() const;
    // `networksOffered`: our network format is on the system clipboard;
    // `textOffered`: text is.
    bool CanPaste(bool networksOffered, bool textOffered) const;
    bool CanSelectAll() const { return !online_; }
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanCompile() const { return !online_; }
    bool CanReplace() const { return !online_; }
    bool HasBookmarks() const;

    // --- Editing commands ------------------------------------------------------
    // Series contact with "LD", "LDI", "LDP" or "LDF"; parallel contact;
    // add branch. True when an element was inserted.
    bool InsertSeries(const QString& mnemonic);
    bool InsertParallel();
    bool AddBranch();
    void InsertNetwork(bool below);
    void Delete();
    void SelectAll();
    void EnableNetworks(bool enable);
    void ToggleSwitchDeviceComments();
    void ToggleDeviceCommentTables();
    bool Undo();
    bool Redo();

    // --- Instruction entry -----------------------------------------------------
    // Placement check (`CLadder::GetInsertModes`): 0, 1, 2 or 5.
    static qint32 GetInsertModes(const LdElement& element, LdBlock& block, bool& series,
                                 bool& parallel, bool& replace);
    // Whether no parallel step is possible for the block or for any block
    // grown from it in series.
    static bool IsOnMainSeriesPath(const LdBlock& block);
    // The normalised block of every branch that leaves `node`.
    static LdBlock BranchesBlock(LdNode* node);
    // The entry request for a typed character (none: `network` null), for a
    // double click on the last hit, and for the project tree.
    LdInsertRequest RequestForTyping(QChar character) const;
    LdInsertRequest RequestForDoubleClick() const;
    // The placement check of `text` at `request`, with the node and wire
    // rules; `mode` is the mode the dialog has chosen.
    LdPlacement CheckPlacement(const LdInsertRequest& request, const QString& text) const;
    // Builds the element of `text` and places it by `mode` as one undo step.
    // `keepSelection`: after a series-left insertion, select the element that
    // follows the new one (typing and the project tree).
    bool PlaceInstruction(const LdInsertRequest& request, const QString& text, qint32 mode,
                          bool keepSelection);
    // An instruction double-clicked in the project tree.
    bool InsertFromTree(const QString& text);

    // --- Clipboard -------------------------------------------------------------
    // Copy of the selected networks as the clipboard payload (empty when no
    // network is selected as a whole).
    QByteArray CopyNetworks() const;
    // Copy of the current block into the block store; false without one.
    bool CopySelectionBlock();
    // Reads networks from a payload with the validating reader and inserts
    // them as one undo step; false with `error` set for a damaged payload.
    [[nodiscard]] bool PasteNetworks(const QByteArray& payload, QString* error);
    // Pastes the stored block at the selection; false when it does not fit.
    [[nodiscard]] bool PasteBlock();
    bool HasSelectedNetworks() const;

    // --- Find, replace, go-to, bookmarks ----------------------------------------
    // The search cursor: field kind (0 none, 4 title, 6 mnemonic, 10, 13, 11,
    // 12 operands), network, element (walk index) and the character or
    // operand number.
    struct FindPosition {
        LdHitKind kind = LdHitKind::Nothing;
        qint32 network = -1;
        qint32 element = -1;
        qint32 number = -1;
    };
    const FindPosition& GetFindPosition() const { return findPosition_; }
    void ResetFindPosition() { findPosition_ = {}; }
    // Sets the cursor from the selection; returns the initial find text.
    QString ResetFindPositionFromSelection();
    // One search step; true when a field matched.
    bool FindNext(const QString& findText, const QString& replaceText, bool matchCase,
                  bool wholeWord, bool replace);
    // Replace all from the top; the number of replacements. Each replacement
    // is stored before the next one is searched.
    qint32 ReplaceAll(const QString& findText, const QString& replaceText, bool matchCase,
                      bool wholeWord);
    static bool FindInString(const QString& text, const QString& word, qint32& start,
                             bool matchCase, bool wholeWord);
    // Selects network `number` (1-based, clamped) as a whole and shows it.
    void GoTo(qint32 number);
    void ToggleBookmark();
    void NextBookmark();
    void PreviousBookmark();
    void ClearBookmarks();
    qint32 BookmarkCount() const;

    // --- Mouse and keys ----------------------------------------------------------
    // A left button press at a document point; `ctrl` held.
    void OnLButtonDown(qint32 x, qint32 y, bool ctrl);
    // The tooltip text at a document point (empty: none).
    QString TooltipAt(qint32 x, qint32 y,
                      const std::function<QString(const LdNetwork&, const LdElement&, qint32)>&
                          operandComment) const;
    // A key press (Ctrl held or not); true when the key did something.
    bool OnKeyDown(Key key, bool ctrl);
    void OnCtrlDown();
    void OnCtrlUp();
    // Scrolls so that `element` (or, without it, `network`) is visible.
    void ScrollIntoView(const LdNetwork& network, const LdElement* element);
    // The network index of `network` (-1).
    qint32 IndexOf(const LdNetwork* network) const;

private:
    void Changed();
    void MarkModified();
    LdNetwork* CurrentNetwork() const;
    LdElement* WireElement(const LdNetwork& network) const;
    // The request at a selected wire (`wire`) or the network's selection
    // block, with `blockMode` for a block; false when there is none.
    bool RequestAt(LdNetwork& network, LdElement* wire, qint32 blockMode,
                   LdInsertRequest& request) const;
    void SelectOnly(LdNetwork& network, LdElement* element);
    void SelectNetworkOnly(LdNetwork& network);
    void AppendNetworkAfterLast(LdNetwork& network);
    bool RunInsert(LdNetwork& network, const LdBlock& block, qint32 operation,
                   std::unique_ptr<LdElement> element, bool selectFollower);
    bool OpenFirstEditable(LdNetwork& network, LdElement& element);
    bool OpenOperand(LdNetwork& network, LdElement& element, LdHitKind kind, qint32 row);
    void ScanTab(qint32 networkIndex, qint32 column, qint32 row, bool inclusive);
    LdElement* FirstSelectedElement(const LdNetwork& network) const;
    bool HandleLeftRight(bool right, bool ctrl);
    bool HandleUp(bool ctrl);
    bool HandleDown(bool ctrl);
    bool HandleTabEnter();
    bool MoveVertical(LdNetwork& network, LdElement& element, bool down, bool ctrl,
                      bool skipOperand);

    CLadder& ladder_;
    const CInsLib& insLib_;
    LdEditorHost& host_;
    std::function<void()> modified_;
    bool online_ = false;
    bool boxOpen_ = false;
    FindPosition findPosition_;
};
