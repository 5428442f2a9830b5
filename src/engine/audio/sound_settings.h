/*
 * Keeps a map of values for each object, with the game's own under the null object; a lookup tries
 * the object's map first and then the game's.
 */
#pragma once

#include <map>
#include <string>

#include "engine/scene/objects/object.h"
#include "engine/system/containers.h"

namespace brambleton {

/// Named values for the game as a whole (a null object), which each object may override until it is destroyed.
template <class Value>
class SoundSettings {
public:
    void Set(std::string_view name, Value value, const Object* on) {
        // Sweeping only when an object gets its first value keeps dead entries from piling up, yet
        // spares a value that is set every frame the walk over all objects.
        if (!byObject.contains(on)) ForgetDestroyed();
        StringMap<Value>& values = byObject[on];
        if (auto found = values.find(name); found != values.end()) {
            found->second = std::move(value);
        } else {
            values.emplace(name, std::move(value));
        }
    }

    const Value& Get(std::string_view name, const Object* on) const {
        static const Value unset{};
        if (auto values = byObject.find(on); values != byObject.end()) {
            if (auto found = values->second.find(name); found != values->second.end()) return found->second;
        }
        // Goes one step deep at most, as the second call has a null object.
        return on ? Get(name, nullptr) : unset;
    }

private:
    void ForgetDestroyed() {
        // The game's null key tests false just as a destroyed object does; its serial of 0 is what
        // keeps it.
        std::erase_if(byObject, [](const auto& entry) { return entry.first.GetHandle().serial != 0 && !entry.first; });
    }

    std::map<Ref<const Object>, StringMap<Value>> byObject;
};

}  // namespace brambleton
