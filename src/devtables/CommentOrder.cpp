/*
 * Orders two comment devices by comparing one field after another as unsigned values; the first
 * difference decides.
 */
#include "devtables/CommentOrder.h"

namespace {

int Compare(unsigned a, unsigned b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

unsigned GroupSize(const CMem& device) {
    return device.IsByteGroup() ? device.GetByteCount() : 0;
}

unsigned BitKey(const CMem& device) {
    // Adding 1 keeps bit 0 apart from no bit: the keys are 1 and 0, so the device without a bit
    // comes first.
    return device.HasBit() ? device.GetBit() + 1u : 0u;
}

}  // namespace

int CompareCommentDevices(const CMem& a, const CMem& b) {
    if (int c = Compare(a.GetNumber(), b.GetNumber())) return c;
    if (int c = Compare(GroupSize(a), GroupSize(b))) return c;
    if (int c = Compare(a.GetIndexKind(), b.GetIndexKind())) return c;
    if (a.GetIndexKind() != 0) {
        if (int c = Compare(a.GetIndexNumber(), b.GetIndexNumber())) return c;
    }
    return Compare(BitKey(a), BitKey(b));
}
