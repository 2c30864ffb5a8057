#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>
#include <span>

#include "devtables/CMemMon.h"

// The online monitor rows of one program: the visible rows of its variable
// table (published by the variable pane), then the items of its body's
// monitor list (filled by the ladder or instruction-list editor from what it
// shows). Every row number here counts from the program's first row.
//
// The editor of an open window fills the list and sets the hooks; a program
// without an open window has an empty list and no hooks, and stores into
// its model only.
class ProgramMonitor {
public:
    // What the open window does for the monitor rows. Any of them may be empty.
    struct WindowHooks {
        // The variable pane publishes its visible rows into the table.
        std::function<void()> publishVisibleRows;
        // The body rebuilds `Items()` from its visible part and returns the
        // index of its selected item, -1 for none.
        std::function<int()> rebuildItems;
        // Values arrived for these variable rows.
        std::function<void(const QList<int>& rows)> varValuesStored;
        // A value arrived for this item of the body's list.
        std::function<void(int item)> itemValueStored;
        // Monitoring ended: the value column is emptied and the body's
        // monitor display ended.
        std::function<void()> endMonitor;
        // The window that set them.
        const void* owner = nullptr;
    };

    // The body's monitor list. Its rows are the list's items, all visible.
    QList<MonitorItem>& Items() { return list_.items; }
    const QList<MonitorItem>& Items() const { return list_.items; }
    int ItemCount() const { return int(list_.items.size()); }
    void ClearItems() { list_.items.clear(); }

    void SetWindowHooks(WindowHooks hooks) { hooks_ = std::move(hooks); }
    void ClearWindowHooks() { hooks_ = {}; }
    // Clears the hooks when `owner` set them; the items go with them.
    void ReleaseWindow(const void* owner) {
        if (hooks_.owner != owner) return;
        hooks_ = {};
        ClearItems();
    }
    const WindowHooks& Hooks() const { return hooks_; }
    bool HasWindow() const { return bool(hooks_.rebuildItems) || bool(hooks_.publishVisibleRows); }

    // Device reads over the items from `item` on: u16 addresses, low byte
    // first, at most `maximum`; `item` ends on the first item not taken.
    // Local variables are never read this way.
    int PackBits(std::span<quint8> buffer, int& item, int maximum) const;
    int PackBytes(std::span<quint8> buffer, int& item, int maximum) const;
    int PackWords(std::span<quint8> buffer, int& item, int maximum) const;
    // One byte per local variable item of the kind (internal: its storage
    // slot; input/output: its row), at most `maximum`.
    int PackLocals(std::span<quint8> buffer, int& item, int maximum, bool io) const;

    // Replies for the same items; they return the bits, bytes, words or
    // local values used and tell the window which items changed.
    int StoreBits(std::span<const quint8> reply, int firstBit, int& item, int count);
    int StoreBytes(std::span<const quint8> reply, int& item, int count);
    int StoreWords(std::span<const quint8> reply, int& item, int count);
    // 4 bytes, little-endian, per local variable item of the kind.
    int StoreLocals(std::span<const quint8> reply, int& item, int count, bool io);

    // Write payloads of an item (CMemMon's forms); the PLC address, or 0
    // with `length` 0 when the item cannot be written that way.
    quint16 BuildBitWrite(std::span<quint8> buffer, int& length, int item) const;
    quint16 BuildWordWrite(std::span<quint8> buffer, int& length, int item) const;

private:
    // Every item visible.
    void ShowAll() const;

    // Mutable only for the visible range, which always covers every item.
    mutable CMemMon list_;
    WindowHooks hooks_;
};
