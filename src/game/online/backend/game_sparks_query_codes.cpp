/*
 * Reduces text to a bare level code and puts the dash back for display, with the second step
 * relying on the first for its check.
 */
#include "engine/system/strings.h"
#include "game/online/backend/game_sparks_query.h"

namespace brambleton {

namespace {

constexpr size_t CodeLength = 8;

}  // namespace

std::string GameSparksQuery::SanitizeSnapshotCode(std::string_view input) {
    // Upper case has to come first, since the filter below would drop lower-case letters:
    // "abcd-1234" becomes "ABCD1234".
    std::string code = ToUpper(input);
    std::erase_if(code, [](char c) { return (c < 'A' || c > 'Z') && (c < '0' || c > '9'); });
    return code.size() == CodeLength ? code : "";
}

std::string GameSparksQuery::GetFormattedSnapshotCode(std::string_view input) {
    std::string code = SanitizeSnapshotCode(input);
    // Inserting at position 4 of an empty string would throw, so an empty code is returned as it
    // is.
    return code.empty() ? code : code.insert(CodeLength / 2, "-");
}

}  // namespace brambleton
