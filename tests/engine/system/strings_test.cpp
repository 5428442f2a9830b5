/*
 * Checks the value of single hex digits, with -1 for all other characters tried.
 */
#include "engine/system/text/strings.h"

#include <gtest/gtest.h>

namespace brambleton {
namespace {

TEST(StringsTest, HexDigitsReadInEitherCaseAndNothingElseDoes) {
    struct Case {
        char digit;
        int value;
    };
    // The refused ones include the direct neighbours of each range, such as '/' and ':' around the
    // digits.
    const Case cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},  {'g', -1},   {'G', -1},
                          {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1}, {'\0', -1}, {'\xe9', -1}};
    for (const Case& c : cases) EXPECT_EQ(HexDigit(c.digit), c.value) << static_cast<int>(c.digit);
}

}  // namespace
}  // namespace brambleton
