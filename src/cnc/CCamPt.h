#pragma once

#include <array>

// One point of a cam header's point list, with the coefficients of the
// segment that starts at it.
class CCamPt {
public:
    CCamPt() = default;
    CCamPt(const CCamPt&) = default;
    CCamPt& operator=(const CCamPt&) = default;
    virtual ~CCamPt() = default;

    double x = 0;
    double y = 0;
    double velocity = 0;
    double acceleration = 0;
    double reserved = 0;
    std::array<double, 6> c{};
    std::array<double, 4> reservedTail{};
    bool marker = false;
};
