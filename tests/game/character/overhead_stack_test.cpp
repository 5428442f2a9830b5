/*
 * Gives rows of name signs to the stacking function and compares the lift it returns for each.
 * Signs are taken from left to right whatever their order in the list, and one that would touch
 * another rises by 0.55, its height of 0.5 and a gap of 0.05.
 */
#include "game/character/overhead_stack.h"

#include <gtest/gtest.h>

#include <vector>

namespace brambleton {
namespace {

/// A name two units wide and half a unit high, over an animal standing at `x` on a floor at `floor`.
Rect Name(float x, float floor = 0) {
    return Rect::Around({x, floor + 1.6f}, {2, 0.5f});
}

struct Case {
    const char* what;
    std::vector<Rect> signs;
    std::vector<float> lifts;
};

TEST(OverheadStackTest, SignsThatWouldTouchRiseInRowsFromLeftToRight) {
    // An empty rectangle stands for an animal without a sign. It keeps its place in the list, so
    // lifts still match signs by index.
    const Rect none{};
    const Case cases[] = {
        {"alone, a sign stays", {Name(0)}, {0}},
        {"apart, neither moves", {Name(0), Name(3)}, {0, 0}},
        {"side by side, the right one goes just above", {Name(0), Name(1)}, {0, 0.55f}},
        {"listed out of order, still the left one stays", {Name(1), Name(0)}, {0.55f, 0}},
        {"three together make a stair", {Name(0), Name(0.8f), Name(1.6f)}, {0, 0.55f, 1.1f}},
        {"the third clears the first without climbing the second", {Name(0), Name(1.5f), Name(2.5f)}, {0, 0.55f, 0}},
        {"one with nothing over it takes no room", {Name(0), none, Name(1)}, {0, 0, 0.55f}},
        {"one on a platform high above is in nobody's way", {Name(0), Name(1, 3)}, {0, 0}},
    };
    for (const Case& test : cases) {
        // The caller provides one lift for each sign.
        std::vector<float> lifts(test.signs.size());
        StackOverheadSigns(test.signs, lifts);
        ASSERT_EQ(lifts.size(), test.lifts.size()) << test.what;
        for (size_t i = 0; i < lifts.size(); ++i) EXPECT_NEAR(lifts[i], test.lifts[i], 1e-4f) << test.what << ", " << i;
    }
}

}  // namespace
}  // namespace brambleton
