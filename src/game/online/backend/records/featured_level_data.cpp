/*
 * Fills a level's facts from one back-end record and works out the difficulty figures drawn from
 * them. The constructor reads the record key by key and puts a default where a number or flag is
 * missing, so a partial record still gives a complete level. The difficulty word and both
 * percentages are worked out anew at each call from the stored rate and counts, so a change to
 * those fields shows at once.
 */
#include "game/online/backend/records/featured_level_data.h"

#include <cmath>

#include "engine/assets/localization.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

FeaturedLevelData::FeaturedLevelData(const GSData* record) {
    // A null record leaves each member at its default from the declaration.
    if (!record) return;
    name = record->GetString("name");
    authorName = record->GetString("authorDisplayName");
    authorId = record->GetString("author");
    authorId_old = record->GetString("gsPlayerId");
    // The map stays unset when the record has no such object, but is set and empty when the object
    // holds no text values. Values of other kinds are skipped.
    if (std::shared_ptr<GSData> platforms = record->GetGSData("authorPlatformIds")) {
        authorPlatformIds.emplace();
        for (const auto& [key, value] : *platforms->BaseData()) {
            if (const std::string* text = value.As<std::string>()) (*authorPlatformIds)[key] = *text;
        }
    }
    code = record->GetString("code");
    playCount = record->GetInt("playCount").value_or(0);
    getCount = record->GetInt("getCount").value_or(0);
    timestamp = record->GetLong("date").value_or(0);
    myVote = record->GetInt("myVote").value_or(0);
    rating = record->GetInt("rating").value_or(1);
    // A number serves as the flag here and only 1 means true, while `archived` is read as a real
    // boolean.
    isPublished = record->GetInt("published").value_or(0) == 1;
    archived = record->GetBoolean("archived").value_or(false);
    hasMods = record->GetInt("hasMods").value_or(0) == 1;
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    // For anyone else, or before the manager exists, the report fields keep 0 and false even if
    // the record carries them.
    if (backEnd && backEnd->MainUserIsAdmin()) {
        numReports = record->GetInt("reports").value_or(0);
        approvalStatus = record->GetInt("approvalStatus").value_or(0);
        hasNewReports = record->GetBoolean("hasNewReports").value_or(false);
        ignoreReports = record->GetBoolean("ignoreReports").value_or(false);
    }
    const std::string type = record->GetString("levelType").value_or("");
    levelType = type == "Versus" ? LevelTypes::Versus : type == "Challenge" ? LevelTypes::Challenge : LevelTypes::Any;
    attemptedPlayers = record->GetInt("attemptedPlayers").value_or(0);
    successfulPlayers = record->GetInt("successfulPlayers").value_or(0);
    completionRate = record->GetFloat("successRate").value_or(0);
    successes = record->GetInt("successes").value_or(0);
    attempts = record->GetInt("attempts").value_or(0);
}

namespace {

/// A rate read as a float carries a little noise above the hundredth that it stands for.
constexpr double RateNoise = 1e-4;

// The float 0.3 is really about 0.30000001, so times 100 it lies just above 30 and a plain ceiling
// would give 31. Taking the noise off first gives 30, while 0.301 still rounds up to 31.
int PercentRoundedUp(double rate) {
    return static_cast<int>(std::ceil(rate * 100 - RateNoise));
}

}  // namespace

std::string FeaturedLevelData::DifficultyString() const {
    if (attempts == 0) return "-";
    const GameSettings& settings = GameSettings::GetInstance();
    // The limits are tested from hardest up and are exclusive: a rate equal to the hard limit is
    // no longer Hard.
    if (completionRate < settings.hardCompletionRate)
        return Localization::Translate("UndergroundComputer/Difficulty/Hard");
    if (completionRate < settings.mediumCompletionRate) {
        return Localization::Translate("UndergroundComputer/Difficulty/Medium");
    }
    return Localization::Translate("UndergroundComputer/Difficulty/Easy");
}

int FeaturedLevelData::CompletionPercentage() const {
    return PercentRoundedUp(completionRate);
}

float FeaturedLevelData::SuccessFailureRate() const {
    // Both counts become floats before the division, since whole numbers would cut 1 of 3 down to
    // 0. It gives 0.333 here and 34 as a percentage.
    return attempts > 0 ? static_cast<float>(successes) / static_cast<float>(attempts) : 0;
}

int FeaturedLevelData::SuccessFailurePercentage() const {
    return PercentRoundedUp(SuccessFailureRate());
}

// The first two names match the texts that the constructor reads. Any other value ends as "Any".
std::string_view LevelTypeName(LevelTypes type) {
    switch (type) {
        case LevelTypes::Versus: return "Versus";
        case LevelTypes::Challenge: return "Challenge";
        case LevelTypes::Any: break;
    }
    return "Any";
}

}  // namespace brambleton
