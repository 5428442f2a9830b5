/*
 * Records which blocks of a picture are wholly opaque and answers whether an area touches only
 * such blocks. `AddRows` sets bits, row by row of blocks, each row starting on a new word;
 * `Covers` turns an area into a range of blocks and has `RowIsOpaque` compare whole words. Bits
 * are set but never cleared, so a map describes one picture, filled once.
 */
#include "engine/render/images/opaque_map.h"

#include <algorithm>
#include <cmath>

namespace brambleton {
namespace {

constexpr int WordBits = 64;

/// The words' bits from `first` to `last` inclusive.
uint64_t Bits(int first, int last) {
    // A shift by 64 is undefined, so the last bit has its own case. `Bits(2, 4)` is 31 without its
    // lowest two bits, 28.
    const uint64_t upTo = last == WordBits - 1 ? ~uint64_t(0) : (uint64_t(1) << (last + 1)) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}

}  // namespace

OpaqueMap::OpaqueMap(const Picture& picture) : OpaqueMap(picture.Size()) {
    AddRows(picture, 0);
}

OpaqueMap::OpaqueMap(IVec2 size) : pictureSize(size) {
    // Rounded up, so that an odd last column or row gets a block of its own: 5 pixels make 3
    // blocks.
    const IVec2 blocks = (pictureSize + Block - 1) / Block;
    wordsPerRow = (blocks.x + WordBits - 1) / WordBits;
    bits.assign(size_t(wordsPerRow) * blocks.y, 0);
}

void OpaqueMap::AddRows(const Picture& rows, int firstRow) {
    const int blocksAcross = (pictureSize.x + Block - 1) / Block;
    const int endRow = firstRow + rows.Height();
    for (int blockRow = firstRow / Block; blockRow * Block < endRow; ++blockRow) {
        const int lastRow = std::min(blockRow * Block + Block, endRow);
        for (int block = 0; block < blocksAcross; ++block) {
            const int lastColumn = std::min(block * Block + Block, pictureSize.x);
            bool opaque = true;
            // Starts at the block's first row, which is why `firstRow` must be even: with 3, block
            // row 1 would begin at row 2 and read row -1 of `rows`.
            for (int row = blockRow * Block; opaque && row < lastRow; ++row) {
                for (int column = block * Block; opaque && column < lastColumn; ++column) {
                    opaque = rows.At(column, row - firstRow).a == 255;
                }
            }
            if (opaque) bits[size_t(blockRow) * wordsPerRow + block / WordBits] |= uint64_t(1) << (block % WordBits);
        }
    }
}

bool OpaqueMap::RowIsOpaque(int row, int first, int last) const {
    const uint64_t* words = &bits[size_t(row) * wordsPerRow];
    for (int word = first / WordBits; word <= last / WordBits; ++word) {
        // Blocks 60 to 70 want bits 60..63 of the first word and 0..6 of the second.
        const uint64_t wanted = Bits(word == first / WordBits ? first % WordBits : 0,
                                     word == last / WordBits ? last % WordBits : WordBits - 1);
        if ((words[word] & wanted) != wanted) return false;
    }
    return true;
}

bool OpaqueMap::Covers(const Rect& area, float reach) const {
    if (bits.empty()) return false;
    // In pixels from the top left, grown by the reach and kept inside the picture, whose edges repeat outward.
    const Vec2 size(pictureSize);
    const Vec2 from = glm::clamp(Vec2(area.min.x, 1 - area.max.y) * size - reach, Vec2(0), size - 1.0f);
    const Vec2 to = glm::clamp(Vec2(area.max.x, 1 - area.min.y) * size + reach, Vec2(0), size - 1.0f);
    // Put as a negation so that NaN, for which comparisons are false, is refused along with an
    // area turned inside out.
    if (!(from.x <= to.x && from.y <= to.y)) return false;
    // Rounding outward to whole blocks can refuse an area for a pixel just beyond the reach, but
    // does not accept one with a see-through pixel within it.
    const IVec2 first = IVec2(glm::floor(from)) / Block;
    const IVec2 last = IVec2(glm::ceil(to)) / Block;
    for (int row = first.y; row <= last.y; ++row) {
        if (!RowIsOpaque(row, first.x, last.x)) return false;
    }
    return true;
}

}  // namespace brambleton
