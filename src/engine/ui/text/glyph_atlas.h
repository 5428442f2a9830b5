#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/images/texture.h"

namespace brambleton {

class Batch;
struct GlyphPicture;

/// How characters are rasterised, in pixels.
struct GlyphStyle {
    int em = 0;
    int outline = 0;

    /// Sizes come in steps, each just above what is shown, so that a zoom stays sharp without filling the atlas.
    static GlyphStyle For(float emOnScreen, float outlineEms);
};

/// The characters that have been drawn, on textures. It starts afresh when it is full. Use it only while drawing.
class GlyphAtlas {
public:
    struct Entry {
        TextureRegion region;  ///< Without a texture for a blank character.
        Rect box;              ///< From the pen on the baseline, in ems.
    };

    static GlyphAtlas& Get();

    /// The answer is good until the next call. `batch` is flushed before anything is overwritten.
    const Entry& Find(char32_t character, GlyphStyle style, Batch& batch);

    /// Pages are made as characters fill them, up to a few, and kept for the run. Each grows taller as it fills.
    size_t PageCount() const { return pages.size(); }
    IVec2 PageSize(size_t page) const { return pages[page]->Size(); }

private:
    struct Shelf {
        Texture* page;
        IVec2 next;
        int height;
    };

    Entry Store(const GlyphPicture& picture, int em, Batch& batch);
    Shelf& ShelfFor(IVec2 size, Batch& batch);
    void GrowPage(Batch& batch);

    std::unordered_map<uint64_t, Entry> entries;
    std::vector<std::unique_ptr<Texture>> pages;
    std::vector<Shelf> shelves;
    size_t currentPage = 0;
    int fontGeneration = -1;
    int usedHeight = 0;
};

}  // namespace brambleton
