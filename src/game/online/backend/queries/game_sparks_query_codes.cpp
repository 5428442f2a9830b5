/*
 * Reduces typed level codes to eight upper-case ASCII letters and digits, and validates and
 * formats them through that same reduction.
 */
#include "engine/system/text/strings.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {

namespace {

constexpr size_t CodeLength = 8;

bool IsCodeCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

// Drops everything but letters and digits before counting: "ab-cd 12.34" gives "ABCD1234", while
// seven or nine remaining characters give nullopt.
std::optional<std::string> GameSparksQuery::SanitizeSnapshotCode(std::string_view input) {
    std::string code = ToUpper(input);
    std::erase_if(code, [](char c) { return !IsCodeCharacter(c); });
    if (code.size() != CodeLength) return std::nullopt;
    return code;
}

// Stricter than sanitizing: "ABCD 1234" fails on its space, though dashes may stand anywhere.
bool GameSparksQuery::ValidateSnapshotCode(std::string_view input) {
    if (input.empty()) return false;
    for (const char c : input) {
        if (!IsCodeCharacter(c) && c != '-') return false;
    }
    return SanitizeSnapshotCode(input).has_value();
}

// "abcd1234" becomes "ABCD-1234"; an invalid code becomes an empty text.
std::string GameSparksQuery::GetFormattedSnapshotCode(std::string_view input) {
    std::optional<std::string> code = SanitizeSnapshotCode(input);
    return code ? code->insert(CodeLength / 2, "-") : "";
}

}  // namespace brambleton
