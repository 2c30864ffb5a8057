/*
 * Gives networks their default text and deep copies that share no nodes.
 */
#include "ladder/LdNetwork.h"

QString LdNetwork::DefaultText() {
    static const QString text = LadderTexts::kDefaultNetworkComment.toString();
    return text;
}

LdNetwork::LdNetwork(const LdNetwork& other)
    : title(other.title),
      comment(other.comment),
      commentLines(other.commentLines),
      root(CopyNodeTree(other.root.get())),
      rows(other.rows),
      width(other.width),
      flags(other.flags) {}

LdNetwork& LdNetwork::operator=(const LdNetwork& other) {
    if (this != &other) {
        // The copy is finished before the target changes, so a throw while copying leaves it
        // intact.
        LdNetwork copy(other);
        *this = std::move(copy);
    }
    return *this;
}
