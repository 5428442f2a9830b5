/*
 * Checks how an author's platform is found in back-end records and how a name tag decides what to
 * show and whether it can be clicked. The lookups are static and need no tag, so the first test
 * feeds them records, strings and level data directly. The second spawns a tag on the fixture's
 * sheet and gives one player after another to that same tag, so each step also shows that nothing
 * of the one before is left behind. The label changes at once, but the collider follows in later
 * frames, which is why frames are run before it is checked.
 */
#include "game/levelshare/players/ugc_name_tag.h"

#include <gmock/gmock.h>

#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/records/featured_level_data.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

class NameTagTest : public Playtest {
protected:
    void SetUp() override {
        Boot({.scene = "Empty"});
        ASSERT_TRUE(WaitForScene("Empty"));
        // The canvas that tags are spawned under. At a scale of 0.01, its 2000 by 1200 units
        // measure 20 by 12 in the scene.
        sheet = Spawn(R"(<object name="Sheet" scale="0.01"><Canvas/><UiRect size="2000 1200"/></object>)");
    }

    Ref<Object> sheet;
};

TEST_F(NameTagTest, PlatformKeysAreSearchedInTheirOwnOrder) {
    struct Case {
        const char* record;
        SocialPlatform platform;
        std::optional<std::string> id;
    };
    // A record with several keys is decided by the order in which the lookup tries them, not by
    // the order written: ST wins although XB stands first. PS alone finds nothing in a record, yet
    // GetPlatformFromString below knows it.
    const Case cases[] = {
        {R"({"XB": "x1", "ST": "s1"})", SocialPlatform::Steam, "s1"},
        {R"({"PSID": "p2", "PSN": "p1"})", SocialPlatform::PSN, "p1"},
        {R"({"NX": "n1", "EA": "e1"})", SocialPlatform::Nintendo, "n1"},
        {R"({"EA": "e1"})", SocialPlatform::Origin, "e1"},
        {R"({"PS": "p1"})", SocialPlatform::Undefined, std::nullopt},
        {R"({})", SocialPlatform::Undefined, std::nullopt},
    };
    for (const Case& test : cases) {
        const GSData record = GSData::FromJson(test.record);
        EXPECT_EQ(UGCNameTag::GetPlatformFromGSData(&record), test.platform) << test.record;
        EXPECT_EQ(UGCNameTag::GetPlatformIDFromGSData(&record), test.id) << test.record;
    }
    EXPECT_EQ(UGCNameTag::GetPlatformFromGSData(nullptr), SocialPlatform::Undefined);
    EXPECT_EQ(UGCNameTag::GetPlatformFromString("PS"), SocialPlatform::PSN);
    // The strings are matched by exact case, so "st" is not ST.
    EXPECT_EQ(UGCNameTag::GetPlatformFromString("st"), SocialPlatform::Undefined);
    EXPECT_EQ(UGCNameTag::GetGSPlatformStringFromPlatform(SocialPlatform::Nintendo), "SWITCH");
    // Not each platform has a back-end name; one without gives nullopt, not an empty string.
    EXPECT_EQ(UGCNameTag::GetGSPlatformStringFromPlatform(SocialPlatform::Android), std::nullopt);

    FeaturedLevelData level;
    EXPECT_EQ(UGCNameTag::GetPlatformFromFeaturedLevelData(&level), SocialPlatform::Undefined);
    level.authorPlatformIds = std::map<std::string, std::string>{{"QQ", "1"}, {"XB", "2"}};
    // A std::map is walked in key order, so QQ comes before XB. The unknown key is logged and
    // passed over, and the search goes on to XboxLive.
    const ExpectedLog unknown("Unknown backend platform: QQ");
    EXPECT_EQ(UGCNameTag::GetPlatformFromFeaturedLevelData(&level), SocialPlatform::XboxLive);
    level.authorPlatformIds = std::map<std::string, std::string>{{"QQ", "1"}};
    EXPECT_EQ(UGCNameTag::GetPlatformFromFeaturedLevelData(&level), SocialPlatform::Undefined);
}

TEST_F(NameTagTest, ATagNamesOnlyAPlayerWhoMayBeNamedAndOnlySuchATagCanBeClicked) {
    const Ref<Object> object = Spawn(R"(
        <object name="Tag" layer="UI">
          <UiRect size="300 60"/>
          <BoxCollider size="10 10" trigger="true"/>
          <PickableButton/>
          <UGCNameTag usernameText="Name" boxCollider="."/>
          <object name="Name"><UiRect size="300 60"/><Label size="46"/></object>
        </object>)",
                                     {.parent = sheet.Get()});
    UGCNameTag& tag = *object->Find<UGCNameTag>();
    BoxCollider& collider = *object->Find<BoxCollider>();
    // Taken from the translations, so the comparison does not depend on the wording.
    const std::string someone = Localization::Translate("UndergroundComputer/Stats/Anonymous");

    tag.Initialize("Ida", "", "", SocialPlatform::Android, false);
    EXPECT_EQ(tag.usernameText->Text(), someone) << "a player without a back-end id is nobody to look up";
    RunFrames(4);
    EXPECT_FALSE(collider.IsEnabled());

    tag.InitializeAsync("Ida", "", "gs-1", SocialPlatform::Android);
    EXPECT_EQ(tag.usernameText->Text(), "Ida");
    RunFrames(4);
    EXPECT_TRUE(collider.IsEnabled());
    // The collider starts at 10 by 10 in the markup, so equal sizes prove that the tag has resized
    // it.
    EXPECT_EQ(collider.Size(), UiRect::Of(*object).Size()) << "the click area follows the text";

    tag.Initialize("Ida", "", "gs-1", SocialPlatform::Android, true);
    EXPECT_EQ(tag.usernameText->Text(), someone);
    RunFrames(1);
    EXPECT_FALSE(collider.IsEnabled()) << "an anonymous player cannot be asked about";
    // Disabling the collider is not enough: the button keeps its own list of colliders, and the
    // tag must be taken off that as well.
    EXPECT_TRUE(object->Find<PickableButton>()->PickColliders.empty());

    // The same tag, as the side pane's, then names the author of the next level, who may be asked about again.
    tag.InitializeAsync("Bo", "", "gs-2", SocialPlatform::Android);
    RunFrames(4);
    EXPECT_TRUE(collider.IsEnabled());
    // Exactly one entry: the collider is listed again after the anonymous player, and not twice.
    EXPECT_THAT(object->Find<PickableButton>()->PickColliders, testing::ElementsAre(&collider));

    tag.neverAnonymous = true;
    tag.Clear();
    // With neverAnonymous set, a cleared tag is left blank and does not fall back to the anonymous
    // text.
    EXPECT_EQ(tag.usernameText->Text(), "");
}

}  // namespace
}  // namespace brambleton
