#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"

namespace brambleton {

class Animator;
class Graphic;
class Label;
class LevelSelectController;
class UiImage;

/// The credits roll: a tall panel of lines and pictures that its animation lifts through the treehouse. Each line and
/// picture shows, with its collider, while it is inside the band between `bottom` and `top`, and fades out once it
/// has passed the top. The animation calls the camera's two bounds and the end of the roll.
class CreditMover : public Component {
public:
    void Describe(Fields& fields) override;

    /// Ignored while a roll runs. Every line and picture starts again hidden.
    void Go();
    void MovementDone() { MovementActivated = false; }
    void CreditCameraBounds();
    void ReturnToRegularCameraBounds();

    bool Running() const { return MovementActivated; }
    int TrackedTexts() const { return static_cast<int>(AllCreditTexts.size()); }

private:
    void OnStart() override;
    void OnUpdate() override;

    void Refill();
    template <class Item>
    void Track(std::vector<Ref<Item>>& items, std::vector<Ref<Item>>& passed);
    static void SetCollider(Graphic& item, bool on);
    static void SetAlpha(Graphic& item, float alpha);
    Routine FadeOut(Ref<Graphic> item);

    Ref<brambleton::Animator> Animator;
    bool MovementActivated = false;
    Ref<brambleton::LevelSelectController> LevelSelectController;
    Ref<Object> top;
    Ref<Object> bottom;
    std::vector<Ref<Label>> AllCreditTexts;
    std::vector<Ref<Label>> Remove;
    std::vector<Ref<UiImage>> AllCreditImages;
    std::vector<Ref<UiImage>> RemovedImages;
};

}  // namespace brambleton
