/*
 * Checks how events travel from a sender to their listeners, also when listeners join, leave, fail
 * or send more events in the middle of a delivery. Three recorders subscribe in order and append
 * their letter to one shared string, so the string tells who heard what and when. A recorder's
 * reaction runs after its letter is written, which is why nested deliveries appear behind it.
 */
#include "game/core/events/game_event_manager.h"
#include "game/core/events/user_message_events.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {

struct BellRang {
    // Differs from the 3 that Ring sends, so a test can tell the sent record from a default one.
    int times = 1;
};
struct DoorShut {};

namespace {

class Recorder : public Tracked, public IGameEventListener {
public:
    // Subscribes to both kinds at once. There is no matching removal in a destructor: the bus has
    // to cope with a recorder that simply ceases to exist.
    Recorder(std::string name, std::string& heard) : name(std::move(name)), heard(heard) { Listen(true); }

    void Listen(bool adding) { GameEventManager::ChangeListener<BellRang, DoorShut>(this, adding); }

    void handleEvent(const GameEvent& event) override {
        heard += event.Is<DoorShut>() ? ToUpper(name) : name;
        if (react) react(event);
    }

    std::function<void(const GameEvent&)> react;

private:
    std::string name;
    std::string& heard;
};

class EventBusTest : public SceneTest {
protected:
    /// Who heard the bell, in order; capitals for a door that shut meanwhile.
    std::string Ring() {
        // Cleared here and not by the listeners, so events sent from within a reaction add to the
        // same string.
        heard.clear();
        GameEventManager::SendEvent(BellRang{3});
        return heard;
    }

    // Declared before the recorders, which keep a reference to it, so it is built before them and
    // outlives them.
    std::string heard;
    Recorder a{"a", heard}, b{"b", heard}, c{"c", heard};
};

TEST_F(EventBusTest, ListenersHearOnceInOrderOfSubscription) {
    // A second subscription adds no second call. Leaving and joining again, as below, moves a
    // listener to the end.
    a.Listen(true);
    EXPECT_EQ(Ring(), "abc");
    a.Listen(false);
    a.Listen(true);
    EXPECT_EQ(Ring(), "bca");

    GameEventManager::RemoveListenerFromAll(&c);
    Ring();
    GameEventManager::SendEvent(DoorShut{});
    EXPECT_EQ(heard, "baBA");
}

TEST_F(EventBusTest, RecordIsReadOnlyAsItsOwnKind) {
    int times = 0;
    a.react = [&](const GameEvent& event) {
        EXPECT_EQ(event.As<DoorShut>(), nullptr);
        EXPECT_TRUE((event.Is<DoorShut, BellRang>()));
        times = event.As<BellRang>()->times;
    };
    Ring();
    EXPECT_EQ(times, 3);
}

TEST_F(EventBusTest, SendingTellsWhetherTheKindEverHadAListener) {
    // A type local to the test can't have had a listener before. Removing one that was never added
    // doesn't change that, while one that came and went does.
    struct Unheard {};
    GameEventManager::ChangeListener<Unheard>(&a, false);
    EXPECT_FALSE(GameEventManager::SendEvent(Unheard{}));
    GameEventManager::ChangeListener<Unheard>(&a, true);
    GameEventManager::ChangeListener<Unheard>(&a, false);
    EXPECT_TRUE(GameEventManager::SendEvent(Unheard{}));
}

TEST_F(EventBusTest, AKindHasListenersOnlyWhileOneIsAlive) {
    struct Whistle {};
    EXPECT_FALSE(GameEventManager::HasListeners<Whistle>());
    std::optional<Recorder> late;
    late.emplace("d", heard);
    GameEventManager::ChangeListener<Whistle>(&*late, true);
    GameEventManager::ChangeListener<Whistle>(&a, true);
    EXPECT_TRUE(GameEventManager::HasListeners<Whistle>());
    GameEventManager::ChangeListener<Whistle>(&a, false);
    EXPECT_TRUE(GameEventManager::HasListeners<Whistle>());
    // Destroying the last subscribed listener is enough, without a call to unsubscribe.
    late.reset();
    EXPECT_FALSE(GameEventManager::HasListeners<Whistle>());
}

TEST_F(EventBusTest, AUserMessageThatNobodyShowsIsLogged) {
    const ExpectedLog warning("UserMessageInstance is null!");
    ShowUserMessage({.Text = "Level code copied"});
    EXPECT_EQ(warning.Count(), 1);
}

TEST_F(EventBusTest, ListenersMayComeAndGoDuringADelivery) {
    std::optional<Recorder> late;
    a.react = [&](const GameEvent&) {
        a.Listen(false);
        c.Listen(false);
        late.emplace("d", heard);
    };
    // c is taken off before its turn and hears nothing, while d joins during the delivery and
    // still hears it.
    EXPECT_EQ(Ring(), "abd");
    late.reset();
    EXPECT_EQ(Ring(), "b");
}

TEST_F(EventBusTest, NestedDeliveriesFinishFirstAndSkipNobody) {
    b.react = [&](const GameEvent&) {
        a.Listen(false);
        b.Listen(false);
        GameEventManager::SendEvent(DoorShut{});
        GameEventManager::SendEvent(BellRang{});
    };
    // After a and b, the nested door reaches c as a capital and the nested bell as a small letter.
    // Then the outer delivery goes on and c hears the first bell too.
    EXPECT_EQ(Ring(), "abCcc");
}

TEST_F(EventBusTest, FailingListenerIsLoggedAndStaysWhileResolvingStopsTheRest) {
    ExpectedLog failure("Exception while handling GameEvent.BellRang event on");
    b.react = [](const GameEvent&) { throw std::runtime_error("cracked"); };
    EXPECT_EQ(Ring(), "abc");
    EXPECT_EQ(failure.Count(), 1);

    b.react = [](const GameEvent& event) { event.Resolve(); };
    // b still hears the bell, so its earlier exception didn't cost it the subscription, but
    // resolving keeps the event from c.
    EXPECT_EQ(Ring(), "ab");
}

TEST_F(EventBusTest, DestroyedComponentNeedNotUnsubscribe) {
    struct Ear : Component, IGameEventListener {
        void handleEvent(const GameEvent&) override { *heard += "e"; }
        std::string* heard = nullptr;
    };
    Ref<Ear> ear = Object::Create("Ear")->Add<Ear>();
    ear->heard = &heard;
    GameEventManager::ChangeListener<BellRang>(ear.Get(), true);
    EXPECT_EQ(Ring(), "abce");

    ear->GetObject().Destroy();
    // Destruction takes effect with the next frame, so the bell may not ring before it.
    RunFrames();
    EXPECT_EQ(Ring(), "abc");
}

}  // namespace
}  // namespace brambleton
