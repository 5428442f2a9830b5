/*
 * Gives a list of sprites evenly stepped hue shifts, once at the start.
 */
#include "game/stage/debug/sprite_hue_shift_test.h"

#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(SpriteHueShiftTest);

void SpriteHueShiftTest::Describe(Fields& fields) {
    fields.Optional("sprites", sprites);
}

void SpriteHueShiftTest::OnStart() {
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Four sprites get 0.125, 0.25, 0.375 and 0.5.
        sprites[i]->shift.hue = 0.5f * static_cast<float>(i + 1) / static_cast<float>(sprites.size());
    }
}

}  // namespace brambleton
