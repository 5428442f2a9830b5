/*
 * Enciphers and deciphers side-channel texts, converts them to and from Base64, and cuts them into
 * length-prefixed frames. The text forms of AesEncrypt and AesDecrypt wrap the byte forms in
 * Base64, and the forms that take the key as text wrap those again, turning exceptions into an
 * empty optional. Framing is separate from the cipher: Encode puts a length before a payload,
 * while SideChannelFrameReader collects bytes through Feed and hands out whole payloads through
 * Next. The reader alone keeps state between calls.
 */
#include "game/online/relay/side_channel_codec.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace brambleton {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Both directions check here before OpenSSL is called, because it receives the key as a bare
// pointer and would read 32 bytes whatever its real length.
void CheckArguments(std::span<const uint8_t> data, std::span<const uint8_t> key) {
    if (data.empty()) throw std::invalid_argument("data cannot be empty");
    if (key.size() != CryptoEngine::AES_KEY_SIZE) {
        throw std::invalid_argument("key must be length of " + std::to_string(CryptoEngine::AES_KEY_SIZE));
    }
}

/// Runs the whole of `input` through a context already set up for one direction.
std::vector<uint8_t> RunCipher(EVP_CIPHER_CTX* context, std::span<const uint8_t> input, const char* failure) {
    // Room for one block more than the input, since padding can add up to a whole block: 16 bytes
    // encipher to 32, which fills this buffer exactly.
    std::vector<uint8_t> output(input.size() + CryptoEngine::BlockBytes);
    int written = 0;
    int last = 0;
    // The final call writes behind what the update wrote. When deciphering, it also checks and
    // strips the padding, so bad padding shows up as a failure there.
    if (EVP_CipherUpdate(context, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, output.data() + written, &last) != 1) {
        throw std::runtime_error(failure);
    }
    // Cuts the buffer to what was really written; 20 bytes of input reserve 36 and encipher to 32.
    output.resize(static_cast<size_t>(written + last));
    return output;
}

// Only a view, so the text must outlive its use.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The position of a character is its value: A is 0 and / is 63.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The value of each Base64 digit, or -1.
constexpr std::array<int8_t, 256> DigitValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    // The padding sign is not in the alphabet and keeps -1, which lets Base64Decode refuse it
    // anywhere but at the end.
    for (size_t i = 0; i < Alphabet.size(); ++i) values[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    return values;
}();

}  // namespace

std::vector<uint8_t> CryptoEngine::AesEncrypt(std::span<const uint8_t> data, std::span<const uint8_t> key) {
    CheckArguments(data, key);
    std::vector<uint8_t> vector(BlockBytes);
    // Drawn anew for each call, so the same text enciphers differently every time.
    if (RAND_bytes(vector.data(), static_cast<int>(vector.size())) != 1) {
        throw std::runtime_error("no random initialisation vector");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), vector.data()) != 1) {
        throw std::runtime_error("the cipher could not be set up");
    }
    std::vector<uint8_t> cipher = RunCipher(context.get(), data, "the data could not be enciphered");
    // The vector goes in front, where AesDecrypt looks for it: 5 bytes of data give 16 + 16 = 32
    // bytes.
    vector.insert(vector.end(), cipher.begin(), cipher.end());
    return vector;
}

std::vector<uint8_t> CryptoEngine::AesDecrypt(std::span<const uint8_t> data, std::span<const uint8_t> key) {
    CheckArguments(data, key);
    // The vector and at least one block of cipher text, in whole blocks.
    if (data.size() < 2 * BlockBytes || data.size() % BlockBytes != 0) {
        throw std::runtime_error("the cipher text is not whole blocks");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Reads the vector straight from the first 16 bytes of the data, so the size check above has
    // to come first.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), data.data()) != 1) {
        throw std::runtime_error("the cipher could not be set up");
    }
    return RunCipher(context.get(), data.subspan(BlockBytes), "the cipher text is badly padded");
}

std::string CryptoEngine::AesEncrypt(std::string_view text, std::span<const uint8_t> key) {
    return Base64Encode(AesEncrypt(Bytes(text), key));
}

std::string CryptoEngine::AesDecrypt(std::string_view base64, std::span<const uint8_t> key) {
    std::optional<std::vector<uint8_t>> data = Base64Decode(base64);
    if (!data) throw std::runtime_error("the text is not Base64");
    std::vector<uint8_t> clear = AesDecrypt(*data, key);
    return std::string(clear.begin(), clear.end());
}

std::optional<std::string> CryptoEngine::AesEncrypt(std::string_view text, std::string_view key) {
    try {
        // Turning the key into bytes selects the overload that throws. Empty text therefore ends
        // as nothing, not as an empty string.
        return AesEncrypt(text, Bytes(key));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> CryptoEngine::AesDecrypt(std::string_view base64, std::string_view key) {
    try {
        return AesDecrypt(base64, Bytes(key));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups of three: 5 bytes make (5 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (count > 1) group |= uint32_t{bytes[i + 1]} << 8;
        if (count > 2) group |= bytes[i + 2];
        for (size_t digit = 0; digit < 4; ++digit) {
            // A group of n bytes yields n + 1 digits and padding for the rest. The single byte
            // 0x4D becomes the group 0x4D0000, whose digits 19 and 16 give "TQ==".
            text += digit <= count ? Alphabet[(group >> (18 - 6 * digit)) & 0x3f] : '=';
        }
    }
    return text;
}

// Empty text is valid and gives an empty vector, not nothing.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be short, with 2 or 3 digits. Padding in an earlier group is
        // looked up as a digit and refused.
        const size_t digits = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t d = 0; d < 4; ++d) {
            int value = 0;
            if (d < digits) {
                value = DigitValues[static_cast<uint8_t>(text[i + d])];
                if (value < 0) return std::nullopt;
            }
            // Padding counts as zero bits, so a group is 24 bits wide whatever its number of
            // digits.
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        // The bits after the last whole byte must be zero, or two texts would read as the same bytes.
        const size_t spareBits = 24 - 8 * (digits - 1);
        // "TQ==" has 2 digits and so 16 spare bits, all zero in 0x4D0000. "TR==" gives 0x4D1000
        // and is refused.
        if (spareBits > 0 && (group & ((1u << spareBits) - 1)) != 0) return std::nullopt;
        for (size_t b = 0; b + 1 < digits; ++b) bytes.push_back(static_cast<uint8_t>(group >> (16 - 8 * b)));
    }
    return bytes;
}

std::vector<uint8_t> SideChannelFrames::Encode(std::span<const uint8_t> payload) {
    // Tested before the narrowing to 32 bits, so the length written is exact.
    if (payload.size() > MaxMessageBytes) throw std::length_error("a side-channel message over its largest size");
    const auto length = static_cast<uint32_t>(payload.size());
    // Highest byte first: a payload of 300 bytes starts with 0, 0, 1, 44. An empty payload is a
    // frame of four zero bytes.
    std::vector<uint8_t> frame = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                                  static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

std::vector<uint8_t> SideChannelFrames::Encode(std::string_view payload) {
    return Encode(Bytes(payload));
}

// After a refusal further bytes are ignored, so the buffer stays empty.
void SideChannelFrameReader::Feed(std::span<const uint8_t> bytes) {
    if (refused) return;
    // Drop what has been read before the buffer grows again.
    if (start > 0) {
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(start));
        start = 0;
    }
    buffer.insert(buffer.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<uint8_t>> SideChannelFrameReader::Next() {
    // start never passes the end of the buffer, so the subtraction cannot wrap.
    if (refused || buffer.size() - start < SideChannelFrames::HeaderBytes) return std::nullopt;
    const uint8_t* header = buffer.data() + start;
    const uint32_t length =
        (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) | (uint32_t{header[2]} << 8) | uint32_t{header[3]};
    if (length > SideChannelFrames::MaxMessageBytes) {
        // Nothing sets this back: once a length is refused, there is no telling where the next
        // frame begins.
        refused = true;
        buffer.clear();
        start = 0;
        return std::nullopt;
    }
    // Nothing is consumed yet, so the header is read again on the next call. With a length of 10,
    // the payload comes out once 14 bytes are there.
    if (buffer.size() - start - SideChannelFrames::HeaderBytes < length) return std::nullopt;
    const auto begin = buffer.begin() + static_cast<std::ptrdiff_t>(start + SideChannelFrames::HeaderBytes);
    std::vector<uint8_t> payload(begin, begin + length);
    // Only the position moves; Feed drops the bytes later. One Feed may complete several frames,
    // so call Next until it gives nothing. A frame of length zero gives an empty payload, which is
    // not the same.
    start += SideChannelFrames::HeaderBytes + length;
    return payload;
}

}  // namespace brambleton
