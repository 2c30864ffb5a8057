#pragma once

#include "ladder/LdBlock.h"
#include "ladder/LdNode.h"

// The ladder editor's internal block clipboard, shared by every ladder
// program for the whole run: a detached deep copy of copied elements and
// nodes, and the block that names it. With an end node it is a middle
// piece; without one, a piece that runs to the right rail.
class LdBlockStore {
public:
    static LdBlockStore& Instance();

    bool IsEmpty() const { return !root_; }
    const LdBlock& Block() const { return block_; }
    void Clear() {
        block_ = {};
        root_.reset();
    }
    void Store(LdNodeTree root, const LdBlock& block) {
        root_ = std::move(root);
        block_ = block;
    }
    // A fresh deep copy of the stored piece and its block; false when empty.
    [[nodiscard]] bool Copy(LdNodeTree& root, LdBlock& block) const;

private:
    LdNodeTree root_;
    LdBlock block_;
};
