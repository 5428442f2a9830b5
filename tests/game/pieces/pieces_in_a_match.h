#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/xml/xml_document.h"
#include "game/pieces/active_block.h"
#include "game/pieces/items/bomb.h"
#include "game/saves/snapshots/quick_saver.h"
#include "support/match_test.h"

namespace brambleton {

/// Free play in the paddock, where pieces are laid out, saved, cleared away and restored before both players run.
class PiecesInAMatch : public MatchTest {
protected:
    struct Laid {
        std::string piece;
        Vec2 position;
        float angle;
    };

    /// Those of a player's pieces that a test laid.
    using PieceFinder = std::function<std::vector<Ref<Placeable>>(int player)>;

    /// Each piece turned a quarter at a time, as often as its count says, in rows of six in the air.
    static std::vector<Laid> InRows(std::initializer_list<std::pair<const char*, int>> pieces, float rowHeight) {
        std::vector<Laid> laid;
        for (const auto& [piece, turns] : pieces) {
            for (int turn = 0; turn < turns; ++turn) {
                const int index = Count(laid);
                laid.push_back({piece, {-7.f + 3 * (index % 6), 4.f + rowHeight * (index / 6)}, 90.f * turn});
            }
        }
        return laid;
    }

    /// Player 2 lays each of them from the templates under `folder`, where it stands and turned as it says.
    static void LayOut(const std::string& folder, const std::vector<Laid>& laid) {
        for (const Laid& piece : laid) {
            Template<Placeable>(folder + piece.piece)
                .Instantiate({.position = Vec3(piece.position, 0), .rotation = FromAngle(piece.angle)})
                ->Place(2);
        }
    }

    /// The placed pieces of a player that `chosen` picks, in the order in which they were made.
    static std::vector<Ref<Placeable>> PlacedBy(int player, const std::function<bool(const Placeable&)>& chosen) {
        std::vector<Ref<Placeable>> pieces;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (piece && piece->Placed() && piece->placedByPlayerNumber == player && chosen(*piece)) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }

    static QuickSaver& Saver() { return *Match().Find<QuickSaver>(); }

    /// Saves what player 2 laid, clears the level and loads it again, and checks that every piece is back where it
    /// was, as the level's own. Gives the restored pieces in the order laid; none if that failed.
    static std::vector<Ref<Placeable>> SaveClearAndRestore(const std::vector<Laid>& laid, const PieceFinder& piecesOf) {
        const std::string saved = GetXmlString(*Saver().GetCurrentXmlSnapshot(false));
        Saver().QuickClear(true);
        RunSeconds(0.2);
        EXPECT_TRUE(piecesOf(2).empty());
        EXPECT_TRUE(Saver().LoadXmlSnapshotFromString(saved));
        RunSeconds(0.5);

        std::vector<Ref<Placeable>> restored = piecesOf(0);
        EXPECT_EQ(restored.size(), laid.size());
        if (restored.size() != laid.size()) return {};
        for (size_t index = 0; index < laid.size(); ++index) {
            SCOPED_TRACE(laid[index].piece);
            const Object& object = restored[index]->GetObject();
            EXPECT_NEAR(glm::distance(object.Position2D(), laid[index].position), 0, 0.01f);
            EXPECT_NEAR(std::remainder(object.Angle() - laid[index].angle, 360.f), 0, 0.01f);
            if (restored[index]->IsNetworked) {
                EXPECT_TRUE(restored[index]->NetSurrogate);
            }
        }
        return restored;
    }

    /// Both players switch to running, and the run starts.
    void RunBoth() {
        SwitchToRunning(1);
        SwitchToRunning(2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    }

    /// A pause in the run, then a reset of the level, as free play's button does.
    static void PauseAndReset() {
        GameEventManager::SendEvent(PauseEvent{true, 1});
        RunSeconds(0.5);
        GameEventManager::SendEvent(PauseEvent{false, 1});
        GameEventManager::SendEvent(LevelResetEvent{});
        RunSeconds(1);
    }

    /// Both players switch back to building.
    void BackToPlacing() {
        for (int number = 1; number <= 2; ++number) {
            HoldUntil(number, BackButton, [=] { return CursorOf(number).Enabled(); });
        }
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    /// Sets off a bomb, huge unless said otherwise, at each of these points, one after another, and lets the pieces
    /// that they took go.
    void BlowUp(std::initializer_list<Vec2> middles, const std::string& bombTemplate = "huge_bomb") {
        for (const Vec2& middle : middles) {
            const Ref<Bomb> bomb = Template<Placeable>("pieces/items/" + bombTemplate).Instantiate().As<Bomb>();
            bomb->PickUp();
            bomb->EnablePlacement(true);
            bomb->GetObject().SetPosition(middle);
            RunFrames(2);
            bomb->Place(1);
            ASSERT_TRUE(WaitUntil([&] { return !bomb || bomb->MarkedForDestruction(); }, 5));
        }
        RunSeconds(1);
    }

    /// Every one of them went, and left nothing behind once the round controller cleared the marked pieces away.
    static void ExpectBlownAway(const std::vector<Ref<Placeable>>& pieces) {
        for (const Ref<Placeable>& piece : pieces) {
            EXPECT_TRUE(!piece || piece->MarkedForDestruction()) << piece->Name;
        }
        Match().DestroyMarkedPiecesNow();
        RunFrames(3);
        for (const Ref<Placeable>& piece : pieces) EXPECT_FALSE(piece);
    }

    static void ExpectActive(const std::vector<Ref<Placeable>>& pieces) {
        for (const Ref<Placeable>& piece : pieces) {
            if (Ref<ActiveBlock> active = piece.As<ActiveBlock>()) {
                EXPECT_TRUE(active->Active()) << piece->Name;
            }
        }
    }
};

}  // namespace brambleton
