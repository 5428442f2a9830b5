#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The relay's side channel, as both the game and our relay speak it: one JSON text, enciphered with AES-256 in CBC
/// mode under a fresh initialisation vector, written as Base64 and sent in a frame of a 4-byte big-endian length.
///
/// This file is shared with the server, so it needs nothing but the standard library and OpenSSL.
namespace brambleton {

/// AES-256-CBC with PKCS#7 padding. The enciphered form is the 16-byte initialisation vector, then the cipher text.
class CryptoEngine {
public:
    static constexpr size_t AES_KEY_SIZE = 32;
    static constexpr size_t BlockBytes = 16;

    /// Throw `std::invalid_argument` for empty data or a key that is not `AES_KEY_SIZE` bytes, and `std::runtime_error`
    /// for a cipher text that is too short, not whole blocks, or badly padded.
    static std::vector<uint8_t> AesEncrypt(std::span<const uint8_t> data, std::span<const uint8_t> key);
    static std::vector<uint8_t> AesDecrypt(std::span<const uint8_t> data, std::span<const uint8_t> key);

    /// Text in, Base64 out, and back; they throw as the byte forms do, and `AesDecrypt` also for bad Base64.
    static std::string AesEncrypt(std::string_view text, std::span<const uint8_t> key);
    static std::string AesDecrypt(std::string_view base64, std::span<const uint8_t> key);

    /// The same with the key given as its text; every failure gives nothing.
    static std::optional<std::string> AesEncrypt(std::string_view text, std::string_view key);
    static std::optional<std::string> AesDecrypt(std::string_view base64, std::string_view key);
};

/// Base64 of the standard alphabet, padded. `Base64Decode` takes no white space and gives nothing for any fault.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

/// Frames of the side channel: a 4-byte big-endian length, then that many bytes.
namespace SideChannelFrames {

/// The largest payload that either side sends or takes.
inline constexpr size_t MaxMessageBytes = 8192;
inline constexpr size_t HeaderBytes = 4;

/// Throws `std::length_error` for a payload over `MaxMessageBytes`.
std::vector<uint8_t> Encode(std::span<const uint8_t> payload);
std::vector<uint8_t> Encode(std::string_view payload);

}  // namespace SideChannelFrames

/// Cuts a stream of bytes into the payloads of its frames, however the stream arrives. A frame that announces more
/// than `SideChannelFrames::MaxMessageBytes` spoils the stream for good: the connection is to be closed.
class SideChannelFrameReader {
public:
    void Feed(std::span<const uint8_t> bytes);
    /// The next whole payload, if one has arrived.
    std::optional<std::vector<uint8_t>> Next();
    bool Refused() const { return refused; }

private:
    std::vector<uint8_t> buffer;
    size_t start = 0;
    bool refused = false;
};

}  // namespace brambleton
