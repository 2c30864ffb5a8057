/*
 * Works out in whole pixels where an axis stroke ends, where its letter goes and where the two
 * wings of an arrow head lie. ToolPathClipAxis takes vertical and horizontal axes first, so that
 * its slanted branches can divide by a slope that is neither zero nor infinite. The two public
 * functions share no state, y grows downward in both, and both return nothing for coinciding
 * points.
 */
#include "cnc/ToolPathTriad.h"

#include <cmath>

#include "cnc/ToolPathProjection.h"

namespace {

int TruncF(float v) {
    // A nearly level axis meets the top or bottom edge far out; the clamp in ToolPathToPixel keeps
    // the conversion to int in range.
    return ToolPathToPixel(double(v));
}

}  // namespace

std::optional<ToolPathAxisClip> ToolPathClipAxis(const ToolPathWindow& w, QPoint start,
                                                 QPoint tip) {
    const int x0 = start.x();
    const int y0 = start.y();
    const int x1 = tip.x();
    const int y1 = tip.y();
    const int L = w.left;
    const int T = w.top;
    const int R = w.right;
    const int B = w.bottom;
    using Clip = ToolPathAxisClip;
    if (x0 == x1 && y0 == y1) return std::nullopt;
    if (x0 == x1) {
        if (x0 < L || x0 > R) return std::nullopt;
        if (y1 < y0) {
            // An axis that starts at or past the edge it runs toward never enters the window. One
            // that starts beyond the opposite edge still crosses it and is kept.
            if (y0 <= T) return std::nullopt;
            if (y1 >= T) return Clip{tip, {x0 + 5, y1}};
            return Clip{{x0, T}, {x0 + 5, T}};
        }
        if (y0 >= B) return std::nullopt;
        if (y1 <= B) return Clip{tip, {x0 + 5, y1 - 15}};
        return Clip{{x0, B}, {x0 + 5, B - 15}};
    }
    if (y0 == y1) {
        if (y0 < T || y0 > B) return std::nullopt;
        if (x1 < x0) {
            if (x0 <= L) return std::nullopt;
            if (x1 >= L) return Clip{tip, {x1, y1 + 5}};
            return Clip{{L, y0}, {L, y0 + 5}};
        }
        if (x0 >= R) return std::nullopt;
        if (x1 <= R) return Clip{tip, {x1 - 15, y1 + 5}};
        return Clip{{R, y0}, {R - 15, y0 + 5}};
    }
    const float k = float(y1 - y0) / float(x1 - x0);
    // The crossings follow from y = k * x, so they hold only for an axis through logical (0, 0).
    // With R = 100, B = 50 and k = 0.5 the axis meets both edges at (100, 50); a tip at (160, 80)
    // is cut there and the letter goes to (85, 55).
    const int yR = TruncF(float(R) * k);
    const int yL = TruncF(float(L) * k);
    const int xT = TruncF(float(T) / k);
    const int xB = TruncF(float(B) / k);
    const bool yRIn = T <= yR && yR <= B;
    const bool yLIn = T <= yL && yL <= B;
    const bool xTIn = L <= xT && xT <= R;
    const bool xBIn = L <= xB && xB <= R;
    if (k > 0 && x1 > x0) {  // right and down
        if (yRIn && yR > y0) {
            if (y1 <= yR) return Clip{tip, {x1 - 15, y1 + 5}};
            return Clip{{R, yR}, {R - 15, yR + 5}};
        }
        if (xBIn && xB > x0) {
            if (x1 <= xB) return Clip{tip, {x1 + 5, y1 - 15}};
            return Clip{{xB, B}, {xB + 5, B - 15}};
        }
        return std::nullopt;
    }
    if (k > 0) {  // left and up
        if (yLIn && yL < y0) {
            if (y1 >= yL) return Clip{tip, {x1, y1 - 15}};
            return Clip{{L, yL}, {L, yL - 15}};
        }
        if (xTIn && xT < x0) {
            if (x1 >= xT) return Clip{tip, {x1 - 15, y1}};
            return Clip{{xT, T}, {xT - 15, T}};
        }
        return std::nullopt;
    }
    if (x1 > x0) {  // right and up
        if (yRIn && yR < y0) {
            if (y1 >= yR) return Clip{tip, {x1 - 15, y1 + 5}};
            return Clip{{R, yR}, {R - 15, yR + 5}};
        }
        if (xTIn && xT > x0) {
            if (x1 <= xT) return Clip{tip, {x1, y1}};
            return Clip{{xT, T}, {xT, T}};
        }
        return std::nullopt;
    }
    // left and down
    if (yLIn && yL > y0) {
        if (y1 <= yL) return Clip{tip, {x1, y1 + 5}};
        return Clip{{L, yL}, {L, yL + 5}};
    }
    if (xBIn && xB < x0) {
        if (x1 >= xB) return Clip{tip, {x1 - 15, y1 - 15}};
        return Clip{{xB, B}, {xB - 15, B - 15}};
    }
    return std::nullopt;
}

std::optional<ToolPathArrowWings> ToolPathArrowHead(QPoint from, QPoint to) {
    const int xf = from.x();
    const int yf = from.y();
    const int xt = to.x();
    const int yt = to.y();
    float phi1 = 0;
    float phi2 = 0;
    double s = 1;
    if (xf != xt) {
        const float alpha = float(std::atan(double(float(yt - yf) / float(xt - xf))));
        phi1 = alpha + kToolPathThirtyDegrees;
        phi2 = alpha - kToolPathThirtyDegrees;
        // atan gives the same angle for both directions of a line, so the sign turns the wings
        // back toward `from`. From (0, 0) to (100, 0) the angles are plus and minus 30 degrees,
        // and the wings, truncated, land at (91, -4) and (91, 4).
        s = xf < xt ? -1 : 1;
    } else {
        if (yf == yt) return std::nullopt;
        phi1 = kToolPathRightAngle + kToolPathThirtyDegrees;
        phi2 = kToolPathRightAngle - kToolPathThirtyDegrees;
        s = yf < yt ? -1 : 1;
    }
    const auto wing = [&](float phi) {
        return QPoint(ToolPathToPixel(xt + s * 10 * std::cos(double(phi))),
                      ToolPathToPixel(yt + s * 10 * std::sin(double(phi))));
    };
    return ToolPathArrowWings{wing(phi1), wing(phi2)};
}
