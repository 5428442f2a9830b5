/*
 * Launches a list of names as labels that fly out from near the object's centre, then destroys the
 * object. Initialize supplies the list; OnUpdate calls Launch at the pace set by Spacing, moves
 * the flying names along a shared curve and drops the finished ones. Initialize has to come before
 * the first update, because an empty list makes the object destroy itself there.
 */
#include "game/twitch/voting/twitch_name_fireworks.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/system/math/random.h"
#include "engine/ui/label.h"
#include "game/core/stages/round_control.h"
#include "game/net/lobby_manager.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

constexpr float AllNamesSeconds = 5;    ///< A long list still flies out within about this time.
constexpr float LongestSpacing = 0.3f;  ///< Seconds.
constexpr float StartFraction = 0.01f;  ///< Where a name starts, on the way to its target.
constexpr float SpreadDegrees = 90;

Ref<ZoomCamera> GameCamera() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session ? session->GetCurrentZoomCamera() : nullptr;
}

}  // namespace

REGISTER_COMPONENT(TwitchNameFireworks);

void TwitchNameFireworks::Describe(Fields& fields) {
    fields.Required("twitchFlyingNameTemplate", twitchFlyingNameTemplate);
    fields.Optional("fireworksCurve", fireworksCurve);
    fields.Optional("fireworksRadiusMin", fireworksRadiusMin);
    fields.Optional("fireworksRadiusMax", fireworksRadiusMax);
    fields.Optional("fireworksMinRotateSpeed", fireworksMinRotateSpeed);
    fields.Optional("fireworksMaxRotateSpeed", fireworksMaxRotateSpeed);
    fields.Optional("colors", colors);
    fields.Optional("boxCollider", boxCollider);
}

void TwitchNameFireworks::OnCreate() {
    const Ref<IRoundControl> round = IRoundControl::Current();
    if (!round) return;
    round->HoldUpPlacePhase(true);
    // Remembers that the hold was taken here, so that OnDestroy does not release one that OnCreate
    // never took.
    holdingPlacement = true;
    if (const Ref<ZoomCamera> camera = GameCamera(); camera && boxCollider) camera->AddTarget(*boxCollider);
}

void TwitchNameFireworks::OnDestroy() {
    const Ref<IRoundControl> round = IRoundControl::Current();
    if (!round || !holdingPlacement) return;
    round->HoldUpPlacePhase(false);
    if (const Ref<ZoomCamera> camera = GameCamera(); camera && boxCollider) camera->RemoveTarget(*boxCollider);
}

void TwitchNameFireworks::Initialize(const std::vector<std::string>& newNames) {
    tweens.clear();
    names = newNames;
    timer = 0;
    currentNameIdx = 0;
}

// Up to 16 names keep the longest spacing, since 5 / 16 is 0.3125 and is cut to 0.3; 50 names
// leave 0.1 seconds apart. The empty case avoids a division by zero.
float TwitchNameFireworks::Spacing() const {
    return names.empty() ? LongestSpacing
                         : std::min(AllNamesSeconds / static_cast<float>(names.size()), LongestSpacing);
}

void TwitchNameFireworks::OnUpdate() {
    // With nobody to name there is nothing to wait for, and placing must not be held for it.
    if (names.empty()) return GetObject().Destroy();
    timer += Time::UnscaledDelta();
    const float spacing = Spacing();
    // One long frame may launch several names, and the remainder is carried over to keep the
    // average pace. With a spacing of 0.1 and a timer of 0.35, three names leave and 0.05 stays.
    while (currentNameIdx < static_cast<int>(names.size()) && timer > spacing) {
        Launch();
        ++currentNameIdx;
        timer -= spacing;
    }

    for (FireworksTweener& tween : tweens) {
        if (tween.transform) {
            // The clamp keeps a curve that overshoots from carrying the name beyond its target or
            // behind its origin.
            const float along = std::clamp(tween.curve->Evaluate(tween.timer), 0.0f, 1.0f);
            tween.transform->SetLocalPosition(tween.origin + (tween.target - tween.origin) * along);
            tween.transform->SetLocalRotation(tween.transform->LocalRotation() * FromAngle(tween.rotateSpeed));
        }
        // Tested before the time is added, so a name is placed once at or past the curve's end
        // before it is removed.
        if (tween.timer >= tween.duration) tween.done = true;
        tween.timer += Time::UnscaledDelta();
    }
    std::erase_if(tweens, [](const FireworksTweener& tween) {
        if (tween.done && tween.transform) tween.transform->Destroy();
        return tween.done;
    });
    // Both tests are needed: the list of tweens can also be empty between two launches.
    if (tweens.empty() && currentNameIdx >= static_cast<int>(names.size())) GetObject().Destroy();
}

void TwitchNameFireworks::Launch() {
    const Ref<Label> name = twitchFlyingNameTemplate.Instantiate({.parent = &GetObject()});
    name->SetText(names[currentNameIdx]);
    Audio::Post("UI_Twitch_Courtesy_of_Firework", GetObject());
    if (!colors.empty()) name->color = Random().Pick(colors);

    FireworksTweener tween;
    tween.transform = &name->GetObject();
    const float radius = Random().Range(fireworksRadiusMin, fireworksRadiusMax);
    const float angle = Random().Range(-SpreadDegrees, SpreadDegrees);
    // Straight up, turned by at most 90 degrees either way, so names spread over the upper half. A
    // radius of 200 and an angle of 0 give the target (0, 200, 0) and the origin (0, 2, 0).
    tween.target = FromAngle(angle) * Vec3(0, radius, 0);
    tween.origin = tween.target * StartFraction;
    tween.rotateSpeed = Random().Range(fireworksMinRotateSpeed, fireworksMaxRotateSpeed);
    tween.curve = &fireworksCurve;
    const auto keys = fireworksCurve.Keys();
    tween.duration = keys.empty() ? 1 : keys.back().time;
    tween.transform->SetLocalPosition(tween.origin);
    tweens.push_back(tween);
}

}  // namespace brambleton
