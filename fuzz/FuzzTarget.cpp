/*
 * Keeps one name-to-function map, built on first use so static registrations can fill it.
 */
#include "FuzzTarget.h"

std::map<std::string, FuzzFunction>& FuzzTargets() {
    static std::map<std::string, FuzzFunction> targets;
    return targets;
}

FuzzTargetRegistration::FuzzTargetRegistration(const char* name, FuzzFunction function) {
    FuzzTargets().emplace(name, function);
}
