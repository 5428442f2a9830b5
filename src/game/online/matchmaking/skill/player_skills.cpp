/*
 * Writes slot ratings as the text of a lobby record and judges such a text against the local
 * player. Empty slots are left out, so the text does not tell which slot a rating belongs to.
 */
#include "game/online/matchmaking/skill/player_skills.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/system/text/strings.h"

namespace brambleton::PlayerSkills {
namespace {

constexpr double Unreadable = -1;

/// The shortest text that reads back as the same number.
void Append(std::string& text, double value) {
    char buffer[32];
    // Unlike the stream and printf families, to_chars ignores the locale; the shortest form of a
    // double fits easily into 32 characters.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text += ',';
    text.append(buffer, error == std::errc() ? end : buffer);
}

std::optional<double> ReadFinite(std::string_view part) {
    const std::optional<double> value = TryParseNumber<double>(Trim(part));
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::string Write(const Slots& slots) {
    std::string numbers;
    int count = 0;
    for (const std::optional<Rating>& rating : slots) {
        if (!rating) continue;
        ++count;
        Append(numbers, rating->Mean);
        Append(numbers, rating->StandardDeviation);
    }
    // Ratings of 25 with 8 and 30.5 with 4 give "2,25,8,30.5,4".
    return std::to_string(count) + numbers;
}

double MatchQuality(std::string_view text, const Rating& local) {
    if (text.empty()) return Unreadable;
    const std::vector<std::string_view> parts = Split(text, ',');
    const std::optional<int> count = TryParseNumber<int>(Trim(parts.front()));
    // A lobby holds four players, so a larger count can only be a broken or hostile record.
    if (!count || *count > SlotCount) return Unreadable;
    // A negative count is read as 0. Only the local player is then in teams, and
    // TrueSkill::MatchQuality throws.
    const int players = std::max(*count, 0);
    // A count of 2 needs four numbers after it; further ones are ignored.
    if (parts.size() - 1 < size_t(2 * players)) return Unreadable;

    std::vector<Rating> teams;
    for (int i = 0; i < players; ++i) {
        const std::optional<double> mean = ReadFinite(parts[1 + 2 * i]);
        const std::optional<double> deviation = ReadFinite(parts[2 + 2 * i]);
        if (!mean || !deviation) return Unreadable;
        teams.push_back({*mean, *deviation});
    }
    teams.push_back(local);
    const double quality = TrueSkill::MatchQuality({}, teams);
    return std::isfinite(quality) ? quality : Unreadable;
}

}  // namespace brambleton::PlayerSkills
