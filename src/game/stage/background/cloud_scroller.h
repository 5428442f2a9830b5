#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Drifts the clouds under a holder sideways, and brings them back in at the other end.
class CloudScroller : public Component {
public:
    void Describe(Fields& fields) override;

    /// For clouds that players place. One drifts for as long as it is a child of the holder.
    void RegisterCloud(Object* cloud);
    void UnregisterCloud(const Object* cloud);

    Ref<Object> cloudHolder;

private:
    struct Cloud {
        Ref<Object> object;
        float speed;  ///< Units per second.

        bool operator==(const Object* other) const { return object.Get() == other; }
    };

    void OnStart() override;
    void OnUpdate() override;
    void TakeOnCloudsUnder(const Object& parent);
    Cloud WithRandomSpeed(Object* object) const;
    void Scroll(const Cloud& cloud) const;

    float cloudScrollSpeed = 0;  ///< Hundredths of a unit per second, like the next.
    float randomSpeedRange = 0;
    Ref<Object> CloudStart;
    Ref<Object> CloudEnd;

    std::vector<Cloud> clouds;
    std::vector<Cloud> dynamicClouds;
    bool cloudsEnabled = true;
};

}  // namespace brambleton
