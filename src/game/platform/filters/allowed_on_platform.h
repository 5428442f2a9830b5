#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/text/enum_names.h"
#include "game/core/platform/platform_filter.h"

namespace brambleton {

enum class PlatformMask {
    WINDOWS = 1,
    OSX = 2,
    LINUX = 4,
    XBOX = 8,
    PS4 = 16,
    ANDROID = 32,
    SWITCH = 64,
    WEGAME = 128,
    IOS = 256,
    ALL = 511
};
FLAG_OPERATORS(PlatformMask);

template <>
inline constexpr std::pair<int, int> EnumRange<PlatformMask>{511, 511};

/// Switches its object off unless this edition, `ANDROID`, is among those that it is meant for.
class AllowedOnPlatform : public Component, public IPlatformFilter {
public:
    void Describe(Fields& fields) override;

    /// Until the component is created, any platform at all will do.
    bool GetAllowed() const override { return HasAny(allowedPlatform, onPlatform); }

private:
    void OnCreate() override;

    PlatformMask allowedPlatform{};
    PlatformMask onPlatform = PlatformMask::ALL;
};

}  // namespace brambleton
