#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// One reader of outside data under the fuzzer: a function that takes any
// bytes, hands them to the reader and returns 0. A target must never crash,
// hang or allocate without bound, whatever the bytes.
using FuzzFunction = int (*)(const std::uint8_t* data, std::size_t size);

// Every target linked into the program, by name. A fuzzing executable links
// exactly one; the corpus replay test links them all.
std::map<std::string, FuzzFunction>& FuzzTargets();

struct FuzzTargetRegistration {
    FuzzTargetRegistration(const char* name, FuzzFunction function);
};

#define KORVANE_FUZZ_TARGET(name)                                                                \
    static int FuzzTarget_##name(const std::uint8_t* data, std::size_t size);                    \
    static const FuzzTargetRegistration fuzzTargetRegistration_##name(#name, FuzzTarget_##name); \
    static int FuzzTarget_##name(const std::uint8_t* data, std::size_t size)
