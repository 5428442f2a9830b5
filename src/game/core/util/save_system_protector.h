#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Marks a short stretch of real time, around the end of a game or a change of scene, as protected for saving.
class SaveSystemProtector : public Component {
public:
    /// Makes it on first use.
    static SaveSystemProtector& Instance();

    /// Replaces the time left, even with less.
    static void Protect(float seconds) { Instance().protectionTime = seconds; }
    static void UnProtect() { Protect(0); }
    static bool Protected() { return Instance().protectionTime > 0; }

    /// Never, on this platform: a profile is written before the call that saves it returns.
    static bool WaitingForSavefileOperations() { return false; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static inline Ref<SaveSystemProtector> instance;
    float protectionTime = 0;  ///< Seconds left.
};

}  // namespace brambleton
