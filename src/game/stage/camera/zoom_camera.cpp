/*
 * Moves and zooms the camera toward the frame that GetFrame works out. Each physics step adapts
 * the least frame height, takes a fresh frame and approaches it, either at constant speed or by
 * shares that grow with the distance. The frame update runs the free camera, which can take over
 * the position or the zoom, and renews the dead zone. Events set the flags that later steps read.
 * A zip works through the same follow tuning, which it changes for a while and then puts back.
 */
#include "game/stage/camera/zoom_camera.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/launch_options.h"

namespace brambleton {

namespace {

constexpr float ZipSpeed = 400;  // Units per second.
constexpr float StoppedTimeScale = 0.01f;

/// Rises from `least` to `most` as the distance grows to `distanceForMost`.
float ApproachFactor(float distance, float distanceForMost, float least, float most) {
    // The distance is signed, hence the absolute value. A `distanceForMost` of zero would divide
    // by zero, so it means full approach from anywhere.
    return distanceForMost == 0 ? most : Lerp(least, most, std::abs(distance / distanceForMost));
}

}  // namespace

REGISTER_COMPONENT(ZoomCamera);

void ZoomCamera::Describe(Fields& fields) {
    fields.Required("useCamera", useCamera);
    fields.Optional("CameraShaker", CameraShaker);
    fields.Optional("defaultCenterStart", defaultCenterStart);
    fields.Optional("targets", targets);
    fields.Optional("boxes", boxes);
    fields.Optional("boundary", boundary);
    fields.Optional("UseDeadZone", UseDeadZone);
    fields.Optional("DeadZonePercentage", DeadZonePercentage);
    fields.Optional("UseBuffer", UseBuffer);
    fields.Optional("TopBuffer", TopBuffer);
    fields.Optional("BottomBuffer", BottomBuffer);
    fields.Optional("LeftBuffer", LeftBuffer);
    fields.Optional("RightBuffer", RightBuffer);
    fields.Optional("unitBuffer", unitBuffer);
    fields.Optional("UnitTopBuffer", UnitTopBuffer);
    fields.Optional("UnitBottomBuffer", UnitBottomBuffer);
    fields.Optional("UnitLeftBuffer", UnitLeftBuffer);
    fields.Optional("UnitRightBuffer", UnitRightBuffer);
    fields.Optional("InventoryAspectRatio", InventoryAspectRatio);
    fields.Optional("MinFrameHeight", MinFrameHeight);
    fields.Optional("MinFrameHeightMoving", MinFrameHeightMoving);
    fields.Optional("MinFrameHeightStill", MinFrameHeightStill);
    fields.Optional("BuildMinFrameHeightMoving", BuildMinFrameHeightMoving);
    fields.Optional("BuildMinFrameHeightStill", BuildMinFrameHeightStill);
    fields.Optional("MovingToMoveSpeed", MovingToMoveSpeed);
    fields.Optional("MovingToStillSpeed", MovingToStillSpeed);
    fields.Optional("DontAdjustFrameHeight", DontAdjustFrameHeight);
    fields.Optional("smoothFollowCamOn", smoothFollowCamOn);
    fields.Optional("MaxFollowSpeed", MaxFollowSpeed);
    fields.Optional("minApproachPercent", minApproachPercent);
    fields.Optional("maxApproachPercent", maxApproachPercent);
    fields.Optional("DistForMaxApproach", DistForMaxApproach);
    fields.Optional("freeFormCamEnabled", freeFormCamEnabled);
    fields.Operation<&ZoomCamera::shakeCamera>("shakeCamera");
}

void ZoomCamera::OnCreate() {
    // The unscaled heights are kept because UpdateFrameSizes scales from them again every frame.
    // Scaling the current values would compound.
    initialMinFrameHeightMoving = MinFrameHeightMoving;
    initialMinFrameHeightStill = MinFrameHeightStill;
    targets.reserve(32);
    boxes.reserve(32);
    characters.reserve(8);
    cursors.reserve(8);
    GetFreeFormCamEnabled();
}

void ZoomCamera::OnStart() {
    // The first frame gives the place to start from. The second is needed because placing the
    // camera sets its depth and the sizes have changed, and GetFOV reads both from `frame`.
    GetFrame(UseBuffer, true);
    if (!targets.empty()) PlaceAt(frame.center);
    if (defaultCenterStart) PlaceAt(defaultCenterStart->Position());
    UpdateFrameSizes();
    GetFrame(UseBuffer, true);
    useCamera->fieldOfView = GetFOV();

    GameEventManager::ChangeListener<NoteBookDisplayEvent, PauseEvent, StartPhaseEvent>(this, true);
    currentLeftBuffer = LeftBuffer;
    CurrentZoomCamera = useCamera;
}

void ZoomCamera::OnStep() {
    if (paused || freeCamera.OwnsPosition()) return;
    if (Time::Scale() < StoppedTimeScale && !freeFormCamEnabled) return;

    // This must come before GetFrame, which uses `MinFrameHeight` as the smallest height.
    if (!DontAdjustFrameHeight) AdaptFrameHeight();
    GetFrame(UseBuffer, true);
    if (smoothFollowCamOn) {
        FollowSmoothly();
    } else {
        FollowAtConstantSpeed();
    }
}

void ZoomCamera::OnUpdate() {
    UpdateFrameSizes();
    if (freeFormCamEnabled) freeCamera.Update(*useCamera);
    // While the zoom is taken over, the dead zone and the time counters stand still too.
    if (freeCamera.OwnsZoom()) return;

    if (UseDeadZone) UpdateDeadZone();
    (localOnly ? localCameraTime : globalCameraTime) += Time::UnscaledDelta();
}

void ZoomCamera::handleEvent(const GameEvent& event) {
    if (const auto* book = event.As<NoteBookDisplayEvent>()) {
        // Opening the book shifts the frame when there is more than one target or more than one
        // box. Closing it ends the shift in any case, even if the others have left meanwhile.
        const bool othersArePlaying = targets.size() > 1 || boxes.size() > 1;
        if (!book->Opened || othersArePlaying) InventoryAdjustMode = book->Opened;
    } else if (const auto* pause = event.As<PauseEvent>()) {
        paused = pause->Paused;
    } else if (const auto* start = event.As<StartPhaseEvent>()) {
        currentPhase = start->Phase;
    }
}

void ZoomCamera::GetFreeFormCamEnabled() {
    // This can switch the free camera on but not off, so a value set in the scene stays.
    if (LaunchedWith().freeCamera) freeFormCamEnabled = true;
}

void ZoomCamera::PlaceAt(Vec2 position) {
    Object& object = GetObject();
    object.SetPosition(position);
    // `Depth` is a local coordinate, so the world position is read back before the teleport.
    object.SetLocalPosition(ToVec3(object.LocalPosition(), Depth));
    object.Teleport(object.Position());
}

void ZoomCamera::SnapToTarget() {
    PlaceAt(frame.center);
    useCamera->fieldOfView = GetFOV();
}

void ZoomCamera::FollowAtConstantSpeed() {
    const float reach = MaxFollowSpeed * Time::Delta();
    GetObject().SetPosition(MoveTowards(GetObject().Position(), frame.center, reach));
    if (freeCamera.OwnsZoom()) return;

    // One reach serves both, taken as radians for the zoom. At speed 10 and a delta of 0.02 the
    // camera moves up to 0.2 units and zooms up to about 11.5 degrees.
    const float fieldOfView = MoveTowards(useCamera->fieldOfView, GetFOV(), reach * RadiansToDegrees);
    if (!std::isnan(fieldOfView)) useCamera->fieldOfView = fieldOfView;
}

void ZoomCamera::MeasureDistanceToFrame() {
    // The third part is the half height still missing: a frame 20 high against a view 16 high
    // gives 2, and a negative value means zooming in.
    distance = ToVec3(frame.center - GetObject().Position(), frame.Extents().y - GetCameraView().Extents().y);
    for (int axis = 0; axis < 3; ++axis) {
        approachPercent[axis] = ApproachFactor(distance[axis], DistForMaxApproach[axis], minApproachPercent[axis],
                                               maxApproachPercent[axis]);
    }
}

void ZoomCamera::FollowSmoothly() {
    if (std::isnan(frame.size.y)) return;
    MeasureDistanceToFrame();

    if (!freeCamera.OwnsZoom()) {
        // The zoom's share is a rate per second, multiplied by the delta. The shares for x and y
        // below apply to each step as they are.
        const float fieldOfView = LerpUnclamped(useCamera->fieldOfView, GetFOV(), approachPercent.z * Time::Delta());
        if (std::isnan(fieldOfView)) {
            Log::Warning("Tried to set camera FOV to NaN");
        } else {
            useCamera->fieldOfView = fieldOfView;
        }
    }
    // Switching following off stops the movement alone; the zoom above goes on.
    if (!followTarget) return;

    const Curve& speedByZoom = GameSettings::GetInstance().MaxFollowSpeedBasedOnZoomModifier;
    const float limit = speedByZoom.Evaluate(useCamera->fieldOfView) * MaxFollowSpeed * Time::Delta();
    Vec3 step = distance * approachPercent;
    // A step of (3, 4, 0) with a limit of 2 becomes (1.2, 1.6, 0). The zoom part counts toward the
    // length, so a large zoom difference leaves less for the move.
    if (glm::length(step) > limit) step = Normalized(step) * limit;
    // Overshoot is judged without the zoom, whose share may exceed 1 and would make the camera jump.
    if (glm::length(Vec2(step)) > glm::length(Vec2(distance))) step = distance;

    const Vec2 position = GetObject().Position2D() + Vec2(step);
    if (!glm::any(glm::isnan(position))) GetObject().SetPosition(position);
}

void ZoomCamera::ZipToTarget(float /*speed*/, float zoomSpeed) {
    // The constant speed mode does not use the approach distances that a zip shortens.
    if (!smoothFollowCamOn) return;
    if (zip.IsRunning()) {
        // A second zip would take the first one's haste for the normal tuning, and keep it for good.
        DistForMaxApproach.z = zoomSpeed;
    } else {
        zip = StartRoutine(Zip(zoomSpeed));
    }
}

Routine ZoomCamera::Zip(float zoomSpeed) {
    const float usualSpeed = MaxFollowSpeed;
    // With distances this short, x and y get their greatest share until the camera is within 0.1
    // units.
    const Vec3 usualDistances = std::exchange(DistForMaxApproach, {0.1f, 0.1f, zoomSpeed});
    // FollowSmoothly refreshes `distance`, so the zip waits while the camera is paused. It ends
    // within one unit of the frame's centre, measured without the zoom, and then restores the
    // tuning it found.
    while (glm::length(Vec2(distance)) > 1) {
        MaxFollowSpeed = ZipSpeed;
        co_await NextFrame();
    }
    MaxFollowSpeed = usualSpeed;
    DistForMaxApproach = usualDistances;
}

void ZoomCamera::shakeCamera() {
    if (!CameraShaker) {
        Log::Info("No Camera Shaker");
        return;
    }
    CameraShaker->SetFloat("Blend", Random().Value());
    // The trigger is set from the resting state alone, so calls during a shake change the blend
    // but do not ask for another shake.
    if (CameraShaker->IsInState("NoShake")) CameraShaker->SetTrigger("Shake");
}

}  // namespace brambleton
