/*
 * Samples one number per step from a tracked object and draws the latest graphPoints of them as a
 * line over a background. OnStart builds the line and the sample buffer, so it must run before
 * OnStep. An enabled step finds the followed animal again if whoIs changed, takes a sample, pushes
 * it into the buffer and rebuilds the line's points. Speeds and accelerations are differences
 * between successive samples, so they rest on values kept from the previous call and are per step,
 * not per second.
 */
#include "game/debug/track_graph.h"

#include <numeric>

#include "engine/render/effects/line.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/layers.h"
#include "engine/scene/scene.h"
#include "engine/system/containers.h"
#include "game/character/character.h"

namespace brambleton {

REGISTER_COMPONENT(TrackGraph);

namespace {

/// All graphs share one holder, which travels with the UI camera if there is one.
Object& GraphHolder() {
    Ref<Object> holder = Scene::FindNamed("graphHolder");
    if (!holder) holder = Object::Create("graphHolder");
    if (Object* camera = Scene::FindNamed("UiCamera")) {
        holder->SetParent(camera);
        // Puts the holder just off world depth 0: with an unscaled, unrotated camera at z -10,
        // local z is 10 - 0.01 = 9.99.
        holder->SetLocalPosition({0, 0, camera->WorldToLocal(Vec3(0)).z - 0.01f});
    }
    return *holder;
}

/// When both directions are held, the first wins.
float Steering(float first, float second) {
    // Gives a signed value: first 0 and second 0.5 yield -0.5, and a negative second counts as 0.
    return first > 0 ? first : -std::max(second, 0.0f);
}

}  // namespace

void TrackGraph::Describe(Fields& fields) {
    fields.Optional("trackedValueType", trackedValueType);
    fields.Optional("whoIs", whoIs);
    fields.Optional("trackedObjects", trackedObjects);
    fields.Optional("graphPoints", graphPoints);
    fields.Optional("averageMode", averageMode);
    fields.Optional("scaleY", scaleY);
    fields.Optional("offsetY", offsetY);
    fields.Optional("lineWidth", lineWidth);
    fields.Optional("lineColor", lineColor);
    fields.Required("background", background);
    fields.Optional("ControlGraph", ControlGraph);
    fields.Optional("GraphMove", GraphMove);
    fields.Optional("GraphScale", GraphScale);
}

void TrackGraph::Validate() const {
    // AddSample writes the last element and divides by the count, so the buffer may not be empty.
    if (graphPoints < 1) throw std::runtime_error("graphPoints must be at least 1");
}

void TrackGraph::OnStart() {
    Object& holder = GraphHolder();
    background->GetObject().SetParent(&holder);
    background->GetObject().SetLocalPosition(Vec3(0));

    lineRenderer = Object::Create("GraphLine", &holder)->Add<Line>();
    lineRenderer->GetObject().SetLayer(Layers::Index("UI"));
    lineRenderer->color = lineColor;
    lineRenderer->sortingLayer = background->sortingLayer;
    lineRenderer->order = background->order + 1;
    data.resize(graphPoints);

    // Appended after the configured objects, so with no matching animal the selector's initial 0
    // picks the first configured one, if there is one.
    for (const Character* found : Scene::FindAll<Character>()) trackedObjects.push_back(&found->GetObject());
}

void TrackGraph::OnStep() {
    if (ControlGraph) {
        background->GetObject().SetLocalPosition(ToVec3(GraphMove));
        background->GetObject().SetLocalScale(ToVec3(GraphScale, 1));
    }
    lineRenderer->width = lineWidth;
    lineRenderer->SetEnabled(trackedValueType != trackValue::off);
    if (!lineRenderer->IsEnabled()) return;

    if (whoIs != lastWhoIs) FollowAnimal();
    const Object* tracked = IsValidIndex(trackedObjects, selector) ? trackedObjects[selector].Get() : nullptr;
    AddSample(tracked ? TakeSample(tracked->Position2D()) : 0);
    Plot();
}

void TrackGraph::FollowAnimal() {
    // Stored even when nothing matches, so the search runs once per change. In that case selector
    // keeps its old index while character stays null.
    lastWhoIs = whoIs;
    character = nullptr;
    for (int index = 0; index < Count(trackedObjects); ++index) {
        Character* candidate = trackedObjects[index] ? trackedObjects[index]->Find<Character>() : nullptr;
        // The loop does not stop at a match, so the last one in the list wins.
        if (!candidate || candidate->CharacterSprite != whoIs) continue;
        selector = index;
        character = candidate;
    }
}

float TrackGraph::TakeSample(Vec2 position) {
    switch (trackedValueType) {
        case trackValue::xAxis: return position.x;
        case trackValue::yAxis: return position.y;
        case trackValue::xSpeed: return std::exchange(lastValue, position.x) - position.x;
        case trackValue::ySpeed: return position.y - std::exchange(lastValue, position.y);
        case trackValue::xAccel: return Acceleration(position, 0);
        case trackValue::yAccel: return Acceleration(position, 1);
        case trackValue::LeftRight: return character ? -Steering(character->Input().left, character->Input().right) : 0;
        case trackValue::UpDown: return character ? Steering(character->Input().up, character->Input().down) : 0;
        case trackValue::off: break;
    }
    return 0;
}

float TrackGraph::Acceleration(Vec2 position, int axis) {
    // Old minus new makes the speed negative for forward movement, and the second subtraction
    // turns the sign back: positions 1, 2, 4 give speeds -1 and -2, and -1 - (-2) = 1.
    const float speed = std::exchange(lastPosition[axis], position[axis]) - position[axis];
    return std::exchange(lastSpeed[axis], speed) - speed;
}

void TrackGraph::AddSample(float sample) {
    average = std::accumulate(data.begin(), data.end() - 1, 0.0f) / Count(data);
    std::shift_left(data.begin(), data.end(), 1);
    data.back() = sample;
}

void TrackGraph::Plot() {
    const Rect frame = Rect::Around(background->GetObject().LocalPosition(), background->WorldBounds().size);
    lineRenderer->points.clear();
    for (int index = 0; index < Count(data); ++index) {
        const float x = frame.min.x + frame.Width() * index / Count(data);
        const float y = (data[index] - (averageMode ? average : 0)) * scaleY + offsetY;
        // Out-of-range samples run along the edge of the background instead of leaving it.
        lineRenderer->points.emplace_back(x, std::clamp(y, frame.min.y, frame.max.y), 0);
    }
}

}  // namespace brambleton
