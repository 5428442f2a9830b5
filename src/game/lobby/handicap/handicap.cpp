/*
 * Turns bumps against three button colliders into changes of a player's handicap, and builds the
 * board lines that display it. A bump by a character under this peer's authority plays the press
 * at once, sends it to the host and sets the value on the player's lobby object. When such a
 * message arrives as an event, only the press is played, and only if its player is not one of this
 * peer's. One cool-down covers all three buttons.
 */
#include "game/lobby/handicap/handicap.h"

#include "engine/anim/animator.h"
#include "engine/assets/template.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/lobby/handicap/handicap_line.h"
#include "game/net/messages/rule_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {
namespace {

constexpr int NoHandicapPercent = 100;

const char* SoundOf(HandicapAction action) {
    switch (action) {
        case HandicapAction::ADD: return "UI_Lobby_ScoreBalancer_PlusTen";
        case HandicapAction::REMOVE: return "UI_Lobby_ScoreBalancer_MinusTen";
        case HandicapAction::RESET: return "UI_Lobby_ScoreBalancer_Reset";
        default: return nullptr;
    }
}

// Tells whether the network number belongs to a player of this peer, by going through the local
// players and the lobby objects tied to them. Empty entries and players without a lobby object are
// passed over.
bool PlaysHere(int networkNumber) {
    for (const Player* player : PlayerManager::GetInstance().Players()) {
        const Ref<LobbyPlayer> lobbyPlayer = player ? player->AssociatedLobbyPlayer() : nullptr;
        if (lobbyPlayer && lobbyPlayer->networkNumber == networkNumber) return true;
    }
    return false;
}

}  // namespace

REGISTER_COMPONENT(handicap);

void handicap::Describe(Fields& fields) {
    fields.Required("HandicapLineSlots", HandicapLineSlots);
    fields.Required("HandicapLineTemplate", HandicapLineTemplate);
    fields.Required("Add", Add);
    fields.Required("Reduce", Reduce);
    fields.Required("Reset", Reset);
    fields.Required("AddAnim", AddAnim);
    fields.Required("ReduceAnim", ReduceAnim);
    fields.Required("ResetAnim", ResetAnim);
    fields.Optional("increment", increment);
    fields.Required("coolDownTime", coolDownTime);
    fields.Required("handicapMessageTemplate", handicapMessageTemplate);
}

void handicap::OnCreate() {
    for (size_t slot = 0; slot < HandicapLineSlots.size(); ++slot) {
        if (!HandicapLineSlots[slot]) continue;
        const Ref<HandicapLine> line = HandicapLineTemplate.Instantiate({.parent = HandicapLineSlots[slot].Get()});
        line->GetObject().SetLocalPosition(Vec3(0));
        line->GetObject().SetLocalScale(Vec3(1));
        // Network numbers start at 1 and slots at 0, so slot 2 shows player 3. An empty slot gets
        // no line but still uses up its number, so a position in `lines` need not match the slot.
        line->PlayerNetworkNumber = static_cast<int>(slot) + 1;
        lines.push_back(line);
    }
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

void handicap::OnUpdate() {
    // Unscaled time keeps the cool-down running at its normal pace when the game's time is slowed
    // or stopped.
    if (coolDownTimer > 0) coolDownTimer -= Time::UnscaledDelta();
}

bool handicap::IsSolidPlayer(const Object&, const CollisionTag* collisionTag) {
    return collisionTag && collisionTag->ContainsAllTags(SolidPlayer);
}

void handicap::OnCollisionEnter(const Collision& collision) {
    if (coolDownTimer > 0) return;
    Object& other = collision.otherCollider.GetObject();
    if (!IsSolidPlayer(other, CollisionTag::Of(collision.otherCollider))) return;
    const Ref<Character> character = other.FindInParents<Character>();
    // Only the peer with authority over the character goes on. Otherwise a single bump seen by
    // several peers would be counted once on each of them.
    if (!character || !character->HasAuthority()) return;
    const Ref<LobbyPlayer> lobbyPlayer = character->AssociatedLobbyPlayer();
    if (!lobbyPlayer) return;

    // The wait starts before the button is known, so a touch on any other collider of the station
    // uses it up as well. Touches during the wait are dropped, not queued.
    coolDownTimer = coolDownTime;
    int value = lobbyPlayer->handicap;
    // Each touch is seen from the station's side, so the collider on this side is the button that was bumped.
    const Collider* button = &collision.ownCollider;
    HandicapAction action = HandicapAction::NONE;
    if (button == Add.Get()) {
        value += increment;
        action = HandicapAction::ADD;
    } else if (button == Reduce.Get()) {
        value -= increment;
        action = HandicapAction::REMOVE;
    } else if (button == Reset.Get()) {
        value = NoHandicapPercent;
        action = HandicapAction::RESET;
    }
    if (action != HandicapAction::NONE) {
        PlayPress(action);
        // The message carries the value before the lobby object limits it: at 100 with an
        // increment of 10, a bump on Add sends 110.
        sendHandicapMessage(value, lobbyPlayer->networkNumber, action);
    }
    lobbyPlayer->SetPlayerHandicap(value);
}

void handicap::PlayPress(HandicapAction action) {
    Animator* animator = action == HandicapAction::ADD      ? AddAnim.Get()
                         : action == HandicapAction::REMOVE ? ReduceAnim.Get()
                         : action == HandicapAction::RESET  ? ResetAnim.Get()
                                                            : nullptr;
    // NONE has no animator and ends here, so SoundOf is not asked for a sound it lacks. A button
    // without an animator stays silent too.
    if (!animator) return;
    animator->SetTrigger("press");
    Audio::Post(SoundOf(action), GetObject());
}

void handicap::sendHandicapMessage(int value, int player, HandicapAction action) {
    MsgPlayerHandicapSet message;
    message.Handicap = value;
    message.NetworkPlayerNumber = player;
    message.Action = action;
    Net::SendToHost(message);
}

void handicap::handleEvent(const GameEvent& event) {
    const auto* pressed = MessageIn<MsgPlayerHandicapSet>(event);
    // The peer that pressed has already played the animation and sound in OnCollisionEnter, so
    // playing them here as well would double them.
    if (!pressed || PlaysHere(pressed->NetworkPlayerNumber)) return;
    PlayPress(pressed->Action);
}

void handicap::DisplayMessage(const std::string& messageText) const {
    const Ref<Object> message = handicapMessageTemplate.Instantiate({.position = GetObject().Position()});
    // The search includes inactive objects, so the label is found even if the template keeps it
    // switched off. Without a label the message object still appears, with its text untouched.
    if (const Ref<Label> text = message->FindInChildren<Label>(Inactive::Include)) text->SetText(messageText);
}

}  // namespace brambleton
