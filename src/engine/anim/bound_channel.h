#pragma once

#include <optional>

#include "engine/anim/graph/animation_clip.h"

namespace brambleton {

/// A channel joined to the object or field that it names. Once that is gone it does nothing.
class BoundChannel {
public:
    /// Joined to nothing.
    explicit BoundChannel(const AnimationChannel& channel) : channel(&channel) {}

    /// Throws if the path or the component is not there.
    void Bind(Object& root);

    bool IsBound() const { return channel->component ? component.Get() != nullptr : object.Get() != nullptr; }
    bool IsNumber() const { return channel->IsNumber(); }

    float ReadNumber() const;
    void WriteNumber(float value) const;
    FieldValue ReadWhole() const;
    void WriteWhole(const FieldValue& value) const;

    /// The object or component that it writes, to be fetched ahead; null once that is gone.
    const void* Target() const { return channel->component ? static_cast<const void*>(component.Get()) : object.Get(); }

private:
    const AnimationChannel* channel;
    Ref<Object> object;
    Ref<Component> component;
    std::optional<Field> field;
};

}  // namespace brambleton
