/*
 * Reads and writes one animated channel on the objects of a scene. Bind looks up the channel's
 * object, component and field, and the read and write methods work through what it found, so it
 * has to succeed before they are called. Numbers are handled one axis at a time; other values are
 * exchanged whole.
 */
#include "engine/anim/bound_channel.h"

#include <fmt/format.h>

#include "engine/scene/objects/component.h"

namespace brambleton {
namespace {

using Kind = AnimationChannel::Kind;

Vec3 WithAxis(Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// `skipped` goes down only at components of the right type, because `&&` stops before the
// decrement at others. With 1, the first match is passed over and the second returned.
Component& FindNth(const Object& object, const ComponentType& type, int skipped) {
    for (Component* component : object.Components()) {
        if (&component->Type() == &type && skipped-- == 0) return *component;
    }
    throw std::runtime_error(fmt::format("{} has no such {}", object.Path(), type.Name()));
}

}  // namespace

void BoundChannel::Bind(Object& root) {
    const std::vector<std::string_view> pathAndIndex = Split(channel->path, '#');
    // A path such as "Arm#1" means the second component of the channel's type on "Arm". Without a
    // number it is the first, and with nothing before the '#' the object is the root itself.
    object = pathAndIndex[0].empty() ? &root : FieldSource{pathAndIndex[0], nullptr, &root}.FindObject();
    if (!channel->component) return;

    component = &FindNth(*object, *channel->component, pathAndIndex.size() > 1 ? ParseNumber<int>(pathAndIndex[1]) : 0);
    if (!channel->field.empty()) field = Fields::Of(*component).Find(channel->field).value();
}

float BoundChannel::ReadNumber() const {
    switch (channel->kind) {
        case Kind::Position: return object->LocalPosition()[channel->axis];
        case Kind::Scale: return object->LocalScale()[channel->axis];
        case Kind::Angle: return DeltaAngle(0, object->LocalAngle());
        default: return field->Floats()[channel->axis];
    }
}

// A value that is already there is not written again: many a key holds still for a while.
void BoundChannel::WriteNumber(float value) const {
    switch (channel->kind) {
        case Kind::Angle: return object->SetLocalAngle(value);
        case Kind::Position: {
            Object& target = *object;
            const Vec3 position = target.LocalPosition();
            if (position[channel->axis] != value) target.SetLocalPosition(WithAxis(position, channel->axis, value));
            return;
        }
        case Kind::Scale: {
            Object& target = *object;
            const Vec3 scale = target.LocalScale();
            if (scale[channel->axis] != value) target.SetLocalScale(WithAxis(scale, channel->axis, value));
            return;
        }
        default: {
            // This refers to the field's own storage, so the assignment passes no setter and the
            // component has to be told afterwards.
            float& number = field->Floats()[channel->axis];
            if (number == value) return;
            number = value;
            return component->OnFieldsChanged();
        }
    }
}

FieldValue BoundChannel::ReadWhole() const {
    // Without a field the channel is an on/off switch, of the object for Active and otherwise of
    // the component. It is boxed as a `const bool`, the type that WriteWhole casts back to.
    if (field) return field->Read();
    return std::make_shared<const bool>(channel->kind == Kind::Active ? object->IsActiveSelf()
                                                                      : component->IsEnabled());
}

void BoundChannel::WriteWhole(const FieldValue& value) const {
    if (field) {
        field->Assign(value);
        return component->OnFieldsChanged();
    }
    const bool on = *static_cast<const bool*>(value.get());
    channel->kind == Kind::Active ? object->SetActive(on) : component->SetEnabled(on);
}

}  // namespace brambleton
