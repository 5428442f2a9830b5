/*
 * Creates the one game state on first request, keeps it across scenes, and hands its frame, focus,
 * scene and quit events on to GameStateServices. GetInstance builds the object and then runs
 * SetUp, which connects input and chat, lists the pieces and loads the audio tables. The
 * constructor already calls the services, so they have to be installed before the first
 * GetInstance. Piece counts and the sort order belong to the instance, while the debug and
 * quitting flags are static.
 */
#include "game/core/state/game_state.h"

#include <fmt/chrono.h>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "engine/system/log.h"
#include "game/core/debug/development_build.h"
#include "game/core/debug/inert_tools.h"
#include "game/core/debug/time_controller.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state_services.h"
#include "game/core/util/open_url_wrapper.h"

namespace brambleton {
namespace {

constexpr int SortOrderStep = 100;
constexpr int HighestSortOrder = 12999;

void CapturePointer(bool captured) {
    Screen::SetPointerVisible(!captured);
    Screen::SetPointerConfined(captured);
}

// The flag flips before the text is built, so the message names the new state. The label brings
// its own trailing space.
void FlipDebugMode(std::string_view label) {
    GameState::DebugMode = !GameState::DebugMode;
    ShowUserMessage({.Text = fmt::format("{}{}", label, GameState::DebugMode ? "Enabled" : "Disabled"),
                     .Duration = 1,
                     .Priority = UserMsgPriority::hi});
}

}  // namespace

GameState::GameState() : controlTips(GameStateServices::Get().MakeControlTips()) {}
GameState::~GameState() = default;

GameState& GameState::GetInstance() {
    if (!instance) {
        // The reference is stored before SetUp runs, so code called from SetUp that asks for
        // GetInstance gets this object and does not make a second.
        instance = Object::Create("Game State")->Add<GameState>();
        instance->SetUp();
    }
    return *instance;
}

void GameState::SetUp() {
    // The flag speaks of the game state that quit; a new one means the game runs again.
    wasDestroyed = false;
    GetObject().Add<TimeController>();
    if (IsDevelopmentBuild) GetObject().Add<Debugger>();
    GetObject().KeepAcrossScenes();

    GameStateServices& services = GameStateServices::Get();
    // The keyboard comes before the chat, which types with it.
    services.AddKeyboard(*this);
    services.LoadChat(*this);
    ListPieces();
    Log::Info("Brambleton - version {}", GameSettings::GetInstance().VersionNumber());
    Log::Info("Date UTC: {:%F %T}", fmt::gmtime(std::chrono::system_clock::to_time_t(Time::WallClock())));

    CapturePointer(true);
    services.WatchDevices(*this);
    Audio::LoadTables();
}

void GameState::ListPieces() {
    for (const std::string& name : GameStateServices::Get().PieceNames()) {
        // emplace leaves an existing entry alone, so a repeated name is logged and still has a
        // single count.
        const bool added = pieceCount.emplace(name, 0).second;
        if (!added) Log::Error("ERROR! {} is already in GameState.pieceCount", name);
    }
}

void GameState::OnStart() {
    CapturePointer(true);
}

void GameState::OnUpdate() {
    // A pause stops only this clock; the services get their frame regardless.
    if (!Paused) TimeElapsed += Time::UnscaledDelta();
    GameStateServices::Get().EachFrame();
}

void GameState::OnFocus(bool focused) {
    CapturePointer(focused);
    GameStateServices::Get().FocusChanged(focused);
}

void GameState::OnDestroy() {
    CleanupBeforeQuit();
}

void GameState::CleanupBeforeQuit() {
    GameStateServices::Get().BeforeQuit();
    wasDestroyed = true;
}

void GameState::SendStartAnalytics() {
    GameStateServices::Get().SendStartAnalytics();
}

int GameState::CurrentSortOrderNumber() {
    currentSortOrderNumber += SortOrderStep;
    // After 12900 the sum is 13000, which passes the limit and becomes 0; the next call gives 100
    // again. Bases therefore repeat every 130 calls.
    if (currentSortOrderNumber > HighestSortOrder) currentSortOrderNumber = 0;
    return currentSortOrderNumber;
}

void GameState::ResetPieceCount() {
    for (auto& [name, count] : pieceCount) count = 0;
}

void GameState::IncrementPieceCount(std::string_view name) {
    // Uses find, not operator[], so a name that ListPieces did not enter is ignored and gains no
    // entry.
    if (auto entry = pieceCount.find(name); entry != pieceCount.end()) ++entry->second;
}

Routine GameState::OpenRedditUrlInASecond() {
    co_await Seconds(2);
    OpenURLWrapper::Open(Localization::Translate("RedditLevelShareMegaThread"));
}

void GameState::OnSceneChange() {
    GameStateServices::Get().SceneChanged();
}

void GameState::ToggleDebugMode() {
    FlipDebugMode("Debug Mode  ");
}

void GameState::ToggleDebugModeNoSpecialUI() {
    FlipDebugMode("Debug Mode No Special UI ");
}

}  // namespace brambleton
