/*
 * Builds a child input by copying a parent and applying one to eight random edits, each to the
 * result of the one before. The edits draw their choices through Below from one generator, so
 * draws made elsewhere through Random() change the children that follow. An edit may push the
 * input past maxSize, as the cut comes only after the last one.
 */
#include "fuzz/mutator.h"

#include <algorithm>
#include <array>

namespace brambleton::fuzz {
namespace {

constexpr int MaxStackedChanges = 8;
constexpr size_t MaxInsert = 64;

/// Bytes at the edges of signed and unsigned ranges, and the characters that text formats split on.
constexpr std::array<uint8_t, 16> EdgeBytes = {0,   1,   0x7f, 0x80, 0xff, 0xfe, '<', '>',
                                               '"', '=', '/',  ':',  '-',  '9',  ' ', '\n'};

/// Lengths and counts at which readers tend to go wrong, little-endian when written.
constexpr std::array<uint64_t, 10> EdgeNumbers = {0,     1,      0x7f,   0x80,       0xff,
                                                  0x100, 0x7fff, 0xffff, 0x7fffffff, 0xffffffff};

}  // namespace

Mutator::Mutator(uint64_t seed, std::vector<std::string> tokens, size_t maxSize)
    : random(seed), tokens(std::move(tokens)), maxSize(maxSize) {}

Input Mutator::Mutate(const Input& parent, const Input& other) {
    Input input = parent;
    const size_t changes = 1 + Below(MaxStackedChanges);
    for (size_t i = 0; i < changes; ++i) MutateOnce(input, other);
    if (input.size() > maxSize) input.resize(maxSize);
    return input;
}

void Mutator::MutateOnce(Input& input, const Input& other) {
    // Without tokens the draw stops at 7, so PutToken never indexes an empty list; with them, 8
    // and 9 both reach it.
    switch (Below(tokens.empty() ? 8 : 10)) {
        case 0: return FlipBit(input);
        case 1: return SetByte(input);
        case 2: return SetNumber(input);
        case 3: return InsertBytes(input);
        case 4:
        case 5: return DeleteBytes(input);
        case 6: return CopyWithin(input);
        case 7: return Splice(input, other);
        default: return PutToken(input);
    }
}

void Mutator::FlipBit(Input& input) {
    // Below(0) returns 0, which would index past the end of an empty input.
    if (input.empty()) return InsertBytes(input);
    input[Below(input.size())] ^= static_cast<uint8_t>(1u << Below(8));
}

void Mutator::SetByte(Input& input) {
    if (input.empty()) return InsertBytes(input);
    const uint8_t value = Below(2) ? EdgeBytes[Below(EdgeBytes.size())] : static_cast<uint8_t>(Below(256));
    input[Below(input.size())] = value;
}

void Mutator::SetNumber(Input& input) {
    // The width is 1, 2, 4 or 8 bytes.
    const size_t width = size_t{1} << Below(4);
    if (input.size() < width) return InsertBytes(input);
    uint64_t value = EdgeNumbers[Below(EdgeNumbers.size())];
    // Two's complement negation: 1 becomes all ones, which reads as -1 at each width.
    if (Below(2)) value = ~value + 1;
    // The + 1 lets the number end on the last byte: 10 bytes and width 4 give offsets 0 to 6.
    const size_t at = Below(input.size() - width + 1);
    // Only the low bytes are kept, so 0x100 at width 1 writes 0.
    for (size_t i = 0; i < width; ++i) input[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Mutator::InsertBytes(Input& input) {
    const size_t count = 1 + Below(MaxInsert);
    const uint8_t fill = static_cast<uint8_t>(Below(256));
    const bool same = Below(2);
    Input bytes(count);
    for (uint8_t& each : bytes) each = same ? fill : static_cast<uint8_t>(Below(256));
    input.insert(input.begin() + static_cast<ptrdiff_t>(Below(input.size() + 1)), bytes.begin(), bytes.end());
}

void Mutator::DeleteBytes(Input& input) {
    if (input.size() < 2) return;
    const size_t at = Below(input.size());
    // The count never passes the end: at offset 7 of 10, at most 3 bytes go. From offset 0 it may
    // empty the input.
    const size_t count = 1 + Below(std::min(input.size() - at, Below(2) ? size_t{8} : input.size()));
    input.erase(input.begin() + static_cast<ptrdiff_t>(at), input.begin() + static_cast<ptrdiff_t>(at + count));
}

void Mutator::CopyWithin(Input& input) {
    if (input.size() < 2) return;
    const size_t from = Below(input.size());
    const size_t count = 1 + Below(std::min(input.size() - from, size_t{256}));
    // The piece is a copy because insert may not take iterators into the vector it changes.
    const Input piece(input.begin() + static_cast<ptrdiff_t>(from),
                      input.begin() + static_cast<ptrdiff_t>(from + count));
    input.insert(input.begin() + static_cast<ptrdiff_t>(Below(input.size() + 1)), piece.begin(), piece.end());
}

/// Keeps a head of this input and a tail of the other, so two valid halves can meet.
void Mutator::Splice(Input& input, const Input& other) {
    if (other.empty()) return CopyWithin(input);
    const size_t keep = Below(input.size() + 1);
    // At least the other's last byte is taken; keeping 4 and starting at 1 of "xyz" gives four
    // bytes, then "yz".
    const size_t from = Below(other.size());
    input.resize(keep);
    input.insert(input.end(), other.begin() + static_cast<ptrdiff_t>(from), other.end());
}

void Mutator::PutToken(Input& input) {
    const std::string& token = tokens[Below(tokens.size())];
    const size_t at = Below(input.size() + 1);
    // A token overwrites only where it fits whole, and is otherwise inserted, so the copy stays
    // within the input.
    if (Below(2) && at + token.size() <= input.size()) {
        std::copy(token.begin(), token.end(), input.begin() + static_cast<ptrdiff_t>(at));
    } else {
        input.insert(input.begin() + static_cast<ptrdiff_t>(at), token.begin(), token.end());
    }
}

}  // namespace brambleton::fuzz
