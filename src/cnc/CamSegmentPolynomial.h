#pragma once

#include <array>

// The fifth-degree polynomial of one segment: c[0] is the slave position at
// the segment's start, c[1] to c[5] the coefficients of the normalised
// segment, whose position is y0 + dy * (c1 u + c2 u² + c3 u³ + c4 u⁴ + c5 u⁵)
// with u running from 0 to 1 over the segment's master length.
struct CamSegmentPolynomial {
    std::array<double, 6> c{};
};
