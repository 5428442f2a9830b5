/*
 * Checks what a level says about its layout, such as spawn places, bounds and goals, and how its
 * background, grid, air stream and screen wrapping react to what happens in the scene. The fixture
 * starts the same test scene for each test and keeps the Level found there. Tests ask it directly
 * or send events through GameEventManager, and a network message is wrapped in such an event, so
 * no second machine is needed. GameSettings is shared, so tests set the mode before asking for
 * anything that depends on it.
 */
#include "game/stage/level.h"

#include "engine/net/net.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/messages/lobby_messages.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/goal_block.h"
#include "game/stage/background/custom_background.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/screen_wrapping.h"
#include "support/playtest.h"

namespace brambleton {

namespace {

class LevelLayout : public Playtest {
protected:
    LevelLayout() {
        StartIn("test/stage/shore");
        level = Scene::Find<Level>();
    }

    // The event holds only a pointer, and a temporary passed in dies at the end of the calling
    // statement, so handlers must have finished with the message by then or have copied it.
    static void Receive(const NetMessage& message) {
        GameEventManager::SendEvent(NetworkMessageReceivedEvent{.ReadMessage = &message});
    }

    Ref<Level> level;
};

TEST_F(LevelLayout, SpreadsSpawnsAndStacksLargeCharactersWithoutAPlace) {
    // The argument is a fraction of a line from x = -20 to x = -16, held between 0 and 1: 0.25
    // gives -20 + 0.25 * 4 = -19, while -0.5 and 2 give the two ends.
    EXPECT_EQ(level->GetSpawnPosition(-0.5f), Vec3(-20, -6 + 0.43f, 0));
    EXPECT_EQ(level->GetSpawnPosition(0.25f).x, -19);
    EXPECT_EQ(level->GetSpawnPosition(2).x, -16);

    EXPECT_EQ(level->GetLargeCharacterSpawnPosition(2, 4), Vec3(20, 0, 0));
    // Index 2 has a place of its own in the scene; index 3 has none and is stacked a little aside
    // and above the right end of the ordinary line.
    const Vec3 stacked = level->GetLargeCharacterSpawnPosition(3, 4) - level->GetSpawnPosition(1);
    EXPECT_LT(glm::distance(stacked, Vec3(0.1f, 0.66f * 1.3f, 0)), 0.001f);
}

TEST_F(LevelLayout, BlankLevelIsBoundByItsMarkersExceptInFreePlay) {
    level->thisLevelis = LevelName::BLANKLEVEL;
    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    EXPECT_EQ(level->GetCameraBounds(), Bounds::Parse("5 2 40 30"));
    // The cursor gets 5 units less than the camera's 40 by 30 on each axis. The area of 600 is 30
    // times 20, the size of the thumbnail bounds, which hold in free play too.
    EXPECT_EQ(level->GetCursorBounds().size, Vec3(35, 25, 5));
    EXPECT_EQ(level->ComputedTotalArea(), 600);

    GameSettings::GetInstance().SetGameMode(GameMode::FREEPLAY);
    EXPECT_NEAR(level->GetCameraBounds().size.x, 80, 0.05f);
    EXPECT_EQ(level->GetThumbnailBounds(), Bounds::Parse("5 2 30 20"));
}

TEST_F(LevelLayout, BackgroundChangesOnlyWhenTheHostsMessageArrives) {
    const Ref<CustomBackground> sky = level->currentCustomBackground;
    ASSERT_TRUE(sky);
    level->SetBackground(BackgroundType::BlueSkyWithClouds);
    EXPECT_EQ(level->currentCustomBackground, sky);

    ASSERT_TRUE(Net::StartLocalHost());
    int heardByHost = 0;
    Net::HandleOnHost(MsgSetCustomBackground::Id, [&](const ReceivedMessage&) { ++heardByHost; });
    RunFrames(2);
    // Asking for a change only reaches the host as a message; the old background must survive
    // until the message received below.
    GameEventManager::SendEvent(SetCustomBackgroundEvent{BackgroundType::None});
    RunFrames();
    EXPECT_EQ(heardByHost, 1);
    EXPECT_TRUE(sky);

    Receive(MsgSetCustomBackground());
    RunFrames();
    EXPECT_FALSE(sky);
    EXPECT_FALSE(level->currentCustomBackground);
}

TEST_F(LevelLayout, PlacedGoalsAreFramedUntilDestroyed) {
    const Ref<GoalBlock> goal = Template<GoalBlock>("pieces/goal").Instantiate({.active = false});
    goal->ID = 7;
    // The same placement is announced twice, yet the goal must be listed once, or removing it
    // would leave a second entry behind.
    for (int times = 0; times < 2; ++times) GameEventManager::SendEvent(PiecePlacedEvent{1, goal});
    EXPECT_EQ(level->goalBlocks.size(), 1u);

    ZoomCamera& camera = *Scene::Find<ZoomCamera>();
    level->AddStartAndGoalsToCameraTargets(camera);
    EXPECT_TRUE(camera.HasTarget(goal->GetObject()));
    level->RemoveStartAndGoalsFromCameraTargets(camera);
    EXPECT_FALSE(camera.HasTarget(goal->GetObject()));

    MsgPieceDestroyed destroyed;
    destroyed.BlockID = 7;
    Receive(destroyed);
    EXPECT_FALSE(level->GetGoalBlockByID(7));
}

TEST_F(LevelLayout, GridFadesWithThePhaseUnlessThereIsNothingToPlace) {
    const Sprite& cells = *Scene::FindPath("Grid/Sheet/Cells")->Find<Sprite>();
    // Waits out the fade, so the value returned is the settled one.
    const auto alphaAfter = [&](GamePhase phase) {
        GameEventManager::SendEvent(StartPhaseEvent{phase});
        RunSeconds(1.1);
        return cells.color.a;
    };
    EXPECT_EQ(cells.color.a, 0);
    Scene::Find<ZoomCamera>()->AddTarget(*Scene::FindPath("Grass"));
    RunSeconds(2);
    EXPECT_FLOAT_EQ(alphaAfter(GamePhase::PLACE), 0.7f);
    Screenshot("placement_grid");
    EXPECT_EQ(alphaAfter(GamePhase::PLAY), 0);

    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::Disabled;
    // The grid is at 0 after PLAY, so with the party box disabled the PLACE phase must not fade it
    // in at all.
    EXPECT_EQ(alphaAfter(GamePhase::PLACE), 0);
}

TEST_F(LevelLayout, AirStreamEndsAtTheFirstSolid) {
    const Particles& air = *Scene::FindPath("Air")->Find<Particles>();
    Spawn(R"(<object name="Mist" position="-10 -5" tag="Hazard"><BoxCollider/><CollisionTag/></object>)");
    RunFrames();
    EXPECT_EQ(air.lifetime.max, 1);
    // Both boxes stand in the stream's column at x = -10 with a CollisionTag; only the one tagged
    // Solid shortens the particles' life, here from 1 to 0.5.
    Spawn(R"(<object name="Lid" position="-10 -3.05" tag="Solid"><BoxCollider/><CollisionTag/></object>)");
    RunFrames();
    EXPECT_NEAR(air.lifetime.max, 0.5f, 0.01f);
}

TEST_F(LevelLayout, WrappingGoesByBothAxesAndCoinsTakeTheShortWay) {
    Spawn(R"(<object name="Frame"><BoxCollider size="20 10" trigger="true"/><ScreenWrapping/></object>)");
    const Ref<ScreenWrapping> wrapping = Scene::Find<ScreenWrapping>();
    RunFrames();
    // The frame reaches 10 to each side and 5 up and down, so this corner lies exactly on the
    // edge, which still counts as inside.
    EXPECT_FALSE(wrapping->IsOutOfBounds({10, -5, 0}));

    Object& ball = *Scene::FindPath("First");
    EXPECT_TRUE(wrapping->ScreenWrapSceneObject(ball));
    EXPECT_EQ(ball.Position2D(), Vec2(2, 4));
    // Straight across, the coin would travel 18 units in x; through the edge it is 2, so the
    // target moves by the frame's width: -9 + 20 = 11. In y the way is 5, no more than half the
    // height, and stays.
    EXPECT_EQ(wrapping->CalculateCoinVirtualTargetPosition({9, 0, 0}, {-9, 5, 0}), Vec3(11, 5, 0));
}

}  // namespace

}  // namespace brambleton
