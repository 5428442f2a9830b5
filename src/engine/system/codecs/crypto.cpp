#include "engine/system/codecs/crypto.h"

#include <fmt/format.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace brambleton {

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> bytes) {
    std::array<uint8_t, SHA_DIGEST_LENGTH> digest;
    if (!SHA1(bytes.data(), bytes.size(), digest.data())) throw std::runtime_error("SHA-1 is not available");
    return digest;
}

/// Straight from the kernel: OpenSSL's generator, seeded from the same source, would set up its providers and
/// generators at the title for a few bytes, some 0.4 MiB.
Bytes SecureRandomBytes(size_t count) {
    Bytes bytes(count);
    for (size_t filled = 0; filled < count;) {
        const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("The system gave no random bytes");
        filled += static_cast<size_t>(got);
    }
    return bytes;
}

std::string ToHex(std::span<const uint8_t> bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

}  // namespace brambleton
