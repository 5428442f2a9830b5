/*
 * Draws an image about its pivot, at its own size or a set one, and reports the bounds that this
 * covers.
 */
#include "engine/render/sprite.h"

#include "engine/render/batch.h"

namespace brambleton {

REGISTER_COMPONENT(Sprite);

void Sprite::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Optional("image", image);
    fields.Optional("color", color);
    fields.Optional("alpha", color.a);
    fields.Optional("flipX", flipX);
    fields.Optional("flipY", flipY);
    fields.Optional("size", size);
    fields.Optional("tiled", tiled);
}

Rect Sprite::UnflippedBounds() const {
    if (size == Vec2(0)) return image.LocalBounds();
    // The pivot counts as a fraction of the size: pivot (0.5, 0) and size (4, 2) give corners (-2,
    // 0) and (2, 2).
    const Vec2 lowerLeft = -image.Pivot() * size;
    return {lowerLeft, lowerLeft + size};
}

std::optional<Rect> Sprite::LocalBounds() const {
    const Rect bounds = UnflippedBounds();
    // Mirroring about the pivot moves only the centre: with flipX, 0..4 becomes -4..0.
    return Rect::Around(bounds.Center() * Flip(), bounds.Size());
}

bool Sprite::MayCover() const {
    return image && color.a >= 1 && !additive;
}

void Sprite::Draw(Batch& batch) {
    if (color.a <= 0) return;
    // The transform does the mirroring, so the calls below must pass unflipped bounds.
    if (flipX || flipY) batch.SetTransform(glm::scale(batch.Transform(), ToVec3(Flip(), 1)));
    if (size == Vec2(0)) return batch.DrawImage(image, image.LocalBounds(), color);
    batch.DrawSliced(image, UnflippedBounds(), color, tiled ? Batch::Fill::Tile : Batch::Fill::Stretch);
}

}  // namespace brambleton
