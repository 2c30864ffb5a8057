#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// What the online operation asks of the project around it: the model the
// project was made for, its program checksum, the end of the online display
// and the PLC password prompt. The project installs one into the link; a
// link without one checks no model and ends no display.
class OnlineHost {
public:
    struct Model {
        quint8 kind = 0;    // series code
        quint16 code1 = 0;  // model code
        quint16 code2 = 0;  // version code
    };

    // The three kinds of polled device values.
    enum class Slice { Bits, Bytes, Words };

    virtual ~OnlineHost() = default;
    virtual Model ProjectModel() const = 0;
    virtual quint32 ProjectChecksum() const = 0;
    // Monitor values cleared, QZ-CAN views refreshed, monitoring ended.
    virtual void EndOnlineDisplay() = 0;
    // The last index of the monitored rows, -1 when there is none.
    virtual int GetLastMonitorIndex() const = 0;
    // Packs the addresses (u16 each, low byte first) of the rows from
    // *rowCursor on into `out`, at most out.size() / 2 of them, and advances
    // *rowCursor past the last row packed; returns the count packed.
    virtual int CollectMonitorAddresses(Slice slice, std::span<quint8> out, qint32* rowCursor) = 0;
    // Hands the polled values of `count` addresses from row `rowStart` on to
    // the rows (bits: address i in bit i mod 8 of byte i / 8; bytes: one
    // each; words: two bytes each, low byte first).
    virtual void StoreMonitorValues(Slice slice, std::span<const quint8> values, qint32 rowStart,
                                    int count) = 0;
    // The selected monitor row, -1 when none.
    virtual int SelectedMonitorRow() const = 0;
    // Asks for the PLC password; false when the user cancels.
    [[nodiscard]] virtual bool AskPlcPassword(QString* password) = 0;
    // After the user agreed to download on a checksum difference: download,
    // then start online mode again.
    virtual void DownloadThenGoOnline() = 0;
};
