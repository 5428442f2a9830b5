/*
 * Follows a coin that a character picks up in free play: it trails its carrier, and goes back to
 * its spawn point once the carrier reaches the goal or dies. The last test hooks into the static
 * table of callbacks that can alter the point a carried coin heads for.
 */
#include "game/pieces/items/coin.h"

#include "free_play_fixture.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {
namespace {

using CoinTest = FreePlayPieceTest;

TEST_F(CoinTest, CarriedCoinFollowsToTheGoalAndInFreePlayGoesHome) {
    const Ref<Coin> coin = PlaceAndRun("items/coin", {-4, 1}).As<Coin>();
    ASSERT_TRUE(coin);
    // Read before the coin is touched, as the place it has to return to in the end.
    const Vec3 spawn = coin->GetObject().Position();
    Character& hero = CharacterOf(1);

    SteerUntil(1, {1, 0}, [&] { return coin->Carrier(); });
    EXPECT_EQ(coin->Carrier().Get(), &hero);
    EXPECT_EQ(hero.CoinsCollected, 1);
    EXPECT_FALSE(coin->AtSpawnPoint());
    SteerUntil(1, {1, 0}, [&] { return hero.GetObject().Position().x > 2; });
    Screenshot("coin_carried");
    // Only the distance matters, not the side, so the coin may trail or lead by up to 2.5 cells.
    const float gap = coin->GetObject().Position().x - hero.GetObject().Position().x;
    EXPECT_LT(std::abs(gap), 2.5f) << "it keeps up";

    RunToGoal(1);
    // The coin may already be on its way home when the wait looks, so either state will do.
    ASSERT_TRUE(WaitUntil([&] { return coin->Awarded() || coin->Moving(); }));
    EXPECT_FALSE(coin->Carrier());
    EXPECT_FALSE(coin->MarkedForDestruction()) << "free play keeps its coins";
    ASSERT_TRUE(WaitUntil([&] { return coin->AtSpawnPoint(); }, 5));
    EXPECT_LT(glm::distance(coin->GetObject().Position(), spawn), 0.01f);
}

TEST_F(CoinTest, DyingInFreePlaySendsTheCoinHome) {
    const Ref<Coin> coin = PlaceAndRun("items/coin", {-7, 1}).As<Coin>();
    ASSERT_TRUE(coin);
    SteerUntil(1, {1, 0}, [&] { return coin->Carrier(); });
    RunIntoPit(1);
    ASSERT_TRUE(WaitUntil([&] { return !coin->Carrier(); }, 5));
    ASSERT_TRUE(WaitUntil([&] { return coin->AtSpawnPoint(); }, 5));
    // Dying takes the coin off the character's count as well, which pickup had raised.
    EXPECT_EQ(CharacterOf(1).CoinsCollected, 0);
}

TEST_F(CoinTest, EveryAimModifierIsAskedAboutTheSamePointAndTheLastOneIsFollowed) {
    const Ref<Coin> coin = PlaceAndRun("items/coin", {-4, 1}).As<Coin>();
    ASSERT_TRUE(coin);
    SteerUntil(1, {1, 0}, [&] { return coin->Carrier(); });

    // The table is keyed by component, so two different ones are needed for two entries.
    const Ref<Component> first = coin.Get();
    const Ref<Component> second = &CharacterOf(1);
    Vec3 askedFirst(0), askedSecond(0);
    const Vec3 far(40, 20, 0);
    // The far answer tells the two cases apart: were the answers chained, the second callback
    // would be asked about (40, 20, 0).
    Coin::ModifyTargetPosition[first] = [&](Vec3, Vec3 target) {
        askedFirst = target;
        return far;
    };
    Coin::ModifyTargetPosition[second] = [&](Vec3, Vec3 target) {
        askedSecond = target;
        return target + Vec3(0, 3, 0);
    };
    RunSeconds(2);
    // The table is static and its callbacks refer to this test's local variables, so it must be
    // emptied before they go out of scope.
    Coin::ModifyTargetPosition.clear();
    EXPECT_EQ(askedFirst, askedSecond) << "the second is not handed the first one's answer";
    // The coin has to end up 3 above the point asked about, which is the second answer, and not
    // near the first one's.
    EXPECT_LT(glm::distance(coin->GetObject().Position(), askedSecond + Vec3(0, 3, 0)), 0.5f);
}

}  // namespace
}  // namespace brambleton
