/*
 * Stores output lines, masking or dropping protected ones, and signals each change.
 */
#include "output/OutputList.h"

#include "output/OutputTexts.h"

void OutputList::Add(OutputLine line) {
    if (!line.contentVisible) {
        if (line.image == kImagePlain) return;
        line.text = OutputTexts::kMaskedLine.toString();
        line.locator.reset();
    }
    lines_.append(std::move(line));
    // Sent after the append, so receivers can already read that row.
    emit LineAdded(Count() - 1);
}

void OutputList::Clear() {
    lines_.clear();
    emit Cleared();
}
