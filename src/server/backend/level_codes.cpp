#include "server/backend/level_codes.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace brambleton::server {
namespace {

std::string KeepUpper(const std::string& input, bool lettersOnly) {
    std::string kept;
    for (char c : input) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (!lettersOnly && c >= '0' && c <= '9')) kept += c;
    }
    return kept;
}

void RandomBytes(unsigned char* bytes, int count) {
    if (RAND_bytes(bytes, count) != 1) throw std::runtime_error("The random source failed");
}

}  // namespace

std::optional<std::string> SanitizeLevelCode(const std::string& input) {
    std::string code = KeepUpper(input, false);
    if (code.size() != LevelCodeLength) return std::nullopt;
    return code;
}

std::optional<std::string> SanitizeLobbyCode(const std::string& input) {
    std::string code = KeepUpper(input, true);
    if (code.size() != LobbyCodeLength) return std::nullopt;
    return code;
}

std::string RandomCode(int length, bool lettersOnly) {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const size_t choices = lettersOnly ? 26 : alphabet.size();
    std::string code;
    while (static_cast<int>(code.size()) < length) {
        unsigned char byte = 0;
        RandomBytes(&byte, 1);
        // Dropping the bytes past the last whole multiple keeps every character equally likely.
        if (byte >= 256 - 256 % choices) continue;
        code += alphabet[byte % choices];
    }
    return code;
}

std::string RandomId() {
    unsigned char bytes[16];
    RandomBytes(bytes, sizeof bytes);
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += digits[b >> 4];
        id += digits[b & 15];
    }
    return id;
}

}  // namespace brambleton::server
