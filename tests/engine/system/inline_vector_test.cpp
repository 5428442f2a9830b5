/*
 * Checks a list that keeps two items in itself and more on the heap, by comparing its content
 * after each step with a plain vector.
 */
#include "engine/system/inline_vector.h"

#include <gtest/gtest.h>

namespace brambleton {
namespace {

std::vector<int> Items(const InlineVector<int, 2>& list) {
    return {list.begin(), list.end()};
}

TEST(InlineVectorTest, KeepsItsItemsInOrderAsItGrowsPastItsOwnRoomAndShrinksBack) {
    InlineVector<int, 2> list;
    // Made in place, at the move to the heap and on the heap, among items pushed.
    const bool madeInPlace[] = {false, true, true, false, true};
    for (int count = 1; count <= 5; ++count) {
        if (madeInPlace[count - 1]) {
            // The returned reference has to point to the item's final place; for the third item
            // that is already on the heap.
            list.emplace_back() = count * 10;
        } else {
            list.push_back(count * 10);
        }
        std::vector<int> expected;
        for (int i = 1; i <= count; ++i) expected.push_back(i * 10);
        EXPECT_EQ(Items(list), expected);
        EXPECT_EQ(list.size(), static_cast<size_t>(count));
    }

    InlineVector<int, 2> copy = list;
    // Emptying and refilling the original must leave the copy's five items alone.
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(7);
    EXPECT_EQ(Items(list), std::vector<int>{7});
    EXPECT_EQ(list.front(), 7);
    EXPECT_EQ(Items(copy), (std::vector<int>{10, 20, 30, 40, 50}));

    const int few[] = {1, 2};
    copy.assign(std::begin(few), std::end(few));
    EXPECT_EQ(Items(copy), (std::vector<int>{1, 2}));
    // Grows past two again, now after an assignment that shrank the list from five.
    copy.push_back(3);
    EXPECT_EQ(Items(copy), (std::vector<int>{1, 2, 3}));
    copy.assign(std::begin(few), std::begin(few) + 1);
    EXPECT_EQ(Items(copy), std::vector<int>{1});
    copy = list;
    EXPECT_EQ(Items(copy), std::vector<int>{7});
}

}  // namespace
}  // namespace brambleton
