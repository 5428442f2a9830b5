/*
 * Builds the small status widgets from their templates over the title screen and drives them
 * through setters and events, with no match running. Each test compares the widget's state with
 * the child objects, labels and images that show it. Animated parts are sampled after a set time,
 * partway through and again once settled. Some widgets number players from 1 and the turn row from
 * 0, while the lists of child objects start at 0 throughout.
 */
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/art/name_tag.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/player_events.h"
#include "game/hud/lives_display_box.h"
#include "game/hud/lives_display_controller.h"
#include "game/hud/status/coin_status_display.h"
#include "game/hud/status/digital_clock.h"
#include "game/hud/status/player_status_display.h"
#include "game/hud/status/turn_indicator.h"
#include "game/hud/time_text.h"
#include "support/expected_log.h"
#include "support/title_backdrop_playtest.h"

namespace brambleton {
namespace {

class StatusWidgetsTest : public TitleBackdropPlaytest {
protected:
    void SetUp() override { StartAtTheTitle(); }

    // The frames after instantiation let the widget start up before a test calls its setters.
    // Names are relative to hud/status/.
    template <class T>
    static Ref<T> Make(std::string_view name) {
        const Ref<T> widget = Template<T>("hud/status/" + std::string(name)).Instantiate();
        RunFrames();
        return widget;
    }
};

TEST_F(StatusWidgetsTest, ClockTextRoundsBeforeItSplitsOffTheMinutes) {
    // Rounding to hundredths comes first: 59.996 becomes 60.00 and then splits into 1 minute and
    // 00.00. Splitting first would leave 0 minutes and 59.996 seconds, which prints as 0:60.00. In
    // the same way 9.996 carries over to 0:10.00, and 83.456 becomes 83.46, then 1:23.46.
    const std::pair<double, const char*> cases[] = {{83.456, "1:23.46"}, {5.5, "0:05.50"},    {59.5, "0:59.50"},
                                                    {600, "10:00.00"},   {59.996, "1:00.00"}, {9.996, "0:10.00"},
                                                    {0, "0:00.00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MinutesAndSeconds(seconds), text) << seconds;
}

TEST_F(StatusWidgetsTest, LivesShowAnIconEachOrOneIconAndACount) {
    const auto display = Make<LivesDisplayController>("lives_display");
    display->Initialize();
    display->SetPlayerAnimal(1, Animals::FOX);
    display->SetPlayerAnimal(2, Animals::SHEEP);
    // A box has three icons. Two lives fit and light two of them; five do not, so the box falls
    // back to one icon and the text " x 5".
    display->SetPlayerLives(1, 2);
    display->SetPlayerLives(2, 5);
    display->SetPlayerLives(5, 3);  // No such box.
    const auto boxes = display->GetObject().FindAllInChildren<LivesDisplayBox>();
    // Counts lit icons by adding each IsActive result as 0 or 1. The index is one less than the
    // player number, so box 0 belongs to player 1, and box 2 belongs to a player who was given no
    // lives.
    auto activeIcons = [&](int box) {
        int count = 0;
        for (const char* life : {"Lives/L1", "Lives/L2", "Lives/L3"})
            count += boxes[box]->GetObject().FindChild(life)->IsActive();
        return count;
    };
    EXPECT_EQ(activeIcons(0), 2);
    EXPECT_FALSE(boxes[0]->GetObject().FindChild("Lives/Count")->IsActive());
    EXPECT_EQ(activeIcons(1), 1);
    EXPECT_EQ(boxes[1]->GetObject().FindChild("Lives/Count")->Find<Label>()->Text(), " x 5");
    EXPECT_EQ(activeIcons(2), 0);

    display->SetCanRespawn(1, true);
    RunSeconds(0.15);
    // The icon is caught in mid swing, so just the bounds of the wobble are checked, not an exact
    // scale. Once respawning is off, the scale has to be back at exactly 1.
    const float wobbled = boxes[0]->GetObject().FindChild("Lives/L1")->LocalScale().x;
    EXPECT_LT(wobbled, 1.2f);
    EXPECT_GT(wobbled, 0.8f);
    display->SetRespawnButtonFill(1, 0.6f);
    RunSeconds(0.5);
    Screenshot("status_lives");
    display->SetCanRespawn(1, false);
    RunFrames();
    EXPECT_EQ(boxes[0]->GetObject().FindChild("Lives/L1")->LocalScale().x, 1);
}

TEST_F(StatusWidgetsTest, CoinMarkComesWhenEveryCoinIsHeldAndGoesWhenOneIsDropped) {
    const auto mark = Make<CoinStatusDisplay>("coin_status");
    EXPECT_EQ(mark->CollectedCoins(), 0);
    // The main menu has no coins, so a count of 0 holds them all.
    GameEventManager::SendEvent(CoinPickupEvent{.PickedUp = true});
    EXPECT_FALSE(mark->Showing()) << "one more than there are";
    // Counting through with a total of 0: the first pickup made 1, so the mark stayed away, and
    // Reset returns to 0. The drop makes -1, still no match, and the next pickup brings the count
    // to 0, which matches and shows the mark.
    mark->Reset();
    GameEventManager::SendEvent(CoinPickupEvent{.PickedUp = false});
    EXPECT_FALSE(mark->Showing());
    GameEventManager::SendEvent(CoinPickupEvent{.PickedUp = true});
    EXPECT_TRUE(mark->Showing());
    RunSeconds(0.05);
    // Fading in is quick: at 0.05 seconds the alpha is between its ends, and 0.1 seconds later it
    // is exactly 1.
    const float halfway = mark->Find<CanvasGroup>()->alpha;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    RunSeconds(0.1);
    EXPECT_EQ(mark->Find<CanvasGroup>()->alpha, 1);

    GameEventManager::SendEvent(CoinPickupEvent{.PickedUp = false});
    // Showing turns false at once, while the alpha still has its fade to run. Half a second into a
    // fade of one second leaves about 0.5.
    EXPECT_FALSE(mark->Showing());
    RunSeconds(0.5);
    EXPECT_NEAR(mark->Find<CanvasGroup>()->alpha, 0.5, 0.05) << "a drop fades over a second";
}

TEST_F(StatusWidgetsTest, StatusRowMarksEachPlayer) {
    const auto row = Make<PlayerStatusDisplay>("player_status");
    const auto& sprites = CharacterSpriteManager::GetInstance();
    const Animals animals[] = {Animals::FOX, Animals::HORSE, Animals::SHEEP};
    for (int i = 0; i < 3; ++i) {
        // Slots are numbered from 1 and the array from 0, so the horse goes to slot 2, which is
        // slots[1] further down.
        row->SetupSlot(i + 1, sprites.GetCharaterAliveIcon(animals[i]), sprites.GetCharaterDeadIcon(animals[i]));
    }
    row->SetSlotCount(7);
    // Inactive slots are included so that the fourth can still be looked at after the count drops
    // to three.
    const auto slots = row->GetObject().FindAllInChildren<StatusSlot>(Inactive::Include);
    EXPECT_TRUE(slots[3]->GetObject().IsActive()) << "held to four";
    row->SetSlotCount(3);
    EXPECT_FALSE(slots[3]->GetObject().IsActive());

    // Death changes the slot's face to the dead icon. The retry that follows turns on its own mark
    // and leaves that face alone, so both are checked on the same slot.
    row->SetSlot(2, StatusSlot::SlotState::DEAD);
    row->SetSlot(2, StatusSlot::SlotState::RETRY);
    row->SetSlot(3, StatusSlot::SlotState::SUCCESS);
    const Ref<UiImage> horse = slots[1]->GetObject().FindChild("Player")->Find<UiImage>();
    EXPECT_EQ(horse->GetImage(), sprites.GetCharaterDeadIcon(Animals::HORSE)) << "a retry keeps the last face";
    EXPECT_TRUE(slots[1]->GetObject().FindChild("Retry")->Find<UiImage>()->IsEnabled());
    EXPECT_TRUE(slots[2]->GetObject().FindChild("Success")->Find<UiImage>()->IsEnabled());

    const auto clock = Make<DigitalClock>("digital_clock");
    clock->Show();
    clock->ShowSecondsAsTime(83.456);
    clock->FadeToColor(Color(0.9f, 0.22f, 0.23f, 1), 0.5f);
    // Twice the length of the colour fade, so the text must have reached the target colour
    // exactly.
    RunSeconds(1);
    EXPECT_EQ(clock->MainText->Text(), "1:23.46");
    EXPECT_EQ(clock->MainText->color, Color(0.9f, 0.22f, 0.23f, 1));
    Screenshot("status_challenge");
}

TEST_F(StatusWidgetsTest, TurnRowPutsWhoseTurnItIsFirst) {
    const auto row = Make<TurnIndicator>("turn_indicator");
    {
        // Five players are refused with a log line rather than cut down to a number that fits, so
        // the row still has no portraits afterwards.
        ExpectedLog refused("TurnIndicator.SetPlayerCount: invalid number of players: 5");
        row->SetPlayerCount(5);
    }
    EXPECT_TRUE(row->PortraitsInOrder().empty());
    row->SetPlayerCount(3);
    row->SetPlayerCharacter(0, Animals::FOX);
    row->SetPlayerCharacter(1, Animals::SHEEP);
    row->SetPlayerCharacter(2, Animals::HORSE);
    // The list stays in player order while the portraits themselves move. With three players,
    // NextTurn brings index 1 to the front at full scale and sends index 0 to the last place, P3,
    // yet their indexes do not change.
    const auto& portraits = row->PortraitsInOrder();
    EXPECT_EQ(portraits[1]->GetObject().LocalScale().x, 0.5f);

    row->NextTurn();
    EXPECT_EQ(portraits[1]->GetObject().LocalScale().x, 1) << "the second player's turn";
    EXPECT_EQ(portraits[0]->GetObject().LocalPosition(), row->GetObject().FindChild("Places/P3")->LocalPosition());
    row->SwapPhase(1);
    EXPECT_EQ(portraits[1]->CurrentPhase(), 1);
    row->SetWinning(2, true);
    EXPECT_TRUE(portraits[2]->Winning());

    // The row is moved to 500, 500, and the camera spawned next stands 10 units in front of it, so
    // the picture frames the row up close.
    row->GetObject().SetPosition(Vec3(500, 500, 0));
    Spawn(R"(<object name="Look" layer="UI" position="501.8 499.8 -10">
        <Camera fieldOfView="28" background="#6b5876" layers="UI" order="10"/></object>)");
    RunFrames();
    Screenshot("status_turns");
}

TEST_F(StatusWidgetsTest, NameTagShowsTheNameAboveWhatItFollows) {
    const Ref<NameTag> tag = Template<NameTag>("hud/name_tag").Instantiate({.position = Vec3(300, 300, 0)});
    RunFrames();
    EXPECT_EQ(tag->Currentname(), "");
    // The cast gives the null pointer a type, which settles the parameter meant. No character is
    // passed, so the tag has just its text to show.
    tag->setNameBoxText("Bramble Fan", static_cast<Character*>(nullptr));
    tag->currentAlpha = 0.8f;
    // The title's own canvas lies over every camera, this close look at the tag included.
    Scene::FindPath("Main Menu")->SetActive(false);
    Spawn(
        R"(<object name="Look" position="300 300 -10"><Camera fieldOfView="20" background="#a8dcf0" order="10"/></object>)");
    RunFrames();
    EXPECT_EQ(tag->Currentname(), "Bramble Fan");
    EXPECT_FALSE(tag->GetObject().FindChild("Icons/OtherNetwork")->IsActive()) << "this machine marks no networks";
    Screenshot("name_tag");
}

}  // namespace
}  // namespace brambleton
