/*
 * Turns image names, pixels and SVG text into shared `ImageSource` objects behind light `Image`
 * handles. A name is split by `ImageName` and goes through `Load` to a puppet's pose, a child of
 * an SVG file or the whole file, and `Parse` keeps the result as long as the program runs. Parsed
 * files lie in a second static map, which a frame task empties. The getters read from the source
 * and give a neutral value for an empty image.
 */
#include "engine/render/images/image.h"

#include "engine/assets/assets.h"
#include "engine/render/art/image_source.h"
#include "engine/render/art/svg_file.h"
#include "engine/render/puppet/puppet.h"
#include "engine/scene/frame/frame.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

class PixelSource : public ImageSource {
public:
    explicit PixelSource(Picture picture) : picture(std::move(picture)) {}

    Picture Rasterize(IVec2 size) const override {
        if (size == picture.Size()) return picture;
        Picture result(size);
        for (int row = 0; row < size.y; ++row) {
            for (int column = 0; column < size.x; ++column) {
                // When shrinking, integer division shares the source pixels out without gap or
                // overlap: from 5 wide to 2, column 0 averages 0..1 and column 1 averages 2..4.
                // Enlarging can give an empty stretch, as for column 0 when 2 become 4, so `to` is
                // held at least one past `from`.
                const IVec2 from = IVec2(column, row) * picture.Size() / size;
                const IVec2 to = IVec2(column + 1, row + 1) * picture.Size() / size;
                result.At(column, row) = Average(from, glm::max(to, from + 1));
            }
        }
        return result;
    }

private:
    Picture::Pixel Average(IVec2 from, IVec2 to) const {
        Vec4 sum;
        for (int row = from.y; row < to.y; ++row) {
            for (int column = from.x; column < to.x; ++column) sum += picture.At(column, row).ToColor().ToVec4();
        }
        return Picture::Pixel::From(Color::FromVec4(sum / static_cast<float>((to.x - from.x) * (to.y - from.y))));
    }

    Picture picture;
};

// Callers unpack this by position as [file, path, id, pose], so the order of the members matters.
struct ImageName {
    explicit ImageName(std::string_view name) {
        // Only the first mark counts. Without one, `npos` makes `substr` take the whole name. A
        // mark with nothing behind it leaves `id` and `pose` empty, which means the whole file.
        const size_t mark = name.find_first_of("#@");
        file = name.substr(0, mark);
        path = "art/" + file + ".svg";
        if (mark != name.npos) (name[mark] == '#' ? id : pose) = name.substr(mark + 1);
    }

    std::string file;
    std::string path;
    std::string id;
    std::string pose;
};

StringMap<SvgFile>& OpenSets() {
    static StringMap<SvgFile> files;
    return files;
}

/// A file that holds many pictures is parsed once for all that a frame asks of it, as a scene's build asks for many of
/// its pictures at once. Each picture made from it keeps its own markup, so the file is forgotten at the end of the
/// frame, and read again only for a picture of it that nothing has asked for yet.
const SvgFile& OpenSet(const std::string& path) {
    StringMap<SvgFile>& files = OpenSets();
    auto found = files.find(path);
    if (found == files.end()) found = files.try_emplace(path, path, Assets::Read(path)).first;
    return found->second;
}

// No reference from `OpenSet` may be kept past this.
void ForgetOpenSets() {
    OpenSets().clear();
}
FRAME_TASK(NetworkSend, ForgetOpenSets);

std::shared_ptr<ImageSource> Load(std::string_view name) {
    const auto [file, path, id, pose] = ImageName(name);
    if (!pose.empty()) return Puppet::Named(file).Strike(pose, std::string(name));
    // The file is parsed for this one picture and dropped at once, without entering `OpenSets`.
    if (id.empty()) return SvgFile(path, Assets::Read(path)).Extract(std::string(name), id);
    return OpenSet(path).Extract(std::string(name), id);
}

}  // namespace

Image Image::Parse(std::string_view name) {
    static StringMap<Image> loaded;
    if (Trim(name).empty()) return {};
    auto found = loaded.find(name);
    // `Load` runs before anything is stored, so a name that throws leaves no entry and is tried
    // anew next time.
    if (found == loaded.end()) found = loaded.emplace(name, Image(Load(name))).first;
    return found->second;
}

bool Image::Exists(std::string_view name) {
    const auto [file, path, id, pose] = ImageName(name);
    // The file is looked for first, so that a missing one gives false before anything tries to
    // open it.
    if (!pose.empty()) return Assets::Find(path) && Contains(PosesOf(file), pose);
    return Assets::Find(path) && (id.empty() || OpenSet(path).Has(id));
}

std::vector<std::string> Image::NamesUnder(std::string_view prefix) {
    // The slash keeps "ui" from matching "uikit/star", while the file "ui" itself is let through
    // by the comparison below.
    const std::string folder =
        prefix.empty() || prefix.ends_with('/') ? std::string(prefix) : std::string(prefix) + '/';
    std::vector<std::string> names;
    for (const std::string& file : Assets::List("art", ".svg")) {
        if (file != prefix && !file.starts_with(folder)) continue;
        const std::vector<std::string> ids = OpenSet(ImageName(file).path).PictureIds();
        // A file with pictures inside is listed by those alone, not by its own name.
        if (ids.empty()) names.push_back(file);
        for (const std::string& id : ids) names.push_back(file + '#' + id);
    }
    return names;
}

std::vector<std::string> Image::PosesOf(std::string_view puppet) {
    return Puppet::Named(puppet).PoseNames();
}

Image Image::FromPicture(Picture picture, float pixelsPerUnit) {
    if (picture.IsEmpty()) return {};
    // Measured before the picture is moved away: 200 x 100 pixels at 100 to the unit make 2 x 1
    // units.
    const Vec2 size = Vec2(picture.Size()) / pixelsPerUnit;
    auto source = std::make_shared<PixelSource>(std::move(picture));
    source->bounds = Rect::Around({}, size);
    source->maxDensity = pixelsPerUnit;
    source->transient = true;
    return Image(source);
}

Image Image::FromSvg(std::string name, std::string_view svg) {
    return Image(SvgFile(name, std::string(svg)).Extract(name, ""));
}

const Image& Image::White() {
    // The path runs from -1 to 2, well past the viewBox of 0 to 1, so that no edge of the shape
    // falls within the picture and softens its border.
    static const Image white =
        FromSvg("white", R"(<svg viewBox="0 0 1 1" units="1" detail="8"><path d="M-1-1h3v3h-3z" fill="#fff"/></svg>)");
    return white;
}

const std::string& Image::Name() const {
    static const std::string none;
    return source ? source->name : none;
}

Rect Image::LocalBounds() const {
    return source ? source->bounds : Rect();
}

Vec2 Image::Pivot() const {
    // The pivot is the origin of the bounds: if they run from -1 to 3 along an axis, it lies at 1
    // / 4 = 0.25.
    return source ? -source->bounds.min / Size() : Vec2(0.5f);
}

Image::Borders Image::SliceBorders() const {
    return source ? source->borders : Borders();
}

Picture Image::Rasterize(IVec2 size) const {
    return source ? source->Rasterize(size) : Picture(size);
}

}  // namespace brambleton
