#include "game/lobby/quickstart/quicklevel.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/input/controller.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/hot_seat.h"
#include "game/lobby/portals/level_portal.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"

namespace brambleton {

REGISTER_COMPONENT(quicklevel);

namespace {

/// Says once what it waits for, then waits a frame at a time.
Routine WaitFor(std::function<bool()> done, std::string waitingFor) {
    if (done()) co_return;
    Log::Info("{}", waitingFor);
    while (!done()) co_await NextFrame();
}

std::vector<Ref<LobbyPlayer>> LobbySlots() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session ? session->GetLobbyPlayers() : std::vector<Ref<LobbyPlayer>>{};
}

bool AnyLobbyPlayerSpawned() {
    for (const Ref<LobbyPlayer>& player : LobbySlots()) {
        if (player && player->IsSpawned()) return true;
    }
    return false;
}

bool TrackerWaitingForIds() {
    const Ref<NetworkPlayerTracker> tracker = Scene::Find<NetworkPlayerTracker>();
    return tracker && tracker->WaitingForIDs();
}

/// The animal of the first treehouse character that stands free, by the order of the animals.
std::vector<Animals> FirstFreeAnimal(const std::map<Animals, Ref<Character>>& characters) {
    for (const auto& [animal, character] : characters) {
        if (character && character->Enabled() && !character->picked) return {animal};
    }
    return {};
}

/// The last slot's enabled cursor that this run has not used yet.
Ref<Cursor> RightmostFreeCursor(const std::set<Cursor*>& used) {
    Ref<Cursor> found;
    for (const Ref<LobbyPlayer>& player : LobbySlots()) {
        const Ref<Cursor> cursor = player ? player->CursorInstance() : nullptr;
        if (cursor && cursor->Enabled() && !used.contains(cursor.Get())) found = cursor;
    }
    return found;
}

}  // namespace

void quicklevel::Describe(Fields& fields) {
    fields.Optional("startNow", startNow);
    fields.Optional("targetLevel", targetLevel);
    fields.Optional("animalsToSelect", animalsToSelect);
    fields.Optional("gameMode", gameMode);
}

void quicklevel::OnUpdate() {
    if (performQuickStart) {
        if (!performQuickStart.Step()) performQuickStart = Routine();
    } else if (startNow) {
        startNow = false;
        performQuickStart = PerformQuickStart();
    }
}

Routine quicklevel::PerformQuickStart() {
    co_await NextFrame();
    co_await WaitFor(
        [] { return LevelSelectController::lastInstance && LevelSelectController::lastInstance->HostHasLoaded(); },
        "Waiting for treehouse to be loaded...");
    co_await WaitFor(&AnyLobbyPlayerSpawned, "Waiting for player to be added...");
    co_await WaitFor([] { return !TrackerWaitingForIds(); }, "Waiting for network IDs...");
    const GameMode mode = gameMode;
    co_await WaitFor([mode] { return GameSettings::GetInstance().GameMode() == mode; },
                     fmt::format("Waiting for {} mode...", EnumName(mode)));

    const Ref<LevelSelectController> lobby = LevelSelectController::lastInstance;
    if (!lobby || !lobby->HotSeatCouch) {
        Log::Error("Could not find hotseat, aborting.");
        co_return;
    }

    std::map<Animals, Ref<Character>> characters;
    for (const Ref<Character>& character : Character::AllCharacters()) {
        if (character) characters.emplace(character->CharacterSprite, character);
    }

    std::set<Cursor*> usedCursors;
    const std::vector<Animals> animals = animalsToSelect.empty() ? FirstFreeAnimal(characters) : animalsToSelect;
    for (size_t i = 0; i < animals.size(); ++i) {
        const std::string name = EnumName(animals[i]);
        Log::Info("Picking character {}", name);
        const auto character = characters.find(animals[i]);
        if (character == characters.end() || !character->second || character->second->picked) {
            Log::Error("Could not select character {} -- already picked?", name);
            continue;
        }

        co_await WaitFor([&usedCursors] { return bool(RightmostFreeCursor(usedCursors)); },
                         "Waiting for free cursor...");
        const Ref<Cursor> cursor = RightmostFreeCursor(usedCursors);
        usedCursors.insert(cursor.Get());
        co_await WaitFor([cursor] { return !cursor || cursor->Enabled(); },
                         "Waiting for lobby cursor to be enabled...");
        Player* player = cursor ? cursor->FindLocalPlayer() : nullptr;
        const Ref<LobbyPlayer> lobbyPlayer = player ? player->AssociatedLobbyPlayer() : nullptr;
        if (!lobbyPlayer) continue;

        Log::Info("Sending character pick request...");
        lobbyPlayer->RequestPickCharacter(*character->second);
        // The host marks the character at once, but its player takes the animal only from the host's answer, and a
        // launch before that would leave the player behind for having none.
        const Ref<Character> picked = character->second;
        const Animals animal = animals[i];
        co_await WaitFor(
            [picked, lobbyPlayer, animal] {
                return !picked || !lobbyPlayer || (picked->picked && lobbyPlayer->PickedAnimal == animal);
            },
            "Waiting for character to be picked...");

        if (i + 1 < animals.size()) {
            Log::Info("Sitting {} on the couch.", name);
            SitCouchPlayer(player->UseController().Get(), static_cast<int>(i));
            co_await WaitFor(
                [lobbyPlayer] { return !lobbyPlayer || lobbyPlayer->PlayerStatus() == LobbyStatus::COUCH; },
                "Waiting for player to sit on the couch...");
        }
    }

    // A player seated in the last frames still waits for its number, and a launch now would leave it behind.
    co_await WaitFor([] { return !TrackerWaitingForIds(); }, "Waiting for network IDs...");
    Log::Info("Launching level {}", EnumName(targetLevel));
    for (const Ref<LevelPortal>& portal : Scene::FindAll<LevelPortal>()) {
        if (portal->targetLevel() != targetLevel) continue;
        if (LevelSelectController::lastInstance) LevelSelectController::lastInstance->LaunchLevel(*portal);
        break;
    }
}

void quicklevel::SitCouchPlayer(Controller* controller, int index) {
    const Ref<LevelSelectController> lobby = LevelSelectController::lastInstance;
    PlayerManager& players = PlayerManager::GetInstance();
    Player* player = players.GetPlayer(index + 1);
    if (!lobby || !player) return;
    lobby->HotSeatCouch->SitPlayer(*player);

    // The mode stays the one asked for; the couch only keeps anyone from switching it.
    if (const Ref<ButtonSlide> modeButton = lobby->PartyModeButton) modeButton->Lock();
    GameState::GetInstance().UsingHotSeat = true;
    if (const Ref<LobbyPlayer> lobbyPlayer = player->AssociatedLobbyPlayer())
        lobbyPlayer->SetPlayerStatus(LobbyStatus::COUCH);

    // The next animal needs a player of its own on the same controller, while a join slot is free: one that nobody
    // holds counts too. A full registry adds nobody, and then the controller is given no player either.
    if (!controller || lobby->playersLeft() <= 0) return;
    if (Player* added = players.AddPlayer(controller)) {
        added->HotseatPlayer = true;
        controller->AddPlayer(added->Number);
    }
}

}  // namespace brambleton
