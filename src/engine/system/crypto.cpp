/*
 * Wraps OpenSSL's SHA-1 and random generator, turning a failure into an exception so that no
 * unfilled buffer is returned.
 */
#include "engine/system/crypto.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace brambleton {

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> bytes) {
    std::array<uint8_t, SHA_DIGEST_LENGTH> digest;
    if (!SHA1(bytes.data(), bytes.size(), digest.data())) throw std::runtime_error("SHA-1 is not available");
    return digest;
}

Bytes SecureRandomBytes(size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), Count(bytes)) != 1) throw std::runtime_error("The system gave no random bytes");
    return bytes;
}

std::string ToHex(std::span<const uint8_t> bytes) {
    // The format applies to each byte and keeps its leading zero: 0x0A and 0xFF give "0aff".
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace brambleton
