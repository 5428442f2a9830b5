#pragma once

#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/system/math/color.h"
#include "game/core/types/animals.h"

namespace brambleton {

class BoxCollider;
class Character;
class Controller;
class Cursor;
class GamePlayer;
class LobbyPlayer;
class Object;
class PartyPickCursor;
class ZoomCamera;

/// What a player steers, a character or a cursor, as the session's players use it. The classes themselves live in
/// the layers above. A spawned one has a copy on every peer, and its player's connection owns it.
class PlayerAvatar : public NetComponent {
public:
    /// Tells it its player's controller on its own peer; the caller makes it one of the controller's receivers.
    virtual void SetLocalController(Controller* controller) = 0;

    /// Has the owner make this the avatar of the local player of that number.
    virtual void CmdSetLocalPlayerID(int number) = 0;

    virtual void SetAssociatedLobbyPlayer(LobbyPlayer* player) = 0;
    virtual void SetAssociatedGamePlayer(GamePlayer* player) = 0;

    /// Has the game camera keep it in frame, or no longer.
    virtual void SetFollowedBy(ZoomCamera& camera, bool followed) = 0;

    // Synchronised.
    int networkNumber = 0;  ///< 1 to 4, or 0 while it is nobody's; likewise the next.
    int localNumber = 0;
};

/// A player's animal.
class PlayerCharacter : public PlayerAvatar {
public:
    /// As the layers above keep it.
    virtual Ref<Character> AsCharacter() = 0;

    virtual Animals Animal() const = 0;
    virtual Ref<GamePlayer> AssociatedGamePlayer() const = 0;
    virtual void SetPlayerColor(Color color) = 0;
    virtual void SetOutfitsFromArray(const std::vector<int>& outfitsArray) = 0;
    virtual void ShowName(const std::string& name) = 0;

    /// The first marks it taken on the host alone, as the start of an assignment; the second on every peer.
    virtual void SetPickedFlag(bool nowPicked) = 0;
    virtual void CmdSetPicked(bool nowPicked) = 0;

    virtual void KillCharacter(const std::string& cause, bool deathFreezeOn, int causedByPlayerNumber, bool force) = 0;

    // In the treehouse.
    virtual bool IsSitting() const = 0;
    virtual bool IsInMenu() const = 0;
    virtual void Enable(bool playSound) = 0;
    virtual void Disable(bool moveAway) = 0;
    virtual void Unfreeze() = 0;
    virtual void SitDown() = 0;
    virtual void ForceJump() = 0;
};

/// A player's cursor. The game camera keeps its box in frame, and the pieces tell it from a character.
class PlayerCursor : public PlayerAvatar {
public:
    /// What the game camera keeps in frame.
    virtual Ref<BoxCollider> FramedBox() const = 0;
    /// 1 to 2: how much wider the player wants the camera's frame.
    virtual float ExtraZoom() const = 0;

    /// As the layers above keep it.
    virtual Ref<Cursor> AsCursor() = 0;

    /// The party box's cursor on the same object, if this is one; a game player keeps it apart from the others.
    virtual Ref<PartyPickCursor> AsPartyPickCursor() = 0;

    virtual void CmdDisable(bool sound, bool showNotebookSprite) = 0;
};

/// A treehouse cursor, with which its player picks an animal and gives it up.
class AnimalPickingCursor {
public:
    virtual void OnCharacterPickConfirmed(Character& requestedCharacter) = 0;
    virtual void OnCharacterPickDenied() = 0;

    /// The animal that it holds; the session lets go of it once it is given up.
    virtual Ref<Character> PickedCharacter() const = 0;
    virtual void ForgetPickedCharacter() = 0;

    /// These two bring it back once the animal is given up.
    virtual void Enable() = 0;
    virtual void MakeMagicSmoke(Object& positionTransform, float uniformScale, bool useCursorColor) = 0;

protected:
    ~AnimalPickingCursor() = default;
};

}  // namespace brambleton
