/*
 * Checks the two sides of honey in free play: as glue, it joins a piece put over it to the moving
 * contraption it rests on, and as a sticky patch it lowers a character's jump. A turntable made in
 * code serves as the moving part, and a crate is grouped with it by hand before any honey is laid.
 * Pieces must go down from the bottom up, as honey attaches to what is already there.
 */
#include "engine/render/sprite.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/traps/honey/honey_piece.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// Something that turns, which is what glue is for.
class Turntable : public Placeable {
public:
    // The rotation modifier is what makes this a moving part. Without it, honey on the crate would
    // have no motion to pass on.
    Turntable() { pms = {{PhysicsModifier::ModType::Rotation, 90, nullptr}}; }
    PhysicsModifiers GetPhysicsModifier() override { return StoredModifiers(); }
};

class HoneyTest : public MatchTest {
protected:
    void SetUp() override {
        StartMatch(GameMode::FREEPLAY);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    }

    /// Places a piece as the cursor would, and lets the round controller see to the glue.
    static Ref<Placeable> Put(const std::string& name, Vec2 position) {
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name).Instantiate({.position = Vec3(position, 0)});
        // Placement checks need a few frames to see the piece at its spot before CanPlace is
        // asked, and the frames after Place give the glue time to be made.
        piece->PickUp();
        piece->EnablePlacement(false);
        RunFrames(2);
        EXPECT_TRUE(piece->CanPlace()) << name;
        piece->Place(1);
        RunFrames(3);
        return piece;
    }

    /// The highest the character's feet get in one held jump from where it stands.
    float JumpHeight() {
        Character& hero = CharacterOf(1);
        const float floor = hero.GetObject().Position().y;
        float peak = floor;
        // Holds the button until the character has dropped 0.05 below its highest point. Starting
        // at y = 1 with a peak of 3, it lets go below 2.95 and the result is 2.
        HoldUntil(1, AcceptButton, [&] {
            peak = std::max(peak, hero.GetObject().Position().y);
            return hero.GetObject().Position().y < peak - 0.05f;
        });
        // Waits for the landing, so that the caller can steer or jump again from the ground.
        EXPECT_TRUE(WaitUntil([&] { return hero.OnGround(); }));
        return peak - floor;
    }
};

TEST_F(HoneyTest, GluesWhatIsPutOverItToTheContraptionItRestsOn) {
    Placeable& turntable = *Object::Create("Turntable")->Add<Turntable>();
    turntable.Place(1);
    const Ref<Placeable> below = Put("platforms/crate", {0, 4});
    // Joins the crate to the turntable directly, so the honey finds a contraption under it.
    AttachmentGroup::Create(turntable, *below);
    const Ref<Placeable> honey = Put("items/honey", {0, 5});
    EXPECT_EQ(honey->ParentPiece, below);
    // Goes into the same cell as the honey, which is how a piece gets glued.
    const Ref<Placeable> above = Put("platforms/crate", {0, 5});
    ASSERT_TRUE(above->Group);
    // The upper crate touches only honey, so it can have the turntable as its top piece only
    // through the glue.
    EXPECT_EQ(&above->GetTopPiece(), &turntable);
    EXPECT_TRUE(above->AttachedBy.contains(honey));
    EXPECT_TRUE(honey.As<HoneyPiece>()->HasReverseAttachment());
    EXPECT_FALSE(honey.As<HoneyPiece>()->CanStickItToPlayers()) << "it holds its own contraption together";
}

TEST_F(HoneyTest, GlowsInItsCellOnlyWhileItCouldStillHoldAPieceToAMovingContraption) {
    const auto glow = [](const Ref<Placeable>& honey) -> Sprite& {
        return *honey->GetObject().FindChild("Ready")->Find<Sprite>();
    };
    Placeable& turntable = *Object::Create("Turntable")->Add<Turntable>();
    turntable.Place(1);
    const Ref<Placeable> below = Put("platforms/crate", {0, 4});
    AttachmentGroup::Create(turntable, *below);
    const Ref<Placeable> moving = Put("items/honey", {0, 5});
    // This one lies on its own, away from the turntable, for comparison.
    const Ref<Placeable> standing = Put("items/honey", {-7, 1});
    // Gives the glow time to build up before its alpha is measured.
    RunSeconds(1);
    Screenshot("honey_ready");
    EXPECT_TRUE(glow(moving).IsEnabled());
    EXPECT_GT(glow(moving).color.a, 0.8f);
    EXPECT_FALSE(glow(standing).IsEnabled()) << "nothing moves it";

    Put("platforms/crate", {0, 5});
    RunSeconds(1);
    EXPECT_FALSE(glow(moving).IsEnabled()) << "it holds a piece already";
}

TEST_F(HoneyTest, HoldsCharactersDownUntilItIsGlueBetweenContraptionParts) {
    const Ref<HoneyPiece> honey = Put("items/honey", {-7, 1}).As<HoneyPiece>();
    HoldUntil(1, BackButton, [] { return CharacterOf(1).Enabled(); });
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    // Stops the character about at the middle of the honey, which lies at x = -7, and the pause
    // after it lets the run die down before the jump.
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > -7.1f; });
    RunSeconds(0.5);
    const float sticky = JumpHeight();
    // Four cells further on there is no honey, so the same jump gives the height to compare with.
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > -3; });
    RunSeconds(0.5);
    const float plain = JumpHeight();
    // Both limits are relative to the plain jump: if that reaches 2, the sticky one must lie
    // between 0.6 and 1.6.
    EXPECT_LT(sticky, plain * 0.8f) << sticky << " against " << plain;
    EXPECT_GT(sticky, plain * 0.3f) << "it still lets go";

    // With this set, honey no longer offers any modifier to act on a character.
    honey->NotSticky = true;
    EXPECT_TRUE(honey->GetPhysicsModifier().empty());
}

}  // namespace
}  // namespace brambleton
