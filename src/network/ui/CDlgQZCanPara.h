#pragma once

#include <QFont>
#include <QTreeWidget>
#include <QWidget>

class CANNode;
class CViewQZCanCfg;
class QComboBox;
class QLabel;
class QTreeWidgetItem;
struct NodeParam;

// The node parameter page: the station and offline handling of a slave and
// the tree of its parameters with the ND word each one is mapped to; with
// the master selected, every slave's parameters.
class CDlgQZCanPara : public QWidget {
public:
    explicit CDlgQZCanPara(CViewQZCanCfg& view, QWidget* parent = nullptr);

    void Refresh();
    // Rebuilds the tree and selects the item of `select`.
    void FillTree(const NodeParam* select);
    void UpdateLayout();
    // Rewrites column 1 of every item.
    void RefreshNdColumn();
    // Opens the ND chooser over the item (the selection-changing handler).
    void OpenNdEditor(QTreeWidgetItem* item);
    // Applies the chooser's entry to the parameter it was opened for.
    void ApplyNdChoice(const QString& entry);
    // The station list picked `index` (station index + 1).
    void OnStationChanged(int index);
    void OnOfflineActionChanged(int index);
    void HideNdEditor();

    QTreeWidget* Tree() const { return tree_; }
    QComboBox* StationList() const { return station_; }
    QComboBox* OfflineList() const { return offline_; }
    QComboBox* NdChooser() const { return chooser_; }
    QWidget* HeaderRow() const { return header_; }
    // Where the refresh hint is drawn over the tree's viewport with the
    // master selected: right of column 1 to the viewport's right edge, as
    // high as the hint wrapped to that width.
    QRect NdHintRect() const;
    static QFont NdHintFont();

private:
    class ParamTree;

    // The parameter of an item and its node, when both still exist.
    NodeParam* ParamOf(QTreeWidgetItem* item, CANNode** node) const;
    void AddParams(QTreeWidgetItem* parent, CANNode& node, const NodeParam* select,
                   QTreeWidgetItem** selected);
    void PaintOverlay(QPainter& painter);
    // The focus went to `now`: the chooser closes when it went to another
    // widget than the tree (the chooser included) or the chooser's own list.
    void OnFocusChanged(QWidget* now);
    // Removes the project's comments of the node's ND words.
    void RemoveNdComments(const CANNode& node) const;

    CViewQZCanCfg& view_;
    QWidget* header_;
    QComboBox* station_;
    QComboBox* offline_;
    QLabel* note_;
    QTreeWidget* tree_;
    QComboBox* chooser_;
    // The parameter the chooser was opened for; null while it is hidden.
    NodeParam* chooserParam_ = nullptr;
    bool filling_ = false;
};
