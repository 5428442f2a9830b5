#pragma once

#include "engine/render/drawable.h"
#include "engine/render/images/image.h"
#include "engine/system/math/color.h"

namespace brambleton {

/// Shows an image with its pivot on the object.
class Sprite : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(Batch& batch) override;
    std::optional<Rect> LocalBounds() const override;
    bool MayCover() const override;

    /// Keeps red, green and blue.
    void SetAlpha(float alpha) { color.a = alpha; }

    Image image;
    Color color = Color::White;
    bool flipX = false;
    bool flipY = false;

    /// Zero for the image's own size. At any other the image keeps its borders, and the rest stretches or is tiled.
    Vec2 size;
    bool tiled = false;

private:
    Rect UnflippedBounds() const;
    Vec2 Flip() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
};

}  // namespace brambleton
