// The libFuzzer entry of a fuzzing executable, which links one target.
#include <cstdlib>

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFunction target = [] {
        if (FuzzTargets().size() != 1) std::abort();
        return FuzzTargets().begin()->second;
    }();
    return target(data, size);
}
