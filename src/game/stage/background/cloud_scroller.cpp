/*
 * Moves clouds along x each frame and wraps them between CloudStart and CloudEnd. Clouds found
 * under the holder at start stay listed in clouds; those handed to RegisterCloud sit in
 * dynamicClouds and are dropped once destroyed or moved to another parent.
 */
#include "game/stage/background/cloud_scroller.h"

#include "engine/input/keyboard.h"
#include "engine/system/containers.h"
#include "engine/system/math/random.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(CloudScroller);

void CloudScroller::Describe(Fields& fields) {
    fields.Optional("cloudScrollSpeed", cloudScrollSpeed);
    fields.Optional("randomSpeedRange", randomSpeedRange);
    fields.Required("CloudStart", CloudStart);
    fields.Required("CloudEnd", CloudEnd);
    fields.Required("cloudHolder", cloudHolder);
}

void CloudScroller::OnStart() {
    TakeOnCloudsUnder(*cloudHolder);
}

void CloudScroller::TakeOnCloudsUnder(const Object& parent) {
    for (const Ref<Object>& child : parent.Children()) {
        // A cloud registered before the start is skipped here, as one in both lists would be moved
        // twice a frame. An inactive child is skipped with everything under it.
        if (!child->IsActive() || Contains(dynamicClouds, child.Get())) continue;
        clouds.push_back(WithRandomSpeed(child));
        TakeOnCloudsUnder(*child);
    }
}

CloudScroller::Cloud CloudScroller::WithRandomSpeed(Object* object) const {
    // A cloudScrollSpeed of 50 with a randomSpeedRange of 20 gives 0.5 to 0.7 units per second.
    return {object, (cloudScrollSpeed + Random().Range(0.0f, randomSpeedRange)) / 100};
}

void CloudScroller::RegisterCloud(Object* cloud) {
    if (cloud && !Contains(dynamicClouds, cloud)) dynamicClouds.push_back(WithRandomSpeed(cloud));
}

void CloudScroller::UnregisterCloud(const Object* cloud) {
    std::erase(dynamicClouds, cloud);
}

void CloudScroller::OnUpdate() {
    if (GameState::DebugMode && Keyboard::WentDown(KeyCode::C)) cloudsEnabled = !cloudsEnabled;
    if (!cloudsEnabled) return;

    std::erase_if(dynamicClouds,
                  [&](const Cloud& cloud) { return !cloud.object || cloud.object->Parent() != cloudHolder; });
    for (const Cloud& cloud : clouds) Scroll(cloud);
    for (const Cloud& cloud : dynamicClouds) Scroll(cloud);
}

void CloudScroller::Scroll(const Cloud& cloud) const {
    if (!cloud.object) return;
    const float start = CloudStart->Position().x;
    const float end = CloudEnd->Position().x;
    Vec3 position = cloud.object->Position();
    position.x += cloud.speed * Time::Delta();
    // CloudStart must lie to the left of CloudEnd. With -10 and 10, a cloud at 10.1 goes to -10;
    // the second test serves negative speeds and takes -10.1 to 10.
    if (position.x > end) position.x = start;
    if (position.x < start) position.x = end;
    cloud.object->SetPosition(position);
}

}  // namespace brambleton
