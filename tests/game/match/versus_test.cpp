/*
 * Plays the placement part of versus matches, from dealing pieces out of the box or the book to
 * the moment when the run is lined up. The helpers work like a player: they steer a cursor onto a
 * piece, take it, carry it to a spot and place it, each waiting for the game to confirm the step
 * before the next. Most tests end by asking whether the run is next, since the aim is that a
 * missing, late or departed player does not hold up the others. Rules live in the shared
 * GameSettings, so they are set before the match starts and put back afterwards.
 */
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/character/art/outfits/outfit_type.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/cursors/pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/hud/banners/round_banners.h"
#include "game/match/party_box/party_box.h"
#include "game/match/versus/versus_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "support/expected_log.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

// The base for the tests on one peer and, through its peer count, for the online ones. It puts
// back four rules; a test that changes something else in the settings has to restore it itself, as
// DealOnly does with the piece frequencies.
class VersusTest : public MatchTest {
protected:
    /// The rules that these tests change, as they were before.
    struct Rules {
        PartyBoxMode partyBoxMode;
        DoublePartyBox doubleBox;
        float placeTime;
        int creativePieces;
    };

    explicit VersusTest(int peerCount = 1) : MatchTest(peerCount) {
        const GameSettings& settings = GameSettings::GetInstance();
        // The values fill Rules by position, so their order must match that of its fields.
        kept = {settings.partyBoxMode, settings.DoublePartyBox, settings.PlaceTime, settings.CreativePiecesPerRound};
    }
    ~VersusTest() override {
        GameSettings& settings = GameSettings::GetInstance();
        settings.partyBoxMode = kept.partyBoxMode;
        settings.DoublePartyBox = kept.doubleBox;
        settings.PlaceTime = kept.placeTime;
        settings.CreativePiecesPerRound = kept.creativePieces;
    }

    Rules kept{};

    static VersusControl& Versus() { return Match<VersusControl>(); }

    static PartyPickCursor& PartyCursorOf(int number) { return *PlayerOf(number).PartyPickCursor; }

    /// The pieces in the box that nobody has taken.
    static std::vector<Ref<PickableBlock>> PiecesInTheBox() {
        std::vector<Ref<PickableBlock>> pieces = Scene::FindAll<PickableBlock>();
        // A piece that has been taken may still exist, but it no longer shows in the box, so both
        // conditions are needed.
        std::erase_if(pieces, [](const Ref<PickableBlock>& piece) { return !piece->InPartybox || !piece->Visible; });
        return pieces;
    }

    /// Steers the player's party cursor onto a piece in the box and takes it.
    void TakeFromTheBox(int number) {
        // The party cursor and the pieces do not have to appear in the same frame, so the wait
        // covers both.
        ASSERT_TRUE(WaitUntil([=] { return PartyCursorOf(number).Enabled() && !PiecesInTheBox().empty(); }));
        // Listed anew on each call. After one player has taken the front piece, the next player is
        // steered to one that is still there.
        const std::vector<Ref<PickableBlock>> pieces = PiecesInTheBox();
        MoveCursorTo(number, PartyCursorOf(number), pieces.front()->GetObject().Position2D());
        Press(number, AcceptButton);
        // Two cursors are involved: the party cursor picks in the box, and the placement cursor
        // then carries the piece. The piece in the second one shows that the pick has gone
        // through.
        ASSERT_TRUE(WaitUntil([=] { return CursorOf(number).Piece(); }, 10));
    }

    /// Opens the book, and takes the first piece on its page.
    void TakeFromTheBook(int number) {
        Press(number, BookButton);
        const Ref<PickCursor> cursor = Versus().InventoryBook()->GetCursor(number);
        ASSERT_TRUE(WaitUntil([=] { return cursor->Enabled(); }));
        std::vector<Ref<PickableBlock>> pieces = Scene::FindAll<PickableBlock>();
        // Several kinds of pickable pieces can exist in the scene. What stays is in this match's
        // own book, available and active, so that the cursor can reach it on the open page.
        std::erase_if(pieces, [](const Ref<PickableBlock>& piece) {
            return piece->GetInventoryBook() != Versus().InventoryBook() || !piece->Available() ||
                   !piece->GetObject().IsActive();
        });
        ASSERT_FALSE(pieces.empty());
        RunSeconds(1);  // The book opens.
        MoveCursorTo(number, *cursor, pieces.front()->GetObject().Position2D());
        Press(number, AcceptButton);
        // Holding the piece is not enough: the placement cursor must also be enabled before
        // PlaceAt can steer it.
        ASSERT_TRUE(WaitUntil([=] { return CursorOf(number).Piece() && CursorOf(number).Enabled(); }));
    }

    /// Steers the player's placement cursor to a free spot and places what it holds.
    void PlaceAt(int number, Vec2 spot) {
        ASSERT_TRUE(WaitUntil([=] { return CursorOf(number).Enabled(); }));
        // Read before the press, because success is measured as one placement fewer. A spot that
        // the game refuses leaves the count as it was and fails the wait below.
        const int left = Versus().PlacementsLeft(number);
        // A piece that needs support can't hang in the air, so the height asked for is dropped and
        // the x alone is kept. Callers should therefore keep their spots apart in x.
        if (NeedsSupport(*CursorOf(number).Piece())) spot.y = 1;  // On the ground.
        MoveCursorTo(number, spot);
        Press(number, AcceptButton);
        ASSERT_TRUE(WaitUntil([=] { return Versus().PlacementsLeft(number) == left - 1; }));
    }

    /// While it lasts, the rules deal only the pieces of the catalogue that `allowed` names by serial index.
    struct DealOnly {
        // Notes the frequency of each catalogue piece first, and sets the unwanted ones to 0 in a
        // second pass, so the filter is not changed while it is being walked. Keep the object in a
        // named local for the length of the test: its destructor writes the old frequencies back.
        explicit DealOnly(const std::function<bool(int)>& allowed) {
            GameSettings& settings = GameSettings::GetInstance();
            // The filter has to exist before it is read; an empty one would leave nothing to
            // switch off or restore.
            GameSettings::EnsureItemFilterBuilt();
            for (const auto& [piece, entry] : settings.ItemFilter()) {
                frequencies.emplace_back(PickableBlock::TemplateFor(*piece)->blockSerializeIndex, entry.Frequency);
            }
            for (const auto& [index, frequency] : frequencies) {
                if (!allowed(index)) settings.SetBlockFrequency(index, 0);
            }
        }
        ~DealOnly() {
            // Writes back all the frequencies, including those of the allowed pieces, which were
            // not changed.
            for (const auto& [index, frequency] : frequencies) {
                GameSettings::GetInstance().SetBlockFrequency(index, frequency);
            }
        }

        std::vector<std::pair<int, int>> frequencies;  ///< By serial index.
    };

    /// The rules allow no piece at all while it lasts.
    struct NothingAllowed : DealOnly {
        NothingAllowed() : DealOnly([](int) { return false; }) {}
    };

    /// The plain platforms that head the catalogue, and only they, are dealt while it lasts, so that what a seed deals
    /// does not change whenever a piece joins the catalogue.
    struct PlainPlatformsOnly : DealOnly {
        // Serial indices 0 to 8 pass the test index < 9. New pieces therefore have to come after
        // these nine for the tests to keep their deals.
        static constexpr int PlainPlatformCount = 9;
        PlainPlatformsOnly() : DealOnly([](int index) { return index < PlainPlatformCount; }) {}
    };

    // Looks at the phase that is lined up, not at the current one. It turns true as soon as the
    // placement is settled, before PLAY itself begins.
    static bool RunIsNext() { return Versus().NextPhase() == GamePhase::PLAY; }

    /// Two players, each with one box a round and so many seconds to place; runs until the first box is open.
    void StartWithOneBoxARound(float placeTime) {
        GameSettings& settings = GameSettings::GetInstance();
        settings.partyBoxMode = PartyBoxMode::Standard;
        settings.PlaceTime = placeTime;
        // Two players would otherwise get a second box in each round, and one placement each would
        // not finish the round.
        settings.DoublePartyBox = DoublePartyBox::Off;
        StartMatch(GameMode::PARTY, 2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    /// Eight seconds to place, in which player 1 places and player 2 only takes a piece, which it returns.
    Ref<Placeable> PlayerTwoStillHolding() {
        StartWithOneBoxARound(8);
        // A fatal failure in a helper returns from that helper alone, so it has to be asked for
        // here. The null result then stops the test at its own ASSERT_TRUE.
        if (HasFatalFailure()) return nullptr;
        // Both players take their pieces before player 1 places, so player 2's is in hand when the
        // clock of 8 s is the one thing left to wait for. The returned Ref reads as false once the
        // piece is gone, and the tests use that.
        TakeFromTheBox(1);
        TakeFromTheBox(2);
        PlaceAt(1, {-2, 3});
        return CursorOf(2).Piece();
    }
};

TEST_F(VersusTest, PartyRoundDealsFromTheBoxAndGoesToTheRunOnceAllHavePlaced) {
    const PlainPlatformsOnly plain;
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::Standard;
    StartMatch(GameMode::PARTY, 3);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ASSERT_TRUE(WaitUntil([] { return Versus().PartyBoxStillActive(); }));
    EXPECT_EQ(Versus().RoundNumber(), 1);
    EXPECT_EQ(Versus().StartPositions().size(), 3u);
    // The start order is a string with a digit for each player. Which player comes first is left
    // open, so the check is just that 1, 2 and 3 all occur.
    for (char start : std::string("123")) EXPECT_NE(Versus().StartPositions().find(start), std::string::npos);
    ASSERT_TRUE(WaitUntil([] { return Count(PiecesInTheBox()) == 4; })) << "one piece each and one more";
    ASSERT_TRUE(WaitUntil([] { return PartyCursorOf(1).Enabled(); }));
    Screenshot("versus_party_box");

    for (int number = 1; number <= 3; ++number) TakeFromTheBox(number);
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 10));
    for (int number = 1; number <= 3; ++number) EXPECT_EQ(Versus().PlacementsLeft(number), 1);
    ASSERT_TRUE(WaitUntil([] { return !Versus().PartyBoxStillActive(); }, 5)) << "the box is put away";
    Screenshot("versus_party_placing");

    // The right shoulder button turns the piece, and it is placed as turned.
    Placeable& turned = *CursorOf(1).Piece();
    const Quat upright = turned.GetObject().Rotation();
    Press(1, PadButton::RightBumper);
    ASSERT_TRUE(WaitUntil([&] { return turned.GetObject().Rotation() != upright; }, 2));
    const Quat quarterTurn = turned.GetObject().Rotation();

    // Far enough apart for the longest pieces that the box may deal.
    PlaceAt(1, {-5, 3});
    ASSERT_TRUE(WaitUntil([&] { return turned.Placed(); }, 2));
    // A quaternion and its negative describe the same rotation, so the dot product may be near 1
    // or near -1. The absolute value accepts both, and 0.9999 leaves room for rounding.
    EXPECT_GT(std::abs(glm::dot(turned.GetObject().Rotation(), quarterTurn)), 0.9999f);
    PlaceAt(2, {0, 3});
    // Two of three have placed at this point. The run must not be lined up by a majority.
    EXPECT_FALSE(RunIsNext()) << "player 3 has yet to place";
    PlaceAt(3, {6, 3});
    EXPECT_TRUE(WaitUntil(RunIsNext, 5));
}

TEST_F(VersusTest, EachPartyCursorComesOutOfTheBoxAtAPlaceOfItsOwn) {
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::Standard;
    // Gather and Launch are called separately, where other tests use StartMatch, because the
    // outfit has to be set after the players are there and before the match creates their cursors.
    Gather(3);
    // The horse wears its top hat, which stands above its head: stacked heads would show it on another animal.
    std::vector<int> hat(OutfitSlotCount, NoOutfit);
    hat[ToInt(OutfitType::Head)] = 0;
    Session().GetLobbyPlayer(2)->characterOutfitsList = hat;
    Launch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ASSERT_TRUE(WaitUntil([] {
        return std::ranges::all_of(std::array{1, 2, 3}, [](int number) { return PartyCursorOf(number).Enabled(); });
    }));
    Screenshot("versus_party_cursors");

    // Everything that a cursor draws: the arrow, the animal's head and what it wears.
    const auto drawn = [](int number) {
        // Starts without a value, so the first sprite drawn sets the bounds and later ones widen
        // them. Growing from a default box instead could take in space that the cursor does not
        // cover.
        std::optional<Bounds> all;
        for (const Sprite* sprite : PartyCursorOf(number).GetObject().FindAllInChildren<Sprite>()) {
            // Disabled sprites and those without an image draw nothing, and would make cursors
            // seem to overlap where nothing is seen.
            if (!sprite->IsEnabled() || !sprite->image) continue;
            const Bounds bounds = sprite->WorldBounds();
            all ? all->Encapsulate(bounds) : void(all = bounds);
        }
        return all.value_or(Bounds{});
    };
    // Starting the inner loop at one + 1 compares each pair once: 1 with 2, 1 with 3 and 2 with 3.
    for (int one = 1; one <= 3; ++one) {
        for (int other = one + 1; other <= 3; ++other)
            EXPECT_FALSE(drawn(one).Intersects(drawn(other))) << "the cursors of " << one << " and " << other;
    }
}

TEST_F(VersusTest, PartyCursorThatNeverReportsHoldsTheStartForHalfAMinuteAtMost) {
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::Standard;
    Ref<PartyPickCursor> silent;  // Never started, so it never says that it has.
    // The log line marks the moment during the setup at which the extra cursor has to appear, and
    // the listener uses it as a hook. Being inactive, the cursor does not start and so does not
    // report, yet it carries player 1's number and is waited for.
    const Log::Listener addSilentCursor([&](Log::Level, std::string_view line) {
        if (line != "Setting up VS Mode") return;
        silent = Template<PartyPickCursor>("cursors/party_pick_cursor").Instantiate({.active = false});
        silent->networkNumber = 1;
    });
    ExpectedLog givenUp("No word from the party cursor of player 1");

    StartMatch(GameMode::PARTY, 2);
    // The two waits enclose the limit: still held 5 s before PeerTimeLimit, and in PLACE no later
    // than 5 s after it.
    EXPECT_FALSE(WaitForPhase(GamePhase::PLACE, GameControl::PeerTimeLimit - 5));
    EXPECT_TRUE(WaitForPhase(GamePhase::PLACE, 10));
    EXPECT_EQ(Match().CurrentPlayerQueue().size(), 2u) << "nobody on this peer is kicked";
}

TEST_F(VersusTest, PlayerWhoPlacesNothingInTimeLosesThePieceAndHoldsNobody) {
    const Ref<Placeable> idle = PlayerTwoStillHolding();
    ASSERT_TRUE(idle);
    const Ref<PlacementEndingMessage> warning = Scene::Find<PlacementEndingMessage>();
    ASSERT_TRUE(warning);
    // Hidden while there is still time. The warning has to appear when no more than
    // PlacementWarnTime is left, which the check after the wait confirms.
    EXPECT_FALSE(warning->Visible());
    ASSERT_TRUE(WaitUntil([&] { return warning->Visible(); }, 10));
    EXPECT_LE(warning->TimeLeft(), GameSettings::GetInstance().PlacementWarnTime);
    RunSeconds(1);
    Screenshot("versus_placement_warning");
    EXPECT_TRUE(WaitUntil(RunIsNext, 15));
    EXPECT_FALSE(idle) << "the piece still held is gone";
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    EXPECT_FALSE(warning->Visible()) << "the warning goes with the placement";
    EXPECT_FALSE(CursorOf(2).Piece());
    EXPECT_EQ(Versus().PlacementsLeft(2), 0);
}

/// On a slow link a placement sent just before the time ran out reaches the host after the held pieces were cleared
/// away everywhere; it is too late, and counts for nothing.
TEST_F(VersusTest, PlacementThatArrivesAfterTheTimeRanOutIsTooLate) {
    const Ref<Placeable> idle = PlayerTwoStillHolding();
    ASSERT_TRUE(idle);
    // Filled in while the piece still exists. The message has to carry a true id and position,
    // though it is sent after the piece has been cleared away.
    MsgPiecePlaced late;
    late.PlayerNumber = 2;
    late.PieceID = idle->ID;
    late.PiecePosition = idle->GetObject().Position();
    late.PieceScale = idle->GetObject().LocalScale();
    // Once the run is next the time is over, and the null Ref confirms that the held piece is
    // gone. Sent any earlier, the message would be an ordinary placement.
    ASSERT_TRUE(WaitUntil(RunIsNext, 15));
    ASSERT_FALSE(idle);

    ExpectedLog tooLate("came after the time ran out", ExpectedLog::Need::AtLeastOnce);
    Net::SendToHost(late);
    RunSeconds(0.5);
    EXPECT_EQ(Versus().PlacementsLeft(2), 0);
    // A late placement must not bring the piece back under its old id, and the match must still go
    // on to the run.
    EXPECT_FALSE(Placeable::FindByID(late.PieceID));
    EXPECT_TRUE(WaitForPhase(GamePhase::PLAY));
}

TEST_F(VersusTest, PlayerWhoPicksNothingInTimeIsSkippedWhileTheOthersPlace) {
    const PlainPlatformsOnly plain;
    StartWithOneBoxARound(4);
    TakeFromTheBox(1);

    // Player 2 has taken nothing, so the cursors can't come out because all have picked; the box's
    // own time has to bring them out. The 4 s set above make that quick.
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 9)) << "the box closes when its time is up";
    EXPECT_FALSE(CursorOf(2).Piece());
    EXPECT_TRUE(WaitUntil([] { return Versus().PlacementsLeft(2) == 0; }, 2)) << "player 2 is skipped";
    // The skip is for player 2 alone. Player 1 keeps the placement, and the round waits for it.
    EXPECT_EQ(Versus().PlacementsLeft(1), 1);
    EXPECT_FALSE(RunIsNext()) << "player 1 still places";
    PlaceAt(1, {0, 3});
    EXPECT_TRUE(WaitUntil(RunIsNext, 5));
}

/// In the party mode a player cannot give back what the box gave; a cursor that goes takes its piece with it, and
/// leaves nothing in the air that nobody holds.
TEST_F(VersusTest, APartyPieceGoesWithTheCursorThatHeldIt) {
    const PlainPlatformsOnly plain;
    StartWithOneBoxARound(30);
    TakeFromTheBox(1);
    TakeFromTheBox(2);
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 10));
    const Ref<Placeable> held = CursorOf(2).Piece();
    ASSERT_TRUE(held);
    // Destroys the cursor's whole object, as when its player goes. The two frames after it give
    // the destruction time to take effect before the piece is looked for.
    CursorOf(2).GetObject().Destroy();
    RunFrames(2);
    EXPECT_FALSE(held);
}

TEST_F(VersusTest, DealtPiecesLandOnTheCursorsWithoutTheBox) {
    const PlainPlatformsOnly plain;
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::AutoRandom;
    StartMatch(GameMode::PARTY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 10));
    EXPECT_FALSE(Versus().PartyBoxStillActive());
    for (int number = 1; number <= 2; ++number) {
        // AutoRandom puts the pieces straight into the placement cursors, so the cursors are out
        // without anyone having picked.
        EXPECT_TRUE(CursorOf(number).Piece());
        EXPECT_TRUE(CursorOf(number).Enabled());
    }
    RunSeconds(0.5);
    Screenshot("versus_dealt_placing");
    PlaceAt(1, {-2, 3});
    PlaceAt(2, {2, 3});
    // Two players get a second box in each round, dealt a second later.
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementsLeft(1) == 1; }, 5));
    ASSERT_TRUE(WaitUntil([] { return CursorOf(1).Piece() && CursorOf(1).Enabled(); }, 5));
    PlaceAt(1, {-5, 7});
    PlaceAt(2, {5, 7});
    EXPECT_TRUE(WaitUntil(RunIsNext, 5));
}

TEST_F(VersusTest, ADealGivesWhatTheAudienceChoseFirstInTurnOrder) {
    const PlainPlatformsOnly plain;
    GameSettings& settings = GameSettings::GetInstance();
    settings.partyBoxMode = PartyBoxMode::AutoRandom;
    settings.DoublePartyBox = DoublePartyBox::Off;
    StartMatch(GameMode::PARTY, 2);
    // Index 9 is the first beyond the plain platforms 0 to 8, and its frequency is 0. It can't
    // come up in a draw, so finding it in a cursor shows that the vote put it there.
    constexpr int chosen = PlainPlatformsOnly::PlainPlatformCount;  // Not a piece that the rules deal.
    // Sent before the placement begins, so that the choice is already waiting when the pieces are
    // dealt.
    GameEventManager::SendEvent(TwitchItemVoteEvent{chosen});

    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 10));
    const int first = Versus().CurrentPlayerQueue().front()->networkNumber;
    // The two players have the numbers 1 and 2, so 3 minus one gives the other.
    const int second = 3 - first;
    const Ref<PickableBlock> expected = PlaceableMetadataList::Instance()->GetPickableByIndex(chosen);
    ASSERT_TRUE(CursorOf(first).Piece() && CursorOf(second).Piece());
    EXPECT_EQ(CursorOf(first).Piece()->Name, expected->placeableTemplate.Get()->Name);
    EXPECT_LT(PickableBlock::TemplateFor(*CursorOf(second).Piece())->blockSerializeIndex, chosen) << "drawn";
}

TEST_F(VersusTest, DealThatFindsNothingAllowedSkipsThePlacementInsteadOfWaiting) {
    GameSettings& settings = GameSettings::GetInstance();
    settings.partyBoxMode = PartyBoxMode::AutoRandom;
    settings.DoublePartyBox = DoublePartyBox::Off;
    const NothingAllowed nothing;
    // Each of these log lines is expected in this test, because a deal with all frequencies at 0
    // finds no piece. They are set up before the match starts, so that none is missed.
    ExpectedLog notFound("Error finding forced piece to spawn");
    ExpectedLog noIndex("Failed to grab random index");
    ExpectedLog noBlock("Could not get random block");

    StartMatch(GameMode::PARTY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // An empty deal must count as a skip for both players. Otherwise the round would wait for
    // placements that can't come.
    EXPECT_TRUE(WaitUntil(RunIsNext, 5));
    EXPECT_FALSE(CursorOf(1).Piece());
    EXPECT_EQ(Versus().PlacementsLeft(1), 0);
}

TEST_F(VersusTest, WithoutTheBoxTheRunFollowsAtOnce) {
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::Disabled;
    StartMatch(GameMode::PARTY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    EXPECT_TRUE(WaitUntil(RunIsNext, 2));
}

TEST_F(VersusTest, ADestructionThatOvertookAPieceLandingInTheRunIsCarriedOut) {
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::Disabled;
    StartMatch(GameMode::PARTY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 10));
    RunFrames(3);

    // After a stall on the line, another peer's word that it broke a piece comes first, then the piece itself, which
    // lands once the run has begun.
    MsgPieceDestroyed destroyed;
    // The same id is given to the crate below, and this match is what ties the early message to
    // the piece. Machine 3 is neither of the two players here, and the scene count is the current
    // one, so the message belongs to this level.
    destroyed.BlockID = 720;
    destroyed.MachineNetworkNumber = 3;
    destroyed.SceneLoadNumber = LobbyManagerManager::Instance().SceneLoadCounter;
    Net::SendToAll(destroyed);
    RunFrames(2);
    const Ref<Placeable> crate = Template<Placeable>("pieces/platforms/crate").Instantiate({.position = Vec3(0, 4, 0)});
    // The id must be set before Place, since landing is when the piece can be matched with the
    // destruction that came before it.
    crate->ID = 720;
    crate->Place(1);
    RunFrames(3);
    EXPECT_TRUE(crate->MarkedForDestruction());
}

TEST_F(VersusTest, APieceThatLandsAfterTheRunHasBegunHarmsAsTheOthersDo) {
    GameSettings::GetInstance().partyBoxMode = PartyBoxMode::Disabled;
    StartMatch(GameMode::PARTY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 10));
    RunFrames(3);

    const Ref<Placeable> wire =
        Template<Placeable>("pieces/traps/barbed_wire").Instantiate({.position = Vec3(0, 4, 0)});
    // Placed several frames into PLAY, after the pieces already in the level were made ready for
    // the run. The collider of the coil has to be switched on for this late piece as well.
    wire->Place(1);
    RunFrames(3);
    const Ref<Object> coil = wire->GetObject().FindChild("Coil");
    ASSERT_TRUE(coil);
    EXPECT_TRUE(coil->Find<Collider>()->IsEnabled());
}

TEST_F(VersusTest, CreativePlayersPlaceFromTheBookAsManyAsTheRulesSay) {
    GameSettings::GetInstance().CreativePiecesPerRound = 2;
    StartMatch(GameMode::CREATIVE, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    EXPECT_EQ(Versus().PartyBox(), nullptr);
    EXPECT_FALSE(Versus().PartyBoxStillActive());
    // In the creative mode there is no box to wait for: the cursors are usable as soon as the
    // placement begins, and each player starts with the full number of pieces.
    for (int number = 1; number <= 2; ++number) {
        EXPECT_EQ(Versus().PlacementsLeft(number), 2);
        EXPECT_TRUE(CursorOf(number).Enabled());
    }

    TakeFromTheBook(1);
    PlaceAt(1, {-3, 3});
    TakeFromTheBook(1);
    PlaceAt(1, {-3, 6});
    // The second piece was player 1's last, so the cursor is frozen while player 2 goes on
    // placing.
    EXPECT_TRUE(CursorOf(1).Frozen()) << "done placing";
    TakeFromTheBook(2);
    RunSeconds(1);  // The book closes.
    Screenshot("versus_creative_placing");
    PlaceAt(2, {3, 3});
    // Player 2 has placed one of two. The round needs both pieces from both players.
    EXPECT_FALSE(RunIsNext());
    TakeFromTheBook(2);
    PlaceAt(2, {3, 6});
    EXPECT_TRUE(WaitUntil(RunIsNext, 5));
}

/// The time runs out while a player carries a piece that it had placed earlier: the level keeps the piece, where it
/// was, and only a new piece in hand is lost.
TEST_F(VersusTest, APieceLiftedFromTheLevelWhenTheTimeRunsOutGoesBackWhereItWas) {
    GameSettings& settings = GameSettings::GetInstance();
    settings.CreativePiecesPerRound = 2;
    // The clock has to outlast two trips to the book, a placement and the lift, and still run out
    // within the wait of 25 s below.
    settings.PlaceTime = 20;
    StartMatch(GameMode::CREATIVE, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    TakeFromTheBook(1);
    const Ref<Placeable> placed = CursorOf(1).Piece();
    PlaceAt(1, {-3, 3});
    ASSERT_TRUE(WaitUntil([&] { return placed->Placed(); }));
    // Noted after the piece has landed, since the place where it settles can differ from the spot
    // asked for.
    const Vec2 home = placed->GetObject().Position2D();
    TakeFromTheBook(2);
    const Ref<Placeable> fresh = CursorOf(2).Piece();

    LiftAndCarryOff(1, *placed, {3, 6});
    // Guards the test itself: had the clock run out before the lift, the checks below would pass
    // without showing anything.
    EXPECT_GT(Versus().PlacementTimeLeft(), 0) << "the lift came in time";

    ASSERT_TRUE(WaitUntil(RunIsNext, 25));
    EXPECT_FALSE(fresh) << "the new piece still in hand is gone";
    ASSERT_TRUE(placed) << "the lifted piece is not lost with the time";
    EXPECT_TRUE(placed->Placed());
    EXPECT_LT(glm::distance(placed->GetObject().Position2D(), home), 0.01f);
    EXPECT_FALSE(CursorOf(1).Piece());
    // Player 1 had one of two placements left. It lapses with the time, although the lifted piece
    // goes back.
    EXPECT_EQ(Versus().PlacementsLeft(1), 0);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    Screenshot("versus_lifted_piece_back_after_the_time");
}

/// An id below 1 names no piece: the host passes it on as a skip, as it does 0, every count takes it as one, and
/// nothing is placed.
TEST_F(VersusTest, APlacementThatNamesNoPieceIsASkipOnEveryCount) {
    GameSettings::GetInstance().CreativePiecesPerRound = 2;
    StartMatch(GameMode::CREATIVE, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    for (int number = 1; number <= 2; ++number) {
        MsgPiecePlaced skip;
        skip.PlayerNumber = number;
        // Player 1 sends -1 and player 2 sends 0. One such message gives up all that a player has
        // left: the counts go from 2 to 0, not to 1.
        skip.PieceID = number == 1 ? -1 : 0;
        Net::SendToHost(skip);
    }
    EXPECT_TRUE(WaitUntil([] { return Versus().PlacementsLeft(1) == 0 && Versus().PlacementsLeft(2) == 0; }));
    EXPECT_TRUE(WaitUntil(RunIsNext, 5));
}

TEST_F(VersusTest, OnOnePadOnlyThePlayerAtTurnBuildsAndTheTurnPassesWithTheLastPiece) {
    GameSettings::GetInstance().CreativePiecesPerRound = 1;
    GatherOnOnePad(2);
    Launch(GameMode::CREATIVE);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // On one pad the building turns start from the back of the queue, unlike the deal, which
    // serves the front first.
    const int first = Match().CurrentPlayerQueue().back()->networkNumber;
    const int second = 3 - first;
    EXPECT_TRUE(CursorOf(first).Enabled());
    EXPECT_FALSE(CursorOf(second).Enabled());

    TakeFromTheBook(first);
    PlaceAt(first, {-2, 3});
    ASSERT_TRUE(WaitUntil([=] { return CursorOf(second).Enabled(); })) << "the turn passes";
    EXPECT_TRUE(CursorOf(first).Frozen());
    // More than PlaceTime - 1 shows that the second player's clock starts afresh and does not
    // inherit what the first left over.
    EXPECT_GT(Versus().PlacementTimeLeft(), GameSettings::GetInstance().PlaceTime - 1) << "with a fresh clock";
    TakeFromTheBook(second);
    PlaceAt(second, {2, 3});
    EXPECT_TRUE(WaitUntil(RunIsNext, 5));
}

class VersusOnlineTest : public VersusTest {
protected:
    VersusOnlineTest() : VersusTest(3) {}
};

TEST_F(VersusOnlineTest, PlayerWhoLeavesDuringThePlacementHoldsNobody) {
    const PlainPlatformsOnly plain;
    GameSettings& settings = GameSettings::GetInstance();
    settings.partyBoxMode = PartyBoxMode::Standard;
    settings.DoublePartyBox = DoublePartyBox::Off;
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    ASSERT_TRUE(WaitUntil([] { return Count(PiecesInTheBox()) == 4; }));
    peers.Meet();
    // The third peer, whose player is number 3, drops out here and ends its test. The others have
    // met it first, so all had the full box of three plus one before the loss.
    if (peers.Index() == 2) return peers.Unplug();

    // The loss takes a while to be noticed, so this waits for the queue to shrink before anyone
    // takes a piece.
    ASSERT_TRUE(WaitUntil([] { return Match().CurrentPlayerQueue().size() == 2; }, 15));
    EXPECT_EQ(Versus().PlacementsLeft(3), 0);
    TakeFromTheBox(1);
    TakeFromTheBox(2);
    ASSERT_TRUE(WaitUntil([] { return Versus().PlacementCursorsOut(); }, 10));
    PlaceAt(1, {-3, 3});
    PlaceAt(2, {3, 3});
    // Just the host is asked whether the run is next. The other peer goes straight to the meeting
    // below, which now joins the two that remain.
    if (peers.IsHost()) {
        EXPECT_TRUE(WaitUntil(RunIsNext, 5));
    }
    peers.Meet();
}

TEST_F(VersusOnlineTest, APieceLiftedFromTheLevelWhenTheTimeRunsOutGoesBackOnEveryPeer) {
    GameSettings& settings = GameSettings::GetInstance();
    settings.CreativePiecesPerRound = 2;
    settings.PlaceTime = 25;
    StartMatch(GameMode::CREATIVE);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // The book is opened on the peer where player 2 plays. The others wait until the piece shows
    // up in their copy of the cursor, and so each peer holds a Ref to its own copy.
    if (PlaysHere(2)) TakeFromTheBook(2);
    ASSERT_TRUE(WaitUntil([] { return CursorOf(2).Piece() && CursorOf(2).Enabled(); }, 10));
    const Ref<Placeable> placed = CursorOf(2).Piece();
    PlaceAt(2, {-3, 3});
    ASSERT_TRUE(WaitUntil([&] { return placed && placed->Placed(); }));
    const Vec2 home = placed->GetObject().Position2D();
    // All peers have noted the resting place before the piece is lifted; otherwise a slow one
    // could record a position on the way.
    peers.Meet();

    LiftAndCarryOff(2, *placed, {3, 6});
    peers.Meet();

    // The piece must leave the cursor and be placed again, and both are awaited together because
    // the news reaches the peers at different times. Testing the Ref first keeps a lost piece a
    // failed wait instead of a bad access.
    ASSERT_TRUE(WaitUntil([&] { return !CursorOf(2).Piece() && placed && placed->Placed(); }, 30))
        << "the lifted piece is not lost with the time";
    EXPECT_LT(glm::distance(placed->GetObject().Position2D(), home), 0.01f);
    EXPECT_EQ(Versus().PlacementsLeft(2), 0);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
