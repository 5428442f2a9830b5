/*
 * Plays the in-game banners one at a time in a playtest that starts at the title. A test
 * instantiates a banner from its template, then sets its fields and shows it, or sends it the game
 * events it reacts to. After some game time it reads the outcome from the banner's child objects
 * by path: label text, enabled flags, colour. Fields are set before the call that shows the
 * banner, because that call turns them into text.
 */
#include "engine/assets/template.h"
#include "engine/audio/sound_recorder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/players/player.h"
#include "game/hud/banners/freeplay_full_message.h"
#include "game/hud/banners/hotseat_message.h"
#include "game/hud/banners/round_banners.h"
#include "game/hud/banners/win_message.h"
#include "game/pieces/placeable.h"
#include "support/title_backdrop_playtest.h"

namespace brambleton {
namespace {

class BannersTest : public TitleBackdropPlaytest {
protected:
    void SetUp() override { StartAtTheTitle(); }

    // The name is only the last part of the template path. Frames run before the banner is handed
    // over, so no test calls into one that has just been instantiated.
    template <class T>
    static Ref<T> Make(std::string_view name) {
        const Ref<T> banner = Template<T>("hud/banners/" + std::string(name)).Instantiate();
        RunFrames();
        return banner;
    }

    static std::string TextOf(const Component& banner, std::string_view path) {
        return banner.GetObject().FindChild(path)->Find<Label>()->Text();
    }
};

TEST_F(BannersTest, PlacementCountdownCountsAloudFromFiveAndHoldsWhilePaused) {
    const auto banner = Make<PlacementEndingMessage>("placement_ending");
    SoundRecorder sounds;
    banner->Show(7.2f, true);
    // Seconds are rounded up: 7.2 shows as 8, and after 1.5 s the 5.7 left shows as 6, still too
    // early for the first spoken number.
    EXPECT_EQ(TextOf(*banner, "Clock/Seconds"), "8");
    RunSeconds(1.5);
    EXPECT_EQ(TextOf(*banner, "Clock/Seconds"), "6");
    EXPECT_EQ(sounds.TimesPosted("UI_Placement_Countdown_05"), 0);
    Screenshot("banner_placement_ending");

    // Without the hold, 3 s would take 5.7 down to 2.7 and the label to 3, so a label still at 6
    // shows that the clock stands.
    GameEventManager::SendEvent(PauseEvent{.Paused = true});
    RunSeconds(3);
    EXPECT_EQ(TextOf(*banner, "Clock/Seconds"), "6");
    GameEventManager::SendEvent(PauseEvent{.Paused = false});
    // Six seconds outlast the 5.7 left, so the count passes 5 to 0 and stops there. One post for
    // each digit also rules out a sound repeated on every frame that shows the same number.
    RunSeconds(6);
    for (const char* digit : {"5", "4", "3", "2", "1", "0"}) {
        EXPECT_EQ(sounds.TimesPosted(std::string("UI_Placement_Countdown_0") + digit), 1) << digit;
    }
    EXPECT_EQ(TextOf(*banner, "Clock/Seconds"), "0");
}

TEST_F(BannersTest, SuddenDeathSaysWhatWinsIt) {
    const auto banner = Make<SuddenDeathMessage>("sudden_death");
    // An infinite time to beat gives the wording without a time. 59.996 checks the carry: to
    // hundredths it is 60.00, which must read 1:00.00 and not 0:60.00.
    const struct {
        bool timer;
        float toBeat;
        std::string text;
    } cases[] = {
        {false, 0, "First to the flag wins"},
        {true, std::numeric_limits<float>::infinity(), "Fastest to the flag wins"},
        {true, 9.5f, "Time to beat\n0:09.50"},
        {true, 59.996f, "Time to beat\n1:00.00"},
        {true, 75.5f, "Time to beat\n1:15.50"},
    };
    for (const auto& [timer, toBeat, text] : cases) {
        banner->IsTimer = timer;
        banner->TimeToBeat = toBeat;
        banner->Show();
        EXPECT_EQ(TextOf(*banner, "Instruction/Text"), text);
    }
    RunSeconds(1);
    Screenshot("banner_sudden_death");
}

TEST_F(BannersTest, TurnsLeftAndTies) {
    const auto banner = Make<LastTurnMessage>("last_turn");
    banner->ShowSuddenDeath = true;
    // -1 asks for the tie wording and 4 gives an empty line, yet the sudden death label stays on
    // in all four cases.
    for (const auto& [turns, text] :
         {std::pair(1, "Last turn!"), std::pair(3, "3 turns left!"), std::pair(-1, "It's a tie!"), std::pair(4, "")}) {
        banner->ShowTurns(turns);
        EXPECT_EQ(TextOf(*banner, "Turns"), text);
        EXPECT_TRUE(banner->GetObject().FindChild("SuddenDeath")->Find<Label>()->IsEnabled());
    }
    banner->ShowTurns(1);
    RunSeconds(1);
    Screenshot("banner_last_turn");
}

TEST_F(BannersTest, VictoryLinesFollowTheLanguageAndTheAnimal) {
    using enum Animals;
    // The results are term keys, not the words shown. In German the animal and the last argument
    // decide together: the argument switches the elephant between two keys, while the platypus
    // gets the alternative key even with true.
    EXPECT_EQ(WinMessage::FirstLineTerm("de", SNAKE, false), "InGameText/victory message Line 1 Neutral Gender");
    EXPECT_EQ(WinMessage::FirstLineTerm("de", ELEPHANT, true), "InGameText/victory message Line 1");
    EXPECT_EQ(WinMessage::FirstLineTerm("de", ELEPHANT, false), "InGameText/victory message Line 1 Alt Gender");
    EXPECT_EQ(WinMessage::FirstLineTerm("de", PLATYPUS, true), "InGameText/victory message Line 1 Alt Gender");
    EXPECT_EQ(WinMessage::FirstLineTerm("pt-BR", VUZUREZ, false), "InGameText/victory message Line 1 Alt Gender");
    EXPECT_EQ(WinMessage::FirstLineTerm("en", FOX, false), "InGameText/victory message Line 1");
    EXPECT_EQ(WinMessage::SecondLineTerm("es", SHEEP), "InGameText/victory message Line 2 Other Gender");
    EXPECT_EQ(WinMessage::SecondLineTerm("cs", FOX), "InGameText/victory message Line 2 Other Gender");
    EXPECT_EQ(WinMessage::SecondLineTerm("fr", SHEEP), "InGameText/victory message Line 2");

    const auto banner = Make<WinMessage>("win");
    banner->SetWinnerNameSprite("Fox", FOX, false);
    banner->Show();
    RunSeconds(1);
    EXPECT_EQ(TextOf(*banner, "Words/Name"), "Fox");
    Screenshot("banner_win");
}

TEST_F(BannersTest, ScorecardRemarksOnTheRound) {
    const auto banner = Make<ScorecardPopupMessage>("scorecard");
    auto shown = [&](std::string_view line) {
        return banner->GetObject().FindChild("Note/Lines/" + std::string(line))->Find<Label>()->IsEnabled();
    };
    banner->AllWin = true;
    banner->coinPoints = true;
    banner->Show();
    EXPECT_TRUE(shown("AllWinners") && shown("ExceptCoin"));
    EXPECT_FALSE(shown("NoWinners") || shown("NoPoints") || shown("Exceptions"));
    RunSeconds(1);
    Screenshot("banner_scorecard");

    // Show works the remark out again from the flags as they stand, so the same banner can be
    // reused: with these two cleared it says NoPoints, and racePoints then takes that away.
    banner->AllWin = banner->coinPoints = false;
    banner->Show();
    EXPECT_TRUE(shown("NoPoints"));
    banner->racePoints = true;
    banner->Show();
    EXPECT_FALSE(shown("NoPoints")) << "a race gives no remark";
}

TEST_F(BannersTest, ReadyAndTheLongRunNote) {
    const auto ready = Make<ReadyMessage>("ready");
    ready->WaitForPlayer = true;
    ready->SetupForVersusMode();
    ready->Show();
    // The note counts from the PLAY event, so it has to exist before that is sent. The checks at
    // 44 s and 46 s place its appearance between the two.
    const auto note = Make<SuicideNote>("suicide_note");
    GameEventManager::SendEvent(StartPhaseEvent{.Phase = GamePhase::PLAY});
    RunSeconds(44);
    EXPECT_FALSE(note->Visible());
    RunSeconds(2);
    EXPECT_TRUE(note->Visible());
    Screenshot("banner_ready_and_note");
    // No frame runs between this event and the check, so the note must hide while the event is
    // being handled.
    GameEventManager::SendEvent(PlayersDoneRunning{});
    EXPECT_FALSE(note->Visible());
}

TEST_F(BannersTest, FullnessGaugeWarnsAsTheLevelFills) {
    const auto gauge = Make<FreeplayFullMessage>("freeplay_full");
    GameEventManager::SendEvent(StartPhaseEvent{.Phase = GamePhase::PLACE});
    const Ref<Object> big = Object::Create("Big");
    Placeable& piece = *big->Add<Placeable>();
    piece.placementCost = 380;
    GameEventManager::SendEvent(PiecePlacedEvent{.PlayerNumber = 1, .PlacedBlock = &piece});
    // Both readings fit a limit of 500: 380 / 500 is 76%, and (380 - 30) / 500 is 70%. The warning
    // colour therefore begins above 70% and no later than 76%.
    EXPECT_EQ(TextOf(*gauge, "Holder/Plate/Percent"), "76%");
    EXPECT_NE(gauge->GetObject().FindChild("Holder/Plate/Percent")->Find<Label>()->color, Color::White);
    Screenshot("banner_fullness");

    // The same piece gets a new cost before it is destroyed, so the gauge takes off 30, the cost
    // at the time of the event, and not the 380 it added.
    piece.placementCost = 30;
    GameEventManager::SendEvent(DestroyPieceEvent{.Piece = &piece});
    EXPECT_EQ(TextOf(*gauge, "Holder/Plate/Percent"), "70%");
    EXPECT_EQ(gauge->GetObject().FindChild("Holder/Plate/Percent")->Find<Label>()->color, Color::White);
}

TEST_F(BannersTest, CouchMessageLinesUpThePlayersOnOneController) {
    const auto banner = Make<HotseatMessage>("hotseat");
    std::vector<std::unique_ptr<Player>> players;
    std::vector<Ref<Object>> bodies;
    for (Animals animal : {Animals::FOX, Animals::SHEEP, Animals::HORSE}) {
        const Ref<Object> body = Object::Create("Body", nullptr);
        body->SetActive(false);
        body->Add<Character>()->CharacterSprite = animal;
        bodies.push_back(body);
        players.push_back(std::make_unique<Player>(static_cast<int>(players.size()) + 1));
        players.back()->SetPlayerCharacter(body->Find<Character>());
    }
    banner->ShowMessage(*players[2], {players[0].get(), players[1].get()}, 2, true);
    RunSeconds(0.5);
    auto enabled = [&](std::string_view name) {
        return banner->GetObject().FindChild("Panel/Faces/" + std::string(name))->Find<UiImage>()->IsEnabled();
    };
    // Three players need three faces with two pluses between them.
    for (const char* shown : {"Face4", "Face5", "Face6", "Plus3", "Plus4"}) EXPECT_TRUE(enabled(shown)) << shown;
    for (const char* hidden : {"Face0", "Face1", "Face3", "Plus0", "Plus1"}) EXPECT_FALSE(enabled(hidden)) << hidden;
    Screenshot("banner_hotseat");
    // Nothing here hides the banner: 3.5 s after ShowMessage it has faded out by itself.
    RunSeconds(3);
    EXPECT_EQ(banner->Find<CanvasGroup>()->alpha, 0) << "gone after its time";
}

}  // namespace
}  // namespace brambleton
