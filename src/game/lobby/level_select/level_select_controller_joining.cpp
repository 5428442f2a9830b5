/*
 * Turns controller input in the treehouse into joining, couch seating and rule book toggling, and
 * gives players their animals back after a match. ReceiveEvent walks the JoinedPlayers slots and
 * passes a press to the action that fits. A new controller goes through TryAddLocalPlayer and
 * AddLocalPlayer, while a further player on a controller already in use goes through JoinCouch.
 * setupController and RestoreAnimal rebuild that state from the animals tied to a controller.
 * GrabGSIDForPlayer looks up a local player's back end id, after trying to refresh the main user's
 * own id if it is missing.
 */
#include <algorithm>

#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/banners/hotseat_message.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/input/touch/touch_manager.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/hot_seat.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse/outfit_change_prop.h"
#include "game/lobby/treehouse/usable_prop.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/page_types.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

constexpr float BackEndWait = 10;  ///< Seconds of unscaled time.
constexpr int BackEndAttempts = 3;
constexpr float LobbyPlayerLogDelay = 1;  ///< Seconds.

// Scoreboard passes here because it can toggle the rule book, though ReceiveEvent does not let it
// join a player.
bool IsJoinKey(InputKey key) {
    return key == InputKey::Start || key == InputKey::Scoreboard || key == InputKey::Accept || key == InputKey::Esc;
}

// An empty slot and one with an INACTIVE player both count as free. Joining and playersLeft share
// this test, so they agree on what is full.
bool IsFree(const Ref<LobbyPlayer>& slot) {
    return !slot || slot->PlayerStatus() == LobbyPlayer::Status::INACTIVE;
}

}  // namespace

// Input

void LevelSelectController::ReceiveEvent(InputEvent& event) {
    // Once a level is chosen or votes are being cast, nobody may join or open the book.
    if (levelChosen || castingVotes) return;
    // While the computer fills the screen it takes the whole input, so no join or book toggle
    // happens behind it.
    if (Controller::FullScreenComputerIsActive) {
        ReceiveWhileComputerIsActive(event);
        return;
    }
    Controller* sender = event.Sender;
    if (!sender || !event.IsPress() || !IsJoinKey(event.Key)) return;
    // Accept and Esc are also used while typing, so a keyboard is ignored for a moment after a
    // text field was active.
    if (sender->IsKeyboard() && Controller::InputFieldWasActiveRecently()) return;

    for (int slot = 0; slot < static_cast<int>(JoinedPlayers.size()); ++slot) {
        Ref<LobbyPlayer> lobbyPl = JoinedPlayers[slot];
        // A control mask of 0 means that the controller drives no player yet, so its press can
        // only be a request to join.
        if (IsFree(lobbyPl) && sender->GetControlMask() == 0) {
            if (event.Key == InputKey::Scoreboard || !canAddPlayerForController(*sender)) continue;
            return TryAddLocalPlayer(*sender);
        }
        if (!lobbyPl || sender->GetControlMask() == 0 || !lobbyPl->IsLocalPlayer()) continue;
        if (!sender->ControlsPlayer(lobbyPl->localNumber)) continue;
        Player* player = PlayerManager::GetInstance().GetPlayer(lobbyPl->localNumber);
        if (!player) continue;

        Ref<Character> character = player->PlayerCharacter();
        const bool atCouch = character && HotSeatCouch && HotSeatCouch->CharacterAtCouch(*character);
        // The player must hold an animal that stands at the couch, outside a menu. A READY or
        // COUCH player does not pass, so someone already seated cannot add a partner this way.
        if (event.Key == InputKey::Accept && lobbyPl->PlayerStatus() == LobbyPlayer::Status::CHARACTER && atCouch &&
            !character->InMenu) {
            JoinCouch(slot, *lobbyPl, *sender);
            continue;
        }
        const bool seated = HotSeatCouch && HotSeatCouch->PlayerSitting(*player);
        // Accept never toggles the book, and neither does a seated player. Returning after the
        // toggle matters when several players share the controller: one press must not open the
        // book for one and close it for the next.
        if (GameRuleBookInitialized && GameRuleBook && event.Key != InputKey::Accept && !GameRuleBook->FrozenOnPage &&
            !seated) {
            return ToggleRuleBook(*lobbyPl, *sender);
        }
    }
}

// Lets a local player into the rules from the computer, and returns whether an event was sent. It
// needs an Accept or Start press from a known controller.
bool LevelSelectController::ReceiveWhileComputerIsActive(const InputEvent& event) {
    if (!event.IsPress() || (event.Key != InputKey::Accept && event.Key != InputKey::Start) || !event.Sender) {
        return false;
    }
    Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return false;
    // A shared controller can hold several animals. Each is tried until one belongs to a local
    // player in CHARACTER or READY status who is not in a menu.
    for (Animals animal : event.Sender->GetAssociatedCharacters()) {
        if (animal == Animals::NONE) continue;
        for (const Ref<LobbyPlayer>& lobbyPl : session->GetLobbyPlayers()) {
            if (!lobbyPl || !lobbyPl->IsLocalPlayer()) continue;
            Ref<Character> character = lobbyPl->CharacterInstance();
            const LobbyPlayer::Status status = lobbyPl->PlayerStatus();
            const bool holdsAnimal = status == LobbyPlayer::Status::CHARACTER || status == LobbyPlayer::Status::READY;
            if (!character || character->InMenu || !holdsAnimal || character->CharacterSprite != animal) continue;
            // The last flag is true here, where ToggleRuleBook sends false.
            GameEventManager::SendEvent(PlayerInGameRuleEvent(true, lobbyPl->networkNumber, true));
            return true;
        }
    }
    return false;
}

bool LevelSelectController::canAddPlayerForController(const Controller& controller) const {
    // A touch player's keyboard is theirs; any other keyboard may join beside a pad.
    return !(controller.IsKeyboard() && TouchManager::MainPlayerUsesTouch());
}

// Joining

void LevelSelectController::TryAddLocalPlayer(Controller& sender) {
    // A controller whose request is still pending is turned away, so it cannot be listed twice.
    if (std::ranges::find(controllersRequestingJoinIn, Ref<Controller>(&sender)) != controllersRequestingJoinIn.end()) {
        return;
    }
    Ref<LobbyManager> session = LobbyManager::instance();
    int freeSlot = -1;
    // The session is asked here, not JoinedPlayers. Without a session the loop does not run,
    // freeSlot stays -1 and the request ends as if the lobby were full.
    for (int slot = 0; session && slot < NetLobby::SlotCount; ++slot) {
        if (!session->MemberAt(slot)) {
            freeSlot = slot;
            break;
        }
    }
    if (freeSlot < 0) return Log::Info("Cannot add local player: Lobby is full.");
    if (Ref<playerJoinIndicator> indicator = IndicatorAt(freeSlot)) indicator->localJoining();
    // Must come before AddLocalPlayer, which takes the controller off the list again whether or
    // not a player could be added.
    controllersRequestingJoinIn.push_back(&sender);
    AddLocalPlayer(sender);
}

void LevelSelectController::AddLocalPlayer(Controller& sender) {
    Player* player = PlayerManager::GetInstance().AddPlayer(&sender);
    std::erase(controllersRequestingJoinIn, Ref<Controller>(&sender));
    // Every seat is taken: the indicator goes back to what it showed.
    if (!player) {
        // The failed slot is not passed to this method, so the sign of each free slot is reset.
        for (int slot = 0; slot < static_cast<int>(JoinedPlayers.size()); ++slot) {
            if (!IsFree(JoinedPlayers[slot])) continue;
            if (Ref<playerJoinIndicator> indicator = IndicatorAt(slot)) indicator->PressEnabled();
        }
        return;
    }
    // From now on the controller drives a player, so its later presses no longer count as requests
    // to join.
    sender.AddPlayer(player->Number);
    StartRoutine(GetAssosiatedLobbyPlayers(player));
}

// Writes log lines only. The delay gives the lobby player time to appear, and the player itself
// may be gone by then, hence the check after the wait.
Routine LevelSelectController::GetAssosiatedLobbyPlayers(Ref<Player> player) {
    co_await Seconds(LobbyPlayerLogDelay);
    Ref<LobbyPlayer> lobbyPl = player ? player->AssociatedLobbyPlayer() : nullptr;
    if (!lobbyPl) {
        Log::Info("p.AssociatedLobbyPlayer is NULL");
        co_return;
    }
    Log::Info("Adding Player Couch Mode\t{} GSID\t{} STEAMID\t{}", lobbyPl->playerName, lobbyPl->GSID,
              lobbyPl->SteamID);
    Log::Info("Adding Player Couch Mode Final");
}

void LevelSelectController::JoinCouch(int slot, LobbyPlayer& lobbyPl, Controller& sender) {
    // These tests stand before AddPlayer because nothing below takes a new player back out.
    if (!HotSeatCouch || !HotSeatCouch->IsSeatAvailable() || playersLeft() <= 0 || waitingForCouchPlayerCreation) {
        return;
    }
    // The first free join slot must also be a free seat on this device, or the numbers would part.
    Player* newPlayer = PlayerManager::GetInstance().AddPlayer(&sender);
    if (!newPlayer) return;
    // Set only once there is a player to wait for; OnLobbyPlayerCreated clears it. Set any
    // earlier, a failed AddPlayer would block the couch.
    waitingForCouchPlayerCreation = true;

    // The player who was already there takes the seat; the new one is only tied to the same
    // controller.
    if (Player* seated = lobbyPl.LocalPlayer) HotSeatCouch->SitPlayer(*seated);
    GameSettings& settings = GameSettings::GetInstance();
    settings.SetGameMode(GameState::PreviousMode(GameMode::CREATIVE));
    if (PartyModeButton) {
        PartyModeButton->SimulatePress(true);
        // Holds the mode while the couch is in use. UnseatCouchPartner unlocks the button once no
        // seat is taken.
        PartyModeButton->Lock();
    }
    GameState::GetInstance().UsingHotSeat = true;
    if (Ref<playerJoinIndicator> indicator = IndicatorAt(slot)) indicator->ReadyEnabled();
    lobbyPl.SetPlayerStatus(LobbyPlayer::Status::COUCH);

    newPlayer->HotseatPlayer = true;
    sender.AddPlayer(newPlayer->Number);
}

// A player with a cursor in the book leaves it, and any other player enters it. GameRuleBook must
// exist, which ReceiveEvent has checked.
void LevelSelectController::ToggleRuleBook(LobbyPlayer& lobbyPl, Controller& sender) {
    const int number = lobbyPl.networkNumber;
    if (Ref<PickCursor> cursor = GameRuleBook->GetCursor(number)) {
        GameRuleBook->RemovePlayer(number, &sender);
        cursor->Freeze();
        cursor->Disable(true, false);
        GameEventManager::SendEvent(PlayerInGameRuleEvent(false, number, false));
        return;
    }
    Ref<LobbyManager> session = LobbyManager::instance();
    // Reached only when opening, so a player can still close the book while the lobby is locked
    // for loading.
    if (session && session->HasPlayersLockedForLoad())
        return Log::Info("No rule book for you -- we are locked for load!!");

    // Asked before the event below is sent, because that event may put this player in a menu and
    // change the answer.
    const bool someoneInMenu = AnyPlayerInMenuNotProp();
    Ref<Character> character = lobbyPl.CharacterInstance();
    if (!character || !character->InMenu) GameEventManager::SendEvent(PlayerInGameRuleEvent(true, number, false));
    // One active cursor and nobody in a menu beforehand means that this player opened the book, so
    // it turns to the tablet page. A second reader joins at the page already showing.
    if (!Controller::InputFieldIsActive() && !someoneInMenu && GameRuleBook->ActiveCursors() == 1) {
        GameRuleBook->GotoPage(PageTypes::TabletInterface, false, false);
    }
    // Someone who came from a prop's menu lets go of the prop; no second event was sent for them
    // above.
    if (character && character->InMenu && character->GetUseableProp()) character->GetUseableProp()->Release(true);
}

void LevelSelectController::OpenLegacyRulebook(bool gotoRules) {
    if (!GameRuleBook) return;
    GameRuleBook->GotoPage(gotoRules ? PageTypes::RulePage : PageTypes::TableOfContents, false, false);
}

// Questions about the players

int LevelSelectController::playersLeft() const {
    // Counts free slots, not players: with four slots and one of them held, the result is 3.
    return static_cast<int>(std::ranges::count_if(JoinedPlayers, IsFree));
}

bool LevelSelectController::AnyPlayerInMenuNotProp() const {
    Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return false;
    return std::ranges::any_of(session->GetLobbyPlayers(), [](const Ref<LobbyPlayer>& lobbyPl) {
        Ref<Character> character = lobbyPl ? lobbyPl->CharacterInstance() : nullptr;
        if (!character || !character->InMenu) return false;
        Ref<OutfitChangeProp> outfits = character->GetUseableProp().As<OutfitChangeProp>();
        // A player changing outfits at a prop they hold themselves does not count. Any other menu
        // does, and so does an outfit prop that another character is using.
        return !outfits || outfits->characterUsing != character;
    });
}

void LevelSelectController::ShowHotseatMessageForPlayer(LobbyPlayer& lobbyPl) {
    Player* player = lobbyPl.LocalPlayer;
    if (!HotseatPlayerMessage || !player || !player->UseController()) return;
    const std::vector<Player*> earlier =
        HotSeatCouch ? HotSeatCouch->GetAllPlayersWithController(*player->UseController()) : std::vector<Player*>();
    // The last argument tells whether there is still a free slot for one more player.
    HotseatPlayerMessage->ShowMessage(*player, earlier, HotSeatMessageTime, playersLeft() > 0);
}

void LevelSelectController::ShowPickedAnimalOf(Object& lobbyPlayer) {
    const Ref<LobbyPlayer> lobbyPl = lobbyPlayer.Find<LobbyPlayer>();
    if (!lobbyPl) return;
    ShowHotseatMessageForPlayer(*lobbyPl);
    if (Ref<Cursor> cursor = lobbyPl->CursorInstance()) HideCursor(*cursor, false);
}

// Coming back from a match

void LevelSelectController::setupController(LobbyPlayer& lobbyPl) {
    Player* player = lobbyPl.LocalPlayer;
    Controller* controller = player ? player->UseController().Get() : nullptr;
    if (!player || !controller) return;
    // Checked first so that a number the controller already drives is not added again.
    if (!controller->ControlsPlayer(player->Number)) controller->AddPlayer(player->Number);

    bool couch = lobbyPl.PlayerStatus() == LobbyPlayer::Status::COUCH;
    const auto& animals = controller->GetAssociatedCharacters();
    for (auto entry = animals.rbegin(); entry != animals.rend(); ++entry) {
        const Animals animal = *entry;
        if (animal == Animals::NONE || animal != lobbyPl.PickedAnimal) continue;
        Log::Info("Setting up {}", EnumName(animal));
        RestoreAnimal(lobbyPl, *player, *controller, animal, couch);
        // A further matching entry is restored as a couch player, even if the status was not COUCH
        // at the start.
        couch = true;
    }
}

void LevelSelectController::RestoreAnimal(LobbyPlayer& lobbyPl, Player& player, Controller& controller, Animals animal,
                                          bool couch) {
    if (MainCamera) MainCamera->SetFrameSizes(CameraHeight);
    lobbyPl.SetPlayerStatus(couch ? LobbyPlayer::Status::COUCH : LobbyPlayer::Status::CHARACTER);

    Ref<Character> restored;
    bool enabled = false;
    for (const Ref<LobbyStartPoint>& point : StartingPoints) {
        if (!point || point->AssociatedCharacter != animal) continue;
        // Inactive animals are searched too, because a couch player gets theirs back even when it
        // is not enabled.
        Ref<Character> character = point->FindInChildren<Character>(Inactive::Include);
        if (!character) continue;
        restored = character;
        player.SetPlayerCharacter(character);
        // Ties the cursor to the animal, the camera and the controller again, so that input
        // reaches it.
        if (Ref<LobbyCursor> cursor = lobbyPl.CursorInstance().As<LobbyCursor>()) {
            cursor->Picked = character;
            if (MainCamera) cursor->UseCamera = MainCamera->useCamera;
            controller.AddReceiver(cursor);
        }
        lobbyPl.CmdAssignCharacter(character->GetNetId(), lobbyPl.networkNumber, lobbyPl.localNumber, true);
        lobbyPl.DoCharacterPickedEvent(animal, false);
        character->SetOutfitsFromArray(lobbyPl.characterOutfitsList);
        // Read after the assignment and the outfits, so it shows the state that those calls left
        // behind.
        enabled = character->Enabled();
    }

    Ref<playerJoinIndicator> indicator = IndicatorAt(lobbyPl.networkNumber - 1);
    // A couch player's animal is switched on in any case. Anyone else's must be enabled already;
    // otherwise the pick is undone and the player chooses again.
    if (restored && (couch || enabled)) {
        restored->Enable(true);
        restored->SetPickedImmediate(true);
        restored->SetPlayerColor(lobbyPl.PlayerColor);
        if (indicator) {
            indicator->setAnimalName(animal, lobbyPl.IsWearingSkin());
            indicator->PickLevelEnabled();
        }
    } else {
        if (indicator) indicator->ChooseCharacterEnabled();
        lobbyPl.UnpickCharacter();
    }
    if (indicator) indicator->setTintColor(lobbyPl.PlayerColor);

    // What follows repeats the seat, flag and lock that JoinCouch sets, but leaves the game mode
    // alone.
    if (!couch) return;
    if (HotSeatCouch) HotSeatCouch->SitPlayer(player);
    GameState::GetInstance().UsingHotSeat = true;
    if (PartyModeButton && !PartyModeButton->IsLocked()) PartyModeButton->Lock();
    // Set again, as picking or unpicking the animal above may have changed the status.
    lobbyPl.SetPlayerStatus(LobbyPlayer::Status::COUCH);
    if (indicator) indicator->ReadyEnabled();
}

void LevelSelectController::UpdatePlayerIndicatorToPlayerState(LobbyPlayer& lobbyPlayer) {
    Ref<playerJoinIndicator> indicator = IndicatorAt(lobbyPlayer.networkNumber - 1);
    if (!indicator) return;
    switch (lobbyPlayer.PlayerStatus()) {
        // READY and COUCH share one sign. An INACTIVE player leaves the sign's state as it was,
        // though the tint below is still applied.
        case LobbyPlayer::Status::READY:
        case LobbyPlayer::Status::COUCH: indicator->ReadyEnabled(); break;
        case LobbyPlayer::Status::CURSOR: indicator->ChooseCharacterEnabled(); break;
        case LobbyPlayer::Status::CHARACTER: indicator->PickLevelEnabled(); break;
        case LobbyPlayer::Status::INACTIVE: break;
    }
    indicator->setTintColor(lobbyPlayer.PlayerColor);
    if (lobbyPlayer.PickedAnimal != Animals::NONE) {
        indicator->setAnimalName(lobbyPlayer.PickedAnimal, lobbyPlayer.IsWearingSkin());
    }
}

// The back end's id for each player of this device

Routine LevelSelectController::GrabGSIDForPlayer(Ref<LobbyPlayer> lobbyPlayer) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // An offline game has nobody to ask.
    if (!lobbyPlayer || !lobbyPlayer->IsLocalPlayer() || !backEnd) co_return;

    // Tries to get the main user's id first. If that fails, the player's own lookup at the end is
    // still made.
    if (backEnd->MainUserGSID().empty()) {
        Log::Warning("No Main User GSID found... Trying to refresh...");
        for (int attempt = 1; attempt <= BackEndAttempts; ++attempt) {
            // Counted afresh for each attempt, but a wait that runs out ends the retries
            // altogether.
            float waited = 0;
            while (!backEnd->Available() && waited < BackEndWait) {
                co_await NextFrame();
                // Unscaled, so the limit is still reached when game time is slowed or stopped.
                waited += Time::UnscaledDelta();
            }
            if (!backEnd->Available()) {
                Log::Error("GS not available after 10 seconds...");
                break;
            }
            // The id may have arrived during the wait, and then there is nothing to request in
            // this attempt.
            if (!backEnd->MainUserGSID().empty()) continue;
            // Empty means that no reply has come yet, and the loop below looks once a frame. A
            // false reply leads to the next attempt.
            std::optional<bool> answer;
            backEnd->RetryReadingMainUserGSID([&answer](bool found) { answer = found; });
            while (!answer) co_await NextFrame();
            if (*answer) {
                Log::Info("Got GSID after {} attempt(s)", attempt);
                break;
            }
        }
        if (backEnd->MainUserGSID().empty())
            Log::Error("Could not find main user GSID after nudging backend 3 times...");
    }
    // The player may have left during the waits, so the reference is tested again before use.
    if (!lobbyPlayer) co_return;
    backEnd->FindAndSetPlayerGSID(*lobbyPlayer, [](bool found) {
        found ? Log::Info("Player GSID was successfully found.") : Log::Error("Player GSID was not found!");
    });
}

}  // namespace brambleton
