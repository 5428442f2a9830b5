/*
 * Fills a new store with services that need no app store, and makes the one shared instance on the
 * first call of Get.
 */
#include "game/platform/store/store.h"

#include "game/platform/store/local_achievements.h"
#include "game/platform/store/local_sign_in.h"

namespace brambleton {

Store::Store()
    : assetPacks(std::make_unique<NoAssetPacks>()),
      signIn(std::make_unique<LocalSignIn>()),
      achievements(std::make_unique<LocalAchievements>()),
      reviews(std::make_unique<NoReviews>()) {}

Store& Store::Get() {
    static Store store;
    return store;
}

}  // namespace brambleton
