/*
 * Turns an SVG document into image sources, either the whole of it or one child of its root. The
 * constructor parses the text, and `Prepare` rejects what cannot be drawn and replaces each <use>
 * by a copy of its target; after that the document is only read. `Extract` then copies a picture
 * with its gradients and inherited attributes into a string of its own, and measures it. A source
 * keeps that string and its viewBox, so it does not need the document to rasterise, which
 * `RasterizeSvg` does inside a fresh <svg> of the wanted size.
 */
#include "engine/render/art/svg_file.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <sstream>

#include "engine/render/art/image_source.h"
#include "engine/render/images/internal/surface.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

// Lengths of the viewBox to the world unit. With the default detail, the greatest density is 100 *
// 4 = 400 pixels to the unit.
constexpr float DefaultUnits = 100;
constexpr float DefaultDetail = 4;
constexpr int MaxNesting = 40;

// One of these anywhere in the file, even inside <defs>, makes loading fail.
constexpr std::string_view Unsupported[] = {"text",    "filter", "mask",  "clipPath",
                                            "pattern", "image",  "style", "symbol"};
// These may stand in a file but are no pictures. Gradients still reach the markup, through
// `AppendGradients`.
constexpr std::string_view Undrawn[] = {"defs", "title", "desc", "linearGradient", "radialGradient"};
constexpr std::string_view Measures[] = {"viewBox", "width", "height", "pivot", "units", "borders", "detail", "xmlns"};

bool IsDrawn(pugi::xml_node node) {
    return node.type() == pugi::node_element && !Contains(Undrawn, node.name());
}
bool IsGradient(pugi::xml_node node) {
    return std::string_view(node.name()).ends_with("Gradient");
}

// `Extract` fills this in before handing it out. Drawing then only reads it and builds its strings
// locally.
class SvgSource : public ImageSource {
public:
    Picture Rasterize(IVec2 size) const override { return RasterizeSvg(markup, viewBox, size); }
    Picture RasterizeRows(IVec2 size, int firstRow, int rows) const override {
        return RasterizeSvg(markup, viewBox, size, firstRow, rows);
    }

    /// Throws a `ParseError` for a measure that makes no sense.
    void Measure(pugi::xml_node picture, pugi::xml_node root) {
        // The picture's own attribute wins over the root's, even if it is empty.
        auto read = [&](const char* attribute) -> std::string {
            const pugi::xml_attribute own = picture.attribute(attribute);
            return ReplaceAll((own ? own : root.attribute(attribute)).value(), ",", " ");
        };
        // A viewBox on the root therefore goes before a width and height on the picture. Without
        // either viewBox, 64 by 32 reads as "0 0 64 32".
        viewBox =
            ParseViewBox(read("viewBox").empty() ? "0 0 " + read("width") + " " + read("height") : read("viewBox"));
        const float units = ParsePositive(read("units"), DefaultUnits);
        maxDensity = units * ParsePositive(read("detail"), DefaultDetail);

        Vec2 pivot = viewBox.Center();
        if (!read("pivot").empty()) ParseFloats(read("pivot"), {&pivot.x, 2}, 2);
        // SVG's y runs down and the world's runs up, hence the swapped terms. With a viewBox of "0
        // 0 200 100", a pivot of "100 100" and 100 units, the bounds go from (-1, 0) to (1, 1).
        const Vec2 lowerLeft = Vec2(viewBox.min.x - pivot.x, pivot.y - viewBox.max.y) / units;
        bounds = {lowerLeft, lowerLeft + viewBox.Size() / units};
        if (!read("borders").empty()) borders = ParseBorders(read("borders"), units);
    }

    std::string markup;

private:
    static float ParsePositive(std::string_view text, float fallback) {
        const float value = text.empty() ? fallback : ParseNumber<float>(text);
        // Written as a negation so that NaN fails too.
        if (!(value > 0)) throw ParseError(text, "above zero");
        return value;
    }

    // Needs `viewBox` to be set already, since the sides are compared with it in its own units
    // before they are divided into world units. One number stands for all four sides: "10" fits a
    // picture 20 wide, but not one 19 wide.
    Image::Borders ParseBorders(std::string_view text, float units) const {
        float sides[4];
        const size_t count = ParseFloats(text, sides, 1);
        if (count == 1) std::fill_n(sides + 1, 3, sides[0]);
        if (count == 2 || count == 3) throw ParseError(text, "one border or four");
        if (sides[0] + sides[2] > viewBox.Width() || sides[1] + sides[3] > viewBox.Height()) {
            throw ParseError(text, "a set of borders that fits the picture");
        }
        return {sides[0] / units, sides[1] / units, sides[2] / units, sides[3] / units};
    }

    Rect viewBox;
};

/// Appends a group with the painting attributes of `model`.
pugi::xml_node AppendGroupLike(pugi::xml_node parent, pugi::xml_node model) {
    // The measures are left out because they describe the picture, not how its shapes are painted;
    // the rest, such as a fill, must still be inherited by what goes into the group.
    pugi::xml_node group = parent.append_child("g");
    for (pugi::xml_attribute attribute : model.attributes()) {
        if (!Contains(Measures, attribute.name())) group.append_copy(attribute);
    }
    return group;
}

void AppendDrawnChildren(pugi::xml_node target, pugi::xml_node source) {
    for (pugi::xml_node child : source.children()) {
        if (IsDrawn(child)) target.append_copy(child);
    }
}

/// The rasteriser takes a plain number for a length, even where it means a fraction of the shape.
void WriteFractionsAsPercentages(pugi::xml_node gradient) {
    // Without this value the coordinates are fractions of the shape's box, so 0.5 becomes
    // "50.000000%". In user space they are lengths, and stay.
    if (gradient.attribute("gradientUnits").value() == std::string_view("userSpaceOnUse")) return;
    for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        pugi::xml_attribute attribute = gradient.attribute(name);
        if (const auto fraction = TryParseNumber<float>(attribute.value())) {
            attribute = fmt::format("{:f}%", *fraction * 100).c_str();
        }
    }
}

// Searches the whole tree, as gradients may lie at any depth, and changes only the copies in
// `target`.
void AppendGradients(pugi::xml_node target, pugi::xml_node source) {
    for (pugi::xml_node child : source.children()) {
        if (IsGradient(child)) WriteFractionsAsPercentages(target.append_copy(child));
        AppendGradients(target, child);
    }
}

}  // namespace

// Turns x, y, width and height into corners: "10 20 30 40" gives (10, 20) to (40, 60).
Rect ParseViewBox(std::string_view text) {
    float box[4];
    ParseFloats(text, box, 4);
    if (!(box[2] > 0 && box[3] > 0)) throw ParseError(text, "a viewBox with an area");
    return {{box[0], box[1]}, {box[0] + box[2], box[1] + box[3]}};
}

// A negative `rows` means the full height.
Picture RasterizeSvg(std::string_view markup, const Rect& viewBox, IVec2 size, int firstRow, int rows) {
    const IVec2 drawn(size.x, rows < 0 ? size.y : rows);
    // Taken from the full size, not the band's, so that every band has the same scale.
    const Vec2 scale = Vec2(size) / viewBox.Size();
    // A band is the whole picture moved up by its first row and cut off at its last.
    const std::string moved = firstRow == 0 ? "" : fmt::format("translate(0 {}) ", -firstRow);
    // The transforms apply from right to left: the viewBox's corner goes to the origin, then comes
    // the scale, then the move in pixels. With `firstRow` 64, the picture's row 64 lands on the
    // band's row 0.
    const std::string svg = fmt::format(
        R"svg(<svg width="{}" height="{}"><g transform="{}scale({:f} {:f}) translate({:f} {:f})">{}</g></svg>)svg",
        drawn.x, drawn.y, moved, scale.x, scale.y, -viewBox.min.x, -viewBox.min.y, markup);
    // The stream reads `svg` in place, so the string must outlive it. The loader does not close
    // the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), Count(svg));
    Picture picture = ToPicture(Surface(IMG_LoadSVG_RW(stream)));
    SDL_RWclose(stream);
    // Whatever the loader gave, the caller gets a picture of exactly the size it asked for.
    return picture.Size() == drawn ? std::move(picture) : Picture(drawn);
}

SvgFile::SvgFile(std::string name, std::string content) : fileName(std::move(name)), text(std::move(content)) {
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) Fail(result.offset, result.description());
    if (!document.child("svg")) Fail(0, "the root is not <svg>");
    Prepare(document.child("svg"), 0);
}

void SvgFile::Fail(ptrdiff_t offset, std::string_view problem) const {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(text));
    throw std::runtime_error(fmt::format("{}:{}: {}", fileName, std::count(text.begin(), end, '\n') + 1, problem));
}

void SvgFile::Prepare(pugi::xml_node parent, int depth) {
    // The root counts as 0, so a node 41 levels below it fails. Each expanded <use> adds two
    // levels.
    if (depth > MaxNesting) Fail(parent.offset_debug(), "groups nest too deeply, or a <use> refers to itself");
    for (pugi::xml_node node : parent.children()) {
        const std::string_view name = node.name();
        if (Contains(Unsupported, name)) Fail(node.offset_debug(), fmt::format("<{}> cannot be drawn", name));
        // Expanded before the descent, so that the copy is checked as well and any <use> within it
        // is expanded in turn.
        if (name == "use") Expand(node);
        Prepare(node, depth + 1);
    }
}

/// The rasteriser does not know <use>, so it becomes a group around a copy of its target.
void SvgFile::Expand(pugi::xml_node use) {
    // A plain `href` goes before `xlink:href`. Only links within the file match: "#leaf" finds the
    // first node whose id is "leaf".
    const std::string link = use.attribute(use.attribute("href") ? "href" : "xlink:href").value();
    const pugi::xml_node target = document.find_node([&](pugi::xml_node node) {
        return link.starts_with('#') && link.compare(1, link.npos, node.attribute("id").value()) == 0;
    });
    if (!target) Fail(use.offset_debug(), fmt::format("<use> refers to \"{}\", which is not in the file", link));

    use.set_name("g");
    // A second group carries the offset, because the first keeps the <use>'s own attributes, among
    // them any transform, which must apply outside the offset.
    pugi::xml_node offset = use.append_child("g");
    offset.append_attribute("transform") =
        fmt::format("translate({} {})", use.attribute("x").as_string("0"), use.attribute("y").as_string("0")).c_str();
    // The copy gives up its id, so that it does not repeat the target's.
    offset.append_copy(target).remove_attribute("id");
}

std::vector<std::string> SvgFile::PictureIds() const {
    std::vector<std::string> ids;
    for (pugi::xml_node child : document.child("svg").children()) {
        if (!IsDrawn(child)) continue;
        // One drawn child without an id is enough for an empty list, whatever the others have.
        if (!child.attribute("id")) return {};
        ids.push_back(child.attribute("id").value());
    }
    return ids;
}

bool SvgFile::Has(const std::string& id) const {
    // An empty id stands for the whole file, as in `Extract`. Others are sought only among the
    // root's direct children.
    return id.empty() || document.child("svg").find_child_by_attribute("id", id.c_str());
}

std::string SvgFile::RootAttribute(const char* name) const {
    return document.child("svg").attribute(name).value();
}

// An id that no child has gives a group with nothing in it, where `Extract` fails.
std::string SvgFile::MarkupOf(const std::string& id) const {
    return Markup(document.child("svg").find_child_by_attribute("id", id.c_str()));
}

// Gives <defs> with all the file's gradients, then a group with the root's attributes around the
// picture. It has no <svg> of its own, as `RasterizeSvg` adds one; a nested <svg> becomes a group
// too.
std::string SvgFile::Markup(pugi::xml_node picture) const {
    const pugi::xml_node root = document.child("svg");
    pugi::xml_document result;
    AppendGradients(result.append_child("defs"), root);
    pugi::xml_node group = AppendGroupLike(result, root);
    if (picture == root) {
        AppendDrawnChildren(group, root);
    } else if (picture.name() == std::string_view("svg")) {
        AppendDrawnChildren(AppendGroupLike(group, picture), picture);
    } else {
        group.append_copy(picture);
    }
    std::ostringstream markup;
    result.print(markup, "", pugi::format_raw | pugi::format_no_empty_element_tags);
    return markup.str();
}

std::shared_ptr<ImageSource> SvgFile::Extract(std::string imageName, const std::string& id) const {
    const pugi::xml_node root = document.child("svg");
    const pugi::xml_node picture = id.empty() ? root : root.find_child_by_attribute("id", id.c_str());
    if (!picture) Fail(root.offset_debug(), fmt::format("no child of the root has the id \"{}\"", id));

    auto source = std::make_shared<SvgSource>();
    source->name = std::move(imageName);
    source->drawsBandsAlone = true;
    source->markup = Markup(picture);
    try {
        source->Measure(picture, root);
    } catch (const ParseError& error) {
        // A `ParseError` knows only the text it read, so the file and line are added here.
        Fail(picture.offset_debug(), error.what());
    }
    return source;
}

}  // namespace brambleton
