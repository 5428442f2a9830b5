#pragma once

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class Sprite;

/// A hand-drawn box with a mark in it or without; each one picks its own strokes.
class Checkbox : public Component {
public:
    void Describe(Fields& fields) override;

    bool Checked() const { return checkd; }
    void SetChecked(bool checked);
    void Show();
    void Hide();

private:
    void OnCreate() override;

    std::vector<Image> Boxes;
    std::vector<Image> Checks;
    Ref<Sprite> check;
    Ref<Animator> checkAnim;
    bool checkd = false;
};

}  // namespace brambleton
