#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "common/Archive.h"
#include "ladder/LdBlock.h"
#include "ladder/LdMetrics.h"
#include "ladder/LdNetwork.h"

class CInsLib;
class CVarList;
struct InsRecord;

// The body of one ladder-diagram program: the program comment, the ordered
// networks and the edit step. Held by value in its program; copying copies
// the networks deeply.
class CLadder {
public:
    // Display switches shared by every ladder program; the last program read
    // sets them for all.
    struct DisplaySwitches {
        bool programCommentShown = false;
        bool networkCommentsShown = false;
        bool deviceCommentTablesShown = true;
    };
    static DisplaySwitches& SharedDisplay();

    // Version words of the stored records.
    static constexpr quint16 ProgramVersion = 0x20;
    static constexpr quint16 NetworkListVersion = 0x21;
    static constexpr quint16 NetworkListVersionLines = 0x20;

    CLadder();
    ~CLadder();
    CLadder(const CLadder& other);
    CLadder& operator=(const CLadder& other);
    CLadder(CLadder&& other) noexcept;
    CLadder& operator=(CLadder&& other) noexcept;

    // --- Stored form -------------------------------------------------------
    // Stores or reads the program record. Reading needs a body without
    // networks (a fresh CLadder) and throws ArchiveError: BadRecord with
    // "读取LD程序出错" for a record of another version or damaged contents,
    // Truncated or BadLength for a short stream. `insLib` is read only to turn
    // the lines of the older network list back into a graph.
    void Serialize(Archive& ar, const CInsLib& insLib);
    void Store(Archive& ar) const;
    void LoadProgram(Archive& ar, const CInsLib& insLib);

    // The network list (also the clipboard payload). Reading replaces
    // `networks` only when the whole list was read; otherwise it throws as
    // Serialize does and leaves `networks` unchanged.
    static void SerializeNetworks(Archive& ar, LdNetworkList& networks, const CInsLib& insLib);
    static void StoreNetworks(Archive& ar, const LdNetworkList& networks);
    static LdNetworkList LoadNetworks(Archive& ar, const CInsLib& insLib,
                                      const LdMetrics& metrics = {});

    // --- Model --------------------------------------------------------------
    const QString& GetProgramComment() const { return programComment_; }
    void SetProgramComment(const QString& text) { programComment_ = text; }
    quint8 GetProgramCommentLines() const { return programCommentLines_; }
    void SetProgramCommentLines(quint8 lines) { programCommentLines_ = lines; }
    bool IsHeaderSelected() const { return headerSelected_ != 0; }
    void SetHeaderSelected(bool selected) { headerSelected_ = selected ? 1 : 0; }
    LdNetworkList& Networks() { return networks_; }
    const LdNetworkList& Networks() const { return networks_; }
    qint32 GetCurrentStep() const { return currentStep_; }
    bool IsStepOpen() const { return stepOpen_ != 0; }
    const CVarList* GetLocalVariables() const { return localVariables_; }
    void SetLocalVariables(const CVarList* variables) { localVariables_ = variables; }
    const LdMetrics& Metrics() const { return metrics_; }

    // A new program: one network holding "NOP" as step 0.
    void InitNew(const CInsLib& insLib);
    // Frees every network and empties the list.
    static void FreeNetworks(LdNetworkList& networks);
    // Sets the title of network `index` when it exists.
    void SetNetworkComment(qint32 index, const QString& text);

    // --- Queries (every walk enters a node only through its last incoming
    // element; a null node is an empty graph) --------------------------------
    static LdElement* FindElementAt(const LdNode* node, qint32 column, qint32 row);
    static LdNode* FindNodeAt(LdNode* node, qint32 column, qint32 row);
    static LdElement* FirstRailElement(const LdNode* node);
    static LdNode* FirstEndNode(LdNode* node);
    static LdElement* NextElementAfter(const LdNode* node, const LdElement* element);
    static bool SubtreeContains(const LdNode* node, const LdElement* element);
    static LdBlock LocateElement(const LdElement* element);
    static void CollectMarked(const LdNode* node, QList<LdElement*>& elements,
                              QList<LdNode*>& nodes);
    static LdElement* FindFirstMarkedElement(const LdNode* node);
    static void MarkNodes(LdNode* node, quint8 value);
    static qint32 CountInputRows(const LdElement& element);
    static qint32 CountOutputRows(const LdElement& element);
    static qint32 OperandRole(const QList<LdOperand>& operands, qint32 index);
    // Whether `element` is the last incoming element of its end node, that is
    // whether walks descend from it.
    static bool DescendsFrom(const LdElement& element);

    // --- Making elements and networks --------------------------------------
    static std::unique_ptr<LdElement> ParseInstructionText(const QString& text,
                                                           const CInsLib& insLib,
                                                           const LdMetrics& metrics = {});
    static std::unique_ptr<LdElement> NewElement(quint16 code, const CInsLib& insLib,
                                                 const LdMetrics& metrics = {});
    static std::unique_ptr<LdElement> NewCallElement(const QString& mnemonic,
                                                     const QStringList& words,
                                                     const LdMetrics& metrics = {});
    static std::unique_ptr<LdNetwork> NewNetwork(const CInsLib& insLib,
                                                 const LdMetrics& metrics = {});

    // --- Layout of the graph -------------------------------------------------
    static qint32 MeasureBoxWidth(const InsRecord& record, const LdMetrics& metrics);
    static qint32 BoxHeight(const LdElement& element, const LdMetrics& metrics);
    static void LayoutBoxHeights(LdNode* node, const LdMetrics& metrics);
    static void LayoutColumns(LdNode* node, qint32& width, const LdMetrics& metrics);
    static void LayoutRows(LdNode* node, qint32& rows);
    // Box heights when asked, then columns and rows from the root.
    static void LayoutNetwork(LdNetwork& network, const LdMetrics& metrics, bool boxHeights);

private:
    QString programComment_;
    quint8 programCommentLines_ = 1;
    quint8 headerSelected_ = 0;
    LdNetworkList networks_;
    qint32 currentStep_ = -1;
    quint8 stepOpen_ = 0;
    const CVarList* localVariables_ = nullptr;
    LdMetrics metrics_;
};
