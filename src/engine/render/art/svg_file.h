#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/math/geometry.h"

namespace brambleton {

class ImageSource;
class Picture;

/// Reads "left top width height". Throws a `ParseError`.
Rect ParseViewBox(std::string_view text);

/// Draws what lies inside `viewBox` of some SVG elements, at `size`: only `rows` of its rows from `firstRow`, or all of
/// them if `rows` is negative. Any thread may call it.
Picture RasterizeSvg(std::string_view markup, const Rect& viewBox, IVec2 size, int firstRow = 0, int rows = -1);

/// A parsed SVG file: one picture, or one for each child of the root that has an id.
class SvgFile {
public:
    /// Throws, with file and line, for malformed XML and for elements that the rasteriser would silently drop.
    SvgFile(std::string fileName, std::string text);

    /// Empty unless every drawn child of the root has an id, which is what makes the file a set.
    std::vector<std::string> PictureIds() const;
    bool Has(const std::string& id) const;

    /// Empty if the root lacks it.
    std::string RootAttribute(const char* name) const;

    /// The elements of one picture of the set, with all that they inherit.
    std::string MarkupOf(const std::string& id) const;

    /// The whole file for an empty id.
    std::shared_ptr<ImageSource> Extract(std::string imageName, const std::string& id) const;

private:
    [[noreturn]] void Fail(ptrdiff_t offset, std::string_view problem) const;
    void Prepare(pugi::xml_node parent, int depth);
    void Expand(pugi::xml_node use);
    std::string Markup(pugi::xml_node picture) const;

    std::string fileName;
    std::string text;
    pugi::xml_document document;
};

}  // namespace brambleton
