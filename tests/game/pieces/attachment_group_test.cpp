/*
 * Links pieces into groups and checks what holds as the groups are joined, merged and taken apart.
 * A group of still pieces has no top; once one that moves is linked in, it becomes the top and the
 * others hang below it as parents and children. When a piece is lifted or destroyed, whatever it
 * cut off from the top must leave the group. The fixture gives five still pieces and one mover,
 * all placed.
 */
#include "game/pieces/attachment/attachment_group.h"

#include "engine/render/sprite.h"
#include "engine/system/math/random.h"
#include "piece_fixture.h"

namespace brambleton {
namespace {

using ModType = PhysicsModifier::ModType;

/// A sticky piece that turns.
class Turntable : public Placeable {
public:
    Turntable() { pms = {{ModType::Rotation, 90, nullptr}, {ModType::Friction, 1, nullptr}}; }
    PhysicsModifiers GetPhysicsModifier() override { return StoredModifiers(); }
    PhysicsModifiers GetPhysicsModifiers() override { return StoredModifiers(); }
};

class AttachmentGroupTest : public PieceTest {
protected:
    template <class Kind = Placeable>
    static Placeable& New() {
        Placeable& piece = *Object::Create("Piece")->Add<Kind>();
        piece.Place(1);
        return piece;
    }

    // Needs at least two pieces: the first two found the group, and each later one is linked to
    // the one before it, so {a, b, c} gives the links a-b and b-c.
    static std::shared_ptr<AttachmentGroup> Chain(std::vector<Placeable*> pieces) {
        auto group = AttachmentGroup::Create(*pieces[0], *pieces[1]);
        for (size_t i = 2; i < pieces.size(); ++i) group->AddLink(*pieces[i - 1], *pieces[i], false);
        return group;
    }

    Placeable &a = New(), &b = New(), &c = New(), &d = New(), &e = New();
    Placeable& mover = New<Turntable>();
};

TEST_F(AttachmentGroupTest, MovingPieceCarriesTheWholeGroup) {
    Placeable& crate = *Put("platforms/crate", {3, 0});
    auto group = Chain({&a, &crate});
    EXPECT_FALSE(group->TopParent());
    EXPECT_FALSE(crate.ParentPiece);

    group->AddLink(a, mover, true);
    EXPECT_EQ(group->PieceCount, 3);
    EXPECT_EQ(&crate.GetTopPiece(), &mover);
    // Only the rotation, the first of the mover's two modifiers, reaches the crate; the friction
    // does not.
    EXPECT_THAT(crate.GetPhysicsModifiers(), testing::ElementsAre(mover.GetPhysicsModifier()[0]));
    EXPECT_FLOAT_EQ(mover.calculateMassRatio(), 3);
    crate.UpdateSortOrder();
    EXPECT_EQ(crate.ArtSprites[0]->sortingLayer.Name(), "MovingBlocks");

    // The crate is nudged by 0.04 to see that its place in the group wins: the nudge is gone
    // afterwards, and (3, 0) turned by 90 degrees about the origin is (0, 3).
    crate.GetObject().SetPosition(Vec2(3, 0.04f));
    mover.GetObject().SetAngle(90);
    RunFrames();
    EXPECT_TRUE(IsSolidAt({0, 3}));
    EXPECT_EQ(crate.GetObject().LocalPosition(), Vec3(3, 0, 0));
}

TEST_F(AttachmentGroupTest, PairIsLinkedOnlyOnce) {
    auto group = Chain({&a, &b});
    ExpectedLog refusal("Already exists");
    // A pair is the same in either order, so b-a is refused once a-b is there, and forcing it adds
    // no second link.
    EXPECT_FALSE(group->AddLink(b, a, false));
    group->ForceAddLink(b, a);
    EXPECT_EQ(group->links.size(), 1);
}

TEST_F(AttachmentGroupTest, GroupsMergeUnlessBothMove) {
    auto still = Chain({&a, &b});
    auto moving = Chain({&mover, &c});
    // Each group has a turntable of its own, and a merged group could follow only one.
    EXPECT_FALSE(AttachmentGroup::MergeGroups(moving, Chain({&New<Turntable>(), &d})));
    // The group that moves is the one kept, though it comes second here, and the still pieces go
    // over to it.
    EXPECT_EQ(AttachmentGroup::MergeGroups(still, moving), moving);
    EXPECT_EQ(b.Group, moving);
    EXPECT_EQ(b.ParentPiece.Get(), &mover);
    EXPECT_EQ(moving->PieceCount, 2);
}

TEST_F(AttachmentGroupTest, WhatLosesTheTopPieceIsLeftBehind) {
    auto group = Chain({&mover, &a, &b, &c, &d});
    // With e also on b, lifting b cuts off two branches: c and d stay linked in a new group, while
    // e is alone and gets none.
    group->AddLink(b, e, false);
    LiftPiece(b);

    EXPECT_EQ(a.Group, group);
    EXPECT_EQ(mover.ChildPieces.size(), 1);
    ASSERT_TRUE(c.Group);
    EXPECT_NE(c.Group, group);
    EXPECT_EQ(c.Group, d.Group);
    EXPECT_FALSE(e.Group);
    for (Placeable* loose : {&b, &c, &d, &e}) EXPECT_FALSE(loose->GetObject().Parent());

    // Only the mover would be left, and a group of one is dissolved, which its id of -1 shows.
    LiftPiece(a);
    EXPECT_EQ(group->id, -1);
    EXPECT_FALSE(mover.Group);
}

TEST_F(AttachmentGroupTest, PieceFallsOffWithItsOnlyGlue) {
    Placeable& glue = *Carry("test/thorn", {0, 1});
    mover.AttachPiece(glue);
    glue.Place(1);
    Placeable& crate = *Put("platforms/crate", {5, 5});
    // The crate is linked to the mover as well as to the glue, but AttachedBy names the glue
    // alone. Once that is destroyed the crate must come off, whatever its link to the mover.
    mover.Group->AddLink(mover, crate, true);
    mover.Group->ForceAddLink(glue, crate);
    crate.AttachedBy.insert(&glue);

    glue.DestroySelf(false, false, false);
    EXPECT_FALSE(crate.Group);
    EXPECT_FALSE(crate.ParentPiece);
    EXPECT_TRUE(mover.ChildPieces.empty());
}

TEST_F(AttachmentGroupTest, AttachPointFindsThePieceThatCameLater) {
    Ref<Placeable> glue = Spawn(R"(<object template="pieces/base"><Placeable/>
        <object template="pieces/parts/attach_point" position="0 1"/></object>)")
                              ->Find<Placeable>();
    RunFrames(2);
    EXPECT_TRUE(glue->CanPlace());
    glue->Place(1);
    EXPECT_TRUE(glue->GetPiecesAtAttachPoints().empty());
    Ref<Placeable> crate = Carry("platforms/crate", {0, 1});
    // The crate is on the spot but still in hand, and counts only once it is placed.
    EXPECT_TRUE(glue->GetPiecesAtAttachPoints().empty());
    crate->Place(1);
    EXPECT_THAT(glue->GetPiecesAtAttachPoints(), testing::Contains(crate));
}

TEST_F(AttachmentGroupTest, SetPiecesConnectOnlyThroughSetPieces) {
    // The chain is mover, a, b, c, d, with b and d no set pieces. So a touches the mover directly,
    // while c reaches it only through b and is not connected; from d the search meets only c and
    // finds none.
    mover.isSetPiece = a.isSetPiece = c.isSetPiece = true;
    auto group = Chain({&mover, &a, &b, &c, &d});
    EXPECT_TRUE(group->ContainsMixedPieces());
    EXPECT_TRUE(group->SetPieceConnected(a));
    EXPECT_FALSE(group->SetPieceConnected(c));
    EXPECT_EQ(group->FindFirstConnectedSetPiece(b).Get(), &a);
    EXPECT_FALSE(group->FindFirstConnectedSetPiece(d));
}

TEST_F(AttachmentGroupTest, PieceCannotCarryItsOwnAncestor) {
    a.AttachPiece(b);
    b.AttachPiece(c);
    c.AttachPiece(a);
    EXPECT_EQ(&c.GetTopPiece(), &a);

    // Here b changes hands from a to d and then takes its former carrier, so d ends up with all
    // four, each counted once.
    d.AttachPiece(b);
    b.AttachPiece(a);
    EXPECT_EQ(d.GetTotalMass(), 4);
}

TEST_F(AttachmentGroupTest, AnyContraptionCanBeTakenApartInAnyOrder) {
    RandomSource random(7);
    for (int round = 0; round < 200; ++round) {
        // One mover for each contraption, as a group takes no second; the shuffle puts it anywhere
        // in the build.
        std::vector<Placeable*> pieces{&New<Turntable>()};
        for (int i = 0; i < 7; ++i) pieces.push_back(&New());
        random.Shuffle(pieces);
        auto group = Chain({pieces[0], pieces[1]});
        for (int i = 2; i < Count(pieces); ++i) group->AddLink(*pieces[random.Range(0, i)], *pieces[i], i % 2);
        // Ties the first piece to the last, which closes a loop unless they are linked already, so
        // a lifted piece may leave another way round to the top.
        group->ForceAddLink(*pieces[0], *pieces.back());

        random.Shuffle(pieces);
        // The order of lifting has nothing to do with that of building, and each piece must come
        // away bare, whether the group is still whole or nearly gone.
        for (Placeable* lifted : pieces) {
            LiftPiece(*lifted);
            ASSERT_FALSE(lifted->Group || lifted->ParentPiece) << round;
            ASSERT_TRUE(lifted->ChildPieces.empty()) << round;
        }
    }
}

}  // namespace
}  // namespace brambleton
