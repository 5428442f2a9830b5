#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Camera;
class InputDevice;
struct Touch;

/// One on-screen control, held by one finger at a time. It shows and works while it is enabled.
class TouchControl : public Component {
public:
    void Describe(Fields& fields) override;

    /// Gives it the camera that shows it and the device that it feeds.
    void Bind(Camera& newCamera, InputDevice& newDevice);

    /// Takes the finger if it is free and the finger has landed on it.
    bool Claim(const Touch& touch);

    /// Once a frame, after new fingers are claimed: keeps its place on the screen and reports to the device.
    void Poll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual bool Covers(Vec2 screenPoint) const = 0;
    virtual void OnClaimed() {}

    /// Called in every frame, with null while no finger holds it.
    virtual void Follow(const Touch* touch) = 0;

    /// Back to rest, whatever the fingers do.
    virtual void LetGo() = 0;

    void ForgetTouch() { touchId = 0; }

    /// From screen pixels into this object's space.
    Vec2 ToLocal(Vec2 screenPoint) const;

    Ref<InputDevice> device;

private:
    Vec2 anchor;  ///< A point of the screen, in fractions from its bottom left.
    Vec2 offset;  ///< From the anchor, in world units.
    Ref<Object> art;

    Ref<Camera> camera;
    int touchId = 0;
};

}  // namespace brambleton
