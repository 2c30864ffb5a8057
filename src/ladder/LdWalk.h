#pragma once

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "ladder/LdNode.h"

// Room on the caller's stack for the working lists of a walk over one
// network (its frames, the nodes it collects): most networks are small, so
// most walks allocate nothing; larger ones go on to the heap.
class LdWalkArena {
public:
    LdWalkArena() : resource_(storage_.data(), storage_.size()) {}
    LdWalkArena(const LdWalkArena&) = delete;
    LdWalkArena& operator=(const LdWalkArena&) = delete;

    std::pmr::memory_resource* get() { return &resource_; }

private:
    std::array<std::byte, 1024> storage_;
    std::pmr::monotonic_buffer_resource resource_;
};

// Whether walks descend from `element` into its end node: it has one and is
// that node's last incoming element.
inline bool DescendsInto(const LdElement& element) {
    return element.endNode != nullptr && !element.endNode->incoming.empty() &&
           element.endNode->incoming.back() == &element;
}

// Visits the node and everything reached from it in the order every walk of a
// network uses: depth-first, outgoing elements in list order, entering a node
// only through its last incoming element. `onNode(node)` and
// `onElement(element, index in its start node's outgoing list)` return true to
// stop the walk; the result tells whether it was stopped. A null node is an
// empty graph. Iterative, so a long chain cannot exhaust the call stack.
template <typename NodeT, typename OnNode, typename OnElement>
bool WalkGraph(NodeT* root, OnNode&& onNode, OnElement&& onElement) {
    if (root == nullptr) return false;
    struct Frame {
        NodeT* node;
        std::size_t next;
    };
    LdWalkArena arena;
    std::pmr::vector<Frame> stack(arena.get());
    stack.reserve(16);
    if (onNode(*root)) return true;
    stack.push_back({root, 0});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.node->outgoing.size()) {
            stack.pop_back();
            continue;
        }
        const std::size_t index = frame.next++;
        LdElement& element = *frame.node->outgoing[index];
        if (onElement(element, index)) return true;
        if (DescendsInto(element)) {
            NodeT* next = element.endNode;
            if (onNode(*next)) return true;
            stack.push_back({next, 0});
        }
    }
    return false;
}

// Visits every element reached from the node, in walk order.
template <typename NodeT, typename OnElement>
bool WalkElements(NodeT* root, OnElement&& onElement) {
    return WalkGraph(
        root, [](const LdNode&) { return false; },
        [&](LdElement& element, std::size_t) { return onElement(element); });
}

// Visits every node reached from the node, in walk order.
template <typename NodeT, typename OnNode>
bool WalkNodes(NodeT* root, OnNode&& onNode) {
    return WalkGraph(
        root, [&](auto& node) { return onNode(node); },
        [](LdElement&, std::size_t) { return false; });
}
