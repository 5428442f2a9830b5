#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "engine/system/containers.h"
#include "engine/system/math/color.h"

namespace brambleton {

/// Pixels in memory: 8-bit RGBA with straight alpha, the top row first. Needs no GL and may be used on any thread.
class Picture {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;

        static Pixel From(Color color);
        Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
        bool operator==(const Pixel&) const = default;
    };

    Picture() = default;
    explicit Picture(IVec2 size, Color fill = Color::Clear);

    /// Reads PNG or JPEG. Gives nothing for other or damaged data, and refuses a picture with a side longer than
    /// `maxSide` before unpacking it, so the bytes may come from anyone.
    static std::optional<Picture> Decode(std::span<const uint8_t> bytes, int maxSide = 2048);

    /// These give no bytes for an empty picture. JPEG drops alpha; its quality is in 1..100.
    Bytes EncodePng() const;
    Bytes EncodeJpeg(int quality) const;

    /// For tools and tests. Creates the folder; throws on failure.
    void SavePng(const std::filesystem::path& path) const;

    IVec2 Size() const { return size; }
    int Width() const { return size.x; }
    int Height() const { return size.y; }
    bool IsEmpty() const { return pixels.empty(); }

    Pixel& At(int column, int row) { return pixels[row * size.x + column]; }
    const Pixel& At(int column, int row) const { return pixels[row * size.x + column]; }
    std::span<Pixel> Pixels() { return pixels; }
    std::span<const Pixel> Pixels() const { return pixels; }

    /// Replaces pixels with those of `other`. What falls outside is left out.
    void Paste(const Picture& other, IVec2 topLeft);

private:
    IVec2 size;
    std::vector<Pixel> pixels;
};

}  // namespace brambleton
