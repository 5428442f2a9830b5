/*
 * Puts the level under each camera mirroring and checks that text in the world still reads the
 * right way round. The tests set CameraFlipMode, give the scene time to react, and pass the labels
 * to DrawnMirrored, which measures them through the camera in use. Settings and modifiers are
 * singletons, so the base fixture puts them back when a test ends. The names need a match between
 * two machines; the blank level's hint needs one.
 */
#include <fmt/format.h>

#include <array>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/character/art/name_tag.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/stage/camera/zoom_camera.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// A level under each way of mirroring it.
class MirroredLevelTest : public MatchTest {
protected:
    explicit MirroredLevelTest(int peers = 1) : MatchTest(peers) { Modifiers::GetInstance().SetModsApplied(true); }
    // Assigning through the reference writes the saved copy back into the shared settings, so
    // neither a game mode nor a name option leaks into the next test.
    ~MirroredLevelTest() override {
        rules = kept;
        Modifiers::GetInstance().CameraFlipMode = 0;
    }

    static constexpr std::array Mirrorings{CameraFlipModes::None, CameraFlipModes::FlipX, CameraFlipModes::FlipY,
                                           CameraFlipModes::FlipXY};

    /// Whether the text is drawn as in a mirror: its line and its letters' height turn the other way round on the
    /// screen than in its own plane. Turned upside down with the whole level, it still reads.
    static bool DrawnMirrored(const Label& text) {
        const Camera& camera = *ZoomCamera::Current()->useCamera;
        const auto onScreen = [&](Vec2 local) {
            return Vec2(camera.WorldToScreen(text.GetObject().LocalToWorld(ToVec3(local, 0))));
        };
        const Vec2 middle = onScreen({0, 0});
        const Vec2 along = onScreen({1, 0}) - middle;
        const Vec2 up = onScreen({0, 1}) - middle;
        // The sign of the cross product tells the two cases apart. Unflipped, along (1, 0) and up
        // (0, 1) give 1; a flip in x gives -1, which is mirrored; a flip in both gives (-1) * (-1)
        // = 1, which reads again.
        return along.x * up.y - along.y * up.x < 0;
    }

    GameSettings& rules = GameSettings::GetInstance();
    // Copied while the base fixture is built, before the body of MirroredNamesTest's constructor
    // changes OnlinePlayerNames.
    const GameSettings kept = GameSettings::GetInstance();
};

/// Two machines, so that the names over the animals show.
class MirroredNamesTest : public MirroredLevelTest {
protected:
    MirroredNamesTest() : MirroredLevelTest(2) { rules.OnlinePlayerNames = OnlinePlayerNames::AlwaysOn; }
};

TEST_F(MirroredNamesTest, TextOverTheAnimalsNeverReadsAsInAMirror) {
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    SwitchToRunning(1);
    SwitchToRunning(2);
    for (const CameraFlipModes mode : Mirrorings) {
        SCOPED_TRACE(EnumName(mode));
        Modifiers::GetInstance().CameraFlipMode = ToInt(mode);
        for (int number : {1, 2}) {
            // The signs that come now and then, shown at once.
            for (const char* sign : {"Signs/IdleWarning", "Signs/Coins"})
                CharacterOf(number).GetObject().FindChild(sign)->SetActive(true);
        }
        RunSeconds(2);
        for (int number : {1, 2}) {
            const NameTag& tag = *CharacterOf(number).nameTag;
            // The name may come later than the signs, and its label has to be there before the
            // texts are gathered.
            ASSERT_TRUE(WaitUntil([&] { return tag.ShownName() != nullptr; }, 10)) << "player " << number;
            int texts = 0;
            for (const Ref<Label>& text : CharacterOf(number).GetObject().FindAllInChildren<Label>()) {
                ++texts;
                EXPECT_FALSE(DrawnMirrored(*text)) << text->GetObject().Path() << " of player " << number;
            }
            // Without this count the loop would pass just as well if it found no labels.
            EXPECT_GE(texts, 4) << "the name, the sleeper's count, the coins and the prompt to give up";
        }
        // Both machines run this loop, but one picture for each mirroring is enough. Meeting
        // afterwards keeps one machine from going on to the next mirroring while the other is
        // still checking this one.
        if (peers.IsHost()) Screenshot(fmt::format("names_mirrored_{}", EnumName(mode)));
        peers.Meet();
    }
}

TEST_F(MirroredLevelTest, TheBlankLevelsHintNeverReadsAsInAMirror) {
    StartMatch(GameMode::PARTY, 1, "BlankLevel");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    const Ref<Object> hint = Scene::FindPath("Hint");
    ASSERT_TRUE(hint);
    for (const CameraFlipModes mode : Mirrorings) {
        SCOPED_TRACE(EnumName(mode));
        Modifiers::GetInstance().CameraFlipMode = ToInt(mode);
        // The hint has to turn within two frames of the change of mirroring.
        RunFrames(2);
        EXPECT_TRUE(hint->IsActive()) << "shown outside free play";
        EXPECT_FALSE(DrawnMirrored(*hint->Find<Label>()));
        Screenshot(fmt::format("blank_level_mirrored_{}", EnumName(mode)));
    }
}

}  // namespace
}  // namespace brambleton
