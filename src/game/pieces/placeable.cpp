/*
 * Runs a piece's creation, numbering, physics step and changes of phase. Creation enters the piece
 * in the shared list `allPlaceables`, numbers it, gathers its sprites and collider controls, and
 * sorts their probes into the lists that placement, the run and attachment read later. Two
 * numberings share `ID`: a running counter for pieces that arrive without one, and a scheme built
 * on the player for picked ones. Phase events come in through `handleEvent`, which ignores a piece
 * until it is placed.
 */
#include "game/pieces/placeable.h"

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/catalogue/piece_items.h"
#include "game/pieces/collision/check_colliding.h"

namespace brambleton {
namespace {

// A picked piece's id reads, in decimal: the player, five digits of sequence, and one for the pieces inside it.
constexpr int IdsPerPiece = Placeable::MaxSubPieces + 1;
// Pick 123 of player 2 becomes 123 * 10 + 2 * 1,000,000 = 2,001,230, and the pieces inside it
// 2,001,231 and up. A sequence above 99,999 would spill into the player's digits.
constexpr int IdsPerPlayer = 1'000'000;
constexpr int SequenceStep = 2;

// A scene's own pieces take their numbers as they are created, so every peer numbers a level's pieces and their parts
// alike only if each starts counting anew with the level, whatever it did before: another match, the menu, a session
// that it left and joined again. The host's message with its ids then finds them numbered as it does.
[[maybe_unused]] const bool countsAnewWithEachScene =
    (Scene::Built.ConnectForever([](const auto&) { Placeable::SetInitialSequenceID(0); }), true);

/// The components at and under `object` that belong to no piece further down.
template <class T>
void GatherOwn(const Object& object, std::vector<Ref<T>>& found) {
    for (const Ref<T>& component : object.FindAll<T>()) found.push_back(component);
    for (const Ref<Object>& child : object.Children()) {
        // Only children are tested, so the starting object is gathered from although it may hold a
        // piece itself. A nested piece is skipped with everything beneath it.
        if (!child->Find<Placeable>()) GatherOwn(*child, found);
    }
}

std::vector<Ref<Sprite>> SpritesUnder(const Object& piece, std::string_view childName) {
    std::vector<Ref<Sprite>> sprites;
    if (Ref<Object> holder = piece.FindChild(childName)) GatherOwn(*holder, sprites);
    return sprites;
}

}  // namespace

void Placeable::OnCreate() {
    allPlaceables.push_back(this);
    relativeAttachPosition = GetObject().LocalPosition();
    TakeID();
    // Must come before the sort order, the probes and the initial colours, which all read the
    // lists filled here.
    GatherParts();
    spriteSortOrder = SortOrder(GetObject(), LimitToArtSprites ? &ArtSprites : nullptr);
    SortProbes();
    if (noneDefaultColors) {
        for (const Ref<Sprite>& sprite : ArtSprites) initialColors.push_back(sprite->color);
    }
    ChangeListener(true);
}

void Placeable::OnStep() {
    CanPlaceCache.reset();
    HoldAttachPosition();
    OnPieceStep();
    // A request to rest lasts for one step and has to be made again after waking. A piece with a
    // parent keeps stepping regardless, because `HoldAttachPosition` runs from here.
    if ((stepsNothing || std::exchange(restsInStep, false)) && !ParentPiece) SetIdle(Hook::Step, true);
}

void Placeable::LinkSurrogate(NetworkSurrogate& surrogate) {
    NetSurrogate = &surrogate;
    WakeInStep();
}

void Placeable::OnPieceStep() {
    stepsNothing = true;
}

void Placeable::OnDestroy() {
    ChangeListener(false);
    std::erase(allPlaceables, Ref<Placeable>(this));
}

void Placeable::GatherParts() {
    ArtSprites = FindArtSprites();
    if (PlacementGuides.empty()) PlacementGuides = SpritesUnder(GetObject(), "Guides");
    if (AllColliderControls.empty()) GatherOwn(GetObject(), AllColliderControls);
}

std::vector<Ref<Sprite>> Placeable::FindArtSprites() const {
    return ArtSprites.empty() ? SpritesUnder(GetObject(), "Art") : ArtSprites;
}

void Placeable::SortProbes() {
    for (const Ref<ColliderModeControl>& control : AllColliderControls) {
        Ref<CheckColliding> probe = control->Find<CheckColliding>();
        if (!probe) continue;
        if (probe->PlacementPhase) PlacementCollidersNew.push_back(probe);
        if (probe->PlacementPhase && probe->ReverseAttach) reverseAttachments.push_back(probe);
        if (probe->RunPhase) ActiveCollidersNew.push_back(probe);
    }
}

void Placeable::TakeID() {
    // After a reset to 0 the first unnumbered piece gets 2 and the next 4. A piece that brings its
    // own id, say 50, lifts the counter, so the next one gets 52.
    if (ID == 0) ID = idCount + SequenceStep;
    idCount = std::max(idCount, ID);
}

void Placeable::SetInitialSequenceID(int id) {
    idCount = id;
    Log::Info("Placeable: Initial sequence ID set to {}", id);
}

void Placeable::GenerateIDOnPick(int sequenceID, int playerNetworkNumber) {
    ID = sequenceID * IdsPerPiece + playerNetworkNumber * IdsPerPlayer;
    NumberSubPieces(ID);
}

void Placeable::UpdateChildIDs() {
    // Dividing and multiplying clears the last digit, so 2,001,230 and 2,001,234 both number from
    // 2,001,230.
    NumberSubPieces(ID / IdsPerPiece * IdsPerPiece);
}

void Placeable::NumberSubPieces(int baseID) {
    for (const Ref<Placeable>& piece : FindAllInChildren<Placeable>()) {
        if (piece.Get() != this) piece->ID = ++baseID;
    }
}

int Placeable::GetOriginalSequenceID() const {
    // Counter ids come back whole; 2,001,230 leaves 1,230 after the remainder and gives 123.
    return ID < IdsPerPlayer ? ID : ID % IdsPerPlayer / IdsPerPiece;
}

Ref<Placeable> Placeable::FindByID(int id) {
    for (const Ref<Placeable>& piece : allPlaceables) {
        if (piece && piece->ID == id && !piece->IsBeingDestroyed()) return piece;
    }
    return nullptr;
}

std::string Placeable::UsefulName() const {
    return fmt::format("{} ({})", GetObject().Name(), ID);
}

Ref<PickableBlock> Placeable::GetPickableBlock() const {
    const PieceItems* items = PieceItems::Find();
    return items ? items->ItemFor(*this) : nullptr;
}

void Placeable::ChangeListener(bool adding) {
    GameEventManager::ChangeListener<StartPhaseEvent, ScoreboardEvent, PauseEvent, EndPhaseEvent, LevelResetEvent>(
        this, adding);
}

void Placeable::handleEvent(const GameEvent& event) {
    if (!placed) return;
    if (auto* start = event.As<StartPhaseEvent>()) {
        if (start->Phase == GamePhase::PLAY) ToPlayMode();
        if (start->Phase == GamePhase::PLACE) ToPlaceMode(GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY);
        if (start->Phase == GamePhase::SUDDENDEATH) ToSuddenDeath();
    }
    if (auto* end = event.As<EndPhaseEvent>(); end && end->Phase == GamePhase::PLAY) EndPlay();
}

void Placeable::ToPlayMode() {
    SwitchColliderTo(ColliderModeEnum::RunPhase);
    // Colliders switch at once but `Enable` waits a frame, hence the second look at `placed` in
    // the routine.
    StartRoutine(EnableNextFrame());
}

Routine Placeable::EnableNextFrame() {
    co_await NextFrame();
    if (placed) Enable();  // It may have been destroyed meanwhile.
}

void Placeable::ToPlaceMode(bool) {
    // A destroyed piece that was placed is only hidden until it is cleared away, so it must not be
    // shown again here.
    if (!markedForDestruction) EnablePlaced();
}

void Placeable::SwitchColliderTo(ColliderModeEnum mode) {
    for (const Ref<ColliderModeControl>& control : AllColliderControls) {
        if (control) control->SwitchToMode(mode);
    }
}

}  // namespace brambleton
