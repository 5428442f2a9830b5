/*
 * Follows teleporters through a whole match: pairs survive a save and reload, are open again after
 * a pause and a reset, and a pair shut by a crate opens once the crate is gone. PutTeleporter lays
 * the pads one at a time, picking each up and placing it, and they pair among themselves as they
 * come. Pairs reads the result by position, since the reload makes new objects.
 */
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/match/game_control.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/transport/teleporter.h"
#include "game/saves/snapshots/snapshot_fixture.h"

namespace brambleton {
namespace {

class TeleportersInAMatch : public SnapshotTest {
protected:
    /// The fixture stands a test piece in for the catalogue's teleporter; these tests save the real one.
    TeleportersInAMatch() {
        // The base fixture's constructor has already run when this body does, so the real metadata
        // replaces the test piece and not the other way round.
        brambleton::PlaceableMetadataList::Instance()->teleporterTemplateMetadata =
            Template<PlaceableMetadata>("pieces/transport/teleporter");
    }

    static Ref<Teleporter> PutTeleporter(Vec2 position, float angle) {
        Ref<Placeable> piece = Template<Placeable>("pieces/transport/teleporter")
                                   .Instantiate({.position = ToVec3(position, 0), .rotation = FromAngle(angle)});
        piece->PickUp();
        piece->EnablePlacement(true);
        RunFrames(2);
        piece->Place(1);
        // What the placing cursor asks of the host.
        GameControl::Current()->SpawnNetSurrogate(piece->ID);
        RunFrames(3);
        return piece.As<Teleporter>();
    }

    /// Every teleporter's partner, by position, so that pairs can be compared across a reload.
    static std::vector<std::pair<Vec2, Vec2>> Pairs() {
        std::vector<std::pair<Vec2, Vec2>> pairs;
        for (const Ref<Teleporter>& teleporter : Scene::FindAll<Teleporter>()) {
            // A single pad without a partner empties the whole list, so the caller's check of the
            // count also catches a missing pair.
            if (!teleporter->Destination) return {};
            EXPECT_EQ(teleporter->Destination->Destination, teleporter);
            EXPECT_EQ(teleporter->GridColor(), teleporter->Destination->GridColor());
            // Each pair is listed from both ends, so four pads in two pairs give four entries.
            pairs.emplace_back(teleporter->GetObject().Position2D(), teleporter->Destination->GetObject().Position2D());
        }
        // Sorting by x makes the order in which the scene finds the pads irrelevant. It needs pads
        // at different x, as -6, -2, 2 and 6 are.
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        return pairs;
    }
};

TEST_F(TeleportersInAMatch, KeepTheirPairsThroughASaveAndOpenAgainAfterAPauseAndAReset) {
    StartBuilding();
    const float turns[] = {0, 90, 180, 270};
    for (int i = 0; i < 4; ++i) PutTeleporter({-6.0f + 4 * i, 4}, turns[i]);
    const std::vector<std::pair<Vec2, Vec2>> laid = Pairs();
    ASSERT_EQ(laid.size(), 4u) << "two pairs";

    const std::string level = Capture();
    // From here the level is kept only as text, and the empty scene checked next shows that the
    // pads found later come from loading it.
    Saver().QuickClear(true);
    RunFrames(3);
    EXPECT_TRUE(Scene::FindAll<Teleporter>().empty());
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(level));
    RunFrames(5);
    const std::vector<std::pair<Vec2, Vec2>> restored = Pairs();
    ASSERT_EQ(restored.size(), laid.size());
    for (size_t i = 0; i < laid.size(); ++i) {
        EXPECT_NEAR(glm::distance(restored[i].first, laid[i].first), 0, 0.01f);
        EXPECT_NEAR(glm::distance(restored[i].second, laid[i].second), 0, 0.01f);
    }

    HoldUntil(1, BackButton, [] { return CharacterOf(1).Enabled(); });
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    const std::vector<Ref<Teleporter>> teleporters = Scene::FindAll<Teleporter>();
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::all_of(teleporters, [](auto& t) { return t->Ready(); }); }, 3));

    GameEventManager::SendEvent(PauseEvent{.Paused = true, .PlayerNumber = 1});
    RunSeconds(0.3);
    GameEventManager::SendEvent(PauseEvent{.Paused = false, .PlayerNumber = 1});
    RunSeconds(0.2);
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    for (const Ref<Teleporter>& teleporter : teleporters) {
        EXPECT_TRUE(teleporter->Ready());
        EXPECT_TRUE(teleporter->Destination);
    }
}

TEST_F(TeleportersInAMatch, APairBlockedInTheRunOpensAgainWhileBuildingOnceTheBlockIsGone) {
    StartBuilding();
    const Ref<Teleporter> near = PutTeleporter({-4, 4}, 0);
    const Ref<Teleporter> far = PutTeleporter({4, 4}, 0);
    HoldUntil(1, BackButton, [] { return CharacterOf(1).Enabled(); });
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    ASSERT_TRUE(WaitUntil([&] { return near->Ready() && far->Ready(); }, 3));

    Ref<Placeable> crate = Template<Placeable>("pieces/platforms/crate").Instantiate({.position = Vec3(4, 4, 0)});
    RunFrames(2);
    crate->Place(1, false, true);
    // The crate is laid while the run is already on, so the test itself switches it to its run
    // collider.
    crate->SwitchColliderTo(ColliderModeEnum::RunPhase);
    ASSERT_TRUE(WaitUntil([&] { return far->Blocked(); }, 1));
    EXPECT_FALSE(near->Ready()) << "a crate in one doorway shuts both";

    HoldUntil(1, BackButton, [] { return CursorOf(1).Enabled(); });
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Taken away only after the building phase has begun, so the crate is still in the doorway
    // when the run ends.
    crate->DestroySelf(true, false, false);
    EXPECT_TRUE(WaitUntil([&] { return near->Ready() && far->Ready(); }, 3)) << "not only once the next run starts";
    // The phase is checked again to show that the pair opened without another run being started.
    EXPECT_EQ(Match().Phase(), GamePhase::PLACE);
    Screenshot("teleporters_open_while_building");
}

}  // namespace
}  // namespace brambleton
