#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"
#include "game/core/events/game_event.h"
#include "game/core/types/game_phase.h"
#include "game/stage/camera/free_camera.h"

namespace brambleton {

class Animator;
class Camera;
class Character;
class Collider;
class PlayerCursor;
class Level;

/// The game's camera. Each physics step it works out the frame, the box that holds all its targets within the level's
/// bounds, and moves and zooms toward that. It stays at one depth and zooms by its field of view.
class ZoomCamera : public Component, public IGameEventListener {
public:
    enum class DeadZoneMode { ACTUAL, FORCE_ON, FORCE_OFF };

    /// After the game's own hooks, so that it sees where this step has put its targets.
    static constexpr int HookPriority = 100;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    // Targets. Adding one twice or removing an unknown one is harmless, and destroyed ones drop out by themselves.

    void AddTarget(Object& target);
    void AddTarget(Collider& box);

    /// A player of another device is registered, but not framed while the camera is local only.
    void AddTarget(Character& character);
    void AddTarget(PlayerCursor& cursor);

    void RemoveTarget(const Object& target);
    void RemoveTarget(const Collider& box);
    void RemoveTarget(const Character& character);
    void RemoveTarget(const PlayerCursor& cursor);

    bool HasTarget(const Object& target) const;
    bool HasTarget(const Collider& box) const;
    bool HasTarget(const Character& character) const;
    bool HasTarget(const PlayerCursor& cursor) const;

    /// What a player steers, a character or a cursor, asks to be kept in frame, or no longer.
    template <class Avatar>
    void SetFollowing(Avatar& avatar, bool followed) {
        if (followed) {
            AddTarget(avatar);
        } else {
            RemoveTarget(avatar);
        }
    }

    void ClearTargets();
    void ClearTransformTargets() { targets.clear(); }
    bool AnyPlayersTracked() const;

    // Whose players are framed

    /// The player's choice to frame only those who play on this device. It outlasts scenes.
    static bool LocalOnly() { return localOnly; }
    static void SetLocalOnly(bool on);
    bool ToggleLocalOnly();

    /// Overrides that choice without changing it.
    void ForceShowAllPlayer(bool showAll);
    void RecheckLocalOnly();

    /// Real seconds spent framing all players, and only local ones.
    static float GlobalCameraTime() { return globalCameraTime; }
    static float LocalCameraTime() { return localCameraTime; }

    // Framing

    void SetBounds(const Bounds& bounds);
    const Bounds& GetBounds() const { return boundary; }
    void SetFrameSizes(float minFrameHeight);
    void UpdateFrameSizes();
    void SetUnitBuffer(const Level* level);

    /// Works out the frame and keeps it. `adjusted` fits it to the screen's shape and to the smallest size.
    Bounds GetFrame(bool withBuffer, bool adjusted, DeadZoneMode deadZoneMode = DeadZoneMode::ACTUAL);
    void ForceFrameUpdate() { GetFrame(true, true); }

    /// The field of view that shows the frame.
    float GetFOV() const;

    /// What is seen of the play plane now, centred on the camera.
    Bounds GetCameraView() const;
    float DistanceToFrame() const;

    // Moving

    void SnapToTarget();

    /// Hurries smooth following until the camera has arrived. The zoom is at its fastest from `zoomSpeed` units off.
    void ZipToTarget(float speed, float zoomSpeed);
    void AllowFollow(bool follow) { followTarget = follow; }
    void shakeCamera();

    /// Switches the free camera on if the program was started with --free-cam.
    void GetFreeFormCamEnabled();

    /// The one that started last; empty if it is gone.
    static Ref<ZoomCamera> Current();

    /// Its engine camera.
    static inline Ref<Camera> CurrentZoomCamera;

    Ref<Camera> useCamera;
    bool UseDeadZone = false;
    bool UseBuffer = true;
    bool unitBuffer = false;
    bool smoothFollowCamOn = false;
    bool DontAdjustFrameHeight = false;
    bool InventoryAdjustMode = false;  ///< The frame leaves room for the book at one side.
    bool paused = false;
    bool freeFormCamEnabled = false;
    float MinFrameHeight = 10;
    float MaxFollowSpeed = 0;  ///< Units per second.

private:
    /// What the targets ask to have in view.
    struct Subject {
        Rect box;
        Rect lookAhead;  ///< Added to the box's edges.
        float zoom = 1;
    };

    static constexpr float Depth = -250;

    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnUpdate() override;

    void cleanupTargets();
    void setLocalOnly(bool on, bool temp);
    bool FramesRemotePlayers() const { return !localOnly || forceAllPlayers; }
    void trackAllPlayers();
    void untrackRemotePlayers();

    Subject GatherTargets() const;
    Rect Margins(Vec2 targetSize) const;
    void MakeRoomForInventory(Rect& box, float leftOverhang) const;
    Vec2 FitToScreen(Vec2 size) const;
    void AdaptFrameHeight();
    bool MeasureTargetMovement();
    void UpdateDeadZone();

    void PlaceAt(Vec2 position);
    void FollowAtConstantSpeed();
    void FollowSmoothly();
    void MeasureDistanceToFrame();
    Routine Zip(float zoomSpeed);

    static inline bool localOnly = false;
    static inline float globalCameraTime = 0;
    static inline float localCameraTime = 0;

    std::vector<Ref<Object>> targets;
    std::vector<Ref<Collider>> boxes;
    std::vector<Ref<Character>> characters;  ///< Registered, whether framed or not; likewise the cursors.
    std::vector<Ref<PlayerCursor>> cursors;
    bool forceAllPlayers = false;

    Bounds boundary;
    Bounds frame;
    Rect DeadZone;
    Vec2 DeadZonePercentage;

    // Margins, as fractions of the targets' extent and in world units.
    float TopBuffer = 0, BottomBuffer = 0, LeftBuffer = 0, RightBuffer = 0;
    float UnitTopBuffer = 0, UnitBottomBuffer = 0, UnitLeftBuffer = 0, UnitRightBuffer = 0;
    float currentLeftBuffer = 0;
    float InventoryAspectRatio = 0.714f;  ///< The book's width in screen heights.

    // What `MinFrameHeight` drifts toward. The first two are scaled by the size of the characters.
    float MinFrameHeightMoving = 25;
    float MinFrameHeightStill = 10;
    float BuildMinFrameHeightMoving = 25;
    float BuildMinFrameHeightStill = 10;
    float initialMinFrameHeightMoving = 0;
    float initialMinFrameHeightStill = 0;
    float MovingToMoveSpeed = 0;  ///< Units per step, like the next.
    float MovingToStillSpeed = 0;
    Vec3 lastSumOfTargets;
    GamePhase currentPhase = GamePhase::NONE;

    // Smooth following. In each of these z stands for the zoom.
    bool followTarget = true;
    Vec3 approachPercent;
    Vec3 minApproachPercent;
    Vec3 maxApproachPercent;
    Vec3 DistForMaxApproach;
    Vec3 distance;
    RoutineHandle zip;

    Ref<Animator> CameraShaker;
    Ref<Object> defaultCenterStart;
    FreeCamera freeCamera;
};

}  // namespace brambleton
