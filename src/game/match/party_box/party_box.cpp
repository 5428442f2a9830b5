/*
 * Runs the picking box on host and peers, from the moment it is shown until its pieces are
 * destroyed. ShowBox sets remainingPickingCursor to the number of cursors, and on the host a pick
 * in standard mode, or a player leaving without one, takes one off. When none is left, the host
 * sends MsgPartyBoxOpen and hides its own box, while the peers open and close on that message. The
 * animator then drives the rest: its clips call openFlaps, which places and enables the cursors,
 * closeFlaps, which announces the closing, and FinishHide, which clears the pieces.
 */
#include "game/match/party_box/party_box.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/layers.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/player_events.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

constexpr float hideDelay = 0.5f;  ///< Seconds that closing takes.
constexpr float CursorScale = 2;

bool IsStandardMode() {
    return GameSettings::GetInstance().partyBoxMode == PartyBoxMode::Standard;
}

}  // namespace

REGISTER_COMPONENT(PartyBox);

void PartyBox::Flap::Describe(Fields& fields) {
    fields.Required("hinge", hinge);
    fields.Required("top", top);
    fields.Required("regular", regular);
    fields.Required("extra", extra);
}

void PartyBox::Describe(Fields& fields) {
    UIGraphic::Describe(fields);
    fields.Required("boxAnimator", boxAnimator);
    fields.Required("flaps", flaps);
    fields.Required("CursorTemplate", CursorTemplate);
    fields.Optional("CursorRadius", CursorRadius);
    fields.Optional("BoundingBox", BoundingBox);
    fields.Optional("PlacementOffset", PlacementOffset);
    fields.Optional("PlacementRadius", PlacementRadius);
    fields.Optional("RadiusRange", RadiusRange);
    fields.Optional("BombTemplates", BombTemplates);
    fields.Optional("CoinTemplate", CoinTemplate);
    fields.Optional("glueTemplate", glueTemplate);
    fields.Optional("partybox_debug", partybox_debug);
    // The operations from here on are the entry points for the box's clips, bound by name, so the
    // names here and in the clips have to agree.
    fields.Operation<&PartyBox::shake>("shake");
    fields.Operation<&PartyBox::openFlaps>("openFlaps");
    fields.Operation<&PartyBox::closeFlaps>("closeFlaps");
    fields.Operation<&PartyBox::boxFlapFront>("boxFlapFront");
    fields.Operation<&PartyBox::boxFlapBack>("boxFlapBack");
    fields.Operation<&PartyBox::FinishHide>("FinishHide");
}

void PartyBox::OnCreate() {
    UIGraphic::OnCreate();
    // The weights come first, because the variant, bomb and coin lists are all filtered by
    // baseBlockWeights. ChoosePieces rebuilds them in the same order.
    InitializeWeightedBlockList();
    InitializeFilteredVariantList();
    InitializeFilteredBombsAndCoins();
    PickableBlock::AcceptSpawns();
}

void PartyBox::OnStart() {
    GameEventManager::ChangeListener<StartPhaseEvent, PickBlockEvent, NetworkMessageReceivedEvent,
                                     GamePlayerRemovedEvent, TwitchItemVoteEvent, ControllerConnectionEvent>(this,
                                                                                                             true);
}

void PartyBox::OnUpdate() {
    UIGraphic::OnUpdate();
    // Counts unscaled time, so a change of the game's time scale does not stretch the closing.
    if (hideCounter > 0) hideCounter -= Time::UnscaledDelta();
}

void PartyBox::handleEvent(const GameEvent& event) {
    if (auto* start = event.As<StartPhaseEvent>()) {
        OnPhaseStarted(start->Phase);
    } else if (event.Is<PickBlockEvent>()) {
        // Only the host counts picks, and only in standard mode; elsewhere the event leaves the
        // box as it is.
        if (!HasAuthority || !IsStandardMode()) return;
        --remainingPickingCursor;
        CloseOnceAllHavePicked();
    } else if (auto* picked = MessageIn<MsgPiecePicked>(event)) {
        OnPiecePicked(*picked);
    } else if (auto* opening = MessageIn<MsgPartyBoxOpen>(event)) {
        OnBoxOpen(*opening);
    } else if (auto* removed = event.As<GamePlayerRemovedEvent>()) {
        RemoveCursorOf(removed->PlayerNetworkNumber);
    } else if (auto* vote = event.As<TwitchItemVoteEvent>()) {
        // A vote whose index matches no pickable gives an empty reference and is dropped. The
        // others wait as templates until ChoosePieces or TakeTwitchSelectedItems empties the list.
        if (auto item = PlaceableMetadataList::Instance()->GetPickableByIndex(vote->pickableID)) {
            twitchSelectedItems.push_back(item);
        }
    } else if (auto* plugged = event.As<ControllerConnectionEvent>(); plugged && plugged->Connected) {
        for (PartyPickCursor* cursor : cursors) {
            // A controller that connects while cursors exist is hooked up to the cursor of its own
            // player, so that its input reaches it.
            if (cursor && cursor->LocalPlayer == plugged->Player) plugged->Player->UseController()->AddReceiver(cursor);
        }
    }
}

// Play hides the box even if somebody has not picked. Placement refills the count from the cursors
// now in the list.
void PartyBox::OnPhaseStarted(GamePhase phase) {
    if (!IsStandardMode()) return;
    if (phase == GamePhase::PLAY) Hide(false);
    if (phase == GamePhase::PLACE) remainingPickingCursor = Count(cursors);
}

// Turns the network message into a local PickBlockEvent, which handleEvent of this same box
// receives and, on the host, counts. The event goes out even if the piece can no longer be found,
// so a missing piece does not keep the box waiting for that player.
void PartyBox::OnPiecePicked(const MsgPiecePicked& pickMsg) const {
    const Ref<PickableBlock> item = Net::Find<PickableBlock>(pickMsg.PickableNetID);
    if (item) item->Disable();
    GameEventManager::SendEvent(PickBlockEvent{pickMsg.PlayerNumber, item});
}

void PartyBox::OnBoxOpen(const MsgPartyBoxOpen& boxOpenMsg) {
    // The host shows and hides its box directly, so it ignores the message that it sends to the
    // others.
    if (HasAuthority) return;
    boxOpenMsg.IsOpen ? ShowBox(boxOpenMsg.isExtraBox) : Hide(false);
}

void PartyBox::ShowBox(bool extraBox) {
    for (const Flap& flap : flaps) flap.top->image = extraBox ? flap.extra : flap.regular;
    boxAnimator->SetBool("BoxOpen", true);
    // The scene is searched on the first showing only, and the result replaces whatever the list
    // held. Later showings use the same list, less the cursors that RemoveCursorOf has erased.
    if (!std::exchange(CursorsFound, true)) cursors = Scene::FindAll<PartyPickCursor>();
    SetVisible(true);
    remainingPickingCursor = Count(cursors);
    if (HasAuthority) TellPeers(true, extraBox);
}

// Ignores its argument: the box always closes at the same speed. It turns invisible at once, yet
// IsStillActive stays true for another half second while hideCounter runs down. It tells the peers
// nothing; CloseOnceAllHavePicked does that first.
void PartyBox::Hide(bool) {
    if (partybox_debug) Log::Info("Hiding Party Box...");
    SetVisible(false);
    boxAnimator->SetBool("BoxOpen", false);
    hideCounter = hideDelay;
}

// Called after each change to the count. With three cursors and two picks the count is 1 and
// nothing happens; the third pick, or the third player leaving, brings it to 0 and closes the box.
void PartyBox::CloseOnceAllHavePicked() {
    if (!HasAuthority || remainingPickingCursor > 0) return;
    TellPeers(false, false);
    Hide(false);
}

void PartyBox::TellPeers(bool isOpen, bool isExtraBox) {
    MsgPartyBoxOpen message;
    message.IsOpen = isOpen;
    message.isExtraBox = isExtraBox;
    Net::SendToAll(message);
}

// Makes one empty slot per player, dropping the references held before, so it has to run before
// AddPlayer fills the slots. A number outside 1 to SlotCount is logged and leaves the list
// unchanged.
void PartyBox::SetPlayerCount(int players) {
    if (players < 1 || players > NetLobby::SlotCount) {
        return Log::Error("PartyBox.SetPlayerCount: invalid number of players: {}", players);
    }
    cursors.assign(players, nullptr);
}

Ref<PartyPickCursor> PartyBox::AddPlayer(int playerNumber, Animals animal) {
    if (partybox_debug) Log::Info("Spawning party cursor {}", playerNumber);
    const Ref<GamePlayer> player = LobbyManager::instance()->PlayerTracker->GetGamePlayer(playerNumber);
    // Without a tracked player there is nothing to attach the cursor to, so callers must be ready
    // for an empty result.
    if (!player) return nullptr;

    Audio::SetSwitch("Character", EnumName(animal), GetObject());
    const Ref<PartyPickCursor> cursor = CursorTemplate.Instantiate();
    cursor->GetObject().SetName(EnumName(animal) + " party cursor");
    cursor->PlayerAnimal = animal;
    cursor->FindControllerOnSpawn = true;
    cursor->localNumber = player->localNumber;
    cursor->networkNumber = player->networkNumber;
    cursor->LocalPlayer = player->LocalPlayer;
    cursor->AssociatedGamePlayer = player;
    cursor->SetLayer(Layers::Index("UI"), true);
    cursor->UseCamera = UICamera;
    // The cursor starts disabled and stays so until the opening clip calls openFlaps. This and the
    // fields above are set before Net::Spawn, so the cursor is complete when it is handed to the
    // network.
    cursor->Disable(true, false);
    Net::Spawn(cursor->GetObject(), player->PlayerConnection());

    // Player numbers start at 1 and slots at 0, so player 3 goes into slot 2, provided that
    // SetPlayerCount has made that slot.
    if (IsValidIndex(cursors, playerNumber - 1)) cursors[playerNumber - 1] = cursor;
    return cursor;
}

// Spreads the slots evenly over a ring of CursorRadius: four slots lie at 0, 90, 180 and 270
// degrees. An empty slot keeps its gap, and each cursor keeps its own depth. The step is a whole
// number of degrees, and with no slots the division is never reached.
void PartyBox::CenterCursors() {
    for (int i = 0; i < Count(cursors); ++i) {
        if (!cursors[i]) continue;
        Object& cursor = cursors[i]->GetObject();
        const Vec2 onRing = Rotated({CursorRadius, 0}, static_cast<float>(i * (360 / Count(cursors))));
        cursor.SetLocalPosition(Vec3(onRing, cursor.LocalPosition().z));
        cursor.SetLocalRotation(NoRotation);
    }
}

void PartyBox::RemoveCursorOf(int networkNumber) {
    const auto isTheirs = [&](const PartyPickCursor* cursor) {
        return cursor && cursor->networkNumber == networkNumber;
    };
    const auto found = std::ranges::find_if(cursors, isTheirs);
    if (found == cursors.end()) return Log::Info("No cursor with network number {}?", networkNumber);

    // Copies the reference before erasing, since the erase invalidates the iterator and the list's
    // own reference with it.
    const Ref<PartyPickCursor> cursor = *found;
    cursors.erase(found);
    // Somebody who has finished picking was already taken off the count by PickBlockEvent. Only a
    // player still picking, or without a pick, is taken off here, or the same player would count
    // twice.
    if (cursor->Picking || !cursor->Pick()) --remainingPickingCursor;
    if (cursor->Enabled()) cursor->Disable(true, false);
    cursor->GetObject().Destroy();
    // The one who left may have been the last that the box was waiting for.
    CloseOnceAllHavePicked();
}

void PartyBox::shake() {
    Audio::Post("UI_InGame_ShakePartyBox", GetObject());
}

void PartyBox::openFlaps() {
    Audio::Post("UI_InGame_OpenPartyBox", GetObject());
    GameEventManager::SendEvent(PartyBoxEvent{true});
    // Each player's cursor comes out at a place of its own: heads stacked in the middle hide each other, and one
    // animal's hat shows above another's.
    CenterCursors();
    for (PartyPickCursor* cursor : cursors) {
        if (!cursor) continue;
        cursor->GetObject().SetLocalScale(Vec3(CursorScale));
        cursor->GetObject().SetLocalRotation(NoRotation);
        // Every machine places and scales the cursors, but only the one with authority over a
        // cursor enables it.
        if (cursor->HasAuthority()) cursor->Enable();
    }
}

void PartyBox::closeFlaps() {
    Audio::Post("UI_InGame_ClosePartyBox", GetObject());
    GameEventManager::SendEvent(PartyBoxEvent{false});
}

// LayOut puts the art of the pieces on "Background 2". With false the flaps share that layer, at
// order 4 for their tops; with true they move to "Background 1", with their tops at order 6.
// Inactive sprites are included, so a part that is switched on later is already on the right
// layer.
void PartyBox::boxFlapOrder(bool topBoxFlaps) {
    const SortingLayer layer = SortingLayer::Named(topBoxFlaps ? "Background 1" : "Background 2");
    for (const Flap& flap : flaps) {
        for (Sprite* sprite : flap.hinge->FindAllInChildren<Sprite>(Inactive::Include)) sprite->sortingLayer = layer;
        flap.top->order = topBoxFlaps ? 6 : 4;
    }
}

void PartyBox::FinishHide() {
    // If the box has been shown again before the closing clip ends, ShowBox has refilled the
    // count, and the newly dealt pieces stay.
    if (remainingPickingCursor <= 0) ClearPieces();
}

}  // namespace brambleton
