#include "project/ProGroMonitorRows.h"

#include "program/CProGro.h"

int ProGroMonitorRows::GetMonitorRowCount(bool deviceMonitorMode) const {
    return group_().GetMonitorRowCount(deviceMonitorMode);
}

int ProGroMonitorRows::Collect(Kind kind, std::span<quint8> buffer, int& cursor, int maximum,
                               bool deviceMonitorMode) const {
    const CProGro& group = group_();
    switch (kind) {
        case Kind::Bits:
            return group.CollectBitAddresses(buffer, cursor, maximum, deviceMonitorMode);
        case Kind::Bytes:
            return group.CollectByteAddresses(buffer, cursor, maximum, deviceMonitorMode);
        case Kind::Words:
            return group.CollectWordAddresses(buffer, cursor, maximum, deviceMonitorMode);
        case Kind::Temps:
            return group.CollectTempNumbers(buffer, cursor, maximum, deviceMonitorMode);
        case Kind::Io:
            return group.CollectIoNumbers(buffer, cursor, maximum, deviceMonitorMode);
    }
    return 0;
}

int ProGroMonitorRows::Store(Kind kind, std::span<const quint8> reply, int firstBit, int& cursor,
                             int count) {
    CProGro& group = group_();
    switch (kind) {
        case Kind::Bits:
            return group.StoreBitValues(reply, firstBit, cursor, count);
        case Kind::Bytes:
            return group.StoreByteValues(reply, cursor, count);
        case Kind::Words:
            return group.StoreWordValues(reply, cursor, count);
        case Kind::Temps:
            return group.StoreTempValues(reply, cursor, count);
        case Kind::Io:
            return group.StoreIoValues(reply, cursor, count);
    }
    return 0;
}

quint16 ProGroMonitorRows::BuildWrite(bool bit, std::span<quint8> buffer, int& length,
                                      int row) const {
    return bit ? group_().BuildBitWriteRequest(buffer, length, row)
               : group_().BuildWordWriteRequest(buffer, length, row);
}

void ProGroMonitorRows::ClearMonitorLists() {
    group_().ClearMonitorLists();
}

void ProGroMonitorRows::EndMonitorAll() {
    group_().EndMonitorAll();
}
