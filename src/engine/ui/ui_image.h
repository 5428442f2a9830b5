#pragma once

#include "engine/render/images/image.h"
#include "engine/ui/graphic.h"

namespace brambleton {

struct ImagePatch;

/// Covers its rectangle with an image, or with plain colour if it has none. An image's borders keep their size.
class UiImage : public Graphic {
public:
    /// How the shown part grows with `fillAmount`. The two sweeps start at twelve o'clock.
    enum class Fill { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, CounterClockwise };

    void Describe(Fields& fields) override;

    const Image& GetImage() const { return image; }
    void SetImage(Image newImage);

    /// The size of the image in the object's units.
    Vec2 NaturalSize() const { return image ? image.Size() * UnitsPerImageUnit() : Vec2(); }
    float PreferredWidth() const override { return NaturalSize().x; }
    float PreferredHeightAt(float) const override { return NaturalSize().y; }

    bool tiled = false;
    bool keepAspect = false;  ///< Shows the whole image undistorted, as large as fits.
    Fill fill = Fill::LeftToRight;
    float fillAmount = 1;

private:
    void Paint(Batch& batch, Color tint) override;
    void PaintOutline(Batch& batch, Color tint, float width) override;
    float UsualOutlineWidth() const override;

    float UnitsPerImageUnit() const;
    Rect ShownArea() const;
    bool IsSliced() const;
    std::vector<ImagePatch> Patches(const Rect& area) const;
    void CutToFill(std::vector<ImagePatch>& patches, const Rect& area) const;
    void PaintCopies(Batch& batch, Color tint, std::span<const Vec2> offsets) const;

    Image image;
    float imageScale = 1;  ///< Scales the borders, the tiles and the natural size.
};

}  // namespace brambleton
