#pragma once

#include <functional>

#include "project/ProgramMonitorRows.h"

class CProGro;

// The program group's monitored rows for the online routing: every call goes
// to the group the accessor gives at that moment (a project opened later
// has another one).
class ProGroMonitorRows final : public ProgramMonitorRows {
public:
    explicit ProGroMonitorRows(std::function<CProGro&()> group) : group_(std::move(group)) {}

    int GetMonitorRowCount(bool deviceMonitorMode) const override;
    int Collect(Kind kind, std::span<quint8> buffer, int& cursor, int maximum,
                bool deviceMonitorMode) const override;
    int Store(Kind kind, std::span<const quint8> reply, int firstBit, int& cursor,
              int count) override;
    quint16 BuildWrite(bool bit, std::span<quint8> buffer, int& length, int row) const override;
    void ClearMonitorLists() override;
    void EndMonitorAll() override;

private:
    std::function<CProGro&()> group_;
};
