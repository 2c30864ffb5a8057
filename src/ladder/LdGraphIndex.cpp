/*
 * Converts between a node or element and its position in walk order. Two templates do the counting
 * and the public functions supply the walk, so both directions number items alike. A position
 * holds only while the graph keeps its shape.
 */
#include "ladder/LdGraphIndex.h"

#include "ladder/LdWalk.h"

namespace {

// The walk index of `wanted` among what `walk` visits, or -1.
template <typename T, typename Walk>
qint32 IndexOf(const T* wanted, Walk&& walk) {
    if (wanted == nullptr) return -1;
    qint32 index = 0;
    qint32 found = -1;
    walk([&](const T& item) {
        if (&item == wanted) {
            found = index;
            return true;
        }
        ++index;
        return false;
    });
    return found;
}

// What `walk` visits at walk index `index`, or null.
template <typename T, typename Walk>
T* AtIndex(qint32 index, Walk&& walk) {
    if (index < 0) return nullptr;
    T* found = nullptr;
    qint32 at = 0;
    walk([&](T& item) {
        // Compares before counting on: for index 2 the first two items are passed over and the
        // third is taken. An index past the end leaves the result null.
        if (at++ != index) return false;
        found = &item;
        return true;
    });
    return found;
}

}  // namespace

qint32 NodeWalkIndex(const LdNode* root, const LdNode* node) {
    return IndexOf(node, [&](auto&& visit) { WalkNodes(root, visit); });
}

LdNode* NodeAtWalkIndex(LdNode* root, qint32 index) {
    return AtIndex<LdNode>(index, [&](auto&& visit) { WalkNodes(root, visit); });
}

qint32 ElementWalkIndex(const LdNode* root, const LdElement* element) {
    return IndexOf(element, [&](auto&& visit) { WalkElements(root, visit); });
}

LdElement* ElementAtWalkIndex(LdNode* root, qint32 index) {
    return AtIndex<LdElement>(index, [&](auto&& visit) { WalkElements(root, visit); });
}
