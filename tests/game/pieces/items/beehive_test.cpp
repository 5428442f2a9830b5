/*
 * Follows a beehive from rest to the kill and back: a character touches it, its bees are born, the
 * swarm chases and kills, then goes home. The fixture listens for kills and keeps their causes, so
 * the test can tell what the character died of. A second test asks for bee positions outside the
 * stored range.
 */
#include "game/pieces/traps/honey/beehive.h"

#include "free_play_fixture.h"
#include "game/core/events/player_events.h"
#include "game/pieces/traps/honey/bee_swarm.h"

namespace brambleton {
namespace {

class BeehiveTest : public FreePlayPieceTest, public Tracked, public IGameEventListener {
protected:
    BeehiveTest() { GameEventManager::ChangeListener<PlayerKilledEvent>(this, true); }
    void handleEvent(const GameEvent& event) override {
        if (auto* killed = event.As<PlayerKilledEvent>()) causes.push_back(killed->Cause);
    }

    std::vector<std::string> causes;
};

TEST_F(BeehiveTest, TouchedHiveSendsAStingingSwarmAfterWhoeverTouchedIt) {
    const Ref<Beehive> hive = PlaceAndRun("traps/beehive", {-6, 1}).As<Beehive>();
    ASSERT_TRUE(hive);
    Character& hero = CharacterOf(1);
    EXPECT_FALSE(hive->Unleashed());
    // Bees are numbered from 0, so BeeCount() - 1 is the last one.
    EXPECT_EQ(hive->StateOf(hive->BeeCount() - 1), Beehive::BeeState::WALKONHIVE) << "a few bees crawl on it";

    SteerUntil(1, {1, 0}, [&] { return hive->Unleashed(); });
    EXPECT_EQ(hive->followedCharacter.Get(), &hero);
    EXPECT_FALSE(hive->Stinging()) << "the bees are still being born";
    RunSeconds(0.5);
    EXPECT_FALSE(hive->Moving());
    ASSERT_TRUE(WaitUntil([&] { return hive->Moving(); }, 3)) << "36 bees outlast the birth time";
    EXPECT_TRUE(hive->Stinging());
    RunSeconds(0.1);
    Screenshot("beehive_chase");

    ASSERT_TRUE(WaitUntil([&] { return hero.Dying() || hero.Dead(); }, 10));
    // Exactly one kill may be reported, however many bees reach the character.
    ASSERT_EQ(causes.size(), 1u);
    EXPECT_EQ(causes[0], "Beehive");
    EXPECT_EQ(hive->bees->placedByPlayerNumber, 1) << "the kill is the placer's";
    ASSERT_TRUE(WaitUntil([&] { return !hive->Stinging() && !hive->Moving(); }, 10)) << "the bees go home";
}

TEST_F(BeehiveTest, PastPositionsAreClampedToTheRing) {
    const Ref<Beehive> hive = PlaceAndRun("traps/beehive", {-6, 1}).As<Beehive>();
    ASSERT_TRUE(hive);
    RunFrames(3);
    // Indices below 0 read entry 0 and those above 99 read entry 99, so -4 and 1000 give the two
    // ends.
    EXPECT_EQ(hive->BeePastPosition(-4), hive->BeePastPosition(0));
    EXPECT_EQ(hive->BeePastPosition(1000), hive->BeePastPosition(99));
}

}  // namespace
}  // namespace brambleton
