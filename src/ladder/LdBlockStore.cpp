/*
 * Hands out the one shared store and deep copies of its piece.
 */
#include "ladder/LdBlockStore.h"

#include "ladder/LdGraphIndex.h"

LdBlockStore& LdBlockStore::Instance() {
    static LdBlockStore store;
    return store;
}

bool LdBlockStore::Copy(LdNodeTree& root, LdBlock& block) const {
    if (!root_) return false;
    root.reset(CopyNodeTree(root_.get()));
    block = block_;
    block.startNode = root.get();
    // The stored end node belongs to the stored tree, so its counterpart in the copy is found by
    // its position in the walk.
    block.endNode = block_.endNode == nullptr
                        ? nullptr
                        : NodeAtWalkIndex(root.get(), NodeWalkIndex(root_.get(), block_.endNode));
    return true;
}
