/*
 * Frees and copies node graphs whose nodes and elements point at each other. Both functions first
 * collect the reachable nodes with a walk and then work on that list in separate passes, because
 * links can be settled only while all the nodes concerned exist.
 */
#include "ladder/LdNode.h"

#include <algorithm>
#include <unordered_map>

#include "ladder/LdWalk.h"

void DeleteNodeTree(LdNode* node) {
    if (node == nullptr) return;
    LdWalkArena arena;
    std::pmr::vector<LdNode*> nodes(arena.get());
    nodes.reserve(16);
    WalkNodes(node, [&](LdNode& n) {
        nodes.push_back(&n);
        return false;
    });
    // A sorted copy for binary search, which tells the nodes to be freed from those left outside.
    std::pmr::vector<const LdNode*> freedNodes(nodes.begin(), nodes.end(), arena.get());
    std::sort(freedNodes.begin(), freedNodes.end());
    auto freed = [&](const LdNode* n) {
        return std::binary_search(freedNodes.begin(), freedNodes.end(), n);
    };
    for (LdNode* n : nodes) {
        // Elements left outside that end here now end at the right rail.
        for (LdElement* in : n->incoming) {
            // Read while every collected node still exists, since the elements in this list belong
            // to their start nodes.
            if (!freed(in->startNode)) in->endNode = nullptr;
        }
        // Nodes left outside forget the elements that start here.
        for (const auto& out : n->outgoing) {
            LdNode* end = out->endNode;
            if (end == nullptr || freed(end)) continue;
            auto& in = end->incoming;
            in.erase(std::remove(in.begin(), in.end(), out.get()), in.end());
        }
    }
    // Deleting a node also destroys the elements that start at it.
    for (LdNode* n : nodes)
        delete n;
}

LdNode* CopyNodeTree(const LdNode* node) {
    if (node == nullptr) return nullptr;
    std::vector<const LdNode*> originals;
    WalkNodes(node, [&](const LdNode& n) {
        originals.push_back(&n);
        return false;
    });
    std::unordered_map<const LdNode*, LdNode*> nodeCopies;
    std::unordered_map<const LdElement*, LdElement*> elementCopies;
    std::vector<std::unique_ptr<LdNode>> copies;
    copies.reserve(originals.size());
    for (const LdNode* original : originals) {
        auto copy = std::make_unique<LdNode>();
        copy->column = original->column;
        copy->row = original->row;
        copy->mark = original->mark;
        copy->outgoing.reserve(original->outgoing.size());
        for (const auto& element : original->outgoing) {
            std::unique_ptr<LdElement> e = element->CopyUnlinked();
            e->startNode = copy.get();
            elementCopies.emplace(element.get(), e.get());
            copy->outgoing.push_back(std::move(e));
        }
        nodeCopies.emplace(original, copy.get());
        copies.push_back(std::move(copy));
    }
    // Wire end nodes and incoming lists once every copy exists, keeping the
    // order of the incoming lists.
    for (const LdNode* original : originals) {
        LdNode* copy = nodeCopies.at(original);
        // Going by the incoming lists keeps their top-to-bottom order. Elements that start outside
        // the copied part have no copy and are skipped.
        for (const LdElement* in : original->incoming) {
            auto found = elementCopies.find(in);
            if (found == elementCopies.end()) continue;
            found->second->endNode = copy;
            copy->incoming.push_back(found->second);
        }
    }
    // Until here a throw frees the copies; from here the caller owns the graph and frees it
    // through DeleteNodeTree.
    for (auto& copy : copies)
        copy.release();
    return nodeCopies.at(node);
}
