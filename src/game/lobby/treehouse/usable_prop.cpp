/*
 * Handles what the treehouse props share: who stands at them, who uses them, and when they show.
 * Contact reports register an animal with the prop and list it in hoverCharacters, which drives
 * the tint. Use then claims the prop for one animal and freezes it, and Release must follow before
 * the prop can be used again.
 */
#include "game/lobby/treehouse/usable_prop.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/object.h"
#include "engine/ui/canvas.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(UsableProp);

namespace {

/// Slower than this, with the sticks at rest, an animal counts as standing at the prop.
constexpr float StandingSpeed = 0.5f;  ///< Units a second.
constexpr float RestingStick = 0.1f;

}  // namespace

void UsableProp::Describe(Fields& fields) {
    fields.Optional("spriteRenderer", spriteRenderer);
    fields.Optional("ShowInLobby", ShowInLobby);
}

void UsableProp::OnTriggerStay(Collider& other) {
    const Ref<Character> character = other.GetObject().FindInParents<Character>();
    if (!character) return;
    const CharacterInput& input = character->Input();
    const bool standing =
        std::abs(character->Velocity().x) < StandingSpeed && input.left < RestingStick && input.right < RestingStick;
    // An animal in a menu stays registered even if its sticks move, since they may be steering the
    // menu. Otherwise speed 0.3 with sticks at 0 registers it, while a stick at exactly 0.1 makes
    // it leave.
    if (standing || character->InMenu) {
        character->SetUseableProp(this);
        // Contact is reported again and again while the animal stays, so the check keeps it in the
        // list once.
        if (!Contains(hoverCharacters, character)) hoverCharacters.push_back(character);
    } else {
        Leave(*character);
    }
}

void UsableProp::OnTriggerExit(Collider& other) {
    if (const Ref<Character> character = other.GetObject().FindInParents<Character>()) Leave(*character);
}

void UsableProp::Leave(Character& character) {
    // Another prop may have registered the animal since, and its claim must not be wiped by this
    // one.
    if (character.GetUseableProp().Get() == this) character.SetUseableProp(nullptr);
    // Also drops references that have gone null, which would otherwise keep the list non-empty and
    // the prop highlighted.
    std::erase_if(hoverCharacters,
                  [&](const Ref<Character>& hovering) { return !hovering || hovering.Get() == &character; });
}

void UsableProp::OnUpdate() {
    Tint();
    UpdateVisibility();
}

void UsableProp::Tint() {
    if (!spriteRenderer) return;
    const GameSettings& settings = GameSettings::GetInstance();
    spriteRenderer->color = !hoverCharacters.empty() && !inUse ? settings.highlightColor2 : settings.neutralColor;
}

void UsableProp::UpdateVisibility() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session || ShowInLobby == LobbyType::ALL) return;
    const bool online = session->IsInOnlineGame();
    // A LOCAL prop hides in an online game and an ONLINE prop hides outside one. Without a session
    // the prop stays as it was.
    SetHidden(ShowInLobby == LobbyType::LOCAL ? online : !online);
}

void UsableProp::SetHidden(bool hide) {
    // Called every frame through UpdateVisibility, so the search through the children is left for
    // real changes.
    if (hide == hidden) return;
    hidden = hide;
    for (Sprite* sprite : GetObject().FindAllInChildren<Sprite>(Inactive::Include)) sprite->SetEnabled(!hide);
    for (Canvas* canvas : GetObject().FindAllInChildren<Canvas>(Inactive::Include)) canvas->SetEnabled(!hide);
}

Character* UsableProp::FreeCharacterOf(const LobbyPlayer* lobbyPlayer) {
    Character* character = lobbyPlayer ? lobbyPlayer->CharacterInstance().Get() : nullptr;
    return character && !character->InMenu ? character : nullptr;
}

Controller* UsableProp::ControllerOf(const LobbyPlayer& lobbyPlayer) {
    return lobbyPlayer.LocalPlayer ? lobbyPlayer.LocalPlayer->UseController().Get() : nullptr;
}

bool UsableProp::Use(LobbyPlayer* lobbyPlayer, InputKey key) {
    const Ref<LevelSelectController> lobby = LevelSelectController::lastInstance;
    if (lobby && lobby->AnyPlayerInMenuNotProp()) return false;
    Character* character = FreeCharacterOf(lobbyPlayer);
    // Every refusal comes before the first write, so a false result leaves both prop and animal as
    // they were.
    if (inUse || hidden || !character) return false;

    usedInputKey = key;
    inUse = true;
    characterUsing = character;
    character->InMenu = true;
    character->Freeze(false, false, false);
    return true;
}

// With `unFreeze` false the prop is free again, but the animal keeps InMenu and stays frozen. This
// prop forgets it either way, so a second Release cannot free it later.
void UsableProp::Release(bool unFreeze) {
    inUse = false;
    if (characterUsing && unFreeze) {
        characterUsing->InMenu = false;
        characterUsing->Unfreeze();
    }
    characterUsing = nullptr;
}

void UsableProp::Unhover(Character& character) {
    // Changes the list alone; the animal's own link to the prop is left as it is, unlike in Leave.
    std::erase(hoverCharacters, Ref<Character>(&character));
}

}  // namespace brambleton
