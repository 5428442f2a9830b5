#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/net/net.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "game/core/rules/game_settings.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/match/scoring/score_keeper.h"
#include "game/match/versus/versus_control.h"
#include "game/pieces/placeable.h"
#include "support/match_test.h"
#include "support/virtual_pad.h"

// Four processes, a host and three clients with one player each, play party rounds through a link of 150 ms round
// trip that loses one datagram in twenty each way. Each player takes a piece from the box, places it where it fits
// and runs, to the goal or into the pit. After every round the four peers must hold the same pieces and scores.
//
// Ten rounds take seconds, so every run plays them all; the host then prints what they cost. PARTY_LINK_ROUNDS and
// PARTY_LINK_SEED play other matches by hand.

namespace brambleton {
namespace {

constexpr int Players = 4;

/// A number from the environment, for longer runs by hand.
int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::max(1, std::atoi(text)) : fallback;
}

class PartyThroughAPoorLink : public MatchTest {
protected:
    PartyThroughAPoorLink()
        : MatchTest(Players, LinkQuality::Poor, Setting("PARTY_LINK_SEED", 1)),
          luck(100 * Setting("PARTY_LINK_SEED", 1) + peers.Index()) {
        rules.partyBoxMode = PartyBoxMode::Standard;
        rules.DoublePartyBox = DoublePartyBox::Off;
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 30;
        rules.RunTimerLimit = 15;  // A run that pieces block still ends.
        rules.SetGameLimitType(GameLimitType::NONE);
        rules.SetMaxScore(1000);
    }
    ~PartyThroughAPoorLink() override { rules = kept; }

    static VersusControl& Versus() { return Match<VersusControl>(); }

    int Self() const { return peers.Index() + 1; }

    /// What every peer must agree on between rounds: each placed piece by id, kind, where it was put and where it is
    /// now, with its turn and damage; every player's points; the round and the order of the start.
    static std::string State() {
        std::map<int, std::string> pieces;
        for (const Placeable* piece : Placeable::AllPlaceables()) {
            if (!piece->Placed() || piece->MarkedForDestruction()) continue;
            const Object& object = piece->GetObject();
            pieces[piece->ID] = fmt::format(
                "{} {} by {} put at {:.2f},{:.2f} turned {:.0f}, now at {:.2f},{:.2f} turned {:.0f}, damage {}",
                piece->ID, object.Name(), piece->placedByPlayerNumber, piece->OriginalPosition.x,
                piece->OriginalPosition.y, ToEuler(piece->OriginalRotation).z, object.Position().x, object.Position().y,
                object.Angle(), piece->damageLevel);
        }
        std::string text = fmt::format("round {}, start order {}\n", Versus().RoundNumber(), Versus().StartPositions());
        for (const auto& [id, line] : pieces) text += line + "\n";
        for (int number = 1; number <= Players; ++number) {
            text += fmt::format("{} has {}\n", number, ScoreKeeper::Instance().GetPlayerTotal(&PlayerOf(number)));
        }
        return text;
    }

    /// Every peer brings its state; on a difference, each prints its own.
    void ExpectAllAgree(const std::string& when) {
        const std::string state = State();
        const std::vector<uint64_t> digests = peers.Share(std::hash<std::string>{}(state));
        const bool agree = std::ranges::all_of(digests, [&](uint64_t digest) { return digest == digests[0]; });
        EXPECT_TRUE(agree) << "the peers disagree " << when << "; peer " << peers.Index() << " holds\n" << state;
    }

    static int PlayersPieces() {
        return static_cast<int>(std::ranges::count_if(Placeable::AllPlaceables(), [](const Placeable* piece) {
            return piece->Placed() && !piece->MarkedForDestruction() && piece->placedByPlayerNumber > 0;
        }));
    }

    static bool IsPlacing() { return Versus().Phase() == GamePhase::PLACE; }

    /// Tilts the pad toward a point until the cursor's tip is near it, or the placing is over.
    void SteerCursorTo(const Cursor& cursor, Vec2 point) {
        VirtualPad& pad = PadOf(Self());
        (void)WaitUntil(
            [&] {
                const Vec2 way = point - cursor.GetObject().Position2D();
                const float distance = glm::length(way);
                if (distance <= 0.25f || !cursor.Enabled() || !IsPlacing()) return true;
                pad.Tilt(way / distance * std::clamp(distance, 0.6f, 1.0f));
                return false;
            },
            10);
        pad.Tilt({0, 0});
        RunFrames();
    }

    /// This peer's player takes a piece from the box, trying another if somebody was quicker.
    void TakeFromTheBox() {
        const auto inTheBox = [] {
            std::vector<Ref<PickableBlock>> pieces = Scene::FindAll<PickableBlock>();
            std::erase_if(pieces, [](const PickableBlock* piece) { return !piece->InPartybox || !piece->Visible; });
            std::ranges::sort(pieces, {}, [](const PickableBlock* piece) { return piece->GetObject().Position().x; });
            return pieces;
        };
        const auto holds = [this] {
            const GamePlayer& player = PlayerOf(Self());
            return player.CursorInstance && CursorOf(Self()).Piece();
        };
        const auto boxIsOpen = [&] {
            const Ref<PartyPickCursor>& cursor = PlayerOf(Self()).PartyPickCursor;
            return holds() || (cursor && cursor->Enabled() && !inTheBox().empty());
        };
        ASSERT_TRUE(WaitUntil(boxIsOpen, 30)) << "player " << Self() << " never saw the box open";
        for (int attempt = 0; attempt < 4 && !holds(); ++attempt) {
            const std::vector<Ref<PickableBlock>> pieces = inTheBox();
            if (pieces.empty()) break;
            const PickableBlock& choice = *pieces[(Self() - 1 + attempt) % pieces.size()];
            SteerCursorTo(*PlayerOf(Self()).PartyPickCursor, choice.GetObject().Position2D());
            Press(Self(), AcceptButton);
            (void)WaitUntil(holds, 3);
        }
        ASSERT_TRUE(WaitUntil(holds, 10)) << "player " << Self() << " took nothing from the box";
    }

    /// Places what the player holds at the first random spot where it fits. In a full level there may be none before
    /// the clock takes the piece away.
    void PlaceWhereItFits() {
        ASSERT_TRUE(WaitUntil([this] { return CursorOf(Self()).Enabled() || !IsPlacing(); }, 20));
        const int left = Versus().PlacementsLeft(Self());
        const auto placed = [&] { return Versus().PlacementsLeft(Self()) < left || !IsPlacing(); };
        for (int attempt = 0; attempt < 60 && !placed(); ++attempt) {
            const Ref<Placeable> piece = CursorOf(Self()).Piece();
            if (!piece) break;
            const Vec2 spot = NeedsSupport(*piece) ? Vec2(luck.Range(-7.0f, 14.0f), 1)
                                                   : Vec2(luck.Range(-18.0f, 19.0f), luck.Range(2.0f, 15.0f));
            SteerCursorTo(CursorOf(Self()), spot);
            Press(Self(), AcceptButton);
            (void)WaitUntil(placed, 1);
        }
    }

    /// To the goal or into the pit, jumping over what stands in the way, until the run is over for the player.
    void Run(bool toTheGoal) {
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        const Character& character = CharacterOf(Self());
        ASSERT_TRUE(WaitUntil([&] { return !character.Waiting; }, 20));
        VirtualPad& pad = PadOf(Self());
        pad.Tilt({toTheGoal ? 1.0f : -1.0f, 0});
        int frames = 0;
        (void)WaitUntil(
            [&] {
                if (++frames % 40 == 0) pad.Hold(AcceptButton);
                if (frames % 40 == 10) pad.Release(AcceptButton);
                return character.succeeding || character.Success() || character.Dying() || character.Dead() ||
                       Versus().Phase() != GamePhase::PLAY;
            },
            30);
        pad.Tilt({0, 0});
        pad.Release(AcceptButton);
        ASSERT_TRUE(WaitUntil([] { return Versus().Phase() != GamePhase::PLAY; }, 60)) << "the run never ended";
    }

    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
    RandomSource luck;
};

TEST_F(PartyThroughAPoorLink, FourPeersAgreeOnPiecesAndScoresAfterEveryRound) {
    const int rounds = Setting("PARTY_LINK_ROUNDS", 10);
    const auto realStart = std::chrono::steady_clock::now();
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    peers.Meet();
    const double gameStart = Time::ExactReal();
    const int64_t payloadStart = Net::Traffic().bytesSent;
    std::vector<int64_t> wireStart;
    for (int client = 1; client < Players && peers.IsHost(); ++client) wireStart.push_back(peers.BytesToClient(client));

    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        ASSERT_EQ(Versus().RoundNumber(), round);
        TakeFromTheBox();
        if (HasFatalFailure()) return;
        PlaceWhereItFits();
        if (round == rounds && peers.Index() < 2) {
            // The host's level and a client's as the last run begins, to lay side by side.
            ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
            Screenshot(peers.IsHost() ? "party_poor_link_host" : "party_poor_link_client");
        }
        Run(luck.Value() < 0.6f);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60)) << "no next round";
        ExpectAllAgree(fmt::format("after round {}", round));
    }
    const int placedPieces = PlayersPieces();
    EXPECT_GE(placedPieces, rounds) << "most placements fit";

    if (peers.IsHost()) {
        const double seconds = Time::ExactReal() - gameStart;
        const double payload = static_cast<double>(Net::Traffic().bytesSent - payloadStart) / (Players - 1) / seconds;
        double wire = 0;
        for (int client = 1; client < Players; ++client) {
            wire = std::max(wire, static_cast<double>(peers.BytesToClient(client) - wireStart[client - 1]) / seconds);
        }
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
        std::cout << fmt::format(
            "{} rounds, {} pieces placed, {:.0f} game seconds in {:.0f} s; to each client {:.1f} kB/s of messages, "
            "at most {:.1f} kB/s on the wire\n",
            rounds, placedPieces, seconds, real, payload / 1000, wire / 1000);
        EXPECT_LT(wire, 30'000) << "bytes a second to a client";
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
