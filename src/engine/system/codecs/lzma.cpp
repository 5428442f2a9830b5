/*
 * Packs and unpacks LZMA data in memory with liblzma's raw coders, while the 13-byte header is
 * written and read here by hand. `Compress` and `Decompress` both turn a property byte into
 * options and then leave the work to `RunCoder`, which appends to the buffer that it is given.
 * `Decompress` compares the sizes with its limits before it starts the coder, so an announced
 * length that is too large is refused before anything is unpacked.
 */
#include "engine/system/codecs/lzma.h"

#include <fmt/format.h>
#include <lzma.h>

#include <algorithm>
#include <array>

#include "engine/system/bytes.h"
#include "engine/system/scope_exit.h"

namespace brambleton::Lzma {
namespace {

// One property byte, 4 bytes of dictionary size and 8 of length.
constexpr size_t HeaderSize = 13;
constexpr uint8_t WrittenProperties = 0x5D;
constexpr uint32_t WrittenDictionarySize = 8 << 20;
constexpr uint64_t UnknownLength = UINT64_MAX;

void AppendLittleEndian(Bytes& bytes, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t ReadLittleEndian(std::span<const uint8_t> bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint64_t{bytes[i]} << (8 * i);
    return value;
}

/// No match reaches further back than the data is long, so more dictionary than that only costs time and memory.
uint32_t UsefulDictionarySize(uint64_t offered, uint64_t length) {
    return static_cast<uint32_t>(std::max<uint64_t>(std::min(offered, length), LZMA_DICT_SIZE_MIN));
}

// The byte holds (pb * 5 + lp) * 9 + lc: 0x5D is 93, which gives lc 3, lp 0 and pb 2.
lzma_options_lzma OptionsFor(uint8_t properties) {
    lzma_options_lzma options{};
    options.lc = properties % 9;
    options.lp = properties / 9 % 5;
    options.pb = properties / 45;
    return options;
}

using CoderFactory = lzma_ret (*)(lzma_stream*, const lzma_filter*);

/// Appends to `output`.
void RunCoder(CoderFactory create, lzma_options_lzma options, std::span<const uint8_t> input, Bytes& output,
              size_t outputLimit) {
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    // Set up before the coder is created, so that the stream is also released when creation fails.
    ScopeExit ending([&] { lzma_end(&stream); });
    if (create(&stream, filters) != LZMA_OK) throw LzmaError("The LZMA properties are not valid");

    stream.next_in = input.data();
    stream.avail_in = input.size();
    std::array<uint8_t, 16384> chunk;
    lzma_ret result = LZMA_OK;
    // The whole input is there from the start, so each round only offers fresh room for output.
    // Input that stops too early ends the loop as well, with a result other than
    // `LZMA_STREAM_END`.
    while (result == LZMA_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        result = lzma_code(&stream, LZMA_FINISH);
        output.insert(output.end(), chunk.data(), stream.next_out);
        // Checked after each chunk, so the output exceeds its limit by no more than one chunk
        // before this throws.
        if (output.size() > outputLimit)
            throw LzmaError(fmt::format("The LZMA data unpacks to over {} bytes", outputLimit));
    }
    if (result != LZMA_STREAM_END) throw LzmaError("The LZMA data is damaged or cut short");
}

}  // namespace

Bytes Compress(std::span<const uint8_t> plain) {
    lzma_options_lzma options = OptionsFor(WrittenProperties);
    options.dict_size = UsefulDictionarySize(WrittenDictionarySize, plain.size());
    options.mode = LZMA_MODE_NORMAL;
    options.mf = LZMA_MF_BT4;
    options.nice_len = 128;

    Bytes packed{WrittenProperties};
    // The header names the full 8 MiB even where the encoder used less: a reader's dictionary may
    // be larger than the writer's, but not smaller.
    AppendLittleEndian(packed, WrittenDictionarySize, 4);
    AppendLittleEndian(packed, plain.size(), 8);
    RunCoder(lzma_raw_encoder, options, plain, packed, SIZE_MAX);
    return packed;
}

Bytes Compress(std::string_view plain) {
    return Compress(AsBytes(plain));
}

Bytes Decompress(std::span<const uint8_t> packed, Limits limits) {
    if (packed.size() > limits.input) throw LzmaError(fmt::format("The LZMA data is over {} bytes", limits.input));
    if (packed.size() < HeaderSize) throw LzmaError("The LZMA header is cut short");
    const uint64_t length = ReadLittleEndian(packed.subspan(5, 8));
    if (length != UnknownLength && length > limits.output) {
        throw LzmaError(fmt::format("The LZMA header announces over {} bytes", limits.output));
    }

    lzma_options_lzma options = OptionsFor(packed[0]);
    // An unknown length is the largest number there is, so the output limit then bounds the
    // dictionary.
    options.dict_size =
        UsefulDictionarySize(ReadLittleEndian(packed.subspan(1, 4)), std::min<uint64_t>(length, limits.output));
    // Accepts an end marker even when the length is known; without a known length, the marker is
    // what ends the data.
    options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(options, length);

    Bytes plain;
    RunCoder(lzma_raw_decoder, options, packed.subspan(HeaderSize), plain, limits.output);
    return plain;
}

}  // namespace brambleton::Lzma
