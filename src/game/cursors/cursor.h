#pragma once

#include <vector>

#include "engine/render/images/image.h"
#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"
#include "game/core/events/game_event.h"
#include "game/core/types/animals.h"
#include "game/core/types/game_phase.h"
#include "game/input/input_receiver.h"
#include "game/net/players/player_avatar.h"

namespace brambleton {

class BoxCollider;
class Camera;
class CollisionTag;
class Controller;
class CursorArtMatcher;
class GamePlayer;
class IPickable;
class LobbyPlayer;
class MultiControllerButton;
class NameTag;
class Placeable;
class Player;
class Sprite;
struct CharacterSpriteLibrary;

/// The base of every player's cursor. It records its controller's events, moves by them, and at the end of the frame
/// turns the presses into calls of `OnAccept`, `OnBack` and their like.
///
/// A spawned cursor has a copy on every peer, and what its owner does to its state happens to the copies too. One that
/// is never spawned, such as a book's, belongs to this peer alone.
class Cursor : public PlayerCursor, public InputReceiver, public IGameEventListener {
public:
    void Describe(Fields& fields) override;

    Ref<BoxCollider> FramedBox() const override { return BoundingBox; }
    float ExtraZoom() const override { return extraZoomCurrent; }

    /// Events are recorded in every state.
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    // State. Disabled is hidden and inert; frozen is shown but inert; paused is dimmed and inert.

    /// Also thaws it.
    virtual void Enable();

    /// With `showNotebookSprite` the other peers go on seeing it, reading a book.
    virtual void Disable(bool sound, bool showNotebookSprite);
    virtual void Freeze();
    virtual void Unfreeze();

    /// These two change the look; whoever calls them has set `paused` or `scoreboard`.
    virtual void Pause();
    virtual void Unpause();
    virtual void Hide();

    /// Not to be confused with the component's own `IsEnabled`.
    bool Enabled() const { return !disabled; }
    bool Frozen() const { return frozen; }
    bool Paused() const { return paused; }

    // Look

    /// Colours the arrow, where white stands for its player's colour; a cursor without one has its sprite tinted.
    /// Other peers get a colour only from the host's copy.
    virtual void SetColor(Color color);
    virtual void SetSprites(Animals animal);

    /// Does nothing without a library.
    virtual void SetSprites(const CharacterSpriteLibrary* spriteLib);

    /// Puts the cursors of this device's players in front of the others.
    virtual void UpdateLayerOrder(Animals animal);

    Color CursorColor() const { return cursorColor; }
    Animals CursorAnimal() const { return cursorAnimal; }
    Ref<Sprite> CursorSprite() const { return cursorSpriteRenderer; }

    // Input

    /// Only picks the glyphs: the caller makes the cursor one of the controller's receivers.
    void SetLocalController(Controller* usedController) override { InitControllerButtons(usedController); }
    virtual void InitControllerButtons(Controller* usedController);

    /// Forgets this frame's presses and releases, and that a rotate button is held.
    void ResetInput();

    bool Held() const { return accept.held; }
    bool Sprinting() const { return sprint; }
    bool ScrollingMouseWheel() const;

    /// Whether a finger steers it: the main player uses touch, and this is their cursor or a hot-seat partner's.
    bool IsPlayedByTouch() const;

    /// `LocalPlayer`, else whoever sits at `localNumber`; may be null.
    Player* FindLocalPlayer() const;

    bool IsControllerAFK() const;
    float TimeSpentAFK() const { return afkTimer; }

    // Bounds. They hold its local position; an empty box holds nothing.

    void SetBounds(Collider& collider);
    void SetBounds(const Bounds& box) { boundary = box; }
    void SetCursorColliderBounds(Collider* collider);
    virtual void ClampToBoundary() { ClampToBoundary(boundary); }
    virtual void ClampToBoundary(const Bounds& box);

    // Hovering

    bool isHovering() const { return hoverState() || hoverStatePick(); }
    virtual bool hoverState() const { return hoveredPiece; }
    virtual bool hoverStatePick() const { return hoveredPick; }

    /// The placed piece that the collider belongs to, if the cursor may hover it.
    Ref<Placeable> potentialHoeverPiece(const Collider& collider) const;

    /// A hovered piece gives way only to one that is attached to it.
    void checkHoveredPieceAdd(Placeable* piece);
    static bool HasNoPhysicModifier(const CollisionTag* tag);

    // Commands

    /// Has the owner make this the cursor of the local player of that number.
    void CmdSetLocalPlayerID(int number) override;

    /// Has the owner connect it to that player's controller, and no more.
    void CmdGetLocalController(int number);
    void CmdSetWaitingForInventory(bool waiting);
    void CmdSetSprites(Animals animal);
    void CmdEnable();
    void CmdDisable(bool sound, bool showNotebookSprite) override;
    void CmdFreeze();
    void CmdUnfreeze();
    void CmdPause();
    void CmdUnpause();
    void CmdHide();

    // Synchronised, with the numbers of `PlayerAvatar`.
    bool FindPlayerOnSpawn = false;
    bool FindControllerOnSpawn = false;
    bool WaitingForInventory = false;  ///< Its player is in the book, and will come back with a piece.

    Ref<Player> LocalPlayer;
    Ref<LobbyPlayer> AssociatedLobbyPlayer;
    Ref<GamePlayer> AssociatedGamePlayer;
    void SetAssociatedLobbyPlayer(LobbyPlayer* player) override;
    void SetAssociatedGamePlayer(GamePlayer* player) override;
    Ref<Cursor> AsCursor() override { return this; }
    Ref<brambleton::PartyPickCursor> AsPartyPickCursor() override;
    void SetFollowedBy(ZoomCamera& camera, bool followed) override;

    Ref<Camera> UseCamera;         ///< Without one the mouse cannot steer it.
    Ref<BoxCollider> BoundingBox;  ///< What the game camera keeps in frame. Its centre sits on the mouse pointer.
    Ref<Placeable> hoveredPiece;
    Ref<NameTag> nameTag;
    float CursorSpeed = 0;       ///< World units per second.
    float extraZoomCurrent = 1;  ///< 1 to 2: how much wider the player wants the camera's frame.
    bool IgnoreNextBackDown = false;

    /// Whether the last turn came from a mouse wheel rather than a button.
    bool LastRotateWasMouseWheel() const { return lastRotateWasMouseWheel; }

protected:
    /// A button, and what has happened to it since the last dispatch.
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;

        void Record(const InputEvent& event);
        void ClearEdges() { down = up = false; }
    };

    // A subclass that overrides any of these calls it.
    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    virtual void ChangeListener(bool adding);

    /// Comes one physics step after the press, so that what lies under the cursor is known.
    virtual void OnAccept() {}

    /// Start or Escape.
    virtual void OnStartButton() {}
    virtual void OnBack() {}
    virtual void OnInventory() {}

    /// These come inside a physics step, and already swapped for a mirrored view.
    virtual void OnRotateLeft() {}
    virtual void OnRotateRight() {}

    bool IsAcceptPending() const { return waitingForPhysicsStep; }
    /// The press that brought it out is still being swallowed.
    bool WaitingForEnable() const { return waitForEnableToBeDone; }
    bool IsInert() const { return paused || disabled || frozen; }

    /// The animal and the arrow.
    void ShowSprite(bool show);

    /// Sets `paused`, and pauses or resumes.
    void ApplyPause(bool pausing);

    // Synchronised.
    bool disabled = false;
    bool paused = false;
    bool scoreboard = false;
    bool frozen = false;
    Color cursorColor = Color::White;
    Animals cursorAnimal = Animals::NONE;

    Ref<Sprite> cursorSpriteRenderer;
    Ref<CursorArtMatcher> cursorArtMatcher;
    Image ok, bad, notebook;
    bool StillShowingOnClient = false;

    Ref<IPickable> hoveredPick;
    Ref<IPickable> lastHoveredPick;  ///< As of the last physics step.
    GamePhase currentGamePhase = GamePhase::NONE;
    Bounds boundary;
    Ref<Collider> boundingCollider;
    Vec2 PieceOffset;
    Vec3 gridPosition;

    Button accept, start, back, inventory, rotateLeft, rotateRight;
    bool escDown = false;
    bool sprint = false, buttonSprint = false, triggerSprint = false;
    float up = 0, down = 0, left = 0, right = 0;
    bool followingMouse = false;
    bool UseScreenPosition = false;
    bool lastRotateWasMouseWheel = false;
    bool firstFrame = false;  ///< The next dispatch is put off by a frame.
    Ref<Controller> ScreenPositionController;
    bool waitingForPhysicsStep = false;

private:
    static constexpr int framesBetweenRotations = 3;  ///< Physics steps.

    void RpcFindLocalPlayer(int number);
    void RpcGetLocalController(int number);
    void RpcSetSprites(Animals animal);
    void RpcEnable();
    void RpcDisable(bool sound, bool showNotebookSprite);
    void RpcFreeze();
    void RpcUnfreeze();
    void RpcPause();
    void RpcUnpause();
    void RpcHide();

    void AnnounceToOwner();
    void ClearInput();
    void UpdateAfkTimer();
    Controller* LocalController() const;

    bool IsShownWith(bool touchControls) const { return touchControls || !IsPlayedByTouch(); }
    Color ArrowColor() const;
    void SetArtAlpha(float alpha);
    void UpdateNameTag();
    void FillNameTag();
    void FadeNameTag();

    void RecordRotation(Button& button, const InputEvent& event);
    void CheckCameraToggle();
    void Dispatch();
    void RequestRotation(bool toLeft);

    void FollowPointerMotion();
    void JumpToPointer();
    Vec2 StickDirection() const;
    float Accelerate(bool moving);
    void Move();
    void ClampToLevel();

    std::vector<Ref<MultiControllerButton>> multiControllerButtons;
    float CursorSpeedMultiplier = 1;  ///< For each of the two ways to sprint.
    float AccelerationTime = 0;       ///< Seconds from a standstill to full speed.
    float extraZoomSpeed = 0;

    Ref<Sprite> arrow;  ///< On the child "Arrow", if there is one.
    float timeMoving = 0;
    float afkTimer = 0;
    bool zoomToggle = false;
    float cameraChangeTimeout = 0;

    bool waitForEnableToBeDone = false;  ///< The press that brought the cursor out must not also act through it.
    bool PhysicsStepHappened = false;
    bool requestRotateLeft = false;
    bool requestRotateRight = false;
    int lastRotation = framesBetweenRotations;
};

}  // namespace brambleton
