#pragma once

#include <memory>

#include "game/core/platform/sign_in_service.h"
#include "game/platform/store/achievement_service.h"
#include "game/platform/store/asset_pack_service.h"
#include "game/platform/store/review_service.h"

namespace brambleton {

/// The services of an app store. A new one holds those that work on this computer alone; each can be replaced.
/// They answer on the main thread, perhaps before the asking call returns.
struct Store {
    Store();

    static Store& Get();

    std::unique_ptr<AssetPackService> assetPacks;
    std::unique_ptr<SignInService> signIn;
    std::unique_ptr<AchievementService> achievements;
    std::unique_ptr<ReviewService> reviews;
};

}  // namespace brambleton
