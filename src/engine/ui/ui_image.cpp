/*
 * Paints a rectangle with an image or plain colour by covering the shown area with patches,
 * cutting them to the fill amount and drawing them once per offset. Paint uses a single zero
 * offset and PaintOutline a ring of them, so both share one path and one shape.
 */
#include "engine/ui/ui_image.h"

#include "engine/render/batch.h"
#include "engine/render/images/image_patch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace brambleton {

REGISTER_COMPONENT(UiImage);

void UiImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Optional("image", image);
    fields.Optional("imageScale", imageScale);
    fields.Optional("tiled", tiled);
    fields.Optional("keepAspect", keepAspect);
    fields.Optional("fill", fill);
    fields.Optional("fillAmount", fillAmount);
}

// The natural size comes from the image, so a real change has to be reported, while setting an
// equal image causes no new layout.
void UiImage::SetImage(Image newImage) {
    if (image == newImage) return;
    image = std::move(newImage);
    ContentChanged();
}

float UiImage::UnitsPerImageUnit() const {
    return imageScale * (GetCanvas() ? Canvas::UnitsPerImageUnit : 1);
}

float UiImage::UsualOutlineWidth() const {
    constexpr float imageUnits = 0.06f;
    return imageUnits * UnitsPerImageUnit();
}

// The smaller scale wins, so the whole image fits. A 50 by 50 image in a 200 by 100 area has
// scales 4 and 2, and is shown at 100 by 100 in the centre.
Rect UiImage::ShownArea() const {
    const Rect area = GetRect().LocalRect();
    if (!keepAspect || !image) return area;
    const Vec2 scales = area.Size() / image.Size();
    return Rect::Around(area.Center(), image.Size() * std::min(scales.x, scales.y));
}

// Keeping the aspect outranks both tiling and borders: such an image is scaled as a whole.
bool UiImage::IsSliced() const {
    return image && !keepAspect && (tiled || image.SliceBorders() != Image::Borders());
}

std::vector<ImagePatch> UiImage::Patches(const Rect& area) const {
    const ImageFrame frame = IsSliced() ? ImageFrame::Of(image, UnitsPerImageUnit()) : ImageFrame{area.Size()};
    std::vector<ImagePatch> patches;
    CoverWithPatches(area, frame, tiled, patches);
    if (fillAmount < 1) CutToFill(patches, area);
    return patches;
}

// Each vector points to the side where the fill starts. With an area from 0 to 100 and an amount
// of 0.25, LeftToRight cuts at 25 and RightToLeft at 75.
void UiImage::CutToFill(std::vector<ImagePatch>& patches, const Rect& area) const {
    const Vec2 fromLow = Lerp(area.min, area.max, fillAmount);
    const Vec2 fromHigh = Lerp(area.max, area.min, fillAmount);
    switch (fill) {
        case Fill::LeftToRight: return CutPatches(patches, fromLow, {-1, 0});
        case Fill::RightToLeft: return CutPatches(patches, fromHigh, {1, 0});
        case Fill::BottomToTop: return CutPatches(patches, fromLow, {0, -1});
        case Fill::TopToBottom: return CutPatches(patches, fromHigh, {0, 1});
        case Fill::Clockwise:
        case Fill::CounterClockwise: return SweepPatches(patches, area.Center(), fillAmount, fill == Fill::Clockwise);
    }
}

void UiImage::Paint(Batch& batch, Color tint) {
    PaintCopies(batch, tint, std::array{Vec2()});
}

void UiImage::PaintOutline(Batch& batch, Color tint, float width) {
    constexpr int copies = 16;
    constexpr float usualOverlap = 5;
    std::array<Vec2, copies> offsets;
    for (int i = 0; i < copies; ++i) offsets[i] = Rotated({width, 0}, 360.0f * i / copies);
    batch.SetShift({.saturation = -1, .value = 1});
    // Copies overlap, so each is drawn fainter, such that five layers add up to the tint's alpha.
    // For 0.5 each copy gets about 0.13, and 1 - 0.87^5 is about 0.5 again.
    PaintCopies(batch, tint.WithAlpha(1 - std::pow(1 - tint.a, 1 / usualOverlap)), offsets);
}

void UiImage::PaintCopies(Batch& batch, Color tint, std::span<const Vec2> offsets) const {
    if (fillAmount <= 0) return;
    const Rect area = ShownArea();
    const std::vector<ImagePatch> patches = Patches(area);
    if (patches.empty()) return;

    // A sliced image is resolved at its natural size because its borders are not stretched with
    // the area; otherwise the area's size counts.
    const TextureRegion region = image ? batch.Resolve(image, IsSliced() ? NaturalSize() : area.Size()) : batch.Blank();
    for (Vec2 offset : offsets) batch.DrawPatches(region, patches, tint, offset);
}

}  // namespace brambleton
