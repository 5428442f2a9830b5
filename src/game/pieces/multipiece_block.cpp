/*
 * Makes a row of parts act as one piece while each part keeps its own state. OnCreate collects the
 * parts and links them back to the block, and most overrides then run the base behaviour and pass
 * the call on to the parts. Place is where they part ways: it tests each part, keeps those that
 * fit and picks sprites by what they rest on. OnUpdate watches the parts afterwards and destroys
 * the block once none is left.
 */
#include "game/pieces/multipiece_block.h"

#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {

REGISTER_COMPONENT(MultipieceBlock);

void MultipieceBlock::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("Parts", Parts);
    fields.Optional("Separable", Separable);
    fields.Optional("UseSpriteParts", UseSpriteParts);
    fields.Optional("Left", Left);
    fields.Optional("Center", Center);
    fields.Optional("Right", Right);
    fields.Optional("Single", Single);
}

void MultipieceBlock::OnCreate() {
    ActiveBlock::OnCreate();
    // A list set through the fields wins over the search. Its order matters, because ChooseSprites
    // treats neighbours in the list as neighbours in the row.
    if (Parts.empty()) Parts = FindAllInChildren<MultipiecePart>();
    for (const Ref<MultipiecePart>& part : LiveParts()) {
        part->MainBlock = this;
        // Taken at creation, as the part's place relative to its parent object.
        part->relativeAttachPosition = part->GetObject().LocalPosition();
    }
    ListSubElements();
}

void MultipieceBlock::ListSubElements() {
    PlaceableMetadata* metadata = Find<PlaceableMetadata>();
    if (!metadata) return;

    if (metadata->subElements.empty()) metadata->subElements = Parts;
    for (MultipiecePart* part : metadata->subElements) {
        if (!part) continue;
        part->IsSubElement = true;
        // Only the first name is kept, so a later rename does not overwrite it.
        if (part->originalSubElementName.empty()) part->originalSubElementName = part->GetObject().Name();
    }
}

void MultipieceBlock::OnUpdate() {
    bool anyLeft = false;
    for (const Ref<MultipiecePart>& part : Parts) {
        if (!part || part->MarkedForDestruction()) continue;
        anyLeft = true;
        if (!Separable) part->ShareHoveredCursorsOf(*this);
    }
    // The mark is checked so that a block already on its way out is not destroyed again at each
    // update.
    if (!anyLeft && !markedForDestruction) DestroySelf(false, true, true);
}

// Returns a copy, so callers can loop over it while a call on a part removes that part from Parts.
// Only null entries are dropped: parts marked for destruction are still in it, and callers that
// care have to check for them.
std::vector<Ref<MultipiecePart>> MultipieceBlock::LiveParts() const {
    std::vector<Ref<MultipiecePart>> live = Parts;
    std::erase_if(live, [](const MultipiecePart* part) { return !part; });
    return live;
}

void MultipieceBlock::EnablePlacement(bool showGuides) {
    ActiveBlock::EnablePlacement(showGuides);
    for (const Ref<MultipiecePart>& part : LiveParts()) {
        // A part marked for destruction must not come back with the others, so it is disabled
        // instead.
        part->MarkedForDestruction() ? part->Disable() : part->EnablePlacement(showGuides);
    }
}

void MultipieceBlock::EnablePlaced() {
    ActiveBlock::EnablePlaced();
    for (const Ref<MultipiecePart>& part : LiveParts()) {
        if (!part->MarkedForDestruction()) part->EnablePlaced();
    }
}

void MultipieceBlock::Enable() {
    ActiveBlock::Enable();
    for (const Ref<MultipiecePart>& part : LiveParts()) {
        if (part->MarkedForDestruction()) {
            // Enabling the block must not revive a marked part; one that is picked up is left as
            // it is.
            part->Disable();
        } else if (!part->PickedUp()) {
            part->Enable();
        }
    }
}

void MultipieceBlock::Disable() {
    ActiveBlock::Disable();
    for (const Ref<MultipiecePart>& part : LiveParts()) part->Disable();
}

void MultipieceBlock::Place(int playerNumber, bool sendEvent, bool force) {
    // The base never gets the caller's force; that only decides below which parts are kept.
    ActiveBlock::Place(playerNumber, sendEvent, false);

    Segment segment;
    // Goes through Parts itself rather than LiveParts, because ChooseSprites needs the real index
    // and the last position in the row.
    for (int index = 0; index < Count(Parts); ++index) {
        const Ref<MultipiecePart> part = Parts[index];
        if (!part) {
            Log::Warning("Multipiece part is null: {}", GetObject().Name());
        } else if (force || part->CanPlace() || part->inDestructible) {
            if (UseSpriteParts) ChooseSprites(index, segment);
            // Parts are placed without an event of their own; sendEvent goes only to the block's
            // placement above.
            part->Place(playerNumber, false, force);
        } else {
            part->DestroySelfIn(true, true, 0);
            Log::Debug("Part {} can't be placed", part->GetObject().Name());
        }
    }
}

// Walks the row from left to right and shows a new end piece wherever the support changes. Four
// parts on supports A, A, B, B first get Left and Center; at the third, the second is corrected to
// Right and the third gets Left, and the fourth, being last, gets Right. Calls have to come in
// index order with the same segment, since a change of support reaches back to the part before.
void MultipieceBlock::ChooseSprites(int index, Segment& segment) {
    const Ref<Object> support = Parts[index]->CollidingWith();
    const bool isLast = index == Count(Parts) - 1;
    if (segment.support && segment.support != support) {
        // Only now is it known that the previous part ended its segment; if that segment had one
        // part, it becomes Single.
        ShowOnPart(index - 1, segment.length == 1 ? Single : Right);
        ShowOnPart(index, isLast ? Single : Left);
        segment = {support, 1};
        return;
    }
    ShowOnPart(index, segment.length == 0 ? Left : isLast ? Right : Center);
    segment = {support, segment.length + 1};
}

void MultipieceBlock::ShowOnPart(int index, const Image& image) {
    if (Parts[index] && Parts[index]->PartSprite) Parts[index]->PartSprite->image = image;
}

// With no live parts this is false, whereas CanPlaceWithParts then depends on the block alone.
bool MultipieceBlock::CanPlace() {
    return ActiveBlock::CanPlace() &&
           std::ranges::any_of(LiveParts(), [](Placeable* part) { return part->CanPlace(); });
}

bool MultipieceBlock::CanPlaceWithParts() {
    return ActiveBlock::CanPlace() &&
           std::ranges::all_of(LiveParts(), [](Placeable* part) { return part->CanPlace(); });
}

void MultipieceBlock::PickUp() {
    ActiveBlock::PickUp();
    for (const Ref<MultipiecePart>& part : LiveParts()) part->PickUp();
}

void MultipieceBlock::SetPickedUp(bool value) {
    ActiveBlock::SetPickedUp(value);
    for (const Ref<MultipiecePart>& part : LiveParts()) part->SetPickedUp(value);
}

void MultipieceBlock::DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) {
    // Works on the copy from LiveParts, so the loop holds even if destroying a part takes it out
    // of Parts.
    for (const Ref<MultipiecePart>& part : LiveParts()) part->DestroySelf(destroyChildren, useSmoke, sendNetworkSignal);
    ActiveBlock::DestroySelf(destroyChildren, useSmoke, sendNetworkSignal);
}

void MultipieceBlock::RemovePart(MultipiecePart& part) {
    // Removing the only part ends the whole block instead of leaving it empty. Null entries count
    // towards the size, so with one beside the part the entry is just erased, and OnUpdate finds
    // nothing left and destroys the block.
    if (Parts.size() == 1 && Parts.front().Get() == &part) return DestroySelf(false, false, true);
    std::erase(Parts, Ref<MultipiecePart>(&part));
    // The link is cut on both sides, so the part no longer points to a block that has stopped
    // listing it.
    part.MainBlock = nullptr;
}

void MultipieceBlock::DetachAllChildren(bool keepAttachments) {
    ActiveBlock::DetachAllChildren(keepAttachments);
    for (const Ref<MultipiecePart>& part : LiveParts()) part->DetachAllChildren(keepAttachments);
}

std::vector<Ref<Placeable>> MultipieceBlock::GetChildrenAndParts() const {
    std::vector<Ref<Placeable>> pieces = LiveChildren();
    for (const Ref<MultipiecePart>& part : LiveParts()) pieces.push_back(part);
    return pieces;
}

void MultipieceBlock::Tint() {
    ActiveBlock::Tint();
    for (const Ref<MultipiecePart>& part : LiveParts()) part->Tint();
}

void MultipieceBlock::SetColor(Color newColor) {
    ActiveBlock::SetColor(newColor);
    for (const Ref<MultipiecePart>& part : LiveParts()) part->SetColor(newColor);
}

float MultipieceBlock::GetTotalMass() const {
    // A part answers with its whole's mass, so a load that leads back here has been counted already.
    if (std::exchange(weighing, true)) return 0;
    // The parts' own masses are not added. With a Mass of 2 and loads of 1 and 3 on the parts, the
    // total is 6.
    float total = Mass;
    // Weighing changes nothing, so the parts need no copy; moving pieces ask for this every step.
    for (const Ref<MultipiecePart>& part : Parts) {
        if (!part) continue;
        for (const Ref<Placeable>& load : part->ChildPieces) {
            if (load) total += load->GetTotalMass();
        }
    }
    // Has to be reached by the outermost call; a flag left set would make each later weighing
    // return 0.
    weighing = false;
    return total;
}

}  // namespace brambleton
