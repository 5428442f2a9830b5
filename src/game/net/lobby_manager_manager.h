#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "game/net/kick_reasons.h"

namespace brambleton {

class LobbyPlayer;

/// Outlives every session, and does what the session cannot do for itself: it clears removed players away, and it is
/// the one way out of a session and back to the main menu.
class LobbyManagerManager : public Component {
public:
    using AbortReason = std::optional<std::string>;

    /// Makes it on first use.
    static LobbyManagerManager& Instance();

    /// Starts following scene changes. A second call does no harm.
    void Initialize();

    /// Lets the match or the treehouse fade out first, if there is one.
    static void AbortGameInProgressGracefully(AbortReason abortReason = {});

    /// Ends the session at the next frame. The first reason given is the one that the players read.
    void AbortGameInProgress(AbortReason abortReason = {}, KickReasons kickReason = KickReasons::NONE);
    bool IsStopping() const { return abortGameRequested; }
    void SetAbortReason(AbortReason reason);
    void ClearAbortReason() { abortReason.reset(); }

    /// The player is destroyed, and its departure announced, at the next frame.
    void MarkLobbyPlayerToRemove(LobbyPlayer& lobbyPlayer);
    void MarkLobbyPlayerRemoved(int networkNumber);

    /// Does now what the next frame would.
    void OnUpdate() override;

    static void OnMainMenuUpdate();

    static const std::string& LastSceneLoaded() { return lastSceneLoaded; }

    /// Scene changes since the treehouse; work that is put off carries it, to be recognised if it comes too late.
    int SceneLoadCounter = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void DestroyMarkedPlayers();
    static void RemoveLobbyPlayerFromSlots(const LobbyPlayer& lobbyPlayer);
    static void NotifyPlayerRemoved(int networkNumber);
    void AbortGame();
    static Routine FadeOutToLoad();
    void OnSceneChanged(const std::string& name);
    void ClearSessionAway();

    static inline Ref<LobbyManagerManager> instance;
    static inline std::vector<std::function<void()>> mainMenuActions;
    static inline std::string lastSceneLoaded;

    OrderedSet<Ref<LobbyPlayer>> playersToRemove;
    OrderedSet<int> removedNetworkNumbers;
    RoutineHandle leaving;
    AbortReason abortReason = "";  ///< The empty text counts as a reason, until a session clears it.
    bool abortGameRequested = false;
};

}  // namespace brambleton
