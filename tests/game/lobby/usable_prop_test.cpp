/*
 * Checks that two lobby props refuse to be used while what they need is absent: an unlocked outfit
 * for the wardrobe, a rule book and a player for the stand.
 */
#include "engine/assets/template.h"
#include "engine/render/images/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/object.h"
#include "game/lobby/treehouse/game_rule_prop.h"
#include "game/lobby/treehouse/outfit_change_prop.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class UsablePropTest : public Playtest {
protected:
    void SetUp() override { StartIn("Empty"); }

    static std::vector<int>& OutfitsUnlocked() {
        // Returned by reference, so a test's writes land in the main user's own stat.
        return StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::OutfitsUnlocked).values;
    }
};

TEST_F(UsablePropTest, TheWardrobeStaysShutUntilAnOutfitIsUnlocked) {
    // Cleared before the wardrobe exists, so its first frames already find nothing unlocked.
    std::ranges::fill(OutfitsUnlocked(), 0);
    const Ref<Object> wardrobe = Template<Object>("lobby/props/outfit_station").Instantiate();
    RunFrames(2);
    // Held by reference, so the later check reads the image that the sprite shows by then.
    const Sprite& art = *wardrobe->FindChild("Art")->Find<Sprite>();
    EXPECT_EQ(art.image, Image::Named("lobby/props/wardrobe#shut"));
    EXPECT_FALSE(wardrobe->Find<OutfitChangeProp>()->Use(nullptr, InputKey::Accept));

    // One entry out of the list is enough; at() throws if it has fewer than four.
    OutfitsUnlocked().at(3) = 1;
    RunFrames(1);
    EXPECT_EQ(art.image, Image::Named("lobby/props/wardrobe#open"));
}

TEST_F(UsablePropTest, AStandWithoutTheTreehouseBookOrAPlayerOpensNothing) {
    const Ref<Object> stand = Template<Object>("lobby/props/rule_stand").Instantiate();
    RunFrames(1);
    GameRuleProp::GameRuleBook = nullptr;
    EXPECT_FALSE(stand->Find<GameRuleProp>()->Use(nullptr, InputKey::Accept));
    EXPECT_FALSE(stand->Find<GameRuleProp>()->InUse());
}

}  // namespace
}  // namespace brambleton
