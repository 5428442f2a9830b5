#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/core/levels/level_name.h"
#include "game/core/levels/portal_id.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/played_snapshot_info.h"

namespace brambleton {

class ChatDisplay;
class Controller;
class ControlTipData;
class KeyboardInput;
class LobbyPlayer;
class UnLockInfo;

/// What outlasts every scene: the controllers, the level chosen, the pause flag, and the tables of modes and levels.
class GameState : public Component {
public:
    using GameMode = brambleton::GameMode;
    using LevelName = brambleton::LevelName;
    using PortalID = brambleton::PortalID;

    GameState();
    ~GameState() override;

    /// Makes it on first use.
    static GameState& GetInstance();

    /// The order in which the mode buttons step.
    static constexpr std::array ModeList{GameMode::PARTY, GameMode::CREATIVE, GameMode::CHALLENGE, GameMode::FREEPLAY};

    /// These two wrap around; an undeclared mode gives `PARTY`.
    static GameMode NextMode(GameMode current);
    static GameMode PreviousMode(GameMode current);
    static bool ModeIsAllowed(GameMode mode);

    /// Empty for an undeclared mode.
    static std::string GetLocalizedGameModeName(GameMode mode);

    /// "TreeHouseLobby" for whatever has no scene, such as `RANDOM`.
    static std::string GetLevelSceneName(LevelName level);

    /// Sound events. Anything but a built-in level gives a warning and a fallback.
    static std::string GetLevelMusString(LevelName level);
    static std::string GetLevelAmbienceString(LevelName level);

    static std::string GetLocalizationVersionNumber();

    static void OnSceneChange();
    static void ToggleDebugMode();
    static void ToggleDebugModeNoSpecialUI();

    /// Each call hands out the next sorting-order base for a placed piece: 100, 200 and so on to 12900, then 0.
    int CurrentSortOrderNumber();

    void ResetPieceCount();
    void IncrementPieceCount(std::string_view name);

    void SendStartAnalytics();
    void CleanupBeforeQuit();

    /// Opens the level-sharing thread, once the player has had two seconds to read what was copied.
    Routine OpenRedditUrlInASecond();

    static inline bool DebugMode = false;
    /// The health score of the last lobby this peer hosted, kept for the run so that a host cannot shed a bad score
    /// by opening a new lobby. 0 on a client and offline.
    static inline int LastLobbyScore = 0;
    /// Keeps the lobby browser's rows up when a search finds nothing, for trying the browser without a back end.
    static inline bool OnlineDebugMode = false;
    static inline bool wasDestroyed = false;  ///< The game is quitting.

    /// Empty until the asset loader has delivered it.
    static inline Ref<ChatDisplay> ChatSystem;

    Ref<KeyboardInput> Keyboard;

    /// One for each device seen so far, in that order. A controller waits for its unplugged pad to come back.
    std::vector<Ref<Controller>> Controllers;

    LevelName SelectedLevel{};
    PlayedSnapshotInfo currentSnapshotInfo;
    std::string lastLevelPlayed;
    bool UsingHotSeat = false;

    bool Paused = false;  ///< Only offline games pause.
    float TimeStarted = 0;
    float TimeElapsed = 0;  ///< Unscaled seconds of the match, pauses left out.

    OrderedMap<Ref<LobbyPlayer>, Ref<UnLockInfo>> nextUnlocks;
    OrderedMap<Ref<LobbyPlayer>, bool> guaranteedUnlocks;
    const std::shared_ptr<ControlTipData> controlTips;

    // Carried from one scene to the next for the menus and the treehouse.
    bool PreservePlayers = false;
    bool autoStartHosting = false;
    bool autoJoinInvitedGame = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    void SetUp();
    void ListPieces();

    static inline Ref<GameState> instance;

    StringMap<int> pieceCount;
    int currentSortOrderNumber = 0;
};

}  // namespace brambleton
