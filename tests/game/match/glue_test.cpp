/*
 * Checks gluing twice over: first MayGlue alone, on small chains of pieces built by hand, then a
 * whole gluing in a running match. The rule tests spell each chain as a string and compare the
 * verdict with a table. The match test stacks a mover, a carrier, glue and a load, follows the
 * load up to the mover, and then takes away the condition that holds the glue.
 */
#include "game/match/control/glue_rules.h"
#include "game/pieces/attachment/attachment_group.h"
#include "game/pieces/placeable.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

// The stored rotation is what sets this piece apart from a plain Placeable: it is the mover that
// the rules look for.
class GluedMover : public Placeable {
public:
    GluedMover() { pms = {{PhysicsModifier::ModType::Rotation, 90, nullptr}}; }
    PhysicsModifiers GetPhysicsModifier() override { return StoredModifiers(); }
};

// Stands in for glue whose hold can be switched off at will through a public flag.
class TestGlue : public Placeable {
public:
    bool RequiredColliderConditionsSatisfied() override { return holds; }

    bool holds = true;
};

// The template in the match test names this component by its tag, which needs the registration.
REGISTER_COMPONENT(TestGlue);

class GlueRulesTest : public EngineTest {
protected:
    /// A chain of glued pieces, one to a letter, from the top: 'm' moves and 'b' does not; capitals are set pieces.
    /// Answers with the last.
    static Placeable& Chain(std::string_view letters) {
        Placeable* last = nullptr;
        for (char letter : letters) {
            Object& object = *Object::Create("Piece");
            Placeable& piece = std::tolower(letter) == 'm' ? *object.Add<GluedMover>() : *object.Add<Placeable>();
            piece.isSetPiece = std::isupper(letter);
            piece.Place(1);
            // The order of these two lines matters. Once Create has given the last piece a group,
            // an AddLink after it would link the same pair again. For "MBb" the M finds no
            // predecessor, the B makes a group with it, and the b is added to that group.
            if (last && last->Group) last->Group->AddLink(*last, piece, false);
            if (last && !last->Group) AttachmentGroup::Create(*last, piece);
            last = &piece;
        }
        return *last;
    }
};

TEST_F(GlueRulesTest, AContraptionHasOneMoverAndLeavesTheLevelsSetAlone) {
    // Chain answers with the last letter, so for "mb" the rule is handed the piece that does not
    // move and has to find the mover through the group. Thus "m" to "mb" is refused, as it would
    // make two movers, while "mb" to "bb" has one and joins. "B" to "B" joins with glue "B" but
    // not with "b".
    const struct {
        std::string_view touched, parent, glue;
        bool joins;
    } cases[] = {
        {"b", "b", "b", true},    {"m", "b", "b", true},     {"m", "m", "b", false},   {"m", "B", "b", false},
        {"M", "b", "b", true},    {"B", "B", "b", false},    {"B", "B", "B", true},    {"b", "mb", "b", true},
        {"m", "mb", "b", false},  {"B", "mb", "b", false},   {"B", "MB", "B", true},   {"mb", "b", "b", true},
        {"b", "bb", "b", false},  {"m", "bb", "b", true},    {"m", "Bb", "b", false},  {"bb", "m", "b", true},
        {"mb", "mb", "b", false}, {"mb", "bb", "b", true},   {"mb", "Bb", "b", false}, {"mb", "Bb", "B", true},
        {"MB", "bb", "b", true},  {"MbB", "bb", "b", false}, {"MBb", "bb", "b", true}, {"MBb", "bB", "B", false},
    };
    for (const auto& [touched, parent, glue, joins] : cases) {
        EXPECT_EQ(MayGlue(Chain(touched), Chain(parent), Chain(glue)), joins) << touched << " to " << parent;
    }

    // The table has "b" joining "mb" with glue "b", so the refusal here comes from the flag alone.
    Placeable& slippery = Chain("b");
    slippery.attachableWithGlue = false;
    EXPECT_FALSE(MayGlue(slippery, Chain("mb"), Chain("b")));
}

class GluePassTest : public MatchTest {
protected:
    static Ref<Placeable> Put(const Object& original, Vec2 position) {
        Ref<Placeable> piece = Instantiate(original, {.position = Vec3(position, 0)})->Find<Placeable>();
        piece->EnablePlacement(false);
        // Frames run both before and after Place, so the caller gets a piece whose placing has
        // already taken effect.
        RunFrames(2);
        piece->Place(1);
        RunFrames(3);
        return piece;
    }
};

TEST_F(GluePassTest, APiecePutOnGlueJoinsItsCarrierAndLooseGlueGoes) {
    const Object& crate = Templates::Get("pieces/platforms/crate");
    const Object& glueTemplate = Templates::Define("test/glue", R"(
        <object name="Glue" template="pieces/base" image="pieces/crate">
          <TestGlue/>
          <object name="Point" template="pieces/parts/attach_point"/>
        </object>)");
    StartMatch(GameMode::FREEPLAY);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));

    // The stack is built from the top down: the mover leads the group, the carrier hangs on it,
    // and the glue sits on the carrier.
    Placeable& mover = *Object::Create("Mover")->Add<GluedMover>();
    mover.Place(1);
    Ref<Placeable> carrier = Put(crate, {0, 4});
    AttachmentGroup::Create(mover, *carrier);
    Ref<Placeable> glue = Put(glueTemplate, {0, 5});
    carrier->AttachPiece(*glue);
    Match().AddBlock(*glue);

    // The load is placed exactly where the glue lies, one unit above the carrier. Its top piece
    // must then be the mover, two links up.
    Ref<Placeable> load = Put(crate, {0, 5});
    EXPECT_EQ(&load->GetTopPiece(), &mover);
    EXPECT_TRUE(load->AttachedBy.contains(glue));
    // Linking the carrier and attaching the glue by hand do not count; the load is the one piece
    // glued.
    EXPECT_EQ(StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::PiecesGlued).count, 1);

    glue.As<TestGlue>()->holds = false;
    Match().CheckAttachmentRequiredColliders();
    EXPECT_TRUE(glue->MarkedForDestruction());
    Match().DestroyMarkedPiecesNow();
    RunFrames();
    // Nothing is expected of this second check except that it gets through with the glue already
    // destroyed.
    Match().CheckAttachmentRequiredColliders();
}

}  // namespace
}  // namespace brambleton
