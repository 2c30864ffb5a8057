// A reply from the controller as the link checks it: in RTU, and in ASCII
// before and after decoding to binary.
#include <vector>

#include "FuzzTarget.h"
#include "comm/CComCom.h"

KORVANE_FUZZ_TARGET(LinkFrames) {
    const std::span<const quint8> reply(data, size);
    static_cast<void>(CComCom::CheckResponse(0, reply));
    static_cast<void>(CComCom::CheckResponse(1, reply));
    std::vector<quint8> ascii(data, data + size);
    const int length = CComCom::AsciiToBinary(ascii);
    if (length > 0 && static_cast<std::size_t>(length) <= ascii.size())
        static_cast<void>(CComCom::CheckResponse(0, std::span<const quint8>(ascii.data(), length)));
    return 0;
}
