#pragma once

#include <QList>
#include <QObject>

#include "common/GlobalObject.h"
#include "output/OutputLine.h"

// The lines of the output pane: compile diagnostics, compile summaries and
// find hits. Lines are only ever appended or all cleared; the output pane's
// list shows them as they come.
class OutputList : public QObject {
    Q_OBJECT
public:
    // Appends a line. A line about protected content is masked: its locator
    // is dropped and, unless it is a plain report line (left out entirely),
    // it shows the masking text with its own icon.
    void Add(OutputLine line);
    void Clear();

    int Count() const { return int(lines_.size()); }
    const OutputLine& Line(int row) const { return lines_.at(row); }

signals:
    void LineAdded(int row);
    void Cleared();

private:
    QList<OutputLine> lines_;
};

inline OutputList& TheOutputList() {
    return GlobalObject<OutputList>::Get();
}
