#pragma once

#include <QtGlobal>

#include <functional>
#include <span>

#include "comm/OnlineHost.h"

class CData;
class CMemMon;
class CNetQZCAN;
class CProgram;
class OnlineViews;
class ProgramMonitorRows;

// The project's side of the online operation. It numbers the rows to poll
// with one global row index g over three sources in this order: the visible
// rows of the project's device monitor table (A of them), the visible rows
// of the QZ-CAN network's own monitor table (B, none without the network)
// and the programs' monitored rows (none in device-monitor mode); it splits
// each request and reply between them and answers the link's questions
// about the model, the checksum, the active program and the QZ-CAN pages.
class ProjectOnline final : public OnlineHost {
public:
    // `deviceMonitorMode` tells whether the link runs device-monitor mode;
    // `programs` may be null (no program rows).
    ProjectOnline(CData& data, OnlineViews& views, std::function<bool()> deviceMonitorMode,
                  ProgramMonitorRows* programs = nullptr);

    // The project checksum the PLC keeps a copy of.
    void SetChecksum(std::function<quint32()> checksum) { checksum_ = std::move(checksum); }
    void SetProgramRows(ProgramMonitorRows* programs) { programs_ = programs; }

    // One read request carries at most this many addresses or numbers.
    static constexpr int kMaxAddresses = 26;
    static constexpr int kMaxNumbers = 12;

    // g of the first visible row of a table: 0 for the device monitor
    // table, A for the QZ-CAN table, -1 for another table.
    int GetMonitorTableBase(const CMemMon& table) const;
    // g of a program's first monitored row; -1 in device-monitor mode and
    // for a program that is not in the project.
    int GetProgramRowBase(const CProgram& program) const;
    // The selected row, the visible ranges of both tables and the programs'
    // monitored ranges cleared (when another window comes in front while
    // online).
    void ResetMonitorRanges();

    // --- OnlineHost
    Model ProjectModel() const override;
    quint32 ProjectChecksum() const override;
    void EndOnlineDisplay() override;
    int GetLastMonitorIndex() const override;
    int CollectMonitorAddresses(Slice slice, std::span<quint8> out, qint32* rowCursor) override;
    void StoreMonitorValues(Slice slice, std::span<const quint8> values, qint32 rowStart,
                            int count) override;
    int SelectedMonitorRow() const override;
    quint16 BuildWriteRequest(bool bit, std::span<quint8> out, int* length, int row) override;
    std::optional<ProgramHeader> ActiveProgram() const override;
    [[nodiscard]] bool AskPlcPassword(QString* password) override;
    void DownloadThenGoOnline() override;
    int SdoPageNode() const override;
    int DebugPageNode() const override;
    std::vector<quint8> QZCanSlaveStations() const override;
    void StoreNodeStates(std::span<const quint8> states) override;
    void ShowDeviceIdentity(quint8 station, quint8 type, quint16 model, quint16 version) override;
    void ShowServoState(quint8 station, ServoState state) override;
    void ShowReadValue(quint8 station, quint16 value) override;

private:
    CNetQZCAN* QZCan() const;
    int DeviceRows() const;  // A
    int QZCanRows() const;   // B
    int ProgramRows() const;
    // The QZ-CAN network's code when its window is in front, else 0.
    quint32 ActiveQZCanCode() const;
    int CollectAddresses(Slice slice, std::span<quint8> out, int& position);
    int CollectNumbers(Slice slice, std::span<quint8> out, int& position);
    void StoreValues(Slice slice, std::span<const quint8> values, int g, int count);

    CData& data_;
    OnlineViews& views_;
    std::function<bool()> deviceMonitorMode_;
    ProgramMonitorRows* programs_;
    std::function<quint32()> checksum_;
};
