/*
 * Runs one game-wide object that survives scene changes. The first call of GetInstance creates it
 * and runs SetUp, which adds the keyboard, the chat, the piece table and the audio tables. After
 * that OnUpdate drives the per-frame work, while OnFocus and OnDestroy handle focus and shutdown.
 * Piece counts share one map: ListPieces fills in the names, and the reset and increment methods
 * change only the numbers.
 */
#include "game/core/game_state.h"

#include <fmt/chrono.h>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/debug/development_build.h"
#include "game/core/debug/inert_tools.h"
#include "game/core/debug/moderator_shortcut.h"
#include "game/core/debug/time_controller.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/game_settings.h"
#include "game/core/util/open_url_wrapper.h"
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

constexpr int SortOrderStep = 100;
constexpr int HighestSortOrder = 12999;

// Hiding and confining go together, so a pointer that may leave the window is also visible.
void CapturePointer(bool captured) {
    Screen::SetPointerVisible(!captured);
    Screen::SetPointerConfined(captured);
}

// Each link from session to character may be null, and such a player is skipped. Without a session
// or tracker the count is 0.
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

// Both toggles flip the same flag through here and differ only in the label. The flag changes
// first, so the message names the new state.
void FlipDebugMode(std::string_view label) {
    GameState::DebugMode = !GameState::DebugMode;
    ShowUserMessage({.Text = fmt::format("{}{}", label, GameState::DebugMode ? "Enabled" : "Disabled"),
                     .Duration = 1,
                     .Priority = UserMsgPriority::hi});
}

}  // namespace

GameState::GameState() : controlTips(std::make_unique<ControlTipData>()) {}
GameState::~GameState() = default;

GameState& GameState::GetInstance() {
    if (!instance) {
        // The pointer is stored before SetUp runs, so a nested GetInstance call during set-up gets
        // this object instead of creating a second one.
        instance = Object::Create("Game State")->Add<GameState>();
        instance->SetUp();
    }
    return *instance;
}

void GameState::SetUp() {
    GetObject().Add<TimeController>();
    if (IsDevelopmentBuild) GetObject().Add<Debugger>();
    GetObject().KeepAcrossScenes();

    // Must come before LoadChatSystem, which copies the Keyboard pointer when it is called.
    AddKeyboard();
    LoadChatSystem();
    ListPieces();
    Log::Info("Brambleton - version {}", GameSettings::GetInstance().VersionNumber());
    Log::Info("Date UTC: {:%F %T}", fmt::gmtime(std::chrono::system_clock::to_time_t(Time::WallClock())));

    CapturePointer(true);
    WatchDevices();
    Audio::LoadTables();
}

void GameState::LoadChatSystem() {
    // The callback may run after this method has returned, so it captures the keyboard by value
    // and no `this`. A failed load leaves ChatSystem as it was.
    AssetLoadHelper::LoadAndInstantiateObjectAsset("hud/chat_system", [keyboard = Keyboard](Object* chat) {
        if (!chat) return;
        chat->KeepAcrossScenes();
        ChatSystem = chat->Find<ChatDisplay>();
        ChatSystem->keyboard = keyboard;
        Controller::AddGlobalReceiver(ChatSystem);
    });
}

void GameState::ListPieces() {
    const PlaceableMetadataList* catalogue = PlaceableMetadataList::Instance();
    if (!catalogue) return;

    for (const auto* pieces : {&catalogue->allBlockTemplates, &catalogue->extraBlocks}) {
        for (const auto& piece : *pieces) {
            // emplace leaves an existing entry alone, so a name listed twice, in one list or
            // across both, keeps one counter and is logged.
            const bool added = pieceCount.emplace(piece->Name, 0).second;
            if (!added) Log::Error("ERROR! {} is already in GameState.pieceCount", piece->Name);
        }
    }
}

void GameState::OnStart() {
    CapturePointer(true);
}

void GameState::OnUpdate() {
    // Unscaled time keeps slow motion from stretching the clock. A pause stops only this clock;
    // the steps below still run.
    if (!Paused) TimeElapsed += Time::UnscaledDelta();
    PollModeratorShortcut();
    Audio::SetParameter("NumberOfActiveCharacters", static_cast<float>(CountLiveCharacters()));
    if (WordFilter::PlatformHasWordFilter) WordFilter::ProcessBatchedWordFilterQueue();
}

void GameState::OnFocus(bool focused) {
    CapturePointer(focused);
    focused ? AudioSuspender::UnmuteAudio() : AudioSuspender::MuteAudio();
}

void GameState::OnDestroy() {
    CleanupBeforeQuit();
}

void GameState::CleanupBeforeQuit() {
    AnalyticEvent::GameQuitEvent(Time::Now());
    // Asks first, so that quitting does not reach for a matchmaker that was never set up.
    if (Matchmaker::IsInstantiated()) Matchmaker::Instance().LeaveLobby("", UserMsgPriority::lo);
    wasDestroyed = true;
}

void GameState::SendStartAnalytics() {
    AnalyticEvent::GameStartEvent(Localization::CurrentLanguage());
}

// Each call moves on by 100 and wraps to 0 past the limit: after 12800 come 12900, then 0, since
// 13000 is over 12999. Numbers therefore repeat after 130 calls.
int GameState::CurrentSortOrderNumber() {
    currentSortOrderNumber += SortOrderStep;
    if (currentSortOrderNumber > HighestSortOrder) currentSortOrderNumber = 0;
    return currentSortOrderNumber;
}

void GameState::ResetPieceCount() {
    // Zeroes the values but keeps the names, because IncrementPieceCount ignores a name that is
    // not in the map.
    for (auto& [name, count] : pieceCount) count = 0;
}

void GameState::IncrementPieceCount(std::string_view name) {
    if (auto entry = pieceCount.find(name); entry != pieceCount.end()) ++entry->second;
}

Routine GameState::OpenRedditUrlInASecond() {
    co_await Seconds(2);
    OpenURLWrapper::Open(Localization::Translate("RedditLevelShareMegaThread"));
}

void GameState::OnSceneChange() {
    // The chat is absent until its asset has loaded, and a scene may change before that.
    if (ChatSystem) ChatSystem->UnshiftPosition();
}

void GameState::ToggleDebugMode() {
    FlipDebugMode("Debug Mode  ");
}

void GameState::ToggleDebugModeNoSpecialUI() {
    FlipDebugMode("Debug Mode No Special UI ");
}

}  // namespace brambleton
