// Network titles for the comment download, and find in programs.

#include "ladder/CLadder.h"
#include "ladder/LadderTexts.h"
#include "ladder/LdWalk.h"
#include "output/OutputList.h"
#include "program/CProgram.h"

namespace {

// The downloadable title of `network`: enabled, not blank and not the
// default title. Empty when it has none.
QString DownloadTitle(const LdNetwork& network) {
    if (network.flags & LdNetwork::Disabled) return {};
    // Trimming comes before both tests, so a title of blanks only becomes empty, and the default
    // title is recognised even with blanks around it.
    const QString title = network.title.trimmed();
    if (title == LadderTexts::kDefaultNetworkComment) return {};
    return title;
}

// Only ASCII letters and digits count, so an accented letter or a sign such as "-" ends a word.
bool IsWordCharacter(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'_' || c == u'.';
}

// Whether `word` stands in `text`. With `wholeWord` an occurrence counts
// only when no word character ("0"-"9", letters, "_" and ".") touches it, so
// that a device is not found inside a longer device or a bit address of it
// ("X1" neither in "X10" nor in "X1.2"); later occurrences are tried too.
bool Matches(const QString& text, const QString& word, bool matchCase, bool wholeWord) {
    // Searching for an empty string succeeds at position 0, so without this test every mnemonic
    // and operand would be a hit.
    if (word.isEmpty()) return false;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The search resumes one character further on, not behind the word, so overlapping occurrences
    // are tried as well. For whole word "X1" in "X10 X1", position 0 fails because "0" follows,
    // then position 4 succeeds at the end of the text.
    for (qsizetype at = text.indexOf(word, 0, cs); at >= 0; at = text.indexOf(word, at + 1, cs)) {
        if (!wholeWord) return true;
        const qsizetype after = at + word.size();
        const bool before = at > 0 && IsWordCharacter(text[at - 1]);
        const bool behind = after < text.size() && IsWordCharacter(text[after]);
        if (!before && !behind) return true;
    }
    return false;
}

}  // namespace

// Uses the same filter as GetNetworkCommentCount, so both describe the same set of titles. Each
// UTF-16 unit takes 2 bytes and each title adds 4: a title of 5 characters gives 14.
qint32 CLadder::GetNetworkCommentsSize() const {
    qint32 size = 0;
    for (const auto& network : networks_) {
        const QString title = DownloadTitle(*network);
        if (!title.isEmpty()) size += 2 * qint32(title.size()) + 4;
    }
    return size;
}

qint32 CLadder::GetNetworkCommentCount() const {
    qint32 count = 0;
    for (const auto& network : networks_) {
        if (!DownloadTitle(*network).isEmpty()) ++count;
    }
    return count;
}

// `i` is a zero-based position among the downloadable titles, not among the networks. A position
// out of range gives an empty string, which no counted title can be.
QString CLadder::GetNetworkComment(qint32 i) const {
    qint32 count = 0;
    for (const auto& network : networks_) {
        const QString title = DownloadTitle(*network);
        if (title.isEmpty()) continue;
        if (count++ == i) return title;
    }
    return {};
}

// Turns a title position into a network position that counts enabled networks, titled or not. With
// a disabled network, an untitled one and one titled "Pump", title 0 gives 1.
qint32 CLadder::GetNetworkCommentIndex(qint32 i) const {
    qint32 count = 0;
    qint32 enabled = -1;
    for (const auto& network : networks_) {
        if (network->flags & LdNetwork::Disabled) continue;
        ++enabled;
        if (DownloadTitle(*network).isEmpty()) continue;
        if (count++ == i) return enabled;
    }
    // The fallback equals the index of the first enabled network, so callers have to keep `i`
    // below GetNetworkCommentCount to tell them apart.
    return 0;
}

int CLadder::FindInProgram(const QString& text, bool matchCase, bool wholeWord, bool contentVisible,
                           const CProgram& program, OutputList& out) const {
    int hits = 0;
    for (std::size_t i = 0; i < networks_.size(); ++i) {
        const LdNode* root = networks_[i]->root.get();
        if (root != nullptr)
            hits += FindInNetwork(root, qint32(i), text, matchCase, wholeWord, contentVisible,
                                  program, out);
    }
    return hits;
}

// Adds one output line per matching text, so an element whose mnemonic and two operands all match
// counts three times.
int CLadder::FindInNetwork(const LdNode* node, qint32 index, const QString& text, bool matchCase,
                           bool wholeWord, bool contentVisible, const CProgram& program,
                           OutputList& out) {
    int hits = 0;
    const QString name = program.GetShortName().leftJustified(6);
    auto hit = [&](const LdElement& element, const QString& found) {
        OutputLine line;
        // The shown numbers start at 1, and two columns share one number: columns 0 and 1 show as
        // 1, 2 and 3 as 2. The locator below keeps the zero-based values with the undivided
        // column.
        line.text = LadderTexts::kFindHit.arg(
            name, QString::number(index + 1).leftJustified(4),
            QString::number(element.row + 1).leftJustified(3),
            QString::number(element.column / 2 + 1).leftJustified(2), found);
        line.image = kImageFindHit;
        MsgLocator locator;
        locator.kind = MsgLocator::kFindHit;
        locator.program = program.GetProgramId();
        locator.part = 1;
        locator.index = quint16(index);
        locator.position1 = quint16(element.column);
        locator.position2 = quint16(element.row);
        line.locator = locator;
        line.contentVisible = contentVisible ? 1 : 0;
        out.Add(std::move(line));
        ++hits;
    };
    WalkElements(node, [&](const LdElement& element) {
        if (Matches(element.mnemonic, text, matchCase, wholeWord)) hit(element, element.mnemonic);
        for (const LdOperand& operand : element.operands) {
            if (Matches(operand.text, text, matchCase, wholeWord)) hit(element, operand.text);
        }
        // False keeps the walk going, so that all elements are searched.
        return false;
    });
    return hits;
}
