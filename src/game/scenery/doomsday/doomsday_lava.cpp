/*
 * Builds a wall of wave rows, wide enough for the level, at one edge and slides it to the opposite
 * edge step by step. Initialize first derives the start, end, turn and size from the level and the
 * direction, then fills the rows and bodies to that size, and only then lets OnStep move the
 * object. Everything is laid out in the object's own space as if the lava rose, and the turn of
 * the whole object serves the other three directions. The position alone tells how far it has
 * come, and Progress reads it for the sound.
 */
#include "game/scenery/doomsday/doomsday_lava.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/template.h"
#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/scenery/doomsday/collider_over_start.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

/// How far the lava reaches past the level across its way, so that no edge shows.
constexpr float SideReach = 100;
/// And along it.
constexpr float EdgeReach = 2;
/// The body of a row is a square of this side at scale 1.
constexpr float BodyImageSide = 0.64f;
/// The depth of the bodies of the two front rows; the third reaches back over the whole level.
constexpr float ShallowDepth = 5;
/// The row whose body is the deadly area.
constexpr int DeadlyRow = 2;

// Null past the end, so a row with no entry in a list falls back to a default. A negative index is
// not caught.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

// Inactive sprites are included, so that one switched on later already has the row's colour.
void TintAll(Object& object, Color color) {
    for (const Ref<Sprite>& sprite : object.FindAllInChildren<Sprite>(Inactive::Include)) sprite->color = color;
}

void SetAnimatorSpeed(Object& object, float speed) {
    if (Ref<Animator> animator = object.FindInChildren<Animator>(Inactive::Include)) animator->SetSpeed(speed);
}

}  // namespace

REGISTER_COMPONENT(DoomsdayLava);

void DoomsdayLava::Describe(Fields& fields) {
    fields.Optional("lavaDirection", lavaDirection);
    fields.Optional("extraPadding", extraPadding);
    fields.Optional("levelSize", levelSize);
    fields.Optional("lavaStart", lavaStart);
    fields.Optional("lavaEnd", lavaEnd);
    fields.Optional("lavaRot", lavaRot);
    fields.Optional("waveElementWidth", waveElementWidth);
    fields.Optional("lavaSpeedMultiplier", lavaSpeedMultiplier);
    fields.Optional("subwaveOffsets", subwaveOffsets);
    fields.Optional("subwaveScales", subwaveScales);
    fields.Optional("subwaveAnimationSpeeds", subwaveAnimationSpeeds);
    fields.Optional("subwaves", subwaves);
    fields.Optional("waveElements", waveElements);
    fields.Optional("waveColors", waveColors);
    fields.Optional("bottomSprites", bottomSprites);
    fields.Required("hazardCollider", hazardCollider);
}

// False until Initialize has looked the child up.
bool DoomsdayLava::OverStartZone() const {
    return overStartObj && overStartObj->OverStartZone();
}

void DoomsdayLava::Initialize() {
    overStartObj = FindInChildren<ColliderOverStart>(Inactive::Include);
    // Must come first, as the rows are cut to the levelSize worked out here.
    FitToLevel();

    const bool vertical = lavaDirection == Direction::Up || lavaDirection == Direction::Down;
    // The waves run across the way of travel and the body reaches back along it, so sideways lava
    // swaps width and height.
    const float waveLength = vertical ? levelSize.x : levelSize.y;
    const float depth = vertical ? levelSize.y : levelSize.x;
    for (int i = 0; i < static_cast<int>(subwaves.size()); ++i) BuildSubwave(i, waveLength, depth);
    built = true;
    Audio::Post("ENV_DoomsdayLava_Start", GetObject());
}

void DoomsdayLava::FitToLevel() {
    const Ref<IRoundControl> match = IRoundControl::Current();
    const Ref<Level> level = match ? match->Layout() : nullptr;
    // Without a level, the size, start, end and turn described in the data stay in force.
    if (!level) return;

    Bounds bounds = level->GetCameraBounds();
    const bool vertical = lavaDirection == Direction::Up || lavaDirection == Direction::Down;
    const Vec2 grow = vertical ? Vec2(SideReach + extraPadding.x, EdgeReach + extraPadding.y)
                               : Vec2(EdgeReach + extraPadding.x, SideReach + extraPadding.y);
    // Doubled because the growth applies to each side: lava going up in a level 120 wide, with no
    // extra padding, becomes 120 + 2 * 100 = 320 wide.
    bounds.size += ToVec3(grow * 2.0f, 0);
    levelSize = Vec2(bounds.size);
    const Vec2 min = Vec2(bounds.Min());
    const Vec2 max = Vec2(bounds.Max());
    // Start and end share one side of the level, so the way is straight along one axis. The start
    // is the corner from which the row's own x, once turned, runs along the whole starting edge,
    // with its up pointing the way the lava goes.
    switch (lavaDirection) {
        case Direction::Up:
            lavaStart = min;
            lavaEnd = {min.x, max.y};
            lavaRot = 0;
            break;
        case Direction::Down:
            lavaStart = max;
            lavaEnd = {max.x, min.y};
            lavaRot = 180;
            break;
        case Direction::Left:
            lavaStart = {max.x, min.y};
            lavaEnd = min;
            lavaRot = 90;
            break;
        case Direction::Right:
            lavaStart = {min.x, max.y};
            lavaEnd = max;
            lavaRot = -90;
            break;
    }
    Object& object = GetObject();
    object.Teleport(ToVec3(lavaStart, object.Position().z));
    object.SetAngle(lavaRot);
}

void DoomsdayLava::BuildSubwave(int index, float waveLength, float depth) {
    const Vec3 offset = At(subwaveOffsets, index) ? *At(subwaveOffsets, index) : Vec3(0);
    const float scale = At(subwaveScales, index) ? *At(subwaveScales, index) : 1;
    const float animationSpeed = At(subwaveAnimationSpeeds, index) ? *At(subwaveAnimationSpeeds, index) : 1;
    const Color color = At(waveColors, index) ? *At(waveColors, index) : Color::White;
    Object* row = subwaves[index].Get();
    const Ref<Object>* element = At(waveElements, index);

    // Rounded up, so that the row reaches the far end: 320 / 18.72 is 17.09, which makes 18
    // elements.
    const int count = static_cast<int>(std::ceil((waveLength - offset.x) / (waveElementWidth * scale)));
    if (element && *element) {
        // Done before the copying, as the copies are not tinted themselves.
        TintAll(**element, color);
        SetAnimatorSpeed(**element, animationSpeed);
        // Starts at 1 because the element itself is the first of the row.
        for (int j = 1; j < count; ++j) {
            const Ref<Object> copy = Instantiate(**element, {.parent = row});
            SetAnimatorSpeed(*copy, animationSpeed);
            // Unscaled, because the row they hang in is given the scale below; the count above
            // divides by it for the same reason.
            copy->SetLocalPosition(Vec3(waveElementWidth * static_cast<float>(j), 0, 0));
            generatedElements.push_back(copy);
        }
    }
    if (row) {
        row->SetLocalPosition(offset);
        row->SetLocalScale({scale, scale, 1});
    }

    const Ref<Object>* body = At(bottomSprites, index);
    if (!body || !*body) return;
    TintAll(**body, color);
    // Here the scale is multiplied in, because the body is placed by the row's offset directly. 18
    // elements at scale 1 are 336.96 wide, an image scale of 526.5. The body is centred half its
    // depth below the offset, so its top edge lies level with the row.
    const float width = waveElementWidth * static_cast<float>(count) * scale;
    const float bodyDepth = index < DeadlyRow ? ShallowDepth : depth;
    (*body)->SetLocalScale({width / BodyImageSide, bodyDepth / BodyImageSide, 1});
    (*body)->SetLocalPosition(Vec3(width * 0.5f + offset.x, offset.y - bodyDepth * 0.5f, offset.z));
    if (index == DeadlyRow && hazardCollider) {
        // The deadly area takes the centre and size of the third body, so a change to that body's
        // measures moves it too.
        hazardCollider->SetOffset(Vec2((*body)->LocalPosition()));
        hazardCollider->SetSize({width, bodyDepth});
    }
}

// Start and end are subtracted with their signs, so it works in every direction: going down from
// 80 to 0, a height of 60 is -20 / -80, or 25. A span of zero gives 0 and avoids the division.
float DoomsdayLava::Progress() const {
    const bool vertical = lavaDirection == Direction::Up || lavaDirection == Direction::Down;
    const int axis = vertical ? 1 : 0;
    const float span = lavaEnd[axis] - lavaStart[axis];
    if (span == 0) return 0;
    const float done = (GetObject().Position()[axis] - lavaStart[axis]) / span;
    return 100 * std::clamp(done, 0.0f, 1.0f);
}

void DoomsdayLava::OnStep() {
    if (!built || GameState::GetInstance().Paused) return;
    Object& object = GetObject();
    const Vec2 here = object.Position2D();
    const float reach = lavaSpeedMultiplier * Modifiers::GetInstance().DoomsdayLavaRiseSpeed * Time::StepLength;
    const Vec2 toEnd = lavaEnd - here;
    const float left = glm::length(toEnd);
    // The last step lands on the end exactly instead of passing it: with 0.03 left and a reach of
    // 0.04 it takes lavaEnd. The test for zero keeps the division from having nothing to divide
    // by.
    const Vec2 next = left <= reach || left == 0 ? lavaEnd : here + toEnd / left * reach;
    object.SetPosition(ToVec3(next, 0));
    Audio::SetParameter("Lava_Height", Progress(), object);
}

void DoomsdayLava::OnDestroy() {
    Audio::Post("ENV_DoomsdayLava_Stop", GetObject());
}

}  // namespace brambleton
