/*
 * Converts between bytes and Base64 text through OpenSSL; `Decode` checks the text itself before
 * the library sees it.
 */
#include "engine/system/codecs/base64.h"

#include <openssl/evp.h>

#include "engine/system/bytes.h"
#include "engine/system/text/strings.h"

namespace brambleton::Base64 {

std::string Encode(std::span<const uint8_t> bytes) {
    // Four digits for each three bytes begun, and one place for the NUL that the library adds: 4
    // bytes take 8 + 1. The resize then drops the NUL.
    Bytes encoded((bytes.size() + 2) / 3 * 4 + 1);
    encoded.resize(EVP_EncodeBlock(encoded.data(), bytes.data(), static_cast<int>(bytes.size())));
    return std::string(AsText(encoded));
}

std::string Encode(std::string_view text) {
    return Encode(AsBytes(text));
}

Bytes Decode(std::string_view encoded) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits(encoded);
    std::erase_if(digits, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });

    // The library takes '=' anywhere for a zero, and counts the padding as data.
    const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    if (digits.size() % 4 != 0 || digits.find_first_not_of(alphabet) < digits.size() - padding) {
        throw ParseError(encoded.substr(0, 32), "Base64");
    }
    Bytes bytes(digits.size() / 4 * 3);
    EVP_DecodeBlock(bytes.data(), AsBytes(digits).data(), Count(digits));
    // `TQ==` unpacks to 3 bytes, and taking off its padding of 2 leaves 1.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace brambleton::Base64
