/*
 * Makes the item for a piece the first time one is asked for, and keeps it as a named template for
 * later calls. TemplateFor finds the piece's own template, tries the prefixed name, and only if
 * that is new derives an item from the blank one and shapes it: data first, then art, then size.
 * The spawn handler goes the other way, from an item's name back to the piece and on to its item.
 * A peer has to call AcceptSpawns before that handler can answer.
 */
#include "engine/net/net.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "game/cursors/pickable_block.h"
#include "game/pieces/catalogue/piece_items.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"

namespace brambleton {
namespace {

/// An item's template is named by this and its piece's template, which is all that another peer needs to make it.
constexpr std::string_view NamePrefix = "pickable/";
constexpr std::string_view BlankItem = "cursors/pickable";

// A template is its own answer. Any other piece is looked up by its index in the catalogue, with
// -1 when it carries no metadata, and the result can be null.
const Placeable* FindTemplateOf(const Placeable& piece) {
    if (piece.GetObject().IsTemplate()) return &piece;
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    const Ref<PlaceableMetadata> metadata = piece.Find<PlaceableMetadata>();
    return catalogue.GetPlaceableByIndex(metadata ? metadata->blockSerializeIndex() : -1);
}

bool IsShownAtRest(const Sprite& sprite) {
    // Each object's own flag is asked, up to the root, so one inactive ancestor is enough to leave
    // the sprite out.
    for (Ref<Object> object = &sprite.GetObject(); object; object = object->Parent()) {
        if (!object->IsActiveSelf()) return false;
    }
    return sprite.image && sprite.IsEnabled() && sprite.color.a > 0;
}

/// The art of the piece and of the pieces inside it.
OrderedSet<Ref<Sprite>> GatherArt(const Placeable& piece) {
    // A set, because a sprite that two nested parts both report must be copied only once.
    OrderedSet<Ref<Sprite>> art;
    for (const Placeable* part : piece.FindAllInChildren<Placeable>(Inactive::Include)) {
        for (const Ref<Sprite>& sprite : part->FindArtSprites()) {
            if (sprite && IsShownAtRest(*sprite)) art.insert(sprite);
        }
    }
    return art;
}

Ref<Object> MakeSpawnedItem(const std::string& templateName, Vec3 position, Quat rotation) {
    // The prefix is 9 characters long, so "pickable/X" becomes "X". A name shorter than that would
    // make substr throw.
    const std::string pieceName = templateName.substr(NamePrefix.size());
    if (!Templates::Exists(pieceName)) return nullptr;
    const Ref<Placeable> piece = Templates::Get(pieceName).Find<Placeable>();
    if (!piece) return nullptr;
    return Instantiate(piece->GetPickableBlock()->GetObject(), {.position = position, .rotation = rotation});
}

class ItemTemplates final : public PieceItems {
public:
    Ref<PickableBlock> ItemFor(const Placeable& piece) const override { return PickableBlock::TemplateFor(piece); }
};

ItemTemplates itemTemplates;
// The comma expression runs Install during static initialisation and then yields true. It has to
// stay below itemTemplates, which is constructed first because it is defined first.
[[maybe_unused]] const bool piecesFindTheirItems = (PieceItems::Install(itemTemplates), true);

}  // namespace

Ref<PickableBlock> PickableBlock::TemplateFor(const Placeable& piece) {
    const Placeable* original = FindTemplateOf(piece);
    if (!original) return nullptr;

    const std::string name = std::string(NamePrefix) + original->GetObject().TemplateName();
    if (Templates::Exists(name)) return Templates::Get(name).Find<PickableBlock>();

    const Ref<PickableBlock> item = Templates::Derive(name, Templates::Get(BlankItem)).Find<PickableBlock>();
    // Shaping happens only here, on a fresh template: a second run would append the art again and
    // scale the cross once more.
    item->ShapeAfter(*original);
    return item;
}

void PickableBlock::AcceptSpawns() {
    Net::SetSpawnHandler(std::string(NamePrefix), MakeSpawnedItem);
}

void PickableBlock::ShapeAfter(const Placeable& piece) {
    GetObject().SetName(piece.Name);
    placeableTemplate = Template<Placeable>(piece.GetObject().TemplateName());
    // Set before CopyArtOf, which can still turn noneDefaultColors on when a sprite is not white.
    canHaveCustomColorSet = noneDefaultColors = piece.canSetCustomColor;
    CustomColor = piece.CustomColor;
    EnsureSerializeIndex();
    // The art has to be in place before FitAroundArt can measure it.
    CopyArtOf(piece);
    FitAroundArt();
}

/// Takes only the sprites, as they stand: the clips and components among them would need the rest of the piece.
void PickableBlock::CopyArtOf(const Placeable& piece) {
    for (const Ref<Sprite>& sprite : GatherArt(piece)) {
        const Object& source = sprite->GetObject();
        const Ref<Object> object = Object::Create(source.Name(), artParent);
        object->SetLocalPosition(source.Position2D());
        object->SetLocalRotation(source.Rotation());
        // The copies hang directly under artParent without their old parents, so the world scale,
        // which includes those parents, becomes the local one.
        object->SetLocalScale(source.WorldScale());

        const Ref<Sprite> copy = object->Add<Sprite>();
        Fields::Of(*copy).CopyFrom(Fields::Of(*sprite), nullptr);
        noneDefaultColors |= copy->color != Color::White;
        ArtSprites.push_back(copy);
    }
}

void PickableBlock::FitAroundArt() {
    if (ArtSprites.empty()) return;
    // Starts from a real sprite, since an empty box would pull the origin into the bounds.
    Bounds art = ArtSprites.front()->WorldBounds();
    for (const Sprite* sprite : ArtSprites) art.Encapsulate(sprite->WorldBounds());
    for (Object* object : artParent->Children()) object->SetLocalPosition(object->LocalPosition() - art.center);

    ArtSize = art.size;
    const float longestSide = std::max(ArtSize.x, ArtSize.y);
    // With a limit of 4, art of 8 by 2 gets a party box scale of 0.5 and a probability scale of
    // 0.125. Art of 2 by 1 keeps 1 and gets 0.5.
    PartyBoxScale = std::min(1.0f, largestInPartyBox / longestSide);
    BlockProbabilityScale = 1 / longestSide;

    // The margin counts on both sides: art of 2 by 1 with a margin of 0.25 gives a box of 2.5 by
    // 1.5.
    PickColliders.front().As<BoxCollider>()->SetSize(ArtSize + 2 * pickMargin);
    // The root makes the cross grow more slowly than the art: a longest side of 4 only doubles it.
    if (crossOut) crossOut->GetObject().SetLocalScale(crossOut->GetObject().LocalScale() * std::sqrt(longestSide));
    if (twitchLogo) twitchLogo->GetObject().SetLocalPosition(ArtSize / 2.0f);
}

}  // namespace brambleton
