/*
 * Puts the countdown, the control tip and the panel of unusual rules through their timing in a
 * bare room with one player. Each test makes its piece of the interface from a template, starts it
 * by a direct call or by events through GameEventManager, and then steps game time and reads
 * labels, opacity or sounds. The waits within a test add up, so changing one moves every later
 * check. Tip and panel must exist before the events they react to are sent.
 */
#include "engine/assets/template.h"
#include "engine/audio/sound_recorder.h"
#include "engine/ui/label.h"
#include "game/core/events/control_events.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/control_tip_data.h"
#include "game/hud/control_tip_ui.h"
#include "game/hud/count_down_start.h"
#include "game/hud/mods_display_controller.h"
#include "game/net/players/lobby_player.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

class CountdownAndTipsTest : public SessionTest {
protected:
    void SetUp() override {
        player = GatherPeers();
        // The bare room has no camera of its own to show the interface by.
        Spawn(R"(<object name="Camera" position="0 0 -10"><Camera background="#a8dcf0" main="true"/></object>)");
    }

    static void StartPhase(GamePhase phase) { GameEventManager::SendEvent(StartPhaseEvent{.Phase = phase}); }

    Ref<LobbyPlayer> player;
};

TEST_F(CountdownAndTipsTest, CountdownCallsOutEachNumberThenGo) {
    const auto countdown = Template<countDownStart>("hud/countdown").Instantiate();
    RunFrames();
    // The recorder is made before the countdown starts so that it hears all of it. Five and four
    // make no sound; the calls begin at three.
    SoundRecorder sounds;
    // Each number stays for half a second: 5 from the start, 4 from 0.5 s, 1 from 2 s and "Go!"
    // from 2.5 s. The waits of 0.75 s and 1.75 s below land on "4" and on "Go!".
    countdown->StartCountDown(5, countDownStart::TimerMessage::VOTING, 0.5f);
    const Ref<Label> number = countdown->GetObject().FindChild("Number")->Find<Label>();
    EXPECT_EQ(countdown->GetObject().FindChild("Word")->Find<Label>()->Text(), "Voting ends in");
    EXPECT_EQ(number->Text(), "5");
    RunSeconds(0.75);
    EXPECT_EQ(number->Text(), "4");
    Screenshot("countdown");
    RunSeconds(1.75);
    EXPECT_EQ(number->Text(), "Go!");
    EXPECT_EQ(sounds.Events(), (std::vector<std::string>{"UI_Countdown_Three", "UI_Countdown_Two", "UI_Countdown_One",
                                                         "UI_Countdown_Go"}));
    EXPECT_TRUE(WaitUntil([&] { return countdown->IsDone(); }, 2));
    EXPECT_FALSE(countdown->Visible());
    countdown->RpcStopTimer();
    EXPECT_EQ(countdown->CurrentNumber(), countDownStart::RestingNumber) << "a stopped countdown rests";
}

TEST_F(CountdownAndTipsTest, SprintTipComesAfterSomeRunsAndGoesOnceEveryoneSprints) {
    const auto tip = Template<ControlTipUI>("hud/control_tip").Instantiate();
    RunFrames();
    const GameSettings& settings = GameSettings::GetInstance();
    // A run counts once building has turned into play. With RoundsTillSprintTip at 3, for example,
    // the first three runs stay without a tip and the fourth brings it.
    for (int run = 0; run < settings.RoundsTillSprintTip; ++run) {
        StartPhase(GamePhase::PLACE);
        StartPhase(GamePhase::PLAY);
        EXPECT_FALSE(tip->ShowingTip()) << "run " << run;
    }
    StartPhase(GamePhase::PLACE);
    StartPhase(GamePhase::PLAY);
    ASSERT_TRUE(tip->ShowingTip());
    EXPECT_EQ(tip->GetObject().FindChild("Plate/Row/Text")->Find<Label>()->Text(), "Hold to sprint");
    RunSeconds(1);
    Screenshot("control_tip");

    // The sprints are credited by network number, and this player is the only one in the room, so
    // theirs are enough for everyone.
    for (int i = 0; i < settings.minSprints; ++i)
        GameEventManager::SendEvent(SprintUsedEvent{.PlayerNumber = player->networkNumber});
    // One second has gone by already, so this wait ends about 0.1 s before hintMinDisplayTime and
    // the next one about 0.1 s after it. The sprints were all made long before, and it is the
    // least time that holds the tip.
    RunSeconds(settings.hintMinDisplayTime - 1.1);
    EXPECT_TRUE(tip->ShowingTip()) << "not before the least time";
    RunSeconds(0.2);
    EXPECT_FALSE(tip->ShowingTip());
    EXPECT_FALSE(GameState::GetInstance().controlTips->askForHint(ControlTipData::KnowledgeType::SPRINT));
}

TEST_F(CountdownAndTipsTest, UnusualRulesShowForAWhileWhenAMatchStartsOrTheyChange) {
    const auto mods = Template<ModsDisplayController>("hud/mods_display").Instantiate();
    RunFrames();
    StartPhase(GamePhase::START);
    RunFrames();
    EXPECT_FALSE(mods->Shown()) << "usual rules show nothing";

    GameSettings& settings = GameSettings::GetInstance();
    // Kept so that the shared settings can be put back at the end, and read before the game mode
    // is changed.
    const float usualPlaceTime = settings.PlaceTime;
    settings.SetGameMode(GameMode::PARTY);
    settings.PlaceTime = usualPlaceTime + 15;
    StartPhase(GamePhase::START);
    RunSeconds(0.25);
    EXPECT_TRUE(mods->Shown());
    EXPECT_GT(mods->Opacity(), 0);
    EXPECT_LT(mods->Opacity(), 0.5) << "it eases in";
    RunSeconds(2);
    EXPECT_EQ(mods->Opacity(), 1);
    Screenshot("mods_display");
    RunSeconds(3.5);
    GameEventManager::SendEvent(ModifiersChangedEvent{});
    // By now almost 11 s have passed since the phase began but only 5.2 s since the change. One
    // second later, at 6.2 s, the panel is gone, so without a fresh start it would have left long
    // before this check.
    RunSeconds(5.2);
    EXPECT_TRUE(mods->Shown()) << "a change starts the stay again";
    RunSeconds(1);
    EXPECT_FALSE(mods->Shown());
    settings.PlaceTime = usualPlaceTime;
}

}  // namespace
}  // namespace brambleton
