/*
 * Lets several players share a controller by sitting their characters on a couch. Three records
 * work together: seats says which character sits where, playerControlMap lists the players each
 * controller serves, and charactersAtCouch holds those inside the trigger area. SitPlayer and
 * UnsitPlayer change the first two together, while the trigger methods keep only the third. During
 * an online game the couch is hidden and takes nobody.
 */
#include "game/lobby/players/hot_seat.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/state/game_state.h"
#include "game/input/controller.h"
#include "game/input/keyboard_input.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(HotSeat);

void HotSeat::Describe(Fields& fields) {
    fields.Required("SeatPositions", SeatPositions);
}

void HotSeat::OnStart() {
    // Indexing the map creates an entry with empty slots, so the keyboard is known before anyone
    // sits down.
    if (const Ref<KeyboardInput> keyboard = GameState::GetInstance().Keyboard) playerControlMap[keyboard];
    seats.clear();
    // Positions are turned into world space once, so moving the couch later would not move its
    // seats.
    for (const Vec3& position : SeatPositions) seats.push_back({.position = GetObject().LocalToWorld(position)});
}

void HotSeat::OnUpdate() {
    if (const Ref<LobbyManager> session = LobbyManager::instance()) SetHidden(session->IsInOnlineGame());
}

void HotSeat::SetHidden(bool hide) {
    // OnUpdate calls this each time; the early return keeps the search through the children to
    // real changes.
    if (hide == hidden) return;
    hidden = hide;
    for (Sprite* sprite : GetObject().FindAllInChildren<Sprite>(Inactive::Include)) sprite->SetEnabled(!hide);
    for (Label* label : GetObject().FindAllInChildren<Label>(Inactive::Include)) label->SetEnabled(!hide);
}

int HotSeat::GetSeatsTaken() const {
    return static_cast<int>(std::ranges::count_if(seats, &Seat::occupied));
}

bool HotSeat::IsSeatAvailable() const {
    return !hidden && std::ranges::any_of(seats, [](const Seat& seat) { return !seat.occupied; });
}

bool HotSeat::CharacterAtCouch(const Character& character) const {
    return std::ranges::any_of(charactersAtCouch, [&](const Ref<Character>& at) { return at.Get() == &character; });
}

// Looks up without inserting, so asking about an unknown controller leaves the map alone and gives
// null. The const_cast is there only because the key is a Ref to a non-const Controller.
const HotSeat::ControllerSlots* HotSeat::SlotsOf(const Controller& controller) const {
    return playerControlMap.find(Ref<Controller>(const_cast<Controller*>(&controller)));
}

// Goes by the slots of the player's current controller, not by the seats.
bool HotSeat::PlayerSitting(const Player& player) const {
    const Ref<Controller> controller = player.UseController();
    const ControllerSlots* slots = controller ? SlotsOf(*controller) : nullptr;
    return slots && std::ranges::any_of(*slots, [&](const Ref<Player>& slot) { return slot.Get() == &player; });
}

Character* HotSeat::CharacterOf(const Player& player) {
    if (const Ref<Character> character = player.PlayerCharacter()) return character.Get();
    const Ref<LobbyPlayer> lobbyPlayer = player.AssociatedLobbyPlayer();
    return lobbyPlayer ? lobbyPlayer->CharacterInstance().Get() : nullptr;
}

// Does nothing if the couch is hidden, the player has no character, the character already sits or
// no seat is free. No result tells the caller which.
void HotSeat::SitPlayer(Player& player) {
    Character* character = CharacterOf(player);
    if (hidden || !character) return;
    if (std::ranges::any_of(seats, [&](const Seat& seat) { return seat.character.Get() == character; })) return;
    const auto seat = std::ranges::find_if(seats, [](const Seat& free) { return !free.occupied; });
    if (seat == seats.end()) return;

    seat->occupied = true;
    seat->character = character;
    character->GetObject().Teleport(seat->position);
    // Stops the motion the character had before the teleport, which would carry it off the seat.
    if (character->chrRigidBody) character->chrRigidBody->SetVelocity({0, 0});
    character->Ready = true;
    character->Sitting = true;
    PutOnSortingLayer(*character, "Default2");

    if (const Ref<Controller> controller = player.UseController()) {
        // Has to be asked before the indexing below, which inserts the controller. A new
        // controller's first player takes slot 0, and a second one the first empty slot, 1.
        const bool known = playerControlMap.contains(controller);
        ControllerSlots& slots = playerControlMap[controller];
        if (!known) {
            slots[0] = &player;
        } else if (const auto empty = std::ranges::find_if(slots, [](const Ref<Player>& slot) { return !slot; });
                   empty != slots.end()) {
            *empty = &player;
        }
    }
    Audio::Post("UI_Lobby_Shared_Couch_Selected", character->GetObject());
}

void HotSeat::UnsitPlayer(Player& player) {
    Character* character = CharacterOf(player);
    for (Seat& seat : seats) {
        if (!character || seat.character.Get() != character) continue;
        seat.occupied = false;
        character->Ready = false;
        character->Sitting = false;
        PutOnSortingLayer(*character, "Player");
        seat.character = nullptr;
        Audio::Post("UI_Lobby_Shared_Couch_Deelected", character->GetObject());
    }
    // The slots are cleared even if no seat was found. The controller's entry stays, so its gaps
    // are filled again: with A in 0 and B in 1, A leaves and C then takes 0.
    const Ref<Controller> controller = player.UseController();
    ControllerSlots* slots = controller ? playerControlMap.find(controller) : nullptr;
    if (!slots) return;
    for (Ref<Player>& slot : *slots) {
        if (slot.Get() == &player) slot = nullptr;
    }
}

int HotSeat::PlayersWithController(const Controller& controller) const {
    const ControllerSlots* slots = SlotsOf(controller);
    return slots ? static_cast<int>(std::ranges::count_if(*slots, [](const Ref<Player>& slot) { return bool(slot); }))
                 : 0;
}

std::vector<Player*> HotSeat::GetAllPlayersWithController(const Controller& controller) const {
    std::vector<Player*> players;
    if (const ControllerSlots* slots = SlotsOf(controller)) {
        for (const Ref<Player>& slot : *slots) {
            if (slot) players.push_back(slot.Get());
        }
    }
    return players;
}

// Last means the highest slot, not the latest to sit: with C in 0 and B in 1 it gives B, even if C
// came later. Players who have since changed to another controller are passed over, though
// PlayersWithController still counts them.
Player* HotSeat::GetLastPlayerWithController(const Controller& controller) const {
    const ControllerSlots* slots = SlotsOf(controller);
    if (!slots) return nullptr;
    for (auto slot = slots->rbegin(); slot != slots->rend(); ++slot) {
        if (*slot && (*slot)->UseController().Get() == &controller) return slot->Get();
    }
    return nullptr;
}

void HotSeat::OnTriggerEnter(Collider& other) {
    const Ref<Character> character = other.GetObject().FindInParents<Character>();
    // Several colliders of one animal can enter, so the character is listed only once.
    if (character && !CharacterAtCouch(*character)) charactersAtCouch.push_back(character);
}

void HotSeat::OnTriggerExit(Collider& other) {
    const Ref<Character> character = other.GetObject().FindInParents<Character>();
    // An animal is made of several colliders: one that leaves while another is still here leaves nothing.
    if (character && StillAtCouch(*character)) return;
    // Also drops references that have become empty; if the collider belongs to no character, those
    // are all that go.
    std::erase_if(charactersAtCouch, [&](const Ref<Character>& at) { return !at || at == character; });
}

// Without a collider on the couch nothing counts as touching, so an exit then removes the
// character.
bool HotSeat::StillAtCouch(const Character& character) const {
    const Ref<Collider> area = GetObject().Find<Collider>();
    if (!area) return false;
    return std::ranges::any_of(character.GetObject().FindAllInChildren<Collider>(),
                               [&](const Ref<Collider>& part) { return part->IsTouching(*area); });
}

// Inactive sprites are included, so a part switched on later is on the same layer as the rest.
// SitPlayer uses "Default2" and UnsitPlayer puts back "Player".
void HotSeat::PutOnSortingLayer(Character& character, std::string_view layer) {
    const SortingLayer named = SortingLayer::Named(layer);
    for (Sprite* sprite : character.GetObject().FindAllInChildren<Sprite>(Inactive::Include))
        sprite->sortingLayer = named;
}

}  // namespace brambleton
