#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include "common/Archive.h"

#include "ladder/LdBlock.h"
#include "ladder/LdCompiledNetwork.h"
#include "ladder/LdHit.h"
#include "ladder/LdMetrics.h"
#include "ladder/LdNetwork.h"
#include "ladder/LdUndoRecord.h"

class CILData;
class CInsLib;
class CMemLib;
class CMemUse;
class CProgram;
class CVarList;
class OutputList;
struct ILCheckCounts;
struct InsRecord;
struct ModelLibraries;
struct OperandSpec;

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
    // Nodes of one network a read holds open at once: each still has
    // elements to come after the one whose end node is being read. A series
    // chain keeps one open however long it is; only branches nested in
    // branches, one row further down each, add to it. The layout of a read
    // network walks the branches above each lower one, so its time grows
    // with this depth times the elements; the bound keeps a damaged stream
    // from taking minutes.
    static constexpr std::size_t MaxNodeNesting = 1024;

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
    LdMetrics& Metrics() { return metrics_; }
    // Whether an edit changed the program since the flag was last taken.
    bool TakeModified() {
        const bool modified = modified_;
        modified_ = false;
        return modified;
    }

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

    // --- Edit operations and undo -------------------------------------------
    static constexpr qint32 MaxSteps = 100;
    // Applies operation `operation` (LdEditOp) with `argument`, logging it
    // when `log` is set. Always true; codes above 19 do nothing. `insLib`
    // makes the network of operation 0.
    bool Execute(qint32 operation, LdUndoRecord& argument, bool log, const CInsLib& insLib);
    // Opens a new logged step: every editing command calls this once, then
    // Execute with the log flag for each of its operations.
    void OpenStep();
    [[nodiscard]] bool CanUndo() const { return currentStep_ > 0; }
    [[nodiscard]] bool CanRedo() const;
    // Undo and redo of a whole step; false when there is none.
    [[nodiscard]] bool UndoStep();
    [[nodiscard]] bool RedoStep();
    void UndoRecord(std::size_t index);
    void RedoRecord(std::size_t index);
    void DiscardRedoRecords(qint32 step);
    void DiscardOldestRecords(qint32 step);
    const std::vector<LdUndoRecord>& UndoLog() const { return undoLog_; }
    // Makes an element from `text` and inserts it at `block` of `network`:
    // mode 0 series before, 1 parallel below, 2 replace, 3 series after,
    // 4 parallel above. False when the text gives no element.
    [[nodiscard]] bool InsertByText(LdNetwork& network, const LdBlock& block, const QString& text,
                                    qint32 mode, bool log, const CInsLib& insLib);

    // --- Layout --------------------------------------------------------------
    // Text lines of `text` word-wrapped at `width` pixels, 1..255.
    static quint8 MeasureTextLines(const QString& text, qint32 width, const LdMetrics& metrics);
    // Width in pixels for program and network comments.
    qint32 CommentWidth() const;
    qint32 HeaderHeight() const;
    qint32 NetworkHeight(const LdNetwork& network) const;
    // Start of network `index` and of its element area (T), in document pixels.
    qint32 NetworkTop(std::size_t index) const;
    qint32 ElementTop(std::size_t index) const;
    // From a network's top to its element area: the title and comment lines.
    qint32 ElementAreaOffset(const LdNetwork& network) const;
    qint32 TotalHeight() const;
    // Rows of the device-comment table that a box uses.
    static qint32 CountDeviceCommentLines(const LdNetwork& network);
    // Rebuilds the device-comment table of `network`. `parse` turns an
    // operand text into a device and its text form (false: not a device);
    // `deviceComment` gives the project's comment of a device.
    using DeviceParser = std::function<bool(const QString& text, CMem& device, QString& formatted)>;
    using DeviceCommentLookup = std::function<QString(const CMem& device)>;
    using SymbolCommentLookup = std::function<QString(const QString& symbol)>;
    static void CollectDeviceComments(LdNetwork& network, const DeviceParser& parse,
                                      const DeviceCommentLookup& deviceComment);
    static QString GetDeviceCommentText(const LdDeviceComment& row,
                                        const DeviceCommentLookup& deviceComment,
                                        const SymbolCommentLookup& symbolComment);
    static qint32 FindDeviceCommentRow(const LdNetwork& network, const LdElement* element,
                                       qint32 operandIndex);
    // Lays out every network again (box heights too).
    void RelayoutAll();
    // Scroll ranges and positions, in units.
    struct ScrollState {
        qint32 horizontalPosition = 0;
        qint32 verticalPosition = 0;
        qint32 horizontalPage = 16;
        qint32 verticalPage = 16;
        qint32 horizontalRange = 0;
        qint32 verticalRange = 0;
    };
    ScrollState& Scroll() { return scroll_; }
    const ScrollState& Scroll() const { return scroll_; }
    void UpdateScrollBars();
    // Scroll commands, in units, clamped to 0..range: a line is 1 unit, a
    // page the page size, a thumb track the tracked position. True when the
    // position changed.
    enum class ScrollCommand { LineBack, LineForward, PageBack, PageForward, Track };
    bool ScrollBy(bool vertical, ScrollCommand command, qint32 trackedPosition = 0);
    // The mouse wheel without Ctrl: 2 units up or 3 down per message.
    bool Wheel(bool up);
    // One zoom step (+1 or -1); false at the limits.
    [[nodiscard]] bool Zoom(qint32 step);
    // Shows or hides the contact and coil device comments and lays out again.
    void SetDeviceCommentsShown(bool shown);
    // Print metrics for scale `scale` (true), or the screen metrics back.
    void SetMetrics(bool printing, double scale);
    qint32 GetPrintHeight(double scale);
    // What lies under a document point.
    LdHit HitTest(qint32 x, qint32 y) const;

    // --- Selection -------------------------------------------------------------
    LdNetwork* GetCurrentNetwork() const;
    LdBlock GetSelectionBlock(const LdNetwork& network) const;
    LdBlock GetCurrentBlock() const;
    [[nodiscard]] static bool NormaliseBlock(QList<LdElement*> elements, LdBlock& block);
    [[nodiscard]] static bool GrowBlockParallel(LdBlock& block, bool down);
    [[nodiscard]] static bool GrowBlockSeries(LdBlock& block, bool right);
    [[nodiscard]] static bool ShrinkBlock(LdBlock& block, qint32 direction, const LdBlock& anchor);
    static QList<LdElement*> CollectBlockElements(const LdBlock& block);
    static void SelectBlock(const LdBlock& block);
    static void MarkSubtree(LdNode* node, quint8 value);
    void ClearSelection(quint8 value, const LdNetwork* spare, bool keep);
    static LdElement* FindElementInDirection(const LdNetwork& network, qint32 column, qint32 row,
                                             qint32 direction);
    static LdBlock BlockAfterDelete(const LdBlock& block);
    // Ctrl with an arrow (0 right, 1 down, 2 left, 3 up): shrinks toward the
    // anchor or grows the current block; returns the element to scroll to.
    LdElement* CtrlArrow(qint32 direction);
    void SetAnchorBlock(const LdBlock& block) { anchorBlock_ = block; }
    const LdBlock& AnchorBlock() const { return anchorBlock_; }
    // Scrolls so that the document point lies in a client area of the given
    // size; true when a scroll position changed.
    bool EnsureRectVisible(qint32 x, qint32 y, qint32 clientWidth, qint32 clientHeight);
    bool EnsureCursorVisible(const LdNetwork& network, const LdElement* element, qint32 clientWidth,
                             qint32 clientHeight);
    // Shows the place a message locator names.
    void ScrollToNetwork(qint32 index, qint32 column, qint32 row, bool select, qint32 clientWidth,
                         qint32 clientHeight);
    static bool NodeInNetwork(const LdNetwork& network, const LdNode* node);
    LdHit& LastHit() { return lastHit_; }
    LdHit& EditTarget() { return editTarget_; }

    // --- Compile ---------------------------------------------------------------
    // Compiles every network into its instruction list, skipping disabled
    // ones unless `includeDisabled`. With a program, misplaced INV elements
    // are reported to `out` and the program's power-flow flag is set; the
    // number of those errors is returned.
    qint32 CompileNetworks(bool includeDisabled, const CInsLib& insLib, CProgram* program,
                           bool contentVisible, OutputList* out);
    void FreeCompiledData();
    const std::vector<LdCompiledNetwork>& CompiledData() const { return compiled_; }
    std::vector<LdCompiledNetwork>& CompiledData() { return compiled_; }
    // The compile of a ladder program: compiles the enabled networks, then
    // checks their lists against the model's libraries (CheckProgram). True
    // when no error was counted; the compiled data then stays for the code
    // generator, otherwise it is freed.
    [[nodiscard]] bool CheckAndCompile(ILCheckCounts& counts, CProgram& program,
                                       bool contentVisible, const ModelLibraries& libs,
                                       CMemUse* memUse, OutputList& out);
    [[nodiscard]] bool CheckProgram(ILCheckCounts& counts, CProgram& program, bool contentVisible,
                                    const ModelLibraries& libs, CMemUse* memUse, OutputList& out);
    // Resolves one operand's text for `spec` into a constant, a local
    // variable of `vars` or a device, as the instruction-list checker does.
    [[nodiscard]] static bool CheckOperand(LdOperand& operand, const OperandSpec& spec,
                                           const CVarList& vars, const CMemLib& memLib,
                                           CMemUse* memUse, bool& warning, QString& message);
    // Copies the resolved operands of `compiled` into the element of the
    // network at `root` that stands at the same place, with normalised texts.
    static void StoreCheckedOperands(const InsRecord& record, LdElement* target,
                                     const LdElement& compiled, const CMemLib& memLib);
    // The code of the checked lists (and, when given, the listing), then
    // frees the compiled data.
    void GenerateCodeListing(QByteArray& code, QStringList* listing, const CInsLib& insLib);

    // --- Conversions ------------------------------------------------------------
    // Rewrites the program as instruction-list lines in `il` (disabled
    // networks as "//" lines) and empties this body.
    void ConvertToIL(CILData& il, const CInsLib& insLib);
    // Rebuilds the networks from the instruction lines of `il` and empties it.
    void ConvertFromIL(CILData& il, const CInsLib& insLib);

    // --- Network titles for the download and find in programs -----------------
    qint32 GetNetworkCommentsSize() const;
    qint32 GetNetworkCommentCount() const;
    QString GetNetworkComment(qint32 i) const;
    qint32 GetNetworkCommentIndex(qint32 i) const;
    int FindInProgram(const QString& text, bool matchCase, bool wholeWord, bool contentVisible,
                      const CProgram& program, OutputList& out) const;
    static int FindInNetwork(const LdNode* node, qint32 index, const QString& text, bool matchCase,
                             bool wholeWord, bool contentVisible, const CProgram& program,
                             OutputList& out);

private:
    static constexpr qint32 NoTextTarget = -2;
    // Swaps the argument's text with the text operation 2-5 names; returns
    // the walk index of the operand's element (-1 for the other texts), or
    // NoTextTarget when the target does not exist.
    qint32 SwapText(qint32 operation, LdUndoRecord& argument);
    void RevertOrApply(LdUndoRecord& record, bool undo);
    void ApplyGraphEdit(qint32 operation, LdUndoRecord& argument, bool log);
    void PlaceElement(LdNetwork& network, qint32 operation, LdBlock block,
                      std::unique_ptr<LdElement> element);
    void PlaceBlock(LdNetwork& network, const LdBlock& block, LdNodeTree newBlock,
                    const LdBlock& put);
    void DeleteBlock(LdNetwork& network, const LdBlock& block);
    void InsertNetworks(LdUndoRecord& record);
    void DeleteNetworks(LdUndoRecord& record);
    std::size_t NetworkIndex(const LdNetwork* network) const;
    void ClearAll();

    std::vector<LdUndoRecord> undoLog_;
    bool modified_ = false;
    LdBlock anchorBlock_;
    LdHit lastHit_;
    LdHit editTarget_;
    ScrollState scroll_;
    LdMetrics screenMetrics_;
    QString programComment_;
    quint8 programCommentLines_ = 1;
    quint8 headerSelected_ = 0;
    LdNetworkList networks_;
    qint32 currentStep_ = -1;
    quint8 stepOpen_ = 0;
    const CVarList* localVariables_ = nullptr;
    LdMetrics metrics_;
    // The compiled lists of the last compile, one per network; not copied.
    std::vector<LdCompiledNetwork> compiled_;
};
