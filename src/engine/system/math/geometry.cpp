/*
 * Reads rectangles and boxes from four numbers each, and compares and merges boxes by their
 * corners.
 */
#include "engine/system/math/geometry.h"

#include "engine/system/text/strings.h"

namespace brambleton {

Rect Rect::Parse(std::string_view text) {
    float v[4];
    ParseFloats(text, v, 4);
    return {{v[0], v[1]}, {v[2], v[3]}};
}

Bounds Bounds::Parse(std::string_view text) {
    float v[4];
    ParseFloats(text, v, 4);
    return {{v[0], v[1], 0}, {v[2], v[3], 0}};
}

bool Bounds::Intersects(const Bounds& other) const {
    // On each axis, each box must start no later than the other ends. Parsed boxes have no depth
    // and lie at z 0, so among them x and y decide.
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = Between(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

}  // namespace brambleton
