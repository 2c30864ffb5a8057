#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <memory>

#include "common/ProjectItemCode.h"
#include "ladder/LdEditor.h"
#include "ladder/LdEditorHost.h"
#include "ladder/LdMonitorList.h"
#include "ladder/LdNetworkTops.h"
#include "ladder/ui/LadderViewContext.h"
#include "shell/CommandGating.h"

#include "common/ui/CFindReplaceDlg.h"
class CLdEdit;
class CProgram;
class MonitorLink;
class QDialog;
struct FindReplaceRequest;

// The ladder editor view: shows the ladder body of the program its element
// code names, and hands every key, mouse action and command to the editor
// (LdEditor) of that body. It finds the program anew for each action, so a
// deleted program leaves a view that does nothing.
class CViewLD : public QAbstractScrollArea, public LdEditorHost {
    Q_OBJECT
public:
    // Items of the context menu that no other window has.
    static constexpr int kIdEnableNetwork = 185;
    static constexpr int kIdDisableNetwork = 186;
    static constexpr int kIdTableComments = 213;
    static constexpr int kIdSwitchComments = 215;
    // The number formats of the online context menu.
    static constexpr int kIdDecimal = 32831;
    static constexpr int kIdHexadecimal = 32833;
    // The clipboard type of copied networks.
    static QString NetworkMimeType();
    // Runs the modal dialogs of the view (the instruction assistant and
    // go-to); tests script them. Returns the dialog's result.
    using DialogRunner = std::function<int(QDialog&)>;
    static void SetDialogRunner(DialogRunner runner);

    CViewLD(ProjectItemCode itemCode, LadderViewContext context, QWidget* parent = nullptr);
    ~CViewLD() override;

    ProjectItemCode ItemCode() const { return itemCode_; }
    // The program shown, looked up now; none when the code names none.
    CProgram* GetProgram() const;
    // The editor of the program shown (none without a program).
    LdEditor* Editor();
    CLdEdit* OperandBox() const { return operandBox_; }
    CLdEdit* CommentBox() const { return commentBox_; }
    CFindReplaceDlg* FindDialog() const { return findDialog_; }
    bool IsBoxOpen() const;

    bool QueryCommand(int commandId, CommandState* state);
    bool ExecuteCommand(int commandId);
    // An instruction double-clicked in the project tree.
    void OnTreeInstruction(const QString& text);
    // Scrolls to a network's element (a message locator's place) and selects it.
    void ShowNetworkPlace(qint32 network, qint32 column, qint32 row);

    // --- The online display (online mode only; otherwise nothing happens)
    // The program rebuilds its monitor list from the networks on screen and
    // the selected monitor row follows the last click; then a refresh, or
    // with `write` the write of the selected device's value to set.
    void RequestMonitor(bool write);
    // The same rebuild, then force (`force`) or cancel the force of the
    // selected device.
    void RequestForce(bool force);
    // The rows of the monitor list the view published last.
    const LdMonitorList& MonitorList() const { return monitorList_; }
    // Monitoring ended: the view draws as offline again.
    void EndMonitor();

    // LdEditorHost
    void ShowEditBox(const LdHit& target, const QString& text, qint32 selectionStart,
                     qint32 selectionEnd) override;
    void HideEditBox() override;
    QString EditBoxText() const override;
    bool EditBoxHasSelectedText() const override;
    qint32 EditBoxSelectionEnd() const override;
    QString EditBoxSelectedText() const override;
    qint32 ClientWidth() const override;
    qint32 ClientHeight() const override;
    void Repaint() override;
    void ShowMessage(const QString& text) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    void SyncScrollBars();
    void RebuildTopsIfNeeded();
    QPoint ToDocument(const QPoint& point) const;
    void RunAssist(const LdInsertRequest& request, bool keepSelection);
    void OnBoxKey(int key, bool ctrl);
    void OnFindReplace(const FindReplaceRequest& request);
    void OpenFindDialog(bool replace);
    void Copy();
    void Paste();
    void Zoom(int step);
    void Compile();
    void ShowContextMenu(const QPoint& point);
    void OnlineRefresh();
    bool IsOnlineMode() const;
    MonitorLink* Link() const;
    // The program's monitor rows; the selected one as a global row, -1 none.
    int RebuildMonitor(CProgram& program, int* item);
    void InstallMonitorHooks(CProgram& program);
    void RemoveMonitorHooks();
    int BuildMonitorItems();
    void StoreMonitorValue(int item);
    bool QueryDeviceCommand(int commandId, CommandState* state);
    void RunDeviceCommand(int commandId);

    ProjectItemCode itemCode_;
    LadderViewContext context_;
    CLadder* ladder_ = nullptr;
    std::unique_ptr<LdEditor> editor_;
    LdNetworkTops tops_;
    bool topsDirty_ = true;
    bool syncing_ = false;
    CLdEdit* operandBox_ = nullptr;
    CLdEdit* commentBox_ = nullptr;
    QPointer<CFindReplaceDlg> findDialog_;
    LdMonitorList monitorList_;
};
