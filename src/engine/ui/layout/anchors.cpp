/*
 * Turns the written forms of anchors into fractions of the parent. Stretching names are tried
 * first, then `Align` names, which give a single point, and last plain numbers.
 */
#include "engine/ui/layout/anchors.h"

#include "engine/system/text/strings.h"
#include "engine/ui/layout/align.h"

namespace brambleton {

Anchors Anchors::Parse(std::string_view text) {
    static const std::pair<std::string_view, Anchors> stretching[] = {
        {"Fill", Fill()},
        {"FillX", {{0, 0.5f}, {1, 0.5f}}},
        {"FillY", {{0.5f, 0}, {0.5f, 1}}},
        {"FillTop", {{0, 1}, {1, 1}}},
        {"FillBottom", {{0, 0}, {1, 0}}},
        {"FillLeft", {{0, 0}, {0, 1}}},
        {"FillRight", {{1, 0}, {1, 1}}},
    };
    for (const auto& [name, anchors] : stretching) {
        if (name == text) return anchors;
    }
    if (auto align = EnumFromName<Align>(text)) return {AlignFraction(*align), AlignFraction(*align)};

    const size_t count = SplitWords(text).size();
    if (count != 2 && count != 4) throw ParseError(text, "an anchor such as TopLeft or Fill, or two or four numbers");
    float v[4];
    ParseFloats(text, v, count);
    // With two numbers the indices wrap round, so "0.5 1" gives the same point for both corners;
    // with four, the last two are the upper right.
    return {{v[0], v[1]}, {v[2 % count], v[3 % count]}};
}

}  // namespace brambleton
