#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Label;
class Sprite;

enum class ColorPick { A, B };

/// Chooses which of the two colours of its `ColoredThings` the sprite or text on its object takes.
class ColorPicked : public Component {
public:
    void Describe(Fields& fields) override;

    ColorPick colorPicked = ColorPick::A;
};

/// The sprites and texts under one object, painted in two colours and faded as one.
class ColoredThings {
public:
    void Describe(Fields& fields);

    /// Gathers and paints what is active now.
    void InitilizeColoredThing();
    void UpdateColorArray() const;
    void UpdateArrayAlpha(float alpha) const;

private:
    Color ColorFor(const Component& thing) const;

    Color colorA = Color::White;
    Color colorB = Color::White;
    Ref<Object> holder;
    std::vector<Ref<Sprite>> spriteRenderers;
    std::vector<Ref<Label>> texts;
};

}  // namespace brambleton
