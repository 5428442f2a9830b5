/*
 * Tests where a piece may be laid, and what becomes of it and of the pieces fastened to it when it
 * is laid, lifted or destroyed. A piece from Carry is in hand and is asked CanPlace wherever
 * MoveTo brings it, while one from Put already stands. CanPlace keeps its answer for the step, so
 * a test that changes a condition without moving the piece runs a frame before it asks again.
 * Riders and strip parts hang on a parent piece, and the later tests follow that link.
 */
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "game/input/touch/touch_manager.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/multipiece_block.h"
#include "game/pieces/multipiece_part.h"
#include "piece_fixture.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using PlacementTest = PieceTest;

TEST_F(PlacementTest, PieceIsRefusedWhereItOverlapsAndFitsRightBeside) {
    Spawn(R"(<object template="pieces/level/ground" size="9 1" position="0 -2"/>)");
    Put("platforms/bracket", {0, 0});
    Put("traps/spike_ball", {4, 0});
    Put("level/start", {10.5f, 0});
    Put("level/goal", {20, 0});

    // The ground spans x -4.5 to 4.5 and y -2.5 to -1.5, so a crate at (3, -2) lies inside it and
    // is refused, while one at (2, -1) only shares the edge at y -1.5 and fits. The bracket
    // refuses (-1, 1) and (1, -1) yet leaves its own origin free.
    const std::pair<Vec2, bool> cells[] = {{{-1, 1}, false}, {{1, -1}, false}, {{0, 0}, true},   {{2, -1}, true},
                                           {{3, -2}, false}, {{4, 0}, false},  {{4, 1}, true},   {{12, 3}, false},
                                           {{12, 4}, true},  {{13, 1}, true},  {{21, 2}, false}, {{22, 2}, true}};
    Ref<Placeable> crate = Carry("platforms/crate", {0, 9});
    const GameSettings& settings = GameSettings::GetInstance();
    for (const auto& [cell, fits] : cells) {
        MoveTo(*crate, cell);
        crate->Tint();
        EXPECT_EQ(crate->CanPlace(), fits) << cell.x << " " << cell.y;
        EXPECT_EQ(crate->ArtSprites[0]->color, fits ? settings.neutralColor : settings.negativeColor);
    }
}

TEST_F(PlacementTest, RunningPiecesStillKeepOthersOut) {
    Put("platforms/plank", {0, 0});
    Put("traps/spike_ball", {4, 0});
    StartPhase(GamePhase::PLAY);
    // The plank is three cells long and covers x -1.5 to 1.5, so a crate at 1 overlaps it and one
    // at 2 just meets its end.
    EXPECT_FALSE(Carry("platforms/crate", {1, 0})->CanPlace());
    EXPECT_FALSE(Carry("platforms/crate", {4, 0})->CanPlace());
    EXPECT_TRUE(Carry("platforms/crate", {2, 0})->CanPlace());
}

TEST_F(PlacementTest, PieceMustTouchTheBounds) {
    Ref<Object> bounds = Spawn(R"(<object template="pieces/level/bounds" size="9 9"/>)");
    Ref<Placeable> plank = Carry("platforms/plank", {0, 0});
    for (CheckColliding* probe : plank->PlacementCollidersNew) probe->CheckBounds = bounds->Find<Collider>();
    // The bounds end at x 4.5 and the plank reaches 1.5 to each side. At 5 it begins at 3.5 and
    // still overlaps them; at 6 it begins at 4.5, and sharing an edge does not count as touching.
    MoveTo(*plank, {5, 0});
    EXPECT_TRUE(plank->CanPlace());
    MoveTo(*plank, {6, 0});
    EXPECT_FALSE(plank->CanPlace());
    plank->IgnoreBounds = true;
    EXPECT_FALSE(plank->CanPlace()) << "the answer holds for the step";
    RunFrames();
    EXPECT_TRUE(plank->CanPlace());
}

TEST_F(PlacementTest, APieceAttachedAfterALongRestIsHeldAtItsPlaceOnTheOther) {
    Ref<Placeable> plank = Put("platforms/plank", {0, 0});
    Ref<Placeable> crate = Put("platforms/crate", {0, 1});
    RunSeconds(5);
    plank->AttachPiece(*crate);
    // Pushes the crate half a cell off its place. The next frame must bring it back to (0, 1),
    // though neither piece had moved for five seconds before they were joined.
    crate->GetObject().SetLocalPosition(crate->GetObject().LocalPosition() + Vec3(0.5f, 0, 0));
    RunFrames();
    EXPECT_LT(glm::distance(crate->GetObject().Position2D(), Vec2(0, 1)), 1e-4f);
}

TEST_F(PlacementTest, LostProbeIsReportedAndLetsThePieceGo) {
    Put("platforms/crate", {0, 0});
    Ref<Placeable> crate = Carry("platforms/crate", {0, 0});
    EXPECT_FALSE(crate->CanPlace());
    // The null goes in front of the real probes, which still find the standing crate. A yes from
    // CanPlace therefore shows that the null settles the answer before they are asked.
    crate->PlacementCollidersNew.insert(crate->PlacementCollidersNew.begin(), nullptr);
    RunFrames();
    // Has to exist before the call that logs the warning.
    ExpectedLog warning("Collider for piece is NULL. It might be placeable when it should not be!");
    EXPECT_TRUE(crate->CanPlace());
}

TEST_F(PlacementTest, PieceIsSolidOnlyWhileItStands) {
    Ref<Placeable> plank = Carry("platforms/plank", {0, 0}, 100);
    EXPECT_FALSE(IsSolidAt({0, 0}));
    plank->Place(2);
    // Carried at 100 degrees, it settles at 90, so its length now runs up and down and covers (0,
    // 1).
    EXPECT_NEAR(plank->GetObject().Angle(), 90, 0.01);
    EXPECT_TRUE(IsSolidAt({0, 1}));
    StartPhase(GamePhase::PLAY);
    EXPECT_TRUE(IsSolidAt({0, 1}));

    StartPhase(GamePhase::PLACE);
    LiftPiece(*plank);
    EXPECT_FALSE(IsSolidAt({0, 0}));
    MoveTo(*plank, {5, 5});
    // Takes it back to where it last stood, not to where it was carried.
    plank->ResetTransform(2);
    EXPECT_EQ(plank->GetObject().Position2D(), Vec2(0, 0));
}

TEST_F(PlacementTest, PieceSettlesOnTheNearestQuarterTurnAndAHalfOnTheEvenOne) {
    // The angle is divided by 90 and rounded, with halves going to the even number: 45 gives 0.5
    // and so 0, 135 gives 1.5 and so 2, which is 180, and 225 gives 2.5 and so 2 again. 315 gives
    // 3.5 and so 4, a full circle.
    const std::pair<float, float> turns[] = {{45, 0}, {100, 90}, {135, 180}, {225, 180}, {315, 0}, {-45, 0}};
    for (const auto& [carried, placed] : turns) {
        Ref<Placeable> plank = Carry("platforms/plank", {0, 0}, carried);
        plank->Place(1);
        // The remainder folds the difference into -180 to 180, so a plank at 360 passes for 0.
        EXPECT_NEAR(std::remainder(plank->GetObject().Angle() - placed, 360.0f), 0, 0.01) << carried;
        // Frees the cell at once, as the next plank is laid on the same spot.
        plank->GetObject().DestroyNow();
    }
}

TEST_F(PlacementTest, OnlyAPlayerByTouchNeedsTheControlsOutToPlace) {
    Template<>("input/touch_controls").Instantiate();
    TouchManager::SetControlsEnabled(false);
    Ref<Placeable> crate = Carry("platforms/crate", {0, 0});
    // The kind of the latest input decides whether the controls matter, so the manager is told of
    // the main controller after this click and again after the tap below.
    Click({600, 300});
    TouchManager::OnMainControllerChanged(true);
    RunFrames();
    EXPECT_TRUE(crate->CanPlace()) << "keyboard and mouse";

    TapScreen({600, 300});
    TouchManager::OnMainControllerChanged(true);
    RunFrames();
    EXPECT_FALSE(crate->CanPlace());
    TouchManager::SetControlsEnabled(true);
    RunFrames();
    EXPECT_TRUE(crate->CanPlace());
}

TEST_F(PlacementTest, ForbiddenProbeRefusesOnlyWhatTheRequiredOneHoldsOn) {
    Spawn(R"(<object template="pieces/level/ground" size="3 1" position="0 -1"/>)");
    Spawn(R"(<object template="pieces/level/ground" position="10 -1"/>)");
    Spawn(R"(<object template="pieces/level/ground" position="11 -1"/>)");
    // Two grips one cell apart: the plain one must find a hold, and the wary one objects if it
    // holds on to the same object. Over the wide ground both find one object and the hook is
    // refused. At x 10 they are over two separate grounds, which is allowed.
    Ref<Placeable> hook = Spawn(R"(<object template="pieces/base"><Placeable/>
        <object template="pieces/parts/grip"/>
        <object name="Wary" template="pieces/parts/grip" position="1 0">
          <CheckColliding Required="false" AntiRequired="true"/></object></object>)")
                              ->Find<Placeable>();
    // Spawned from markup instead of by Carry, so it is picked up and opened for placement by
    // hand.
    hook->PickUp();
    hook->EnablePlacement(true);
    MoveTo(*hook, {0, 0});
    EXPECT_FALSE(hook->CanPlace()) << "both on one ground";
    MoveTo(*hook, {10, 0});
    EXPECT_TRUE(hook->CanPlace());
    MoveTo(*hook, {-10, 0});
    EXPECT_FALSE(hook->CanPlace()) << "nothing to hold on to";
}

TEST_F(PlacementTest, AttachmentNeedsSomethingToHoldOnTo) {
    Spawn(R"(<object template="pieces/level/ground" position="9 0"/>)");
    Put("platforms/plank", {0, 0});
    Ref<Placeable> thorn = Carry("test/thorn", {0, 2});
    EXPECT_FALSE(thorn->CanPlace());
    // At (0, 2) an empty cell lay between the thorn and the plank. Here it sits right on the
    // plank's last cell.
    MoveTo(*thorn, {1, 1});
    EXPECT_TRUE(thorn->CanPlace());
    MoveTo(*thorn, {9, 1});
    EXPECT_TRUE(thorn->CanPlace());
    thorn->Place(1);
    // The ground holds the thorn but is not a piece, so it does not become its parent.
    EXPECT_FALSE(thorn->ParentPiece);
    // This is the thorn's own cell: the thorn does not keep a crate out of it.
    EXPECT_TRUE(Carry("platforms/crate", {9, 1})->CanPlace());
}

TEST_F(PlacementTest, RiderIsLiftedAndPutDownWithItsPiece) {
    Ref<Placeable> plank = Put("platforms/plank", {0, 0});
    Ref<Placeable> thorn = Put("test/thorn", {1, 1});
    ASSERT_EQ(thorn->ParentPiece, plank);
    EXPECT_TRUE(plank->AttachedBy.contains(thorn));

    LiftPiece(*plank);
    MoveTo(*plank, {10, 0});
    EXPECT_TRUE(thorn->PickedUp());
    EXPECT_FALSE(thorn->Group);
    // The rider keeps its offset of (1, 1) from the plank, so (10, 0) for the plank means (11, 1)
    // for the thorn.
    EXPECT_EQ(thorn->GetObject().Position2D(), Vec2(11, 1));
    EXPECT_TRUE(plank->CanPlace());

    // Laying the plank also lays its rider for the same player, and the two get a group again.
    plank->Place(2);
    EXPECT_EQ(thorn->placedByPlayerNumber, 2);
    ASSERT_TRUE(plank->Group);
    EXPECT_EQ(thorn->Group, plank->Group);

    LiftPiece(*thorn);
    EXPECT_FALSE(thorn->GetObject().Parent());
    EXPECT_TRUE(plank->ChildPieces.empty());
    // With its only rider gone, the plank has nothing to be grouped with.
    EXPECT_FALSE(plank->Group);
}

TEST_F(PlacementTest, VariantIsOnePieceWithNumberedParts) {
    Placeable::SetInitialSequenceID(0);
    Ref<Placeable> plank = Carry("test/thorny_plank", {0, 0});
    Ref<Placeable> thorn = plank->ChildPieces.at(0);
    // New IDs go up in steps of 2: from 0 the plank gets 2 and its thorn 4.
    EXPECT_EQ(plank->ID, 2);
    EXPECT_EQ(thorn->ID, 4);
    EXPECT_EQ(plank->ArtSprites.size(), 1);
    EXPECT_TRUE(plank->CanPlace());

    // An ID is player * 1,000,000 + sequence * 10 + part. Player 2 with sequence 1234 makes the
    // plank 2,012,340, and the thorn, as part 1, 2,012,341.
    plank->GenerateIDOnPick(1234, 2);
    EXPECT_EQ(Placeable::FindByID(2'012'341), thorn);
    EXPECT_EQ(thorn->GetOriginalSequenceID(), 1234);
    plank->ID = 3'000'105;
    // The last digit of the plank's own ID is dropped before the part number goes in: 3,000,105
    // becomes 3,000,100, plus 1 for the thorn.
    plank->UpdateChildIDs();
    EXPECT_EQ(thorn->ID, 3'000'101);
    // The formula also holds for a negative player: -1,000,000 + 5,000 is -995,000.
    plank->GenerateIDOnPick(500, -1);
    EXPECT_EQ(plank->ID, -995'000);
    plank->ID = 1'000'000;
    EXPECT_EQ(plank->GetOriginalSequenceID(), 0);

    EXPECT_EQ(Spawn(R"(<object name="Fixed"><Placeable ID="57"/></object>)")->Find<Placeable>()->ID, 57);
    // An ID written in the markup moves the sequence along, so the next new piece gets 57 + 2.
    EXPECT_EQ(Object::Create("Fresh")->Add<Placeable>()->ID, 59);
}

TEST_F(PlacementTest, DestroyedPieceTakesItsRidersAndFreesTheRest) {
    Ref<Placeable> plank = Put("platforms/plank", {0, 0});
    Ref<Placeable> thorn = Put("test/thorn", {1, 1});
    Ref<Placeable> crate = Put("platforms/crate", {2, 0});
    plank->AttachPiece(*crate);

    // The run's first frame must not bring it back.
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLAY});
    plank->DestroySelf(false, true, true);
    // The second call must change nothing: another round of debris would raise the count of roots
    // below.
    plank->DestroySelf(false, true, true);
    EXPECT_EQ(Scene::Roots().size(), 4) << "the plank, the crate, and debris of the plank and the thorn";
    RunSeconds(2);
    StartPhase(GamePhase::PLACE);
    // The debris is gone by now. The plank and thorn still exist, marked, hidden and no longer
    // solid, and only the freed crate can be stood on.
    EXPECT_EQ(Scene::Roots().size(), 2);
    for (Placeable* gone : {plank, thorn}) {
        EXPECT_TRUE(gone->MarkedForDestruction());
        EXPECT_FALSE(gone->ArtSprites[0]->IsEnabled());
    }
    EXPECT_FALSE(IsSolidAt({0, 0}));
    EXPECT_TRUE(IsSolidAt({2, 0}));

    Ref<Placeable> neverPlaced = Carry("platforms/log", {0, 5});
    neverPlaced->DestroySelf(true, false, true);
    RunFrames();
    // Unlike the plank, which stood, a piece that was never placed is really gone a frame later,
    // so the plank, thorn and crate are the three left.
    EXPECT_FALSE(neverPlaced);
    EXPECT_EQ(Placeable::AllPlaceables().size(), 3);
}

TEST_F(PlacementTest, StripKeepsThePartsThatFitAndCapsEachStretch) {
    Ref<Placeable> plank = Put("platforms/plank", {-1, 0});
    Ref<Placeable> crate = Put("platforms/crate", {1, 0});
    Ref<MultipieceBlock> strip = Carry("test/strip", {0, 5}).As<MultipieceBlock>();
    EXPECT_FALSE(strip->CanPlace());
    // The five parts lie at x -2 to 2. The plank carries -2, -1 and 0, the crate carries 1, and
    // nothing is under 2. One part that fits is enough for CanPlace, while CanPlaceWithParts wants
    // them all.
    MoveTo(*strip, {0, 1});
    EXPECT_TRUE(strip->CanPlace());
    EXPECT_FALSE(strip->CanPlaceWithParts());

    strip->Place(1);
    RunFrames(2);
    std::vector<std::string> pictures;
    for (MultipiecePart* part : strip->Parts) pictures.push_back(part->PartSprite->image.Name());
    // The part over the gap is gone. The three on the plank show a start, a middle and an end, and
    // the one on the crate is a stretch of its own.
    ASSERT_THAT(pictures, ElementsAre("pieces/crate", "pieces/plank", "pieces/log", "pieces/crate"));
    EXPECT_EQ(strip->Parts[3]->ParentPiece, crate);

    plank->DestroySelf(false, false, false);
    RunFrames();
    // The part on the crate keeps the strip alive; it goes only when its last support does.
    EXPECT_FALSE(strip->MarkedForDestruction());
    crate->DestroySelf(false, false, false);
    RunFrames();
    EXPECT_TRUE(strip->MarkedForDestruction());
}

TEST_F(PlacementTest, SignShowsWhileNoPartOfAStripFits) {
    Put("platforms/crate", {0, 0});
    Ref<Object> strip = Spawn(R"(<object template="pieces/test/strip" position="0 5"><object name="Sign">
        <Sprite image="ui/cross"/><AttachmentIndicator attachementParts="../Part0, ../Part2"/></object></object>)");
    const Sprite& sign = *strip->FindChild("Sign")->Find<Sprite>();
    RunFrames(2);
    EXPECT_TRUE(sign.image);
    // Only the middle part is over the crate now, and one listed part that fits is enough to take
    // the sign away.
    MoveTo(*strip->Find<Placeable>(), {0, 1});
    EXPECT_FALSE(sign.image);
}

TEST_F(PlacementTest, IceStripSignsThatItNeedsSomethingUnderIt) {
    Put("platforms/crate", {0, 0});
    Ref<Placeable> ice = Carry("platforms/ice", {0, 5});
    const Sprite& sign = *ice->GetObject().FindChild("Guides/Sign")->Find<Sprite>();
    RunFrames(2);
    EXPECT_TRUE(sign.image);
    MoveTo(*ice, {0, 1});
    RunFrames();
    EXPECT_FALSE(sign.image);
    MoveTo(*ice, {0, 7});
    RunFrames();
    EXPECT_TRUE(sign.image);
}

TEST_F(PlacementTest, LiftedStripGathersItsParts) {
    Ref<Placeable> log = Put("platforms/log", {0, 0});
    Put("platforms/log", {10, 0});
    Ref<MultipieceBlock> strip = Put("test/strip", {0, 1}).As<MultipieceBlock>();
    EXPECT_EQ(log->ChildPieces.size(), 5);

    LiftPiece(*strip);
    MoveTo(*strip, {10, 1});
    EXPECT_TRUE(log->ChildPieces.empty());
    // The parts return from the log to the strip and to their old spacing: the last one is 2 to
    // the right of the centre, at 10 + 2.
    EXPECT_EQ(strip->Parts[4]->GetObject().Position2D(), Vec2(12, 1));
    EXPECT_TRUE(strip->CanPlaceWithParts());
    strip->Place(1);
    RunFrames(2);
    EXPECT_EQ(strip->Parts.size(), 5);
}

}  // namespace
}  // namespace brambleton
