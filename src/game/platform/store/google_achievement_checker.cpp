#include "game/platform/store/google_achievement_checker.h"

#include "engine/system/log.h"
#include "game/platform/platform_settings.h"
#include "game/platform/store/store.h"

namespace brambleton {
namespace {

// This is the variant of the store that the game ships for, so it reports from the start.
const bool reportsToTheStore = [] {
    static GoogleAchievementChecker instance;
    AchievementChecker::Install(instance);
    return true;
}();

}  // namespace

void GoogleAchievementChecker::SetAchievement(const SaveFileData&, std::string_view key) {
    Store& store = Store::Get();
    if (!store.signIn->IsSignedIn()) return;
    store.achievements->Unlock(PlatformSettings::Get().AchievementId(key), [key = std::string(key)](bool unlocked) {
        // Not for the terminal: once earned, some are reported again with every jump.
        unlocked ? Log::Debug("Achievement unlocked: {}", key) : Log::Warning("Achievement failed to unlock: {}", key);
    });
}

}  // namespace brambleton
