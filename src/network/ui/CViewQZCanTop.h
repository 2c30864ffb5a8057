#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "network/CNetQZCAN.h"
#include "network/ui/NetworkEditContext.h"

class QZCanPaneHooks;

// The upper pane of a QZ-CAN network's window: the bus drawing. It keeps no
// data of its own; every event goes to the network, which it looks up by the
// window's element code each time.
class CViewQZCanTop : public QAbstractScrollArea {
public:
    CViewQZCanTop(const NetworkEditContext& context, std::function<CNetQZCAN*()> network,
                  QZCanPaneHooks* hooks, QWidget* parent = nullptr);

    CNetQZCAN* Network() const { return network_(); }
    bool IsOnlineMode() const;

    // --- edit commands and their enabling
    void AddNode();
    void CopyNodes();
    void CutNodes();
    void DeleteNodes();
    void PasteNodes();
    bool CanCopy() const;
    bool CanCutOrDelete() const;
    bool CanPaste() const;
    bool CanAddNode() const { return !IsOnlineMode(); }

    // Brings the scroll bars in line with the network's scroll state.
    void SyncScrollBars();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Finish(const CNetQZCAN::EditResult& result);
    void SelectAt(QPoint pos);
    void ShowContextMenu(QPoint globalPos);
    void OnScrollBar(bool horizontal, int value);
    void RemoveComment(const CMem& device) const;

    NetworkEditContext context_;
    std::function<CNetQZCAN*()> network_;
    QZCanPaneHooks* hooks_;
    bool leftDown_ = false;
    bool syncing_ = false;
};
