/*
 * Fills the box: works out how likely each piece is under the current rules, deals the pieces and
 * arranges them in a ring. Weights pass through two stages, with baseBlockWeights built from the
 * catalogue and the rules, and currentBlockWeights a copy skewed for the round, from which
 * SelectRandomPiece draws. The variant, bomb and coin lists are derived from the base weights and
 * must be rebuilt after them. ChoosePieces runs the whole sequence and spawns the result over the
 * network.
 */
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/match/party_box/party_box.h"
#include "game/pieces/catalogue/block_group.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

using enum PlaceableTag;

/// Pieces above this area count as large, those below as small.
constexpr float MiddlingArea = 4;

/// The chance of a glued variant when glue is at its highest frequency.
constexpr float GluedChance = 0.9f;

// A piece that the item filter does not list counts as frequency 0, which RulesAllow treats as
// forbidden.
int FrequencyOf(Placeable* piece) {
    const BlockData* entry = GameSettings::GetInstance().ItemFilter().find(piece);
    return entry ? entry->Frequency : 0;
}

// A piece made of several parts is allowed only if every part is; its own frequency is then not
// looked at. One part at frequency 0 is enough to rule it out.
bool RulesAllow(Placeable& piece) {
    if (piece.FilterOverride.empty()) return FrequencyOf(&piece) > 0;
    return std::ranges::all_of(piece.FilterOverride, [](const auto& part) { return FrequencyOf(part.Get()) > 0; });
}

// LayOut and BoundSetter both use this, so the size kept within the bounds is the size at which
// the piece is shown.
float ItemScale(const PickableBlock& item) {
    return GameSettings::GetInstance().partyBoxItemScale * item.PartyBoxScale;
}

}  // namespace

void PartyBox::ChoosePieces(int amount, const std::vector<Ref<Placeable>>& forceBlocks) {
    if (partybox_debug)
        Log::Info("PartyBox: Choose pieces: {} blocks and {} forced block(s).", amount, forceBlocks.size());
    ClearPieces();
    // The host may have changed how often pieces are dealt since the last box, on the pause tablet's rule book.
    InitializeWeightedBlockList();
    InitializeFilteredVariantList();
    InitializeFilteredBombsAndCoins();

    // Takes the whole list, so votes beyond the amount are dropped and do not carry over to the
    // next box.
    for (const Ref<PickableBlock>& voted : std::exchange(twitchSelectedItems, {})) {
        if (Count(pieces) < amount) Deal(*voted, "twitch selected item").isTwitchItem = true;
    }
    for (Placeable* forced : forceBlocks) {
        // Voted pieces come before forced ones and are not checked against the rules here. With an
        // amount of 5, two votes and one allowed forced piece, two places remain for random draws.
        if (Count(pieces) < amount && RulesAllow(*forced)) Deal(*forced->GetPickableBlock(), "forced block");
    }
    ComputeEffectiveBlockWeights();
    // The number of draws is fixed beforehand and a failed draw uses up its turn. The loop
    // therefore ends even if nothing can be drawn, and the box simply holds fewer pieces.
    for (int draws = amount - Count(pieces); draws > 0; --draws) {
        if (Ref<PickableBlock> drawn = SelectRandomPiece()) {
            Deal(*drawn, "random block");
        } else {
            Log::Error("Could not select a random block.");
        }
    }

    // Without the shuffle, voted and forced pieces would always take the first places on the ring.
    Random().Shuffle(pieces);
    for (int i = 0; i < Count(pieces); ++i) {
        // Needs the final number of pieces, hence a loop of its own after all dealing: five pieces
        // stand at 0, 72, 144, 216 and 288 degrees. Each is laid out and enabled before it is
        // spawned for the peers.
        LayOut(*pieces[i], 360.0f / static_cast<float>(pieces.size()) * static_cast<float>(i));
        pieces[i]->Enable();
        Net::Spawn(pieces[i]->GetObject());
    }
}

// Adds a copy of the template as a child of the box. The result refers to the piece itself and not
// to its entry in the list, so it stays valid when the list grows.
PickableBlock& PartyBox::Deal(const PickableBlock& pickableTemplate, std::string_view why) {
    if (partybox_debug) Log::Info("PartyBox: Added {}: {}", why, pickableTemplate.Name());
    return *pieces.emplace_back(Instantiate(pickableTemplate, {.parent = &GetObject()}));
}

void PartyBox::LayOut(PickableBlock& piece, float degrees) {
    piece.InPartybox = true;
    piece.ChangeArtLayer("Background 2");
    piece.GetObject().SetLayerRecursively(Layers::Index("UI"));
    piece.setInitialScale(ItemScale(piece));

    // The range is split to both sides of the ring: a RadiusRange of 0.4 moves a piece at most 0.2
    // inwards or outwards.
    const float radius = PlacementRadius + Random().Range(-RadiusRange / 2, RadiusRange / 2);
    Vec3 position = PlacementOffset + ToVec3(Rotated({radius, 0}, degrees));
    piece.UseStartPosition = true;
    piece.FindPartyBox = true;
    piece.StartPosition = position;
    // Each collider corrects the position left by the one before, so the order of PickColliders
    // can affect the result.
    for (const Collider* collider : piece.PickColliders)
        position = BoundSetter(piece, position, *collider, BoundingBox);
    piece.GetObject().SetLocalPosition(position);
}

// Moves a piece so that one collider lies within the bounds, taken as centred on the origin since
// only their extents are read. If the bounds reach 3 to each side and the collider 1, its centre
// may lie between -2 and 2, so 2.6 becomes 2. The offset is added before the clamp and taken off
// after it, because the collider's centre counts and not the piece's. Expects a collider no larger
// than the bounds; depth is unchanged.
Vec3 PartyBox::BoundSetter(const PickableBlock& block, Vec3 centerPos, const Collider& collider,
                           const Bounds& outsideBounds) {
    const Vec2 reach = ItemScale(block) * Vec2(collider.WorldBounds().Extents());
    const Vec2 room = Vec2(outsideBounds.Extents()) - reach;
    const Vec2 center = Vec2(centerPos) + collider.Offset();
    return ToVec3(glm::max(glm::min(center, room), -room) - collider.Offset(), centerPos.z);
}

void PartyBox::ClearPieces() {
    // The list is emptied before anything is destroyed, and references to pieces that are already
    // gone are skipped.
    for (const Ref<PickableBlock>& piece : std::exchange(pieces, {})) {
        if (piece) piece->GetObject().Destroy();
    }
    if (partybox_debug) Log::Info("PartyBox: Cleared Pieces");
}

void PartyBox::InitializeWeightedBlockList() {
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    baseBlockWeights = WeightedBlockList(catalogue.AllBlockListLength());
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        Placeable& piece = *catalogue.GetPlaceableByIndex(index);
        // Set pieces get no weight, so they cannot come up in a random draw.
        if (piece.isSetPiece) continue;
        baseBlockWeights.AddWeight(index, piece, BlockGroup::GetItemFilterWeight(piece, ToInt(piece.BaseRarity)));
    }
}

void PartyBox::InitializeFilteredVariantList() {
    // A variant goes if any of its parts has no base weight. One that names no parts stays.
    const auto isLeftOut = [this](const auto& part) { return baseBlockWeights.GetWeightForPlaceable(*part) == 0; };
    filteredVariantList = PlaceableMetadataList::Instance()->PlaceableVariants();
    for (auto& [basePiece, variants] : filteredVariantList) {
        std::erase_if(variants, [&](const Placeable* variant) {
            return std::ranges::any_of(variant->FilterOverride, isLeftOut);
        });
    }
}

void PartyBox::InitializeFilteredBombsAndCoins() {
    bombTemplateWeights = WithBaseWeights(BombTemplates);
    if (CoinTemplate) coinTemplateWeights = WithBaseWeights({CoinTemplate});
}

// Gives the templates the weights they have in the base list, so bombs and coins follow the same
// rules as random pieces. Indices here are positions in the given templates, not in the catalogue.
WeightedBlockList PartyBox::WithBaseWeights(const std::vector<Template<Placeable>>& templates) const {
    WeightedBlockList list(Count(templates));
    for (int i = 0; i < Count(templates); ++i) {
        list.AddWeight(i, *templates[i], baseBlockWeights.GetWeightForPlaceable(*templates[i]));
    }
    return list;
}

void PartyBox::ComputeEffectiveBlockWeights() {
    // Skews a fresh copy and leaves the base weights alone, so repeated calls do not pile one skew
    // on another.
    WeightedBlockList& weights = currentBlockWeights = baseBlockWeights;
    switch (blockSelectionMode) {
        case BlockSelectionMode::Random:
            SkewForDifficulty();
            SkewForDensity();
            break;
        case BlockSelectionMode::ForceStartMostlyPlatforms:
            weights.ApplySkew(StaticBlock, 1.5f);
            weights.ApplySkewNot(StaticBlock | Hazard, 0.8f);
            weights.ApplySkew(Hazard, 0.1f);
            weights.ApplySkew(Bomb, 0.001f);
            break;
        case BlockSelectionMode::ForcePlatforms:
            weights.ApplySkewNot(StaticBlock | Coin | MovingPlatform, 0.01f);
            break;
        case BlockSelectionMode::TrueRandom: break;
    }
    // The skews change single weights, so the totals are worked out again before the check for an
    // empty list and before any draw.
    weights.RecomputeTotalWeights();
    if (weights.isEmpty()) {
        weights = baseBlockWeights;
        Log::Info("Block Weight Computation result in an empty set of blocks.  Using base blocks.");
    }
}

void PartyBox::SkewForDifficulty() {
    WeightedBlockList& weights = currentBlockWeights;
    // At difficulty 0, ease is 0.5, giving platforms 1.5 and hazards 0.5; both approach 1 towards
    // the middle. From 0.5 up, hazards begin at 1.5 and reach 3 at difficulty 1, where platforms
    // are down to 0.5.
    if (Difficulty < 0.5f) {
        const float ease = (1 - 2 * Difficulty) * 0.5f;
        weights.ApplySkew(StaticBlock, 1 + ease);
        weights.ApplySkew(Hazard | Attachment, 1 - ease);
    } else {
        const float spite = 2 * (Difficulty - 0.5f);
        weights.ApplySkew(Hazard, 1.5f * (1 + spite));
        weights.ApplySkew(DynamicBlock | Attachment, 1 + spite);
        weights.ApplySkew(StaticBlock, 1 - spite / 2);
    }
}

void PartyBox::SkewForDensity() {
    WeightedBlockList& weights = currentBlockWeights;
    // At density 0, crowding is 0.5, so large pieces get 0.25 and small ones 0.75, and bombs rise
    // to 1.5. At density 1, room is 0.5, so large pieces get 1.5 and small ones 0.5, and bombs
    // fall to 0.5.
    if (Density < 0.5f) {
        const float crowding = (1 - 2 * Density) * 0.5f;
        weights.ApplySkew(DynamicBlock | MovingPlatform, 1 - crowding);
        weights.ApplySkew(Bomb, 1 + crowding);
        weights.ApplyAreaSkewAbove(MiddlingArea, (1 - crowding) * 0.5f);
        weights.ApplyAreaSkewBelow(MiddlingArea, (1 + crowding) * 0.5f);
    } else {
        const float room = Density - 0.5f;
        weights.ApplySkew(DynamicBlock | Attachment | MovingPlatform, 1 + room);
        weights.ApplySkew(Bomb, 1 - room);
        weights.ApplyAreaSkewAbove(MiddlingArea, 1 + room);
        weights.ApplyAreaSkewBelow(MiddlingArea, 1 - room);
    }
}

Ref<PickableBlock> PartyBox::SelectRandomPiece() const {
    Ref<Placeable> piece = currentBlockWeights.GetRandomPlaceableTemplate();
    if (!piece) {
        Log::Error("Could not get random block.");
        return nullptr;
    }
    // The base piece itself is the first entry, so only a list longer than one offers a real
    // variant.
    if (const auto* variants = filteredVariantList.find(piece); variants && variants->size() > 1) {
        const float glue = static_cast<float>(FrequencyOf(glueTemplate.Get())) / BlockData::MaxFrequency;
        // With glue at half its highest frequency and no modifier the chance is 0.5 * 0.9 = 0.45.
        // The modifier shifts this for the single piece.
        if (Random().Value() < (glue + piece->UseGluedVariantModifier) * GluedChance) {
            // Starts at 1 to pass over the base piece; the remaining variants are equally likely.
            piece = (*variants)[Random().Range(1, Count(*variants))];
        }
    }
    return piece->GetPickableBlock();
}

// Uses the lists last built by OnCreate or ChoosePieces. Draws do not remove anything, so the same
// template can come up more than once.
std::vector<Ref<Placeable>> PartyBox::GenerateAdditionalPieces(int forcedBombs, int forcedCoins) const {
    std::vector<Ref<Placeable>> extras;
    const auto draw = [&](const WeightedBlockList& weights, int count) {
        for (int i = 0; i < count && !weights.isEmpty(); ++i) extras.push_back(weights.GetRandomPlaceableTemplate());
    };
    draw(bombTemplateWeights, forcedBombs);
    draw(coinTemplateWeights, forcedCoins);
    return extras;
}

}  // namespace brambleton
