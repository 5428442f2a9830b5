#include "engine/ui/text/glyph_atlas.h"

#include "engine/render/batch.h"
#include "engine/ui/text/font.h"

namespace brambleton {
namespace {

constexpr int PageWidth = 2048;
/// What the title's letters fill. A page outgrown costs its copy too: the software renderer does not always give back
/// a texture that has been drawn from when it is deleted.
constexpr int FirstPageHeight = 512;
/// Growing copies a page into a taller one, so for a moment it costs both: a page stops at half the largest texture,
/// and more letters take a further page. Only a letter taller than that grows its page further.
constexpr int MostPageHeight = 1024;
constexpr int TallestPage = 2048;
constexpr size_t MostPages = 8;
constexpr int ShelfStep = 8;

constexpr float SmallestEm = 8;
constexpr float LargestEm = 512;
constexpr float SizesPerOctave = 4;
constexpr float WidestOutlineEms = 0.5f;

/// Blank pixels around each character: one that is drawn with it, for a smooth edge, and one that filtering reaches.
constexpr int Border = 2;

}  // namespace

GlyphStyle GlyphStyle::For(float emOnScreen, float outlineEms) {
    const float step = std::ceil(std::log2(std::clamp(emOnScreen, SmallestEm, LargestEm)) * SizesPerOctave);
    const int em = RoundToInt(std::exp2(step / SizesPerOctave));
    return {em, outlineEms > 0 ? std::max(1, RoundToInt(std::min(outlineEms, WidestOutlineEms) * em)) : 0};
}

GlyphAtlas& GlyphAtlas::Get() {
    // Never destroyed: GL may be gone before the program's statics are.
    static GlyphAtlas& atlas = *new GlyphAtlas;
    return atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(char32_t character, GlyphStyle style, Batch& batch) {
    // What stays on the pages is still drawn; it is only no longer found.
    if (const int generation = Font::Get().Generation(); generation != fontGeneration) {
        entries.clear();
        fontGeneration = generation;
    }
    const uint64_t key = uint64_t{character} << 32 | style.em << 16 | style.outline;
    if (auto found = entries.find(key); found != entries.end()) return found->second;
    const Entry entry = Store(Font::Get().Rasterize(character, style.em, style.outline), style.em, batch);
    return entries[key] = entry;
}

GlyphAtlas::Entry GlyphAtlas::Store(const GlyphPicture& picture, int em, Batch& batch) {
    const IVec2 size = picture.size + 2 * Border;
    if (picture.coverage.empty() || size.x > PageWidth || size.y > TallestPage) return {};
    std::vector<uint8_t> pixels(size.x * size.y);
    for (int row = 0; row < picture.size.y; ++row) {
        std::copy_n(&picture.coverage[row * picture.size.x], picture.size.x, &pixels[(row + Border) * size.x + Border]);
    }

    Shelf& shelf = ShelfFor(size, batch);
    shelf.page->Write(shelf.next, size, pixels.data());
    const TextureRegion region = shelf.page->Region(shelf.next + Border - 1, picture.size + 2);
    shelf.next.x += size.x;

    const Vec2 lowerLeft = picture.topLeft - Vec2(1, picture.size.y + 1);
    return {region, {lowerLeft / Vec2(em), (lowerLeft + Vec2(picture.size + 2)) / Vec2(em)}};
}

GlyphAtlas::Shelf& GlyphAtlas::ShelfFor(IVec2 size, Batch& batch) {
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : shelves) {
        const bool snug = shelf.height >= height && shelf.height <= height + height / 3;
        if (snug && shelf.next.x + size.x <= PageWidth) return shelf;
    }
    if (usedHeight > 0 && usedHeight + height > MostPageHeight) {
        usedHeight = 0;
        if (++currentPage == MostPages) {
            batch.Flush();
            entries.clear();
            shelves.clear();
            currentPage = 0;
        }
    }
    if (currentPage == pages.size()) {
        pages.push_back(std::make_unique<Texture>(IVec2(PageWidth, FirstPageHeight), Texture::Format::Coverage));
    }
    while (usedHeight + height > pages[currentPage]->Size().y) GrowPage(batch);
    shelves.push_back({pages[currentPage].get(), {0, usedHeight}, height});
    usedHeight += height;
    return shelves.back();
}

/// A page starts low and doubles its height as the shelves reach its foot, so that a few lines of letters cost a few
/// lines of pixels: the software renderer holds a texture whole from the moment it is made.
void GlyphAtlas::GrowPage(Batch& batch) {
    batch.Flush();
    const Texture& page = *pages[currentPage];
    auto taller = std::make_unique<Texture>(IVec2(PageWidth, std::min(2 * page.Size().y, TallestPage)),
                                            Texture::Format::Coverage);
    taller->CopyFrom(page);
    const Vec2 scale(1, static_cast<float>(page.Size().y) / taller->Size().y);
    for (auto& [key, entry] : entries) {
        if (entry.region.texture != &page) continue;
        entry.region = {taller.get(), {entry.region.uv.min * scale, entry.region.uv.max * scale}};
    }
    for (Shelf& shelf : shelves) {
        if (shelf.page == &page) shelf.page = taller.get();
    }
    pages[currentPage] = std::move(taller);
}

}  // namespace brambleton
