#pragma once

#include <QList>
#include <QtGlobal>
#include <vector>

#include "devtables/MonitorItem.h"

class CLadder;
struct LdHit;
struct LdOperand;

// The online display of a ladder program: one monitor row for every operand
// of the networks on screen that shows a value, and where each row's value
// goes. A row names its operand by network, element (in walk order) and
// operand index, so a list that no longer matches the program stores nothing.
class LdMonitorList {
public:
    // Rebuilds `items` (and the rows' places) from the enabled networks whose
    // element area meets the document band [top, top + height): in program
    // order, elements in walk order, every operand that is neither an
    // immediate nor hidden. `lastHit` is the last click; the result is the
    // row of the operand it chose, -1 for none.
    qint32 Build(const CLadder& ladder, qint32 top, qint32 height, const LdHit& lastHit,
                 QList<MonitorItem>& items);
    // The operand of row `row`; null when the program no longer has it.
    LdOperand* Operand(CLadder& ladder, qint32 row) const;
    // A value arrived for row `row`: it becomes the operand's live value.
    // False when the operand is gone.
    bool Store(CLadder& ladder, qint32 row, const MonitorItem& item) const;
    qint32 Count() const { return qint32(places_.size()); }
    void Clear() { places_.clear(); }

private:
    struct Place {
        qint32 network = 0;
        qint32 element = 0;  // walk index in its network
        qint32 operand = 0;
    };
    std::vector<Place> places_;
};
