/*
 * A loop loses its straight corners, is checked and wound counter-clockwise, and is then shortened
 * by one convex piece at a time until fewer than three corners remain. The tests rest on the exact
 * sign of `Turn`, without a tolerance, so the winding must be settled before `CutOffPiece` runs.
 */
#include "engine/physics/internal/convex_pieces.h"

#include "engine/physics/internal/convex_shape.h"

namespace brambleton {
namespace {

using Loop = std::vector<Vec2>;

Vec2 At(const Loop& loop, size_t index) {
    return loop[index % loop.size()];
}

/// Positive for a left turn.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

bool CrossesItself(const Loop& loop) {
    for (size_t i = 0; i < loop.size(); ++i) {
        // Starts at i + 2 to skip the neighbour. The first and last edges share a corner too,
        // which makes a product zero, not negative.
        for (size_t j = i + 2; j < loop.size(); ++j) {
            Vec2 a = loop[i], b = At(loop, i + 1), c = loop[j], d = At(loop, j + 1);
            if (Turn(a, b, c) * Turn(a, b, d) < 0 && Turn(c, d, a) * Turn(c, d, b) < 0) return true;
        }
    }
    return false;
}

void DropStraightCorners(Loop& loop) {
    // Backwards, so that erasing shifts no corner still to be visited. Repeated corners turn by
    // zero and go too.
    for (size_t i = loop.size(); i-- > 0 && loop.size() > 2;) {
        if (Turn(At(loop, i + loop.size() - 1), loop[i], At(loop, i + 1)) == 0) loop.erase(loop.begin() + i);
    }
}

void WindCounterClockwise(Loop& loop) {
    float area = 0;
    for (size_t i = 0; i < loop.size(); ++i) area += Cross(loop[i], At(loop, i + 1));
    if (area < 0) std::ranges::reverse(loop);
}

/// Whether `length` corners from `first` on enclose a convex piece that holds no other corner.
bool CanCutOff(const Loop& loop, size_t first, size_t length) {
    auto corner = [&](size_t i) { return At(loop, first + i % length); };
    for (size_t i = 0; i < length; ++i) {
        if (Turn(corner(i), corner(i + 1), corner(i + 2)) <= 0) return false;
    }
    for (size_t rest = length; rest < loop.size(); ++rest) {
        size_t edge = 0;
        while (edge < length && Turn(corner(edge), corner(edge + 1), At(loop, first + rest)) >= 0) ++edge;
        // A corner on the border counts as held, since no edge has it strictly outside.
        if (edge == length) return false;
    }
    return true;
}

/// Takes the piece with the most corners, so that few inner edges remain.
Loop CutOffPiece(Loop& loop) {
    for (size_t length = std::min<size_t>(loop.size(), ConvexShape::MaxCorners); length >= 3; --length) {
        for (size_t first = 0; first < loop.size(); ++first) {
            if (!CanCutOff(loop, first, length)) continue;
            std::rotate(loop.begin(), loop.begin() + first, loop.end());
            Loop piece(loop.begin(), loop.begin() + length);
            // Both ends of the new inner edge stay: cutting 4 corners off 6 leaves 4, and taking
            // the whole loop leaves 2, which ends the caller's loop.
            loop.erase(loop.begin() + 1, loop.begin() + length - 1);
            return piece;
        }
    }
    throw std::invalid_argument("a polygon must not touch itself");
}

}  // namespace

std::vector<Loop> ConvexPieces(Loop loop) {
    DropStraightCorners(loop);
    if (loop.size() < 3) throw std::invalid_argument("a polygon needs three corners or more");
    if (CrossesItself(loop)) throw std::invalid_argument("a polygon must not cross itself");
    WindCounterClockwise(loop);

    std::vector<Loop> pieces;
    while (loop.size() >= 3) {
        pieces.push_back(CutOffPiece(loop));
        // The cut can leave an end of the new edge in line with its neighbours, which `CanCutOff`
        // would refuse.
        DropStraightCorners(loop);
    }
    return pieces;
}

}  // namespace brambleton
