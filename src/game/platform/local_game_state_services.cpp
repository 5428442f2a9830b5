/*
 * Does the chores that the game state hands down: loading the chat, listing the pieces, the work
 * of each frame, and what follows on focus, scene changes and quitting. The one instance installs
 * itself while the program's static objects are set up, and keeps no data of its own. What it
 * creates is handed to `GameState` or returned.
 */
#include "game/platform/local_game_state_services.h"

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/scene/frame/frame.h"
#include "game/character/character.h"
#include "game/core/state/game_state.h"
#include "game/debug/moderator_shortcut.h"
#include "game/hud/chat_display.h"
#include "game/hud/control_tip_data.h"
#include "game/input/keyboard_input.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/backend/word_filter.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/platform/analytic_event.h"
#include "game/platform/asset_load_helper.h"
#include "game/platform/audio_suspender.h"

namespace brambleton {
namespace {

// Any link may be missing: the session, its tracker, a player's object or the character. Each gap
// counts as no character, so without a session the result is 0.
int CountLiveCharacters() {
    const LobbyManager* session = LobbyManager::instance();
    if (!session || !session->PlayerTracker) return 0;

    int count = 0;
    for (const Object* object : session->PlayerTracker->GetPlayerObjects()) {
        const GamePlayer* player = object ? object->Find<GamePlayer>() : nullptr;
        const Character* character = player ? player->CharacterInstance : nullptr;
        if (character && character->Enabled() && !character->Dead()) ++count;
    }
    return count;
}

LocalGameStateServices services;
// The comma expression is there to run `Install` during static initialization. It has to stay
// below `services`, because objects in one source file are initialized from top to bottom.
[[maybe_unused]] const bool installed = (GameStateServices::Install(services), true);

}  // namespace

// The keyboard is copied when the chat is asked for, not when it arrives, so `AddKeyboard` has to
// run first. `GameState::ChatSystem` is set in a later frame, and not at all if loading fails.
void LocalGameStateServices::LoadChat(GameState& state) {
    AssetLoadHelper::LoadAndInstantiateObjectAsset("hud/chat_system", [keyboard = state.Keyboard](Object* chat) {
        if (!chat) return;
        chat->KeepAcrossScenes();
        GameState::ChatSystem = chat->Find<ChatDisplay>();
        GameState::ChatSystem->keyboard = keyboard;
        Controller::AddGlobalReceiver(GameState::ChatSystem);
    });
}

// Lists the block templates first and then the extra blocks, without removing duplicates. With no
// catalogue the list is empty.
std::vector<std::string> LocalGameStateServices::PieceNames() const {
    std::vector<std::string> names;
    const PlaceableMetadataList* catalogue = PlaceableMetadataList::Instance();
    if (!catalogue) return names;

    for (const auto* pieces : {&catalogue->allBlockTemplates, &catalogue->extraBlocks}) {
        for (const auto& piece : *pieces) names.push_back(piece->Name);
    }
    return names;
}

std::shared_ptr<ControlTipData> LocalGameStateServices::MakeControlTips() const {
    return std::make_shared<ControlTipData>();
}

void LocalGameStateServices::EachFrame() {
    PollModeratorShortcut();
    // Sent each frame, so the audio follows deaths and departures without any event.
    Audio::SetParameter("NumberOfActiveCharacters", static_cast<float>(CountLiveCharacters()));
    if (WordFilter::PlatformHasWordFilter) WordFilter::ProcessBatchedWordFilterQueue();
}

void LocalGameStateServices::FocusChanged(bool focused) {
    focused ? AudioSuspender::UnmuteAudio() : AudioSuspender::MuteAudio();
}

void LocalGameStateServices::SceneChanged() {
    // The chat may not have arrived yet, or may have failed to load.
    if (GameState::ChatSystem) GameState::ChatSystem->UnshiftPosition();
}

void LocalGameStateServices::SendStartAnalytics() {
    AnalyticEvent::GameStartEvent(Localization::CurrentLanguage());
}

void LocalGameStateServices::BeforeQuit() {
    AnalyticEvent::GameQuitEvent(Time::Now());
    // Leaves a lobby only if a matchmaker already exists, so `Instance` isn't called on quitting
    // just to leave nothing.
    if (Matchmaker::IsInstantiated()) Matchmaker::Instance().LeaveLobby("", UserMsgPriority::lo);
}

}  // namespace brambleton
