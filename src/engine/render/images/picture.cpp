/*
 * Moves pictures between memory, PNG or JPEG bytes and files, with SDL surfaces as the step
 * between. `Decode` reads the size from the header itself, and only then lets SDL_image unpack the
 * data, which `ToPicture` copies into tight RGBA rows. Encoding goes the other way: `Encode` lays
 * a surface over the pixels and gathers what the chosen writer puts out, and `SavePng` stores
 * that. Failures give an empty result, except in `SavePng`, which throws.
 */
#include "engine/render/images/picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/render/images/internal/surface.h"

namespace brambleton {
namespace {

// The bytes asked for must exist, as `subspan` does not check, and more than four would push the
// first ones out of the value.
uint32_t ReadBigEndian(std::span<const uint8_t> bytes, size_t offset, size_t count) {
    uint32_t value = 0;
    for (uint8_t byte : bytes.subspan(offset, count)) value = value << 8 | byte;
    return value;
}

std::optional<glm::uvec2> PngSize(std::span<const uint8_t> bytes) {
    constexpr uint8_t start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The fixed start takes 16 bytes, and width and height follow with 4 each, hence 24.
    if (bytes.size() < 24 || !std::ranges::equal(bytes.first(sizeof start), start)) return std::nullopt;
    return glm::uvec2(ReadBigEndian(bytes, 16, 4), ReadBigEndian(bytes, 20, 4));
}

/// Walks the segments up to the frame header. Anything odd on the way is refused, because a decoder that skipped it
/// might find another header than we did.
std::optional<glm::uvec2> JpegSize(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2 || ReadBigEndian(bytes, 0, 2) != 0xffd8) return std::nullopt;
    // A segment is 0xff, a marker, then a length that counts its own two bytes but not the two
    // before it. With a length of 16, the segment at 2 is followed by one at 20. Nine bytes must
    // remain, as the width of a frame header ends there.
    for (size_t at = 2; at + 9 <= bytes.size() && bytes[at] == 0xff; at += 2 + ReadBigEndian(bytes, at + 2, 2)) {
        const uint8_t marker = bytes[at + 1];
        if (marker >= 0xc0 && marker <= 0xc2) {
            // Behind the length come one byte of sample precision, the height, and then the width.
            return glm::uvec2(ReadBigEndian(bytes, at + 7, 2), ReadBigEndian(bytes, at + 5, 2));
        }
        const bool isTable = marker == 0xc4 || marker == 0xdb || marker == 0xdd;
        const bool isNote = marker >= 0xe0 && marker <= 0xfe;
        if (!isTable && !isNote) break;
    }
    return std::nullopt;
}

/// Collects what `save` writes to a stream. Gives nothing if it reports failure.
Bytes Encode(const Picture& picture, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    if (picture.IsEmpty()) return {};
    Bytes bytes;
    // Only `write` is filled in, so `save` must neither seek nor close the stream. That is why
    // both encoders pass 0 for `freeTarget`.
    SDL_RWops stream{};
    stream.hidden.unknown.data1 = &bytes;
    stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        auto& target = *static_cast<Bytes*>(self->hidden.unknown.data1);
        const auto* first = static_cast<const uint8_t*>(data);
        target.insert(target.end(), first, first + size * count);
        return count;
    };
    // The surface borrows the pixels without copying or owning them. The cast is needed for SDL's
    // signature, while saving only reads.
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Picture::Pixel*>(picture.Pixels().data()),
                                                       picture.Width(), picture.Height(), 32, picture.Width() * 4,
                                                       SDL_PIXELFORMAT_RGBA32));
    // A failed save may have written some bytes already, and these are dropped.
    if (!surface || save(surface.get(), &stream) != 0) return {};
    return bytes;
}

}  // namespace

Picture ToPicture(Surface surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The old surface is freed only after the converted one is made. If converting fails, null
        // takes its place and the picture comes out empty.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) return {};
    Picture picture({surface->w, surface->h});
    for (int row = 0; row < surface->h; ++row) {
        // `pitch` is in bytes and may include padding at the end of a row, so rows are copied one
        // at a time.
        const auto* first = static_cast<const Picture::Pixel*>(surface->pixels) + row * surface->pitch / 4;
        std::copy_n(first, surface->w, &picture.At(0, row));
    }
    return picture;
}

Picture::Pixel Picture::Pixel::From(Color color) {
    // Adding a half rounds to the nearest: 0.5 becomes 128, and 1 stays 255.
    auto byte = [](float value) { return static_cast<uint8_t>(Clamp01(value) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Picture::Picture(IVec2 newSize, Color fill)
    : size(glm::max(newSize, 0)), pixels(static_cast<size_t>(size.x) * size.y, Pixel::From(fill)) {}

std::optional<Picture> Picture::Decode(std::span<const uint8_t> bytes, int maxSide) {
    const auto pngSize = PngSize(bytes);
    const auto size = pngSize ? pngSize : JpegSize(bytes);
    // Compared as unsigned, so that a huge side in a header does not turn negative and slip under
    // the limit.
    if (!size || std::max(size->x, size->y) > static_cast<unsigned>(maxSide)) return std::nullopt;

    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Picture picture = ToPicture(Surface(pngSize ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream)));
    // The loaders leave the stream open, so it is closed here whether or not they succeeded.
    if (stream) SDL_RWclose(stream);
    if (picture.IsEmpty()) return std::nullopt;
    return picture;
}

Bytes Picture::EncodePng() const {
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

Bytes Picture::EncodeJpeg(int quality) const {
    return Encode(*this,
                  [&](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SaveJPG_RW(surface, stream, 0, quality); });
}

void Picture::SavePng(const std::filesystem::path& path) const {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const Bytes bytes = EncodePng();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    // Flushing before the test brings out errors that buffering would hide. A file that did not
    // open fails here too, as does an empty picture, which has no bytes.
    if (bytes.empty() || !file.flush()) throw std::runtime_error("Could not write the picture " + path.string());
}

void Picture::Paste(const Picture& other, IVec2 topLeft) {
    // Both corners are clipped to this picture. Pasting 5 columns at x = -2 fills columns 0..2
    // from columns 2..4 of `other`.
    const IVec2 from = glm::max(topLeft, 0);
    const IVec2 to = glm::min(topLeft + other.size, size);
    if (from.x >= to.x) return;
    for (int row = from.y; row < to.y; ++row) {
        std::copy_n(&other.At(from.x - topLeft.x, row - topLeft.y), to.x - from.x, &At(from.x, row));
    }
}

}  // namespace brambleton
