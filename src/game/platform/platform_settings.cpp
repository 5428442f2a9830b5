/*
 * Reads the store settings from a data asset and answers questions about them. Describe names the
 * fields for the loader, and Get keeps the one loaded copy that callers share.
 */
#include "game/platform/platform_settings.h"

#include "engine/assets/data_asset.h"

namespace brambleton {

const PlatformSettings& PlatformSettings::Get() {
    // Loaded by the first call and kept for the rest of the run, so later calls cost no reading
    // and the reference stays valid.
    static const auto settings = LoadData<PlatformSettings>("PlatformSettings");
    return settings;
}

void PlatformSettings::Describe(Fields& fields) {
    fields.Optional("storeAddress", storeAddress);
    fields.Optional("applicationId", applicationId);
    fields.Repeated("achievement", achievementsToId);
    fields.Optional("AchievementCode", AchievementCode);
    fields.Optional("SecurityKey", SecurityKey);
    fields.Optional("ContentId", ContentId);
    fields.Optional("MultiplayerId", MultiplayerId);
}

void PlatformSettings::Achievement::Describe(Fields& fields) {
    fields.Required("key", key);
    fields.Required("id", id);
}

std::string PlatformSettings::StorePageUrl() const {
    // Only the store address decides whether there is a page; the application id is appended as it
    // is.
    return storeAddress.empty() ? "" : storeAddress + "/store/apps/details?id=" + applicationId;
}

std::string PlatformSettings::AchievementId(std::string_view key) const {
    // The first entry with the key wins. With key "a" mapped to id "7", asking for "a" gives "7",
    // and asking for an unlisted "b" gives "b".
    const auto found = std::ranges::find(achievementsToId, key, &Achievement::key);
    return found == achievementsToId.end() ? std::string(key) : found->id;
}

}  // namespace brambleton
