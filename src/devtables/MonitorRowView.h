#pragma once

// What a monitor table tells the view that shows it while it stores read
// values: the row (an index into the table) whose current value changed.
class MonitorRowView {
public:
    virtual ~MonitorRowView() = default;
    virtual void UpdateRowValue(int row) = 0;
};
