#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/math/geometry.h"

namespace brambleton {

class ImageSource;
class Picture;

/// A piece of art, cheap to copy and compared by identity. Its measures are known without GL. May be empty.
///
/// "props/bell" is art/props/bell.svg. "ui/icons#star" is the child of that file's root whose id is "star".
/// "animals/fox@run1" is that file's parts, put together in a pose (see docs/engine/puppets.md).
/// The viewBox gives the size, at 100 SVG units to the world unit. These attributes on the root are optional, and a
/// child with an id may have its own, viewBox included:
///
///     pivot="50 100"      the point that sits on the object, in SVG coordinates; the centre by default
///     units="100"         SVG units to the world unit
///     borders="20"        nine-slice borders in SVG units, one for all or "left bottom right top"
///     detail="0.25"       the most pixels spent on one SVG unit, 4 by default; lower it for soft backdrops
class Image {
public:
    /// In world units.
    struct Borders {
        float left = 0, bottom = 0, right = 0, top = 0;

        bool operator==(const Borders&) const = default;
    };

    Image() = default;

    /// The same name always gives the same image, and a blank one the empty image. Throws if it cannot be loaded.
    static Image Parse(std::string_view name);
    static Image Named(std::string_view name) { return Parse(name); }
    static bool Exists(std::string_view name);

    /// Every image in the art folder `prefix` and below it, or in the file of that name, sorted by file.
    static std::vector<std::string> NamesUnder(std::string_view prefix);

    /// What may follow the "@" behind this file's name. Throws if the file has no rig.
    static std::vector<std::string> PosesOf(std::string_view puppet);

    /// These make a new image that lives as long as its handles do.
    static Image FromPicture(Picture picture, float pixelsPerUnit = 100);
    static Image FromSvg(std::string name, std::string_view svg);

    /// A plain white square of one unit.
    static const Image& White();

    explicit operator bool() const { return source != nullptr; }
    bool operator==(const Image&) const = default;

    const std::string& Name() const;

    /// The extent in world units, with the pivot at the origin.
    Rect LocalBounds() const;
    Vec2 Size() const { return LocalBounds().Size(); }

    /// As a fraction of the size, from the lower left.
    Vec2 Pivot() const;
    Borders SliceBorders() const;

    /// Draws the image alone, stretched to `size` pixels, without GL.
    Picture Rasterize(IVec2 size) const;

private:
    friend class ArtCache;
    friend std::hash<Image>;

    explicit Image(std::shared_ptr<ImageSource> source) : source(std::move(source)) {}

    std::shared_ptr<ImageSource> source;
};

}  // namespace brambleton

template <>
struct std::hash<brambleton::Image> {
    size_t operator()(const brambleton::Image& image) const noexcept { return hash<void*>()(image.source.get()); }
};
