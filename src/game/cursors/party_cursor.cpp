/*
 * A cursor that picks one piece and then leaves play. OnAccept starts tryPickPiece, which waits
 * for `placementLock`, takes the hovered piece and disables the cursor. OnStep gives the lock
 * back, so a pick holds it until its cursor's next physics step.
 */
#include "game/cursors/party_cursor.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "game/pieces/placeable.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {
namespace {

constexpr float PuffScale = 0.7f;
constexpr Vec3 AppearPuffOffset{-0.5f, -0.5f, 0};

}  // namespace

REGISTER_COMPONENT(PartyCursor);

void PartyCursor::SetSprites(const CharacterSpriteLibrary* spriteLib) {
    PiecePlacementCursor::SetSprites(spriteLib);
    SelectionCollider->SetOffset(SelectionCollider->Offset() - PieceOffset / 2.0f);
    // Comes after the base call so that the library's image does not replace it; this cursor looks
    // the same over good and bad spots.
    bad = ok;
}

void PartyCursor::SetPiece(Placeable* piece, bool destroyPrevious, bool pickup) {
    PiecePlacementCursor::SetPiece(piece, destroyPrevious, pickup);
    // Read after the base call, so it reflects the piece now in hand: selecting works only with an
    // empty one.
    SelectionCollider->SetEnabled(!Piece());
}

void PartyCursor::Enable() {
    PiecePlacementCursor::Enable();
    SmokePool::Instance().SpawnSmoke(SmokeType::UIPOOF, GetObject().Position() + AppearPuffOffset, PuffScale);
}

void PartyCursor::OnStep() {
    PiecePlacementCursor::OnStep();
    if (hoveredPiece && !hoveredPiece->Enabled()) hoveredPiece = nullptr;
    // The comparison keeps a cursor from releasing a lock that another one holds.
    if (placementLock.Get() == this) placementLock = nullptr;
}

void PartyCursor::OnAccept() {
    if (accept.down) StartRoutine(tryPickPiece());
}

Routine PartyCursor::tryPickPiece() {
    while (placementLock) co_await NextFrame();
    placementLock = this;

    // Read only after the wait, since the piece may have been taken or left meanwhile. An early
    // return keeps the lock too, until OnStep.
    const Ref<Placeable> piece = hoveredPiece;
    if (Piece() || !piece || piece->PickedUp()) co_return;
    SetPiece(piece, true, true);
    // From here on CanBeHovered refuses the piece to every cursor.
    piece->SetPickedUp(true);
    piece->HoveredCursors().clear();
    hoveredPiece = nullptr;
    if (!Piece()) co_return;

    SmokePool::Instance().SpawnSmoke(SmokeType::UIPOOF, GetObject().Position(), PuffScale);
    Audio::Post("UI_Inventory_Select_" + Piece()->SFXEventName, GetObject());
    Audio::Post("UI_InGame_PartyBox_Select_Item", GetObject());
    Freeze();
    Disable(true, false);
}

}  // namespace brambleton
