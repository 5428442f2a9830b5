/*
 * Checks how animals standing on a level door's button vote for it, and what takes a vote away
 * again. OpenDoor builds the course, the door and a vote listener, and the tests then move animals
 * on and off the button and let the physics run before they look. Votes maps each character to the
 * arrow lit for it and keeps the order of voting, which several tests rely on. The arrows and the
 * characters' suggestDance flag are checked beside it, since they have to change together with the
 * votes.
 */
#include "game/lobby/portals/level_portal.h"

#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/physics/box_collider.h"
#include "game/character/movement/character_raycaster.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/lobby/portals/vote_arrow.h"
#include "support/character_test.h"

namespace brambleton {
namespace {

constexpr float DoorX = 10;

/// Counts the votes that reach the treehouse.
struct VoteRecorder : Component, IGameEventListener {
    // The registration here is undone in OnDestroy, so the manager is not left holding a listener
    // that no longer exists.
    void OnCreate() override { GameEventManager::ChangeListener<CharacterVoteEvent>(this, true); }
    void OnDestroy() override { GameEventManager::ChangeListener<CharacterVoteEvent>(this, false); }
    void handleEvent(const GameEvent& event) override {
        if (const auto* vote = event.As<CharacterVoteEvent>()) (vote->IsVoting ? cast : withdrawn)++;
    }
    int cast = 0;
    int withdrawn = 0;
};

/// A door standing on the course's floor.
class LevelPortalTest : public CharacterTest {
protected:
    // The order matters: the course comes first because it brings the animals and the floor the
    // door is placed on, and the door is unlocked last, after it has had time to settle. The count
    // is the number of animals, while Hero takes indexes from 0, so OpenDoor(2) gives Hero(0) and
    // Hero(1).
    void OpenDoor(int players) {
        StartCourse(players);
        portal = Template<LevelPortal>("lobby/portal").Instantiate({.position = Vec3(DoorX, Course::Floor + 0.3F, 0)});
        Net::Spawn(portal->GetObject());
        recorder = Object::Create("Votes")->Add<VoteRecorder>();
        // As a granted pick leaves them.
        for (int index = 0; index < players; ++index) Hero(index).SetLobbyCollider(true);
        RunSeconds(0.2);
        // Its level has no scene among the test assets, which keeps it shut.
        portal->SetLocked(false);
    }

    /// On the button, whose top lies a little above the door's origin.
    void StandOnButton(float x, int index) {
        // The soles start at the button's height, and the half second gives the physics time to
        // bring the animal to rest and the door time to count it.
        PutSolesAt(Hero(index), {x, portal->GetObject().Position().y + 0.1F});
        RunSeconds(0.5);
    }

    // Counts from the arrows' side and not from Votes, so a vote without a lit arrow, or an arrow
    // left lit without a vote, shows up as a difference.
    int ArrowsLit() const {
        return static_cast<int>(
            std::ranges::count_if(portal->arrows, [](const Ref<VoteArrow>& arrow) { return arrow->ChrPresent(); }));
    }

    Ref<LevelPortal> portal;
    Ref<VoteRecorder> recorder;
};

TEST_F(LevelPortalTest, AnimalsRestingOnTheButtonVoteAndLeavingWithdraws) {
    OpenDoor(2);
    StandOnButton(DoorX - 0.4F, 0);
    StandOnButton(DoorX + 0.4F, 1);
    RunSeconds(1);  // They stay at rest, and still count once each.
    EXPECT_EQ(portal->Votes.size(), 2U);
    EXPECT_EQ(ArrowsLit(), 2);
    EXPECT_EQ(recorder->cast, 0) << "a character without a lobby player sends no vote event";

    // The arrow is copied out before the animal leaves, because its entry in Votes goes with the
    // vote. At DoorX - 8, which is x = 2, the animal is well clear of the button.
    const Ref<VoteArrow> firstArrow = *portal->Votes.find(&Hero(0));
    StandAt(DoorX - 8, 0);
    EXPECT_EQ(portal->Votes.size(), 1U);
    EXPECT_FALSE(Hero(0).suggestDance);
    EXPECT_TRUE(Hero(1).suggestDance);

    StandOnButton(DoorX - 0.4F, 0);
    ASSERT_TRUE(portal->Votes.contains(&Hero(0)));
    EXPECT_EQ(*portal->Votes.find(&Hero(0)), firstArrow) << "coming back lights the same arrow";
}

TEST_F(LevelPortalTest, AnAnimalStillOnTheButtonKeepsItsVoteWhenItsBodyChangesShape) {
    OpenDoor(2);
    StandOnButton(DoorX - 0.4F, 0);
    StandOnButton(DoorX + 0.4F, 1);
    ASSERT_EQ(portal->Votes.size(), 2U);

    // A crouch, and any other change of posture, swaps some of the animal's colliders while its feet stay put.
    const auto stillVoting = [&](const char* what) {
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames(1);
            ASSERT_EQ(portal->Votes.size(), 2U) << what << ", frame " << frame;
        }
    };
    Pad(0).Tilt({0, -1});
    stillVoting("crouching");
    EXPECT_TRUE(Hero(0).CrouchingDown());
    Pad(0).Tilt({0, 0});
    Hero(0).LowerBodyEnable(false);
    stillVoting("without its lower body");
    Hero(0).LowerBodyEnable(true);
    stillVoting("standing again");
    // The size alone cannot tell a kept vote from a renewed one. Hero(0) voted first, so it is
    // still at the front only if its entry was never removed.
    EXPECT_EQ(portal->Votes.begin()->first.Get(), &Hero(0)) << "a vote cast again would have lost its place";
    EXPECT_TRUE(Hero(0).suggestDance);
}

TEST_F(LevelPortalTest, LockingDropsEveryVoteAndRefusesNewOnes) {
    OpenDoor(2);
    StandOnButton(DoorX, 0);
    ASSERT_EQ(portal->Votes.size(), 1U);

    portal->SetLocked(true);
    EXPECT_TRUE(portal->Votes.empty());
    EXPECT_FALSE(Hero(0).suggestDance);
    // The second animal steps on while the door is locked and the first has not moved, so
    // unlocking below has to find both without either of them stepping on again.
    StandOnButton(DoorX + 0.4F, 1);
    RunSeconds(0.5);
    EXPECT_TRUE(portal->Votes.empty());

    portal->SetLocked(false);
    RunSeconds(0.2);
    EXPECT_EQ(portal->Votes.size(), 2U) << "animals already standing there vote once it opens";
}

TEST_F(LevelPortalTest, AnimalBelowTheDoorCastsNoVote) {
    OpenDoor(1);
    // Lifts the door from 0.3 to 0.8 above the floor, so an animal standing on the floor at the
    // same x is beneath it and not on its button.
    portal->GetObject().SetPosition(Vec3(DoorX, Course::Floor + 0.8F, 0));
    StandAt(DoorX, 0);
    RunSeconds(0.5);
    EXPECT_TRUE(portal->Votes.empty());
}

TEST_F(LevelPortalTest, DisablingTheButtonWithdrawsTheVote) {
    OpenDoor(1);
    StandOnButton(DoorX, 0);
    ASSERT_EQ(portal->Votes.size(), 1U);
    // The animal stays where it is and only the collider goes, so the vote has to be withdrawn
    // without the animal walking off.
    portal->GetObject().Find<BoxCollider>()->SetEnabled(false);
    RunSeconds(0.1);
    EXPECT_TRUE(portal->Votes.empty());
}

TEST_F(LevelPortalTest, TurningOffArrowsTakesOneAtATimeInVotingOrder) {
    OpenDoor(2);
    StandOnButton(DoorX - 0.4F, 0);
    StandOnButton(DoorX + 0.4F, 1);
    // Locking comes first so that both arrows start with VoteLocked set. Each turnOffAnArrow then
    // trades that flag for TempDisabled on the earliest vote still lit: Hero(0)'s arrow on the
    // first call, Hero(1)'s on the second.
    portal->LockVotes();
    portal->turnOffAnArrow();
    const Ref<VoteArrow> first = *portal->Votes.find(&Hero(0));
    const Ref<VoteArrow> second = *portal->Votes.find(&Hero(1));
    EXPECT_TRUE(first->TempDisabled);
    EXPECT_FALSE(first->VoteLocked);
    EXPECT_FALSE(second->TempDisabled);
    EXPECT_TRUE(second->VoteLocked);
    portal->turnOffAnArrow();
    EXPECT_TRUE(second->TempDisabled);
}

}  // namespace
}  // namespace brambleton
