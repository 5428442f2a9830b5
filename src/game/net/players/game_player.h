#pragma once

#include "game/core/types/game_phase.h"
#include "game/net/players/session_player.h"

namespace brambleton {

class Character;
class Controller;
class Cursor;
class PartyPickCursor;
class PlayerCharacter;
class PlayerCursor;

/// A player of the session inside a level: it holds the player's character and cursors, and tells the host how far
/// the player's peer has come. It lasts until the session is back in the treehouse.
class GamePlayer : public NetComponent, public SessionPlayer {
public:
    /// Whether it plays on this peer.
    bool IsLocalPlayer() const { return IsOwnPlayer() || LocalPlayer; }

    /// At once if it is.
    void RunAfterInitialized(std::function<void()> onConditionMet);

    void SetInPhase(GamePhase phase) { CmdSetInPhase(phase); }

    /// Has every peer take the player out of the match; only where this copy has authority.
    void RemovePlayer();

    void CmdAssignCursor(Object* cursorObj, int networkNumber, int localNumber);
    void CmdRemoveCursor();
    void CmdAssignCharacter(Object* charObj, int networkNumber, int localNumber);
    void CmdSetSceneInitDone(bool done);
    void CmdSetupStartDone();
    void CmdSetCurrentFreePlayPhase(GamePhase phase);
    void RpcKillPlayer(const std::string& deathCause);

    // Synchronised.
    GamePhase InPhase = GamePhase::NONE;
    int Handicap = 1;  ///< Percent; the lobby player's arrives with the start-up.

    Ref<Character> CharacterInstance;
    Ref<Cursor> CursorInstance;
    Ref<brambleton::PartyPickCursor> PartyPickCursor;
    Ref<Controller> Control;  ///< Only on its own peer.
    int TurnOrder = 0;
    int lives = 0;

    // Only on the host.
    bool SceneInitDone = false;
    bool SetupStartDone = false;
    GamePhase currentFreePlayPhase = GamePhase::NONE;

private:
    void DescribeSynced(SyncedState& state) override;
    void OnStart() override;

    Routine InitPlayer();
    void BindLocalPlayer();
    void LinkCursor(PlayerCursor& cursor);
    void LinkCharacter(PlayerCharacter& character);

    void CmdSetInPhase(GamePhase phase);
    void CmdSetPlayerNumber(int number);
    void CmdSetPlayerName(const std::string& newPlayerName);
    void CmdSetPlayerHandicap(int newHandicap);
    void CmdSetInitializedByLocalPlayer();
    void CmdRemovePlayer();
    void RpcAssignCursor(Object* go, int networkNumber, int localNumber);
    void RpcRemoveCursor(int networkNumber);
    void RpcAssignCharacter(Object* go, int networkNumber, int localNumber);
    void RpcRemovePlayer();
};

}  // namespace brambleton
