/*
 * Checks pieces that carry other pieces glued on as riders, first dealt by the party box to two
 * peers, then laid directly in free play. The first fixture bends the shared settings and the
 * plank template to make the deal predictable, and undoes that in its destructor. Its test meets
 * the other peer at fixed points, so both processes must reach the same Meet calls in the same
 * order. The free play tests reach riders through their carrier, blow up one or the other, and
 * compare saved levels as text.
 */
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/match/versus/versus_control.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "pieces_in_a_match.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// A party round on two peers, in which the box deals to the cursors and a plank always comes as its glued variant.
class GluedVariants : public MatchTest {
protected:
    // Runs before StartMatch, so the match begins under these rules. The old frequencies are
    // pushed in catalogue order, which makes a position in the vector the catalogue index that the
    // destructor restores by.
    GluedVariants() : MatchTest(2) {
        GameSettings& settings = GameSettings::GetInstance();
        kept = {settings.partyBoxMode, settings.DoublePartyBox};
        settings.partyBoxMode = PartyBoxMode::AutoRandom;
        settings.DoublePartyBox = DoublePartyBox::Off;
        const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
        for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
            frequencies.push_back(settings.GetBlockFrequency(index));
            const std::string& name = catalogue.GetPlaceableByIndex(index)->Name;
            // The spike ball is all but never dealt itself, yet allowed, as the variant needs.
            settings.SetBlockFrequency(index, name == "Plank" ? 9 : name == "SpikeBall" ? 1 : 0);
        }
        // This changes the template itself, not one instance, so the destructor has to set it back
        // to 0.
        plank->UseGluedVariantModifier = 2;
    }

    ~GluedVariants() override {
        GameSettings& settings = GameSettings::GetInstance();
        for (int index = 0; index < Count(frequencies); ++index) settings.SetBlockFrequency(index, frequencies[index]);
        settings.partyBoxMode = kept.first;
        settings.DoublePartyBox = kept.second;
        plank->UseGluedVariantModifier = 0;
    }

    // Sorted, so the order in which a piece lists its riders does not matter. Expected lists must
    // be in alphabetical order too.
    static std::vector<std::string> RidersOf(const Placeable& piece) {
        std::vector<std::string> names;
        for (const Ref<Placeable>& rider : piece.GetChildrenAndParts()) names.push_back(rider->Name);
        std::ranges::sort(names);
        return names;
    }

    const Template<Placeable> plank{"pieces/platforms/plank"};
    std::vector<int> frequencies;
    std::pair<PartyBoxMode, DoublePartyBox> kept;
};

TEST_F(GluedVariants, ADealtVariantComesWithItsRidersOnEveryPeerAndIsPlacedWhole) {
    StartMatch(GameMode::PARTY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Reaching the phase is not enough: the test reads pieces from the cursors, so it waits for
    // those to be out.
    ASSERT_TRUE(WaitUntil([] { return Match<VersusControl>().PlacementCursorsOut(); }, 10));
    const std::vector<std::string> riders{"Honey", "SpikeBall"};
    // Both peers check both cursors, their own player's and the other's.
    for (int number = 1; number <= 2; ++number) {
        const Ref<Placeable> dealt = CursorOf(number).Piece();
        ASSERT_TRUE(dealt);
        EXPECT_EQ(dealt->Name, "SpikyPlank");
        EXPECT_EQ(RidersOf(*dealt), riders);
    }
    peers.Meet();

    // Each process plays one player. Peer index 0 moves player 1 to x = -3 and index 1 moves
    // player 2 to x = 3, which keeps the two planks apart.
    const int number = peers.Index() + 1;
    MoveCursorTo(number, {number == 1 ? -3.f : 3.f, 4});
    RunFrames(2);
    Press(number, AcceptButton);
    for (int player = 1; player <= 2; ++player) {
        // Once placed, a piece may still hang on its cursor or be gone from it, so either state
        // counts as done.
        ASSERT_TRUE(WaitUntil([=] { return !CursorOf(player).Piece() || CursorOf(player).Piece()->Placed(); }, 5));
    }
    peers.Meet();
    RunSeconds(0.5);
    std::vector<Ref<Placeable>> placed = Placeable::AllPlaceables();
    // Leaves the placed carriers alone. Null entries are dropped before anything is read from
    // them, and riders drop out because they have names of their own.
    std::erase_if(
        placed, [](const Ref<Placeable>& piece) { return !piece || !piece->Placed() || piece->Name != "SpikyPlank"; });
    ASSERT_EQ(placed.size(), 2u) << "both peers see both";
    for (const Ref<Placeable>& piece : placed) {
        EXPECT_EQ(RidersOf(*piece), riders);
        for (const Ref<Placeable>& rider : piece->GetChildrenAndParts()) {
            EXPECT_TRUE(rider->Placed()) << rider->Name;
            EXPECT_EQ(rider->placedByPlayerNumber, piece->placedByPlayerNumber) << "the kill is the placer's";
        }
    }
    peers.Meet();
}

/// Free play, where a player lays glued variants, bombs them and saves them.
class GluedVariantsInFreePlay : public PiecesInAMatch {
protected:
    void SetUp() override {
        StartMatch(GameMode::FREEPLAY, 2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    // Places the piece straight away for player 2, with no cursor and no CanPlace check, so the
    // caller has to pick a free spot.
    static Ref<Placeable> Lay(const std::string& variant, Vec2 position, float angle = 0) {
        const Ref<Placeable> piece = Template<Placeable>("pieces/variants/" + variant)
                                         .Instantiate({.position = Vec3(position, 0), .rotation = FromAngle(angle)});
        piece->Place(2);
        RunFrames(2);
        return piece;
    }

    // Gives the first rider of that name, or null if there is none, so callers check the result
    // before they use it.
    static Ref<Placeable> RiderOf(const Placeable& carrier, std::string_view name) {
        for (const Ref<Placeable>& rider : carrier.GetChildrenAndParts()) {
            if (rider->Name == name) return rider;
        }
        return nullptr;
    }

    /// Live pieces that hang at the top of the scene although they were made to ride on something.
    static std::vector<std::string> Orphans() {
        std::vector<std::string> names;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            // A carried rider has a parent object, so one without a parent has come loose. This
            // holds only while the tests lay no spike ball or honey on its own.
            if (piece && !piece->GetObject().Parent() && (piece->Name == "SpikeBall" || piece->Name == "Honey")) {
                names.push_back(piece->Name);
            }
        }
        return names;
    }

    // Riders marked for destruction may still be listed, so they are left out. The expected names
    // must be sorted, and an empty list means that nothing rides any more.
    static void ExpectCarrying(const Placeable& carrier, std::vector<std::string> riders) {
        std::vector<std::string> names;
        for (const Ref<Placeable>& rider : carrier.GetChildrenAndParts()) {
            if (rider && !rider->MarkedForDestruction()) names.push_back(rider->Name);
        }
        std::ranges::sort(names);
        EXPECT_EQ(names, riders) << carrier.Name;
    }
};

TEST_F(GluedVariantsInFreePlay, ABombTakesARiderAloneOrItsCarrierWithItAndAResetBringsNeitherBack) {
    for (const std::string variant : {"spiky_plank", "spiky_propeller"}) {
        SCOPED_TRACE(variant);
        // The two copies stand eight cells apart, at x = -4 and x = 4, so each bomb below concerns
        // just one of them.
        const Ref<Placeable> riddenOn = Lay(variant, {-4, 4});
        const Ref<Placeable> carrier = Lay(variant, {4, 4});
        const Ref<Placeable> spikes = RiderOf(*riddenOn, "SpikeBall");
        const Ref<Placeable> carried = RiderOf(*carrier, "SpikeBall");
        ASSERT_TRUE(spikes && carried);

        // A small bomb a cell above the spike ball reaches it and its honey, and stops just short of what they ride on.
        BlowUp({spikes->GetObject().Position2D() + Vec2(0, 1)}, "bomb");
        ASSERT_TRUE(riddenOn);
        EXPECT_FALSE(riddenOn->MarkedForDestruction());
        ExpectBlownAway({spikes});
        ExpectCarrying(*riddenOn, {});
        EXPECT_THAT(Orphans(), testing::IsEmpty());

        // One a cell below the carrier takes it, and its riders go along.
        BlowUp({carrier->GetObject().Position2D() - Vec2(0, 1)}, "bomb");
        ExpectBlownAway({carrier, carried});
        EXPECT_THAT(Orphans(), testing::IsEmpty());

        // A run followed by a reset could bring blown-up riders back or take the surviving carrier
        // away, so both are checked again afterwards.
        RunBoth();
        RunSeconds(1);
        PauseAndReset();
        EXPECT_THAT(Orphans(), testing::IsEmpty());
        ExpectCarrying(*riddenOn, {});
        EXPECT_TRUE(riddenOn->Placed() && !riddenOn->MarkedForDestruction());
        BackToPlacing();
        // The next variant is laid at the same spot, which has to be empty by then.
        riddenOn->GetObject().DestroyNow();
        RunFrames(2);
    }
}

TEST_F(GluedVariantsInFreePlay, ASavedLevelIsSavedTheSameOnceRestored) {
    Lay("spiky_plank", {-4, 4}, 90);
    Lay("spiky_propeller", {5, 4});
    // Ice needs something under each of its cells.
    Template<Placeable>("pieces/platforms/plank").Instantiate({.position = Vec3(0, 4, 0)})->Place(2);
    const Ref<Placeable> ice = Template<Placeable>("pieces/platforms/ice").Instantiate();
    // The ice goes through the steps of a carried piece. The plank lies at y = 4, so y = 5 puts
    // the ice one cell above it, and the frames before Place let it take up that position.
    ice->PickUp();
    ice->EnablePlacement(true);
    ice->GetObject().SetPosition(Vec2(0, 5));
    RunFrames(2);
    ice->Place(2);
    RunFrames(2);
    // Had the ice been removed, the comparison below would pass without covering it.
    ASSERT_TRUE(ice && !ice->MarkedForDestruction());

    const std::string saved = GetXmlString(*Saver().GetCurrentXmlSnapshot(false));
    // Emptied first, so that the pieces in the second snapshot can only come from the loaded
    // string.
    Saver().QuickClear(true);
    RunSeconds(0.2);
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(saved));
    RunSeconds(0.5);
    // Comparing the text also catches a changed order or a number written differently, not just a
    // lost piece.
    EXPECT_EQ(GetXmlString(*Saver().GetCurrentXmlSnapshot(false)), saved);

    // Nor does a run on it change what is saved.
    RunBoth();
    // One second of running gives the pieces time to change state, and whatever the reset did not
    // put back would show in the snapshot.
    RunSeconds(1);
    PauseAndReset();
    BackToPlacing();
    RunSeconds(0.5);
    EXPECT_EQ(GetXmlString(*Saver().GetCurrentXmlSnapshot(false)), saved);
}

}  // namespace
}  // namespace brambleton
