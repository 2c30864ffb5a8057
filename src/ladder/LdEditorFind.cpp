/*
 * Searches and replaces text across the networks, and moves between networks by number or
 * bookmark. ResetFindPositionFromSelection puts the cursor findPosition_ at the selection, and
 * each FindNext resumes behind it and moves it to the new match. The cursor holds indices instead
 * of pointers, and these must count elements in the same walk order as FieldsOf. A replacement is
 * only shown in the edit box at first and is stored when CloseEditBox runs, which is why the
 * searches begin with that call.
 */
#include <algorithm>
#include <vector>

#include "ladder/CLadder.h"
#include "ladder/LdEditor.h"
#include "ladder/LdEditorHost.h"
#include "ladder/LdElementKind.h"
#include "ladder/LdGraphIndex.h"
#include "ladder/LdWalk.h"

namespace {

// The dot counts as part of a word, so a whole-word search for M1 does not stop at M1.0.
bool IsWordCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'_' || c == u'.';
}

// One searchable field of a network, in search order.
struct Field {
    LdHitKind kind;
    qint32 element;  // walk index, -1 for the title
    qint32 number;   // operand index, -1 for the title and mnemonics
    // Null for the title. Borrowed from the network, so the list is good for one search only and
    // is built anew by each call.
    LdElement* pointer;
};

// Lists the title first, then for each element in walk order its mnemonic followed by its
// operands. This order is the search order, and FindNext continues by position in it.
std::vector<Field> FieldsOf(const LdNetwork& network) {
    std::vector<Field> fields;
    fields.push_back({LdHitKind::NetworkTitle, -1, -1, nullptr});
    qint32 index = 0;
    WalkElements(network.root.get(), [&](LdElement& element) {
        fields.push_back({LdHitKind::Element, index, -1, &element});
        if (element.kind == static_cast<quint8>(LdElementKind::Box)) {
            const qint32 inputs = CLadder::CountInputRows(element);
            // Input operands come first: with two input rows and three operands, 0 and 1 are
            // inputs and 2 is an output.
            for (qint32 k = 0; k < element.operands.size(); ++k)
                fields.push_back(
                    {k < inputs ? LdHitKind::BoxInput : LdHitKind::BoxOutput, index, k, &element});
        } else {
            if (!element.operands.isEmpty())
                fields.push_back({LdHitKind::FirstOperand, index, 0, &element});
            // The second operand is searched only when there are exactly two.
            if (element.operands.size() == 2)
                fields.push_back({LdHitKind::SecondOperand, index, 1, &element});
        }
        // Counts every element, whatever fields it has, so that the index stays its place in the
        // walk.
        ++index;
        return false;
    });
    return fields;
}

}  // namespace

// Looks for the word from start onwards and puts the position of the match back into start, which
// is left alone on failure. A whole-word search for M1 in "M1.0 M1" rejects position 0 because a
// dot follows, goes on from 1 and returns 5.
bool LdEditor::FindInString(const QString& text, const QString& word, qint32& start, bool matchCase,
                            bool wholeWord) {
    if (word.isEmpty()) return false;
    const QString searched = matchCase ? text : text.toUpper();
    const QString wanted = matchCase ? word : word.toUpper();
    qint32 from = std::max(start, 0);
    while (from <= searched.size()) {
        const qint32 at = static_cast<qint32>(searched.indexOf(wanted, from));
        if (at < 0) return false;
        const qint32 after = at + static_cast<qint32>(wanted.size());
        const bool whole = at == 0 && after == searched.size();
        const bool before = at == 0 || !IsWordCharacter(searched[at - 1]);
        const bool behind = after >= searched.size() || !IsWordCharacter(searched[after]);
        if (!wholeWord || whole || (before && behind)) {
            start = at;
            return true;
        }
        from = at + 1;
    }
    return false;
}

// Sets the cursor from the open edit box or else from the selection, and returns the text to offer
// as the search word. That text is empty when a whole network or nothing is selected.
QString LdEditor::ResetFindPositionFromSelection() {
    findPosition_ = {};
    if (IsOperandBoxOpen()) {
        const LdHit& target = ladder_.EditTarget();
        findPosition_.kind = target.kind;
        findPosition_.network = IndexOf(target.network);
        if (target.kind == LdHitKind::NetworkTitle) {
            // The search goes on behind the text selected in the title, so the same match is not
            // found again.
            findPosition_.number = host_.EditBoxSelectionEnd();
        } else if (target.network != nullptr) {
            findPosition_.element = ElementWalkIndex(target.network->root.get(), target.element);
            findPosition_.number = target.operandIndex;
        }
        return host_.EditBoxSelectedText();
    }
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr) return {};
    if ((network->flags & LdNetwork::Selected) != 0) {
        findPosition_.kind = LdHitKind::NetworkTitle;
        findPosition_.network = IndexOf(network);
        // The negative number makes FindNext skip this title and begin with the network's first
        // element.
        findPosition_.number = -1;
        return {};
    }
    const QList<LdElement*> elements = CLadder::CollectBlockElements(ladder_.GetCurrentBlock());
    LdElement* element = elements.isEmpty() ? WireElement(*network) : elements.front();
    if (element == nullptr) return {};
    findPosition_.kind = LdHitKind::Element;
    findPosition_.network = IndexOf(network);
    findPosition_.element = ElementWalkIndex(network->root.get(), element);
    return element->mnemonic;
}

// Finds the next match and shows it, returning false at the end of the last network. There is no
// wrap within a call, but the cursor is then cleared, so the next call starts from the top.
bool LdEditor::FindNext(const QString& findText, const QString& replaceText, bool matchCase,
                        bool wholeWord, bool replace) {
    // A replacement still in the box is stored before the search moves on.
    CloseEditBox();
    auto& networks = ladder_.Networks();
    if (networks.empty() || findText.isEmpty()) {
        findPosition_ = {};
        return false;
    }
    qint32 net = 0;
    bool continueTitle = true;  // the first field is searched from `titleStart`
    qint32 titleStart = 0;
    if (findPosition_.kind != LdHitKind::Nothing) {
        net = findPosition_.network;
        // The cursor may name a network that no longer exists; the search then ends and is reset.
        if (net < 0 || net >= static_cast<qint32>(networks.size())) {
            findPosition_ = {};
            return false;
        }
        continueTitle = findPosition_.kind == LdHitKind::NetworkTitle;
        titleStart = findPosition_.number;
    }
    for (; net < static_cast<qint32>(networks.size()); ++net) {
        LdNetwork& network = *networks[net];
        const std::vector<Field> fields = FieldsOf(network);
        std::size_t first = 0;
        if (findPosition_.kind != LdHitKind::Nothing &&
            findPosition_.kind != LdHitKind::NetworkTitle && net == findPosition_.network) {
            // Move on past the field at the cursor.
            for (std::size_t i = 0; i < fields.size(); ++i) {
                // Mnemonics have number -1 in the field list, whatever the cursor holds. Inputs
                // and outputs need not be told apart, as the operand index already does that.
                if (fields[i].element == findPosition_.element &&
                    fields[i].number ==
                        (findPosition_.kind == LdHitKind::Element ? -1 : findPosition_.number) &&
                    (fields[i].kind == LdHitKind::Element) ==
                        (findPosition_.kind == LdHitKind::Element)) {
                    // Starting behind the field also passes over the title, which is entry 0. An
                    // operand is therefore matched once at most before the search moves on.
                    first = i + 1;
                    break;
                }
            }
        }
        for (std::size_t i = first; i < fields.size(); ++i) {
            const Field& field = fields[i];
            qint32 start = 0;
            QString text;
            if (field.kind == LdHitKind::NetworkTitle) {
                if (continueTitle) {
                    start = titleStart;
                    if (start < 0) continue;
                }
                text = network.title;
            } else if (field.kind == LdHitKind::Element) {
                // Mnemonics can be found but not replaced.
                if (replace) continue;
                text = field.pointer->mnemonic;
            } else {
                text = field.pointer->operands[field.number].text;
            }
            if (text.isEmpty()) continue;
            if (!FindInString(text, findText, start, matchCase, wholeWord)) continue;
            const qint32 length = static_cast<qint32>(findText.size());
            QString replaced = text;
            if (replace) replaced = text.left(start) + replaceText + text.mid(start + length);
            LdHit hit;
            hit.network = &network;
            hit.kind = field.kind;
            if (field.kind == LdHitKind::NetworkTitle) {
                const qint32 shown = replace ? static_cast<qint32>(replaceText.size()) : length;
                // The cursor goes behind the text as shown, so a replacement is not searched
                // again. Replacing ab by abc in the title "abab" gives "abcab" with the cursor at
                // 3, and the next call matches at 3.
                findPosition_ = {LdHitKind::NetworkTitle, net, -1, start + shown};
                ScrollIntoView(network, nullptr);
                (void)ShowEditBoxWithText(hit, replaced, start, start + shown);
            } else if (field.kind == LdHitKind::Element) {
                findPosition_ = {LdHitKind::Element, net, field.element, -1};
                // A mnemonic has no edit box here, so its element is selected instead.
                SelectOnly(network, field.pointer);
            } else {
                findPosition_ = {field.kind, net, field.element, field.number};
                hit.element = field.pointer;
                hit.operandIndex = field.number;
                ScrollIntoView(network, field.pointer);
                (void)ShowEditBoxWithText(hit, replaced, 0, static_cast<qint32>(replaced.size()));
            }
            Changed();
            return true;
        }
        // The next network's title is searched from its start.
        findPosition_ = {};
        // The cursor's title offset belongs to the first network alone; without this reset the
        // following titles would be searched from the wrong place.
        continueTitle = true;
        titleStart = 0;
    }
    findPosition_ = {};
    return false;
}

// Runs from the first network whatever is selected, and returns how many matches FindNext gave. It
// ends even if the new text contains the search word, since the cursor is always moved past what
// was replaced.
qint32 LdEditor::ReplaceAll(const QString& findText, const QString& replaceText, bool matchCase,
                            bool wholeWord) {
    CloseEditBox();
    findPosition_ = {};
    qint32 count = 0;
    while (FindNext(findText, replaceText, matchCase, wholeWord, true)) {
        ++count;
        // Each replacement is stored before the next field is searched.
        CloseEditBox();
    }
    return count;
}

void LdEditor::GoTo(qint32 number) {
    auto& networks = ladder_.Networks();
    if (networks.empty()) return;
    CloseEditBox();
    // Networks are numbered from 1 and numbers out of range go to the nearest one: of five
    // networks, 0 selects the first and 9 the last.
    const qint32 index = std::clamp(number, 1, static_cast<qint32>(networks.size())) - 1;
    SelectNetworkOnly(*networks[index]);
    Changed();
}

qint32 LdEditor::BookmarkCount() const {
    qint32 count = 0;
    for (const auto& network : ladder_.Networks()) {
        if ((network->flags & LdNetwork::Bookmarked) != 0) ++count;
    }
    return count;
}

void LdEditor::ToggleBookmark() {
    LdNetwork* network = CurrentNetwork();
    if (network == nullptr) return;
    // Bookmarks count as a change to the document, hence the modified mark.
    network->flags ^= LdNetwork::Bookmarked;
    MarkModified();
    Changed();
}

void LdEditor::NextBookmark() {
    auto& networks = ladder_.Networks();
    const qint32 count = static_cast<qint32>(networks.size());
    if (count == 0) return;
    const qint32 current = IndexOf(CurrentNetwork());
    // From behind the current network to the end, then on from the top.
    for (qint32 step = 1; step <= count; ++step) {
        // With no current network the search begins at index 0. From the last of three, step 1
        // gives (2 + 1 + 3) % 3 = 0. The final step comes back to the current network, so a sole
        // bookmark there is selected again.
        const qint32 index = ((current < 0 ? -1 : current) + step + count) % count;
        if ((networks[index]->flags & LdNetwork::Bookmarked) == 0) continue;
        SelectNetworkOnly(*networks[index]);
        Changed();
        return;
    }
}

void LdEditor::PreviousBookmark() {
    auto& networks = ladder_.Networks();
    const qint32 count = static_cast<qint32>(networks.size());
    if (count == 0) return;
    const qint32 current = IndexOf(CurrentNetwork());
    for (qint32 step = 1; step <= count; ++step) {
        // Adding twice the count keeps the sum positive before the remainder is taken. From index
        // 0 of three, step 1 gives (0 - 1 + 6) % 3 = 2; with no current network the first one
        // tried is also the last.
        const qint32 index = ((current < 0 ? count : current) - step + 2 * count) % count;
        if ((networks[index]->flags & LdNetwork::Bookmarked) == 0) continue;
        SelectNetworkOnly(*networks[index]);
        Changed();
        return;
    }
}

void LdEditor::ClearBookmarks() {
    bool changed = false;
    for (auto& network : ladder_.Networks()) {
        // The flag must be read before the next line clears it. The document is marked as modified
        // only if some bookmark was set.
        changed = changed || (network->flags & LdNetwork::Bookmarked) != 0;
        network->flags &= ~LdNetwork::Bookmarked;
    }
    if (changed) MarkModified();
    Changed();
}
