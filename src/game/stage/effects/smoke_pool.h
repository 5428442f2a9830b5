#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/stage/effects/smoke_type.h"

namespace brambleton {

class SmokeEffect;

/// Owns every small puff of smoke and dust. It makes a fixed number of each kind once and uses them in turn, so a puff
/// that is still playing may be taken for a new one.
class SmokePool : public Component {
public:
    using SmokeType = brambleton::SmokeType;

    void Describe(Fields& fields) override;

    /// Makes it on first use. It outlasts scenes.
    static SmokePool& Instance();

    /// With a negative `layer` the puff stays on the one that it last had. Gives nothing for an unknown type.
    Ref<SmokeEffect> SpawnSmoke(SmokeType type, Vec3 position, float scale = 1, Color tint = Color::White,
                                int layer = -1);
    Ref<SmokeEffect> SpawnSmoke(SmokeType type, Vec3 position, float scale, Color tint, std::string_view layerName);

    /// The puff takes the whole world pose of `pose`, and keeps its last colour unless one is given.
    Ref<SmokeEffect> SpawnSmokeTransform(SmokeType type, const Object& pose, std::optional<Color> tint = {});

private:
    struct Kind {
        SmokeType type{};
        Template<SmokeEffect> original;
        int count = 0;

        std::vector<Ref<SmokeEffect>> copies;
        size_t next = 0;

        void Describe(Fields& fields);
    };

    void OnCreate() override;
    void Initialize();
    Ref<SmokeEffect> TakeOldest(SmokeType type);

    static inline Ref<SmokePool> instance;

    std::vector<Kind> kinds;
};

}  // namespace brambleton
