/*
 * Shared ground for the tests about dying, respawning and replays. Heard and HeardMessages collect
 * what passes through GameEventManager, and LifeTest builds a run on the course with a hazard, a
 * start point and a match. StartRun has to come first in a test that uses the spikes, the start
 * point or the session's controller. The other helpers then steer the local character through its
 * pad and advance the simulation until the outcome shows or time runs out.
 */
#pragma once

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/match/game_control.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/pieces/placeable.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/level.h"
#include "support/character_test.h"

namespace brambleton {

/// Keeps every event of one kind.
template <class Event>
struct Heard : Tracked, IGameEventListener {
    // Listening starts with construction, so create one before the action it should witness.
    Heard() { GameEventManager::ChangeListener<Event>(this, true); }
    // Copies the event, so it can be examined after the sender's own object is gone. The cast
    // relies on the listener being registered for this one type.
    void handleEvent(const GameEvent& event) override { events.push_back(*event.As<Event>()); }

    std::vector<Event> events;
};

/// Keeps every message of one kind.
template <class Message>
struct HeardMessages : Tracked, IGameEventListener {
    HeardMessages() { GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true); }
    void handleEvent(const GameEvent& event) override {
        // Network messages of different kinds arrive in the same event type; MessageIn gives null
        // for the other kinds, which are skipped.
        if (const Message* message = MessageIn<Message>(event)) messages.push_back(*message);
    }

    std::vector<Message> messages;
};

/// The course in party mode, with a start to respawn at and a spike ball on the floor to the left.
class LifeTest : public CharacterTest {
protected:
    static constexpr float Spikes = -6;
    static constexpr float Start = 10;

    using CharacterTest::CharacterTest;

    void StartRun(PostDeathBehaviors afterDeath = PostDeathBehaviors::None) {
        // Stat reads this save data, so it is created before anything can be counted.
        StatTracker::Instance().CreateSaveFileDataForMainUser();
        StartCourse();
        Rules().SetGameMode(GameMode::PARTY);
        Mods().PostDeathBehaviorMode = ToInt(afterDeath);
        // The pieces of the course are treated as placed and put into the collider mode of the run
        // phase before the character meets them.
        for (Placeable* piece : Scene::FindAll<Placeable>()) {
            piece->Place(0, false, true);
            piece->SwitchColliderTo(ColliderModeEnum::RunPhase);
        }
        Template<>("test/spikes").Instantiate({.position = Vec3(Spikes, 0, 0)});

        // Switched off, so that they only answer questions.
        Ref<Object> match = Object::Create("Match");
        match->SetActive(false);
        Ref<Level> level = match->Add<Level>();
        // Both start points are the same object, so whichever one a respawn uses leads to x = 10.
        level->StartPoint = level->StartPoint2 = Object::Create("Start");
        level->StartPoint->SetPosition(Vec2(Start, Course::Floor));
        Session().EnterMatch(*match->Add<GameControl>());
        // The controller is reached through the session, so the match must have been entered
        // first.
        Session().CurrentGameController->LevelLayout = level;
    }

    void GiveLives(RespawnMode mode, int lives) {
        Rules().respawnMode = mode;
        for (Character* character : Character::AllCharacters()) character->AssociatedGamePlayer()->lives = lives;
    }

    // Starts 3 to the right of the spikes and walks left. It returns as soon as the character is
    // dying, not yet dead, or false after 3 seconds; the stick is centred either way.
    [[nodiscard]] bool RunIntoSpikes() {
        StandAt(Spikes + 3);
        Pad().Tilt({-1, 0});
        const bool died = WaitUntil([&] { return Hero().Dying(); }, 3);
        Pad().Tilt({0, 0});
        return died;
    }

    [[nodiscard]] bool FallIntoPit() {
        StandAt(Course::WideGap - 1);
        // A gentle tilt carries the character over the edge. The stick is centred once the soles
        // are below -2, and only then does the wait for the death begin; if it does not fall, that
        // second wait is skipped.
        Pad().Tilt({0.6f, 0});
        const bool fell = WaitUntil([&] { return Soles(Hero()).y < -2; }, 3);
        Pad().Tilt({0, 0});
        return fell && WaitUntil([&] { return Hero().Dying(); }, 5);
    }

    // Leaves the button down, so time that runs afterwards still adds to the hold until LetGo.
    void HoldGiveUp(double seconds) {
        Pad().Hold(GiveUpButton);
        RunSeconds(seconds);
    }

    void LetGo() {
        Pad().Release(GiveUpButton);
        RunSeconds(0.1);
    }

    /// The sky and a camera, for a screenshot of what is around the character.
    static void Photograph(const Character& character, std::string_view name) {
        const Vec3 position = character.GetObject().Position() + Vec3(0, 1, -10);
        Ref<Object> camera = Template<>("test/close_up").Instantiate({.position = position});
        Screenshot(name);
        // Removed at once, so the extra camera does not linger in the scene when the test
        // continues.
        camera->DestroyNow();
    }

    static GameSettings& Rules() { return GameSettings::GetInstance(); }
    static int Stat(StatKey<StatCount> key) {
        return StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(key).count;
    }
};

}  // namespace brambleton
