/*
 * Checks the game's pieces, as loaded from their templates, against the code that lists, places
 * and draws them. Most tests read the one shared catalogue, while the variant and pool tests build
 * a short list by hand so that each expected number can be counted from it. Pieces made for
 * measuring are destroyed before the next is made, since they would otherwise stand in the same
 * place.
 */
#include "engine/assets/content_node.h"
#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "game/pieces/catalogue/block_group.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/collision/collider_mode_control.h"
#include "game/pieces/collision/collision_tag.h"
#include "piece_fixture.h"

namespace brambleton {
namespace {

class CatalogueTest : public PieceTest {
protected:
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
};

/// Every collider switches with the phases, and says what it is alike to those that go by its tag text and those
/// that go by its `CollisionTag`. A probe is judged by its own mask alone, so its text may say less.
void ExpectCollidersAreTagged(const Template<Placeable>& kind) {
    const Ref<Placeable> piece = kind.Instantiate();
    for (const Ref<Collider>& collider : piece->FindAllInChildren<Collider>(Inactive::Include)) {
        const Object& object = collider->GetObject();
        SCOPED_TRACE(object.Path());
        const Ref<CollisionTag> tag = collider->Find<CollisionTag>();
        ASSERT_TRUE(tag);
        EXPECT_TRUE(collider->Find<ColliderModeControl>());
        const Tag text = TagComparer::GetMaskFromTagString(object.Tag());
        // With text bits 01 and a mask of 11 a probe passes, as the mask holds all that the text
        // says, but any other collider fails, as there the two must be equal.
        if (collider->Find<CheckColliding>()) {
            EXPECT_TRUE(HasAll(tag->bitMask, text)) << object.Tag();
        } else {
            EXPECT_EQ(tag->bitMask, text) << object.Tag();
        }
    }
    piece->GetObject().DestroyNow();
}

TEST_F(CatalogueTest, EveryPieceIsComplete) {
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        const Placeable& piece = *catalogue.GetPlaceableByIndex(index);
        SCOPED_TRACE(piece.Name);
        // A piece's place in the list must be the index it reports, so moving an entry without
        // changing its index fails here.
        EXPECT_EQ(piece.Find<PlaceableMetadata>()->blockSerializeIndex(), index);
        EXPECT_NE(piece.placeableTag, PlaceableTag::None);
        EXPECT_FALSE(piece.SFXEventName.empty());
        if (!piece.TwitchShortName.empty()) {
            EXPECT_FALSE(Localization::Translate("Twitch Voting/Terms/" + piece.TwitchShortName).empty());
        }
        ExpectCollidersAreTagged(catalogue.allBlockTemplates[index]);
    }
    for (const char* levelPiece : {"pieces/level/start", "pieces/level/goal"}) {
        SCOPED_TRACE(levelPiece);
        const Template<Placeable> piece(levelPiece);
        EXPECT_NE(piece->placeableTag, PlaceableTag::None);
        ExpectCollidersAreTagged(piece);
    }
    EXPECT_FALSE(catalogue.GetPlaceableByIndex(-1));
    EXPECT_EQ(catalogue.GetIndexForPlaceable("Sofa"), -1);
}

TEST_F(CatalogueTest, PieceHoldsAtMostNineInside) {
    const auto withInside = [](int count) {
        // The x delimiter is needed because a closing parenthesis stands right before a quote in
        // the inner name, which would end a plain raw string. The box's own Placeable is not
        // counted: nine inside make ten in all and still load.
        return fmt::format(R"x(<object name="Box"><Placeable/><repeat count="{}">
            <object name="Inner$(i)"><Placeable/></object></repeat></object>)x",
                           count);
    };
    EXPECT_TRUE(Spawn(withInside(9)));
    EXPECT_THROW(Spawn(withInside(10)), ContentError);
}

TEST_F(CatalogueTest, PlainPlatformsFillWholeCellsHoweverTheyAreTurned) {
    for (const Template<Placeable>& kind : catalogue.allBlockTemplates) {
        if (kind->placeableTag != PlaceableTag::StaticBlock || kind->Category != PieceCategory::PLATFORM) continue;
        for (float angle : {0, 90, 180, 270}) {
            Ref<Placeable> piece = kind.Instantiate({.rotation = FromAngle(angle)});
            // The offset is read after the turn and applied before placing, so that the cells land
            // on whole coordinates, where the loops below look for them.
            piece->GetObject().SetPosition(piece->GetTransformedPlacementOffset());
            piece->Place(1);
            int cells = 0;
            for (int x = -5; x <= 5; ++x) {
                for (int y = -5; y <= 5; ++y) {
                    // A cell counts when its middle and two opposite corners are solid. Cell (2,
                    // 1) is tried at (1.55, 0.55), (2.45, 1.45) and (2, 1); staying 0.05 inside
                    // the edge keeps a neighbour from answering for it. Cells more than 5 from the
                    // origin are not seen, so a piece reaching further needs wider loops.
                    cells +=
                        IsSolidAt({x - 0.45f, y - 0.45f}) && IsSolidAt({x + 0.45f, y + 0.45f}) && IsSolidAt({x, y});
                }
            }
            EXPECT_EQ(cells, kind->Area) << kind->Name << " at " << angle;
            piece->GetObject().DestroyNow();
        }
    }
}

TEST_F(CatalogueTest, VariantsFollowTheirBasePiece) {
    const Template<Placeable> plank("pieces/platforms/plank"), thorny("pieces/test/thorny_plank");
    PlaceableMetadataList small;
    small.allBlockTemplates = {Template<Placeable>("pieces/goal"), plank};
    small.extraBlocks = {Template<Placeable>("pieces/test/thorn"), thorny};

    // Of the two extra blocks only thorny plank counts as a variant. It takes the index of its
    // base, plank, which stands at 1 in allBlockTemplates.
    EXPECT_EQ(small.PlaceableVariants().size(), 1);
    EXPECT_EQ(small.FindVariantIndex(*thorny), 1);
    EXPECT_EQ(thorny->Find<PlaceableMetadata>()->blockSerializeIndex(), 1);
    ExpectedLog refusal("has no filter overrides");
    EXPECT_EQ(small.FindVariantIndex(*plank), -1);
}

TEST_F(CatalogueTest, PoolIsWeightedByTheRulesAlone) {
    BlockGroup& pool = *Spawn(R"(<object name="Pool"><BlockGroup RandomPool="pieces/platforms/crate,
        pieces/platforms/crate, pieces/platforms/plank, pieces/test/thorny_plank"/></object>)")
                            ->Find<BlockGroup>();
    EXPECT_EQ(pool.filterPool(), 4);
    EXPECT_EQ(BlockGroup::GetItemFilterWeight(*pool.RandomPool[0], 2), 1000);
    EXPECT_EQ(BlockGroup::GetItemFilterWeight(*pool.RandomPool[0], 0), 0);
    EXPECT_EQ(BlockGroup::GetItemFilterWeight(*pool.RandomPool[3], 1), 2000);

    GameSettings::GetInstance().SetBlockFrequency(catalogue.GetIndexForPlaceable("Plank"), 0);
    // Turning plank off also drops thorny plank, which follows its base, so 4 - 2 = 2 entries
    // remain. Both are crates: the pool is not empty, yet it offers a single kind.
    EXPECT_EQ(pool.filterPool(), 2);
    EXPECT_TRUE(pool.HasBlocksAfterFiltering());
    EXPECT_TRUE(pool.LacksVariety());
}

TEST_F(CatalogueTest, PiecesStandInALevel) {
    Spawn(
        R"(<object name="View" position="0 3 -250"><Camera fieldOfView="4" background="#a8dcf0" main="true"/></object>)");
    Spawn(R"(<object template="pieces/level/ground" size="9 5" position="-10 -3"/>)");
    Spawn(R"(<object template="pieces/level/ground" size="6 8" position="11.5 -2.5"/>)");
    Put("level/start", {-11.5f, 0});
    Put("level/goal", {13, 2});
    Put("platforms/stairs", {-7, 1});
    Put("platforms/plank", {-2, 2});
    Put("platforms/hedge", {2, 4.5f});
    Put("platforms/hay_bale", {6.5f, 3});
    Put("platforms/log", {3, -1});
    Put("traps/spike_ball", {3, 0});
    const Ref<Placeable> doomed = Put("platforms/bracket", {-4, 7});
    Carry("platforms/stone_block", {5.5f, -0.5f})->Tint();
    const Picture whole = Screenshot("pieces_placed");

    doomed->DestroySelf(false, true, false);
    RunSeconds(0.2);
    // The pixel is tied to the camera and to where the bracket stood, so moving either means
    // choosing it again.
    EXPECT_NE(Screenshot("pieces_destroyed").At(435, 195), whole.At(435, 195));
}

}  // namespace
}  // namespace brambleton
