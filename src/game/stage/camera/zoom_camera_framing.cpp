/*
 * Turns the registered targets into the box the camera should show, and that box into a field of
 * view. GetFrame joins points and colliders, adds the dead zone, margins and look-ahead, cuts the
 * result to the level's walls, makes room for the book and fits it to the screen. Each call
 * overwrites `frame`, which GetFOV and the following code read, so the order of calls matters. The
 * least height drifts with whether the targets move.
 */
#include <limits>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/players/player_avatar.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"

namespace brambleton {

namespace {

/// Where characters wait while they are out of play.
constexpr Vec2 ParkingPlace{-1000, -1000};
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float LeastMovement = 0.01f;  // Units per step.

Rect Shifted(const Rect& box, const Rect& edgeShifts) {
    return {box.min + edgeShifts.min, box.max + edgeShifts.max};
}

/// The centre of a span that is moved between two walls, or midway if it does not fit.
float CenterBetween(float center, float length, float low, float high) {
    // Between walls at 0 and 100, a span of 40 centred on 10 moves to 20, while a span of 120 is
    // centred on 50.
    if (length > high - low) return (low + high) / 2;
    return std::min(std::max(center, low + length / 2), high - length / 2);
}

}  // namespace

void ZoomCamera::SetBounds(const Bounds& bounds) {
    boundary = bounds;
    ForceFrameUpdate();
}

void ZoomCamera::SetFrameSizes(float minFrameHeight) {
    // This sets the current height. Unless `DontAdjustFrameHeight` is on, AdaptFrameHeight moves
    // it on from here step by step.
    MinFrameHeight = minFrameHeight * Modifiers::GetInstance().CharacterSizeZoomMultiplier();
    UpdateFrameSizes();
}

void ZoomCamera::UpdateFrameSizes() {
    const float scale = Modifiers::GetInstance().CharacterSizeZoomMultiplier();
    MinFrameHeightMoving = initialMinFrameHeightMoving * scale;
    MinFrameHeightStill = initialMinFrameHeightStill * scale;
}

void ZoomCamera::SetUnitBuffer(const Level* level) {
    if (!level) {
        Log::Error("Level not set when setting camera UnitBuffer, preventing null exception");
        return;
    }
    UnitTopBuffer = level->LevelUnitTopBuffer;
    UnitBottomBuffer = level->LevelUnitBottomBuffer;
    UnitLeftBuffer = level->LevelUnitLeftBuffer;
    UnitRightBuffer = level->LevelUnitRightBuffer;
}

Bounds ZoomCamera::GetFrame(bool withBuffer, bool adjusted, DeadZoneMode deadZoneMode) {
    // GatherTargets follows every reference without a check, so dead ones have to go first.
    cleanupTargets();
    const Subject subject = GatherTargets();
    const bool allAreParked = subject.box.min.x == Infinity;
    // With every target parked and no boxes the box is still infinite. Taking the present view as
    // the frame keeps the camera where it is.
    if (allAreParked) return frame = GetCameraView();

    Rect box = subject.box;
    if (deadZoneMode == DeadZoneMode::FORCE_ON || (deadZoneMode == DeadZoneMode::ACTUAL && UseDeadZone)) {
        // While the targets stay inside the dead zone, this union does not change and neither do
        // the box's edges.
        box = box.Union(DeadZone);
    }
    const float leftOverhang = subject.box.min.x - box.min.x;
    // Margins are fractions of the targets' own extent, so the dead zone does not enlarge them.
    if (withBuffer) box = Shifted(box, Margins(subject.box.Size()));
    box = Shifted(box, subject.lookAhead);

    const Rect walls = boundary.Flat();
    box = Rect::Around(box.Center(), box.Size() * subject.zoom).Intersection(walls);
    if (InventoryAdjustMode) MakeRoomForInventory(box, leftOverhang);

    const Vec2 size = adjusted ? FitToScreen(box.Size()) : box.Size();
    Vec2 center = box.Center();
    // With the book open, the room made for it may lie beyond a side wall, so x is not pushed
    // back.
    if (!InventoryAdjustMode) center.x = CenterBetween(center.x, size.x, walls.min.x, walls.max.x);
    center.y = CenterBetween(center.y, size.y, walls.min.y, walls.max.y);
    return frame = {ToVec3(center, GetObject().Position().z), ToVec3(size)};
}

ZoomCamera::Subject ZoomCamera::GatherTargets() const {
    if (targets.empty() && boxes.empty()) return {.box = boundary.Flat()};

    // An inside-out box is the neutral start for a union: the first point or collider replaces it
    // entirely.
    Subject subject{.box = {Vec2(Infinity), Vec2(-Infinity)}};
    for (const Ref<Object>& target : targets) {
        const Vec2 position = target->Position2D();
        if (position == ParkingPlace) continue;
        subject.box = subject.box.Union({position, position});
        if (const Ref<Character> character = target->Find<Character>()) {
            const auto& look = character->moveViewCurrent;
            // Look-ahead adds up over characters. Two that look 3 to the right move the right edge
            // by 6.
            subject.lookAhead = Shifted(subject.lookAhead, {{-look.left, -look.down}, {look.right, look.up}});
        }
    }

    const bool cursorsMayZoom = GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY;
    for (const Ref<Collider>& box : boxes) {
        subject.box = subject.box.Union(box->WorldBounds().Flat());
        if (const Ref<PlayerCursor> cursor = cursorsMayZoom ? box->FindInParents<PlayerCursor>() : nullptr) {
            // The largest zoom wins; cursors do not multiply each other's.
            subject.zoom = std::max(subject.zoom, cursor->ExtraZoom());
        }
    }
    return subject;
}

Rect ZoomCamera::Margins(Vec2 targetSize) const {
    // Shifts of the lower edges are negative, to push outward. Targets 20 wide with a right buffer
    // of 0.1 gain 2 on the right, and a unit buffer of 3 makes it 5.
    const Rect margins{-targetSize * Vec2(currentLeftBuffer, BottomBuffer), targetSize * Vec2(RightBuffer, TopBuffer)};
    if (!unitBuffer) return margins;
    return Shifted(margins, {{-UnitLeftBuffer, -UnitBottomBuffer}, {UnitRightBuffer, UnitTopBuffer}});
}

void ZoomCamera::MakeRoomForInventory(Rect& box, float leftOverhang) const {
    const float aspect = useCamera->Aspect();
    // The old width must fill what the book leaves of the screen. At aspect 2 a box 30 wide needs
    // 30 * 2 / 1.286, about 46.7, so 16.7 is added. A dead zone that already reaches 4 past the
    // targets on the left lowers that to 12.7.
    const float extra = box.Width() * aspect / (aspect - InventoryAspectRatio) - (leftOverhang + box.Width());
    if (Modifiers::GetInstance().CameraFlippedOnX()) {
        box.max.x += extra;
    } else {
        box.min.x -= extra;
    }
}

Vec2 ZoomCamera::FitToScreen(Vec2 size) const {
    const float aspect = useCamera->Aspect();
    const bool boundByWidth = std::abs(size.x) >= aspect * std::abs(size.y);
    // At aspect 2 a size of 30 by 10 is bound by its width and becomes 30 by 15. A least height of
    // 20 makes it 40 by 20.
    const float height = std::max(boundByWidth ? size.x / aspect : size.y, MinFrameHeight);
    return {height * aspect, height};
}

void ZoomCamera::AdaptFrameHeight() {
    const bool building = currentPhase == GamePhase::PLACE;
    if (MeasureTargetMovement()) {
        const float goal = building ? BuildMinFrameHeightMoving : MinFrameHeightMoving;
        MinFrameHeight = MoveTowards(MinFrameHeight, goal, MovingToMoveSpeed);
    } else {
        const float goal = building ? BuildMinFrameHeightStill : MinFrameHeightStill;
        MinFrameHeight = MoveTowards(MinFrameHeight, goal, MovingToStillSpeed);
    }
}

bool ZoomCamera::MeasureTargetMovement() {
    cleanupTargets();
    Vec3 sum{0};
    float looking = 0;
    for (const Ref<Object>& target : targets) {
        sum += target->Position();
        if (const Ref<Character> character = target->Find<Character>()) {
            const auto& look = character->moveViewCurrent;
            looking += look.left + look.right + look.up + look.down;
        }
    }
    for (const Ref<Collider>& box : boxes) sum += box->GetObject().Position();

    // The exchange stores the new sum as it reads the old one, so this is meant for one call a
    // step: a second would find no movement. Adding or removing a target changes the sum and can
    // count as movement too.
    const float moved = glm::distance(sum, std::exchange(lastSumOfTargets, sum));
    return moved > LeastMovement || looking > LeastMovement;
}

void ZoomCamera::UpdateDeadZone() {
    // The zone is left out here, or it would feed on its own size. The call also leaves this bare
    // frame in `frame` until the next GetFrame.
    const Vec2 bareSize = GetFrame(false, true, DeadZoneMode::FORCE_OFF).size;
    DeadZone = Rect::Around(GetObject().Position2D(), bareSize * DeadZonePercentage);
}

float ZoomCamera::GetFOV() const {
    // The frame's z is the camera's depth, with the play plane at zero. A frame 50 high seen from
    // -250 gives 2 * atan(25 / 250), about 11.4 degrees. The depth's sign is dropped, and a NaN
    // keeps the present field of view.
    const float degrees = std::abs(2 * std::atan(frame.Extents().y / frame.center.z)) * RadiansToDegrees;
    return std::isnan(degrees) ? useCamera->fieldOfView : degrees;
}

Bounds ZoomCamera::GetCameraView() const {
    if (!useCamera) return {};
    const Vec3 position = GetObject().Position();
    const float height = std::abs(2 * useCamera->HalfHeightAt(-position.z));
    return {position, {height * useCamera->Aspect(), height, 0}};
}

float ZoomCamera::DistanceToFrame() const {
    return glm::distance(Vec2(frame.center), GetObject().Position2D());
}

}  // namespace brambleton
