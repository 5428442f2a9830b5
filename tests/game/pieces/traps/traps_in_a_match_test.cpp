#include "engine/anim/animator.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/active_block.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/saves/xml_document.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// Free play in the paddock: player 2 builds, and both run.
class TrapsInAMatch : public MatchTest {
protected:
    struct Laid {
        std::string piece;
        Vec2 position;
        float angle;
    };

    void SwitchToRunning(int number) {
        const auto runs = [=] { return CharacterOf(number).Enabled(); };
        HoldUntil(number, BackButton, runs);
        ASSERT_TRUE(WaitUntil(runs));
    }

    /// Every trap of this kind in each way that it can face, in a row in the air.
    static std::vector<Laid> EveryWayRound() {
        std::vector<Laid> laid;
        for (const auto& [piece, turns] : {std::pair{"spinning_saw", 1},
                                           {"linear_saw", 4},
                                           {"swinging_axe", 4},
                                           {"barbed_wire", 4},
                                           {"pressure_spikes", 4},
                                           {"lighter", 4},
                                           {"fire_hydrant", 4}}) {
            for (int turn = 0; turn < turns; ++turn) {
                const int index = Count(laid);
                laid.push_back({piece, {-7.f + 3 * (index % 6), 4.f + 5 * (index / 6)}, 90.f * turn});
            }
        }
        return laid;
    }

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (piece && piece->Placed() && piece->placedByPlayerNumber == player &&
                piece->Category == PieceCategory::TRAP) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

    static QuickSaver& Saver() { return *Match().Find<QuickSaver>(); }
};

TEST_F(TrapsInAMatch, EveryWayRoundTheyAreSavedRestoredRunPausedAndReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = EveryWayRound();
    for (const Laid& trap : laid) {
        Ref<Placeable> piece =
            Template<Placeable>("pieces/traps/" + trap.piece)
                .Instantiate({.position = Vec3(trap.position, 0), .rotation = FromAngle(trap.angle)});
        piece->Place(2);
    }
    RunSeconds(0.5);

    const std::string saved = GetXmlString(*Saver().GetCurrentXmlSnapshot(false));
    Saver().QuickClear(true);
    RunSeconds(0.2);
    EXPECT_TRUE(PiecesOf(2).empty());
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(saved));
    RunSeconds(0.5);

    const std::vector<Ref<Placeable>> restored = PiecesOf(0);
    ASSERT_EQ(restored.size(), laid.size());
    for (size_t index = 0; index < laid.size(); ++index) {
        SCOPED_TRACE(laid[index].piece);
        const Object& object = restored[index]->GetObject();
        EXPECT_NEAR(glm::distance(object.Position2D(), laid[index].position), 0, 0.01f);
        EXPECT_NEAR(std::remainder(object.Angle() - laid[index].angle, 360.f), 0, 0.01f);
        if (restored[index]->IsNetworked) {
            EXPECT_TRUE(restored[index]->NetSurrogate);
        }
    }

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    RunSeconds(1);
    for (const Ref<Placeable>& piece : restored) {
        if (Ref<ActiveBlock> active = piece.As<ActiveBlock>()) {
            EXPECT_TRUE(active->Active()) << piece->Name;
        }
        if (piece->Name == "SwingingAxe") {
            EXPECT_EQ(piece->FindInChildren<Animator>()->StateName(), "Swing");
        }
    }
    Screenshot("traps_in_a_match");

    GameEventManager::SendEvent(PauseEvent{true, 1});
    RunSeconds(0.5);
    GameEventManager::SendEvent(PauseEvent{false, 1});
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(1);
    for (const Ref<Placeable>& piece : restored) {
        if (Ref<ActiveBlock> active = piece.As<ActiveBlock>()) {
            EXPECT_TRUE(active->Active()) << piece->Name;
        }
    }
}

}  // namespace
}  // namespace brambleton
