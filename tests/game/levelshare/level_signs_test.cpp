/*
 * Looks up the computer's sign for every built-in level and requires a loaded picture, with the
 * same name as the level's own sign where it has one.
 */
#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "game/core/levels/level_table.h"
#include "game/levelshare/computer/underground_computer.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class LevelSignsTest : public Playtest {};

TEST_F(LevelSignsTest, TheComputerHasASignForEveryBuiltInLevel) {
    Boot({.scene = "Empty"});
    ASSERT_TRUE(WaitForScene("Empty"));
    const Ref<UndergroundComputer> computer = Template<UndergroundComputer>("levelshare/computer/page").Get();
    ASSERT_TRUE(computer);
    for (const LevelEntry& level : BuiltInLevels()) {
        const std::optional<Image> sign = computer->GetSpriteForLevel(level.Level());
        ASSERT_TRUE(sign) << level.name;
        EXPECT_TRUE(*sign) << level.name;
        // A level with a door in the treehouse shows the same picture on it.
        if (level.sign) {
            EXPECT_EQ(sign->Name(), level.sign.Name()) << level.name;
        }
    }
    // The loop has shown that no level lacks a sign; equal counts add that no sprite is left over,
    // for instance from a level that was removed.
    EXPECT_EQ(computer->levelSignSprites.size(), BuiltInLevels().size()) << "one each";
}

}  // namespace
}  // namespace brambleton
