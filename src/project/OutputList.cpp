#include "project/OutputList.h"

#include "project/ShellTexts.h"

void OutputList::Add(OutputLine line) {
    if (!line.contentVisible) {
        if (line.image == kImagePlain) return;
        line.text = ShellTexts::kMaskedLine;
        line.locator.reset();
    }
    lines_.append(std::move(line));
    emit LineAdded(Count() - 1);
}

void OutputList::Clear() {
    lines_.clear();
    emit Cleared();
}
