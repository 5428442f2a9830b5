#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"
#include "game/character/animals.h"
#include "game/core/level_name.h"
#include "game/lobby/played_snapshot_info.h"

namespace brambleton {

class Camera;
class Character;
class countDownStart;
class Cursor;
class LobbyPlayer;
class playerJoinIndicator;
class ZoomCamera;

/// Runs the treehouse.
class LevelSelectController : public NetComponent {
public:
    using PlayedSnapshotInfo = brambleton::PlayedSnapshotInfo;

    /// In the current language; empty for anything but a built-in level.
    static std::string GetLocalizedLevelName(LevelName level);

    /// Only an exact match counts, and of the prototypes only the first six. Anything else gives `FARM`.
    static LevelName GetLevelNameEnumFromSceneName(std::string_view sceneName);

    std::vector<Ref<Character>> EnumerateCharacters() const {
        Pending();
        return {};
    }
    void RefreshCharacterPosition() { Pending(); }
    void CallCmdSetTreehouseGrowState(int /*stage*/) { Pending(); }
    void BackToMainMenu(std::optional<std::string> /*abortReason*/) { Pending(); }
    void OnLobbyPlayerObjectDestroyed(LobbyPlayer&) { Pending(); }
    void ShowHotseatMessageForPlayer(LobbyPlayer&) { Pending(); }
    void HideCursor(Cursor&, bool /*sound*/) { Pending(); }
    void ResetCharacter(Object* /*characterObj*/, Object* /*lobbyPlayerObj*/) { Pending(); }
    void RpcPlayerPickedCharacter(int /*playerIndex*/, Animals, Color, bool /*hotseat*/) { Pending(); }
    bool IsCharacterTaken(Animals) const {
        Pending();
        return false;
    }

    static inline Ref<LevelSelectController> lastInstance;

    std::vector<Ref<playerJoinIndicator>> PlayerJoinIndicators;  ///< By network number - 1.
    Ref<ZoomCamera> MainCamera;
    Ref<Camera> UICamera;
    Ref<countDownStart> CountDownStart;
};

}  // namespace brambleton
