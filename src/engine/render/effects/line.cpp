/*
 * Turns a list of points into a textured ribbon. `Joints` puts the points into world space,
 * measures the distance along them and gives each a mitred side vector; `DrawStretch` then fills
 * the space between neighbouring joints with quads, cut where the image repeats. Width, colour and
 * image position all follow from the distance to the first joint, so they run on unbroken across
 * corners.
 */
#include "engine/render/effects/line.h"

#include "engine/render/batch.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

// Points nearer than this to the last joint are dropped, so no stretch has zero length.
constexpr float ShortestStretch = 1e-4f;
constexpr float MaxTiles = 1000;

/// A bar with soft sides, which smooths the edges of a plain line.
const Image& PlainImage() {
    // The bar runs past both ends of its box, from -1 to 9 across a width of 8, so stretches meet
    // without a seam; the empty unit above and below makes the soft sides.
    static const Image image = Image::FromSvg(
        "line", R"(<svg viewBox="0 0 8 32" units="32" detail="1"><path d="M-1 1h10v30h-10z" fill="#fff"/></svg>)");
    return image;
}

/// Mitres the corner, up to a limit that keeps a hairpin from growing a spike.
Vec2 SideAt(Vec2 incoming, Vec2 outgoing) {
    // A zero direction marks the end of an open line, which then ends square to its only stretch.
    if (incoming == Vec2(0)) incoming = outgoing;
    if (outgoing == Vec2(0)) outgoing = incoming;
    const Vec2 middle = Normalized(incoming + outgoing);
    // Dividing by the cosine lengthens the side so that the ribbon keeps its width round the bend:
    // a right angle gives 1 / 0.71 = 1.41. The floor of 0.5 stops that at 2. An exact reversal has
    // no middle and uses the incoming direction.
    const Vec2 along = middle == Vec2(0) ? incoming : middle / std::max(glm::dot(middle, incoming), 0.5f);
    return {-along.y, along.x};
}

}  // namespace

REGISTER_COMPONENT(Line);

void Line::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Optional("points", points);
    fields.Optional("worldSpace", worldSpace);
    fields.Optional("loop", loop);
    fields.Optional("width", width);
    fields.Optional("endWidth", endWidth);
    fields.Optional("color", color);
    fields.Optional("endColor", endColor);
    fields.Optional("image", image);
    fields.Optional("tiled", tiled);
}

std::vector<Line::Joint> Line::Joints(const Mat4& pose) const {
    std::vector<Joint> joints;
    auto add = [&](Vec3 point) {
        const Vec3 position = worldSpace ? point : Vec3(pose * Vec4(point, 1));
        if (joints.empty()) return joints.push_back({position, {}, 0});
        const float step = glm::distance(position, joints.back().position);
        if (step > ShortestStretch) joints.push_back({position, {}, joints.back().distance + step});
    };
    std::ranges::for_each(points, add);
    if (joints.size() < 2) return {};
    // Closes the loop with a copy of the first point, which `add` skips if the last point already
    // lies there.
    if (loop) add(points.front());

    const int stretches = Count(joints) - 1;
    auto direction = [&](int stretch) {
        // Wraps, so that the first and last joints of a loop get the same side. With four
        // stretches, -1 becomes 3 and 4 becomes 0.
        if (loop) stretch = (stretch + stretches) % stretches;
        if (stretch < 0 || stretch >= stretches) return Vec2(0);
        return Normalized(Vec2(joints[stretch + 1].position - joints[stretch].position));
    };
    for (int index = 0; index <= stretches; ++index)
        joints[index].side = SideAt(direction(index - 1), direction(index));
    return joints;
}

void Line::Draw(Batch& batch) {
    const std::vector<Joint> joints = Joints(batch.Transform());
    if (joints.empty()) return;
    // The joints are already in world space, so the object's pose must not be applied again.
    batch.SetTransform(Mat4(1));
    const float length = joints.back().distance;
    // A width of 0.5 and an image of 2 by 1 give tiles 1 unit long. The lower bound keeps a long
    // thin line to about `MaxTiles` repeats.
    const float tileLength =
        image && tiled ? std::max(width * image.Size().x / image.Size().y, length / MaxTiles) : length;
    for (size_t index = 1; index < joints.size(); ++index) {
        DrawStretch(batch, joints[index - 1], joints[index], length, tileLength);
    }
}

void Line::DrawStretch(Batch& batch, const Joint& from, const Joint& to, float length, float tileLength) const {
    const TextureRegion region = batch.Resolve(image ? image : PlainImage(), {tiled ? tileLength : 0, width});
    // Cuts the stretch at tile borders: from 0.5 to 2.2 with tiles of 1 it draws 0.5 to 1, 1 to 2
    // and 2 to 2.2. Untiled, the tile is as long as the line, so each stretch is one quad.
    for (int tile = FloorToInt(from.distance / tileLength); tile * tileLength < to.distance; ++tile) {
        auto corner = [&](float distance, float side) {
            // `t` runs along this stretch and places the corner, while width and colour go by the
            // share of the whole line.
            const float t = InverseLerp(from.distance, to.distance, distance);
            const float halfWidth = Lerp(width, endWidth.value_or(width), distance / length) / 2;
            return Batch::Vertex{
                Lerp(from.position, to.position, t) + ToVec3(Lerp(from.side, to.side, t) * side * halfWidth),
                region.At({distance / tileLength - tile, (side + 1) / 2}),
                Lerp(color, endColor.value_or(color), distance / length)};
        };
        const float start = std::max(from.distance, tile * tileLength);
        const float end = std::min(to.distance, (tile + 1) * tileLength);
        batch.DrawPolygon(*region.texture,
                          std::array{corner(start, -1), corner(end, -1), corner(end, 1), corner(start, 1)});
    }
}

}  // namespace brambleton
