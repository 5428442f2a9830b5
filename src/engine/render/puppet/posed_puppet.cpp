/*
 * Turns a puppet in one pose into pixels. The pose's placings, back to front, are gathered into
 * passes of SVG markup; each pass is rasterised over the same view box, then either painted over
 * the picture so far or used to cut it away. The puppet, the pose and the wearer are held by
 * reference, so they must outlive the image.
 */
#include "engine/render/puppet/posed_puppet.h"

#include <fmt/format.h>

#include "engine/render/art/svg_file.h"
#include "engine/render/puppet/puppet.h"

namespace brambleton {
namespace {

using Pixel = Picture::Pixel;

constexpr float Detail = 4;  ///< The most pixels to one SVG unit.

// Source-over for straight alpha. Half opaque over half opaque gives an alpha of 0.75, of which
// the front's share is two thirds. The early return also keeps a zero alpha out of the division.
Pixel Over(Pixel below, Pixel above) {
    if (above.a == 0) return below;
    const Color back = below.ToColor();
    const Color front = above.ToColor();
    const float alpha = front.a + back.a * (1 - front.a);
    Color mixed = Color::FromVec4(glm::mix(back.ToVec4(), front.ToVec4(), front.a / alpha));
    mixed.a = alpha;
    return Pixel::From(mixed);
}

Pixel CutBy(Pixel below, Pixel above) {
    below.a = static_cast<uint8_t>(below.a * (255 - above.a) / 255);
    return below;
}

}  // namespace

PosedPuppet::PosedPuppet(const Puppet& puppet, const PuppetRig::Pose& pose, const Rect& viewBox, Vec2 pivot,
                         float units)
    : puppet(puppet), pose(pose), viewBox(viewBox) {
    // SVG's y runs down and the world's runs up, hence the swapped signs. With the pivot at 0, 100
    // units and a box whose y runs from -80 to 20, the bottom lies at -0.2 and the top at 0.8.
    const Vec2 lowerLeft = Vec2(viewBox.min.x - pivot.x, pivot.y - viewBox.max.y) / units;
    bounds = {lowerLeft, lowerLeft + viewBox.Size() / units};
    maxDensity = units * Detail;
}

std::shared_ptr<ImageSource> PosedPuppet::InPlace(const Puppet& puppet, const PuppetRig::Pose& pose,
                                                  const Puppet* wearer) {
    std::shared_ptr<PosedPuppet> posed(new PosedPuppet(puppet, pose, pose.viewBox, {}, pose.units));
    posed->wearer = wearer;
    return posed;
}

std::shared_ptr<ImageSource> PosedPuppet::Alone(const Puppet& puppet, const PuppetRig::Pose& pose,
                                                const Rect& viewBox) {
    const float longerSide = std::max(viewBox.Width(), viewBox.Height());
    return std::shared_ptr<PosedPuppet>(new PosedPuppet(puppet, pose, viewBox, viewBox.Center(), longerSide));
}

std::vector<PosedPuppet::Pass> PosedPuppet::Passes() const {
    std::vector<Pass> passes;
    auto add = [&](const Puppet& owner, const PuppetRig::Placing& placing, bool cuts) {
        const std::string* part = owner.FindPart(placing.part);
        if (!part) return;
        if (passes.empty() || passes.back().cuts != cuts) passes.push_back({"", cuts});
        passes.back().markup += fmt::format(R"(<g transform="{}">{}</g>)", placing.transform, *part);
    };
    for (const PuppetRig::Placing& placing : pose.placings) {
        // The wearer's part goes in before the puppet's own of the same placing, so it cuts what
        // lies further back and not that part. Skipping it while there are no passes ensures that
        // the first pass, which `Rasterize` takes as its base, is not a cut.
        if (wearer && !passes.empty()) add(*wearer, placing, true);
        add(puppet, placing, false);
    }
    return passes;
}

Picture PosedPuppet::Rasterize(IVec2 size) const {
    const std::vector<Pass> passes = Passes();
    if (passes.empty()) return Picture(size);

    Picture picture = RasterizeSvg(passes.front().markup, viewBox, size);
    const std::span pixels = picture.Pixels();
    for (const Pass& pass : std::span(passes).subspan(1)) {
        const Picture above = RasterizeSvg(pass.markup, viewBox, size);
        std::ranges::transform(pixels, above.Pixels(), pixels.begin(), pass.cuts ? CutBy : Over);
    }
    return picture;
}

}  // namespace brambleton
