#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

// What the online operation asks of the project around it: the model the
// project was made for, its program checksum, the monitored rows, the write
// data of the selected row, the QZ-CAN pages, the end of the online display
// and the PLC password prompt. The project installs one into the link; a
// link without one checks no model and ends no display.
class OnlineHost {
public:
    struct Model {
        quint8 kind = 0;    // series code
        quint16 code1 = 0;  // model code
        quint16 code2 = 0;  // version code
    };

    // The kinds of polled values: bit, byte and word addresses (u16 each),
    // and the slot numbers (u8 each) of the active program's IO and
    // VAR_TEMP local variables.
    enum class Slice { Bits, Bytes, Words, IoVars, TempVars };

    // The program of the active window, as the variable polls name it:
    // scope 0 main program (number 0), 1 function block, 2 interrupt.
    struct ProgramHeader {
        quint8 scope = 0;
        quint8 number = 0;
    };

    // What the servo state poll brings for the servo debug page: the reply
    // from its byte 3 to its byte 25, in reply order.
    using ServoState = std::span<const quint8>;

    virtual ~OnlineHost() = default;
    virtual Model ProjectModel() const = 0;
    virtual quint32 ProjectChecksum() const = 0;
    // Monitor values cleared, QZ-CAN views refreshed, monitoring ended.
    virtual void EndOnlineDisplay() = 0;
    // The last index of the monitored rows, -1 when there is none.
    virtual int GetLastMonitorIndex() const = 0;
    // Packs the addresses (u16 each, low byte first) or slot numbers (u8
    // each) of the rows from *rowCursor on into `out`, no more than fit, and
    // advances *rowCursor past the last row packed; returns the count packed.
    virtual int CollectMonitorAddresses(Slice slice, std::span<quint8> out, qint32* rowCursor) = 0;
    // Hands the polled values of `count` addresses from row `rowStart` on to
    // the rows (bits: address i in bit i mod 8 of byte i / 8; bytes: one
    // each; words: two bytes each, low byte first; variables: four bytes
    // each, low byte first).
    virtual void StoreMonitorValues(Slice slice, std::span<const quint8> values, qint32 rowStart,
                                    int count) = 0;
    // The selected monitor row, -1 when none.
    virtual int SelectedMonitorRow() const = 0;
    // The write data of a row (bit and byte-group rows with `bit`, else word
    // rows) into `out`, its length into *length; returns the PLC address to
    // write. *length is 0 when the row cannot be written that way.
    virtual quint16 BuildWriteRequest(bool bit, std::span<quint8> out, int* length, int row) {
        static_cast<void>(bit);
        static_cast<void>(out);
        static_cast<void>(row);
        *length = 0;
        return 0;
    }
    // The program of the active window; none when the active window is not
    // a program's.
    virtual std::optional<ProgramHeader> ActiveProgram() const { return std::nullopt; }
    // Asks for the PLC password; false when the user cancels.
    [[nodiscard]] virtual bool AskPlcPassword(QString* password) = 0;
    // After the user agreed to download on a checksum difference: download,
    // then start online mode again.
    virtual void DownloadThenGoOnline() = 0;

    // --- the QZ-CAN pages (only in online mode)
    // The station selected on the visible node status page, the visible
    // servo debug page; -1 when the page is not visible or the master is
    // selected.
    virtual int SdoPageNode() const { return -1; }
    virtual int DebugPageNode() const { return -1; }
    // The stations of the first QZ-CAN network's slaves, in order.
    virtual std::vector<quint8> QZCanSlaveStations() const { return {}; }
    // One state byte per slave in order: 1 offline, 2 type differs, 3 line
    // fault, other values none.
    virtual void StoreNodeStates(std::span<const quint8> states) { static_cast<void>(states); }
    virtual void ShowDeviceIdentity(quint8 station, quint8 type, quint16 model, quint16 version) {
        static_cast<void>(station);
        static_cast<void>(type);
        static_cast<void>(model);
        static_cast<void>(version);
    }
    virtual void ShowServoState(quint8 station, ServoState state) {
        static_cast<void>(station);
        static_cast<void>(state);
    }
    virtual void ShowReadValue(quint8 station, quint16 value) {
        static_cast<void>(station);
        static_cast<void>(value);
    }
};
