#include "ladder/LdGraphIndex.h"

#include "ladder/LdWalk.h"

qint32 NodeWalkIndex(const LdNode* root, const LdNode* node) {
    if (node == nullptr) return -1;
    qint32 index = 0;
    qint32 found = -1;
    WalkNodes(root, [&](const LdNode& n) {
        if (&n == node) {
            found = index;
            return true;
        }
        ++index;
        return false;
    });
    return found;
}

LdNode* NodeAtWalkIndex(LdNode* root, qint32 index) {
    if (index < 0) return nullptr;
    LdNode* found = nullptr;
    qint32 at = 0;
    WalkNodes(root, [&](LdNode& n) {
        if (at++ != index) return false;
        found = &n;
        return true;
    });
    return found;
}

qint32 ElementWalkIndex(const LdNode* root, const LdElement* element) {
    if (element == nullptr) return -1;
    qint32 index = 0;
    qint32 found = -1;
    WalkElements(root, [&](const LdElement& e) {
        if (&e == element) {
            found = index;
            return true;
        }
        ++index;
        return false;
    });
    return found;
}

LdElement* ElementAtWalkIndex(LdNode* root, qint32 index) {
    if (index < 0) return nullptr;
    LdElement* found = nullptr;
    qint32 at = 0;
    WalkElements(root, [&](LdElement& e) {
        if (at++ != index) return false;
        found = &e;
        return true;
    });
    return found;
}
