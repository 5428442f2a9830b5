/*
 * Checks small helpers on their own: a keyed data store, a seeded number source, number parsing,
 * text, list and vector helpers, a routine that waits, and the debug console. Apart from the
 * waiting routine, which runs on the scene fixture, the tests build what they need locally and
 * share no state. Expected values are written out by hand, so a change of rounding, clamping or
 * wrapping shows up here first.
 */
#include "game/core/debug/debug_console.h"
#include "game/core/util/async_command.h"
#include "game/core/util/data_model.h"
#include "game/core/util/parsing.h"
#include "game/core/util/synced_random.h"
#include "game/core/util/value_helpers.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

TEST(DataModelTest, OnlyAChangeOfValueOrTypeMakesItDirty) {
    enum class Speed { Slow, Fast };
    DataModel model;
    EXPECT_EQ(model.GetInt("Rounds", 7), 7);
    EXPECT_FALSE(model.TryGetInt("Rounds"));
    // The entry is still absent, since the reads above store nothing. Counting starts from 0, and
    // 0 + 5 is cut to 3.
    EXPECT_EQ(model.IncrementIntClamped("Rounds", 5, 0, 3), 3);
    EXPECT_TRUE(std::exchange(model.dirty, false));

    // 3 + 1 is cut back to 3, so the stored value does not change.
    model.IncrementIntClamped("Rounds", 1, 0, 3);
    EXPECT_FALSE(model.dirty);
    EXPECT_EQ(model.IncrementIntClamped("Rounds", -9, 1, 3), 1);

    model.dirty = false;
    // Fast is 1, the number already stored, so the type alone differs here.
    model.Set("Rounds", Speed::Fast);
    EXPECT_TRUE(model.dirty);
    EXPECT_EQ(model.GetInt("Rounds", 0), 1);
}

TEST(SyncedRandomTest, PeersWithOneSeedAgree) {
    auto play = [](int seed) {
        SyncedRandom random(seed);
        // A braced list is evaluated from left to right, so the two draws happen in a fixed order.
        std::vector<float> draws{
            1, 2, 3, 4, 5, 6, random.Range(0.0f, 1.0f), static_cast<float>(random.Range(500, 1200))};
        random.ShuffleList(draws);
        return draws;
    };
    EXPECT_EQ(play(-42), play(-42));
    EXPECT_NE(play(-42), play(42));
}

TEST(SyncedRandomTest, UpperBoundsAreNeverDrawnAndShortListsCostNoDraw) {
    SyncedRandom random(7);
    for (int draw = 0; draw < 20000; ++draw) {
        const int whole = random.Range(500, 1200);
        EXPECT_TRUE(whole >= 500 && whole < 1200) << whole;
    }
    // This seed's first number has its low 24 bits all set, which once made a fraction of exactly 1.
    EXPECT_LT(SyncedRandom(14066656).Range(0.0f, 1.0f), 1);

    SyncedRandom shuffled(3), untouched(3);
    std::vector<int> one{9}, none;
    shuffled.ShuffleList(one);
    shuffled.ShuffleList(none);
    EXPECT_EQ(one, std::vector{9});
    // Equal seeds give equal numbers only if the shuffles above took none from the sequence.
    EXPECT_EQ(shuffled.Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(ParsingTest, OnlyAWholeNumberWithAPointParses) {
    EXPECT_EQ(Parsing::ParseFloat(" -1.5E+02 "), -150);
    EXPECT_THROW(Parsing::ParseFloat("1,5"), ParseError);
    EXPECT_FALSE(Parsing::TryParseDouble("1.5s"));
}

TEST(ValueHelpersTest, WhiteSpaceIsCompacted) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"  a \t\n b  ", "a b"}, {"\u3000à\u00a0\u2003é", "à é"}, {"   ", ""}, {"", ""}};
    for (auto [text, compact] : cases) EXPECT_EQ(Util_String::CompactWhitespaces(text), compact);
}

TEST(ValueHelpersTest, SwapRemoveFillsTheGapFromTheEnd) {
    std::vector list{1, 2, 3};
    Util_ListT::SwapRemove(list, 0);
    EXPECT_EQ(list, (std::vector{3, 2}));
    // The removals go from {3, 2} to {3} to empty, and the last one must leave an empty list
    // alone.
    for (size_t index : {1, 0, 0}) Util_ListT::SwapRemove(list, index);
    EXPECT_TRUE(list.empty());
}

TEST(ValueHelpersTest, ClampAcceptsCrossedBounds) {
    EXPECT_EQ(Util_Vector3::Clamp({5, -5, 0.5f}, Vec3(0), Vec3(1)), Vec3(1, 0, 0.5f));
    // The lower bound is tested first: 1.5 is below 2 and becomes 2, while 3 passes it and is cut
    // to 1.
    EXPECT_EQ(Util_Vector3::Clamp({0, 1.5f, 3}, Vec3(2), Vec3(1)), Vec3(2, 2, 1));
}

using AsyncCommandTest = SceneTest;

TEST_F(AsyncCommandTest, WaitEndsInTheStepThatFindsTheConditionTrue) {
    int asked = 0, met = 0;
    Routine wait = AsyncCommand::WaitForCondition([&] { return ++asked == 2; }, [&] { ++met; });
    EXPECT_TRUE(wait.Step());
    EXPECT_EQ(met, 0);
    EXPECT_FALSE(wait.Step());
    EXPECT_EQ(met, 1);
}

TEST(DebugConsoleTest, MessagesAreTaggedWrappedAndNotRepeated) {
    DebugConsole console;
    // A repeat is dropped only straight after its twin, so the last "a" stays. Text with a tag of
    // its own gets no second one.
    for (auto message : {"a", "a", "[PFDebug.x] b\r\n\nc", "a"}) console.Add(message, "Info");
    EXPECT_EQ(console.AllLines(), "[Info]: a\n[PFDebug.x] b\nc\n[Info]: a\n");

    DebugConsole wrapping;
    // The first line holds 4 + 175 + 1 = 180 characters but 181 bytes, so the width is not counted
    // in bytes.
    wrapping.Add(std::string(175, 'x') + "éé", "");
    EXPECT_EQ(wrapping.AllLines(), "[]: " + std::string(175, 'x') + "é\né\n");
}

TEST(DebugConsoleTest, BurstShrinksByOneLineAtATime) {
    DebugConsole console;
    for (int line = 0; line < 38; ++line) console.Add(std::to_string(line), "");
    // From 38 lines, three calls leave 1, 2 and 2 as the oldest: one line at most goes per call,
    // and 36 stay.
    for (auto oldest : {"[]: 1\n", "[]: 2\n", "[]: 2\n"}) {
        console.Trim();
        EXPECT_TRUE(console.AllLines().starts_with(oldest));
    }
}

}  // namespace
}  // namespace brambleton
