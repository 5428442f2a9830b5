/*
 * Collects the sprites and labels under `holder` once, then recolours or fades those same lists on
 * request. Things added under the holder later are not included until `InitilizeColoredThing` runs
 * again.
 */
#include "game/stage/grid/colored_things.h"

#include "engine/render/sprite.h"
#include "engine/ui/label.h"

namespace brambleton {

REGISTER_COMPONENT(ColorPicked);

void ColorPicked::Describe(Fields& fields) {
    fields.Optional("colorPicked", colorPicked);
}

void ColoredThings::Describe(Fields& fields) {
    fields.Optional("colorA", colorA);
    fields.Optional("colorB", colorB);
    fields.Optional("holder", holder);
}

void ColoredThings::InitilizeColoredThing() {
    // Without a holder the lists stay as they are, empty at first, and the updates have nothing to
    // do.
    if (!holder) return;
    spriteRenderers = holder->FindAllInChildren<Sprite>();
    texts = holder->FindAllInChildren<Label>();
    UpdateColorArray();
}

Color ColoredThings::ColorFor(const Component& thing) const {
    const Ref<ColorPicked> pick = thing.Find<ColorPicked>();
    // A thing without a `ColorPicked` takes `colorA`.
    return pick && pick->colorPicked == ColorPick::B ? colorB : colorA;
}

void ColoredThings::UpdateColorArray() const {
    for (const Ref<Sprite>& sprite : spriteRenderers) sprite->color = ColorFor(*sprite);
    for (const Ref<Label>& text : texts) text->color = ColorFor(*text);
}

void ColoredThings::UpdateArrayAlpha(float alpha) const {
    for (const Ref<Sprite>& sprite : spriteRenderers) sprite->SetAlpha(alpha);
    for (const Ref<Label>& text : texts) text->SetAlpha(alpha);
}

}  // namespace brambleton
