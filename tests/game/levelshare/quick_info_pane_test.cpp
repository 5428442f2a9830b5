/*
 * Builds the featured-level info pane from its template on a spawned canvas and reads back what a
 * player would see: label texts, colours and which parts are active. A test hands the pane a level
 * record or calls one of its click methods, then looks parts up by a short path that InPane
 * completes. The chosen player count, the pending deletions and the button mask are static and
 * outlive a pane, so the fixture resets several of them around a test. Most checks read the pane
 * directly after the call; frames are run where layout or pictures matter.
 */
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/render/screen.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/online/backend/records/challenge_time_data.h"
#include "game/online/backend/records/featured_level_data.h"
#include "support/engine_test.h"

namespace brambleton {
namespace {

/// Where a part of the pane lies: the level's own columns on the left, how it fared on the right.
std::string InPane(std::string_view path) {
    // A path without a slash is its own column: find gives npos and substr then takes the whole
    // text. So "Level" becomes "Scroll/Contents/Left/Level", and "More/Buttons/Share" becomes
    // "Scroll/Contents/Right/More/Buttons/Share".
    const std::string_view column = path.substr(0, path.find('/'));
    // Names not listed here fall to the left side, so a column added on the right has to be named
    // here too, or its lookups go to the wrong parent.
    const bool right = column == "More" || column == "BestTimes" || column == "Admin";
    return std::string("Scroll/Contents/") + (right ? "Right/" : "Left/") + std::string(path);
}

// Expected texts go through the same translation as the pane, so the tests hold for whatever
// wording the loaded language has.
std::string T(std::string_view term) {
    return Localization::Translate(term);
}

/// A shared level that two of four tries finished, played once, published at a time that the list did not give.
FeaturedLevelData Orchard() {
    // The numbers belong together: 2 successes of 4 attempts make the rate 0.5, shown as 50. The
    // rate is a field of its own and does not follow when a test changes the attempts.
    FeaturedLevelData level;
    level.name = "Apple Orchard";
    level.code = "ABCD1234";
    level.authorName = "Owl";
    level.authorId = "owl-id";
    level.attempts = 4;
    level.successes = 2;
    level.completionRate = 0.5f;
    level.playCount = 1;
    level.isPublished = true;
    level.rating = 4;
    level.myVote = 1;
    level.levelType = LevelTypes::Challenge;
    level.hasMods = true;
    return level;
}

/// The pane on a canvas of the size that the computer's page gives it, in front of a camera.
class QuickInfoPaneTest : public EngineTest {
protected:
    void SetUp() override {
        // -1 means that no count has been chosen yet. Without the reset, the 3 chosen in one test
        // would be the starting count in the next.
        FeaturedQuickInfoPane::lastLeaderboardNumPlayers = -1;
        FeaturedQuickInfoPane::localDeleteEnabled = false;
        // At scale 0.005 the 1800 by 1000 canvas is 9 by 5 units in the world. The camera sees 8
        // units of height, and about 10.7 of width on a 4:3 screen, so the whole page stays in
        // view at both sizes used below.
        const Ref<Object> page =
            Spawn(R"(<object name="Page" scale="0.005" layer="UI"><Canvas/><UiRect size="1800 1000"/>
                       <UiImage image="ui/panel"/></object>)");
        Spawn(
            R"(<object name="Eye" position="0 0 -10"><Camera orthographic="true" halfHeight="4" background="#a8dcf0"/></object>)");
        pane = Template<FeaturedQuickInfoPane>("levelshare/quick_info_pane").Instantiate({.parent = page.Get()});
        RunFrames();
    }
    void TearDown() override {
        // The mask is shared by the buttons, not owned by this pane. A test that stops halfway
        // through a deletion question would otherwise leave later tests with buttons that cannot
        // be picked.
        PickableButton::ResetMasks();
        FeaturedQuickInfoPane::lastLeaderboardNumPlayers = -1;
    }

    // The path must name an existing part that carries a Label; nothing here checks for a missing
    // one.
    std::string Text(std::string_view path) const {
        return pane->GetObject().FindChild(InPane(path))->Find<Label>()->Text();
    }
    bool Shown(std::string_view path) const { return pane->GetObject().FindChild(InPane(path))->IsActive(); }
    // The flags come in the order of the names below, and the expected lists are read against it:
    // {true, false, false, true, false, true, false} means Level, More and BestTimes.
    std::vector<bool> Columns() const {
        std::vector<bool> shown;
        for (const char* column : {"Level", "Archived", "ArchivedNotice", "More", "Local", "BestTimes", "Admin"}) {
            shown.push_back(Shown(column));
        }
        return shown;
    }

    Ref<FeaturedQuickInfoPane> pane;
};

TEST_F(QuickInfoPaneTest, ASharedLevelShowsItsFactsVotesAndColumns) {
    FeaturedLevelData level = Orchard();
    pane->SetSnapshotInfo(level);
    RunFrames(2);
    EXPECT_EQ(Text("Level/Name"), "Apple Orchard");
    // The record holds eight characters without a break; the pane puts a dash after the fourth.
    EXPECT_EQ(Text("Level/Line/Code/Label"), "ABCD-1234");
    EXPECT_EQ(Text("Level/Author/Tag/Name"), "Owl");
    EXPECT_EQ(Text("Level/Facts/Kind/Value"), T("InLobby/ChallengeModeButtonText"));
    EXPECT_EQ(Text("Level/Facts/Modifiers/Value"), T("UndergroundComputer/ModifiersEnabledYes"));
    EXPECT_EQ(Text("Level/Votes/Rating"), "4");
    // Orchard has myVote 1, which lights the upvote arrow; the rating of 4 is a separate number.
    EXPECT_EQ(pane->UpvoteButton->Find<UiImage>()->color, pane->upvoteActiveColor) << "the player's own vote";
    EXPECT_EQ(Text("More/Completed"), Localization::Translate("UndergroundComputer/Stats/CompletedBy", 50));
    EXPECT_EQ(Text("More/Attempts"), Localization::Translate("UndergroundComputer/Stats/Attempts", 4));
    EXPECT_EQ(Text("More/Successes"), Localization::Translate("UndergroundComputer/Stats/Successes", 2, 50));
    // A play count of 1 takes the singular word, PlayedTime.
    EXPECT_EQ(Text("More/Played"),
              T("UndergroundComputer/Stats/Played") + " 1 " + T("UndergroundComputer/Stats/PlayedTime"));
    // Orchard sets no publishing time, and the pane shows question marks in its place.
    EXPECT_EQ(Text("More/Published"), T("UndergroundComputer/Stats/Published") + " ???");
    EXPECT_EQ(Columns(), (std::vector<bool>{true, false, false, true, false, true, false}))
        << "no moderator's tools for a player";
    EXPECT_FALSE(Shown("More/Buttons/Report")) << "reports are made elsewhere";
    EXPECT_FALSE(Shown("More/Buttons/Delete")) << "only its author deletes a level";

    // One wide and one 4:3 shape, since the columns have different room in each. Frames run after
    // the change of size so that the layout has followed before the picture is taken.
    for (const IVec2& size : {IVec2(1280, 720), IVec2(1024, 768)}) {
        Screen::SetSize(size);
        RunFrames(3);
        Screenshot(fmt::format("quick_info_pane_shared_{}x{}", size.x, size.y));
    }
    // The screen size is global, so it is put back before anything else runs.
    Screen::SetSize(Screen::DefaultSize);

    // Votes can change without a new record: the rating goes from 4 to 3, and an own vote of -1
    // turns the upvote arrow back to its inactive colour.
    pane->SetVoteInfo(3, -1);
    EXPECT_EQ(Text("Level/Votes/Rating"), "3");
    EXPECT_EQ(pane->UpvoteButton->Find<UiImage>()->color, pane->voteArrowInactiveColor);
}

TEST_F(QuickInfoPaneTest, TheAuthorsOwnLevelOnTheRecentListFitsAllItsButtonsInTheirRow) {
    FeaturedLevelData level = Orchard();
    pane->SetSnapshotInfo(level);
    // As for the main user's own level, chosen on the recent list.
    for (const char* button : {"More/Buttons/Delete", "More/Buttons/RemoveRecent"})
        pane->GetObject().FindChild(InPane(button))->SetActive(true);
    // The row has to lay out its newly active buttons before their places are measured.
    RunFrames(3);
    // World rectangles put the row and its buttons in the same coordinates whatever their parents.
    // The check covers the width alone, and a button may touch the edge.
    const Rect row = UiRect::Of(*pane->GetObject().FindChild(InPane("More/Buttons"))).WorldRect();
    for (const char* button : {"More/Buttons/Share", "More/Buttons/Delete", "More/Buttons/RemoveRecent"}) {
        const Rect place = UiRect::Of(*pane->GetObject().FindChild(InPane(button))).WorldRect();
        EXPECT_GE(place.min.x, row.min.x) << button;
        EXPECT_LE(place.max.x, row.max.x) << button;
    }
}

TEST_F(QuickInfoPaneTest, TheFactsFollowTheRecord) {
    // Counts 0 and 2 take the plural word and 1 the singular. The middle case has attempts and the
    // last has none again, so lines shown for one record must be hidden for the next.
    const struct {
        int playCount;
        int attempts;
        bool published;
        const char* playedWord;
        const char* publishedTerm;
    } cases[] = {
        {0, 0, true, "UndergroundComputer/Stats/PlayedTimes", "UndergroundComputer/Stats/Published"},
        {1, 3, false, "UndergroundComputer/Stats/PlayedTime", "UndergroundComputer/Stats/Unpublished"},
        {2, 0, false, "UndergroundComputer/Stats/PlayedTimes", "UndergroundComputer/Stats/Unpublished"},
    };
    for (const auto& c : cases) {
        FeaturedLevelData level = Orchard();
        level.playCount = c.playCount;
        level.attempts = c.attempts;
        level.isPublished = c.published;
        level.levelType = LevelTypes::Any;
        level.hasMods = false;
        // The same pane takes each record in turn, and no frame runs before the checks: texts and
        // active flags must be written by the time this call returns.
        pane->SetSnapshotInfo(level);
        EXPECT_EQ(Text("More/Played"),
                  T("UndergroundComputer/Stats/Played") + " " + std::to_string(c.playCount) + " " + T(c.playedWord));
        // What follows the word is the time, so only the beginning is compared.
        EXPECT_TRUE(Text("More/Published").starts_with(T(c.publishedTerm))) << Text("More/Published");
        EXPECT_EQ(Shown("More/Attempts"), c.attempts > 0);
        EXPECT_EQ(Shown("More/Successes"), c.attempts > 0);
        // The record still carries a completion rate of 0.5 here, so the no-data text has to come
        // from the attempts being 0.
        if (c.attempts == 0) {
            EXPECT_EQ(Text("More/Completed"), T("UndergroundComputer/Stats/CompletedNoData"));
        }
        EXPECT_EQ(Text("Level/Facts/Kind/Value"), T("Inventory/None"));
        EXPECT_EQ(Text("Level/Facts/Modifiers/Value"), T("UndergroundComputer/ModifiersEnabledNo"));
    }

    // The pane still shows a shared level from the loop, so this also checks that its columns give
    // way to the archived ones.
    pane->SetArchivedLevelInfo(Orchard());
    EXPECT_EQ(Columns(), (std::vector<bool>{false, true, true, false, false, false, false}));
    EXPECT_EQ(Text("Archived/Name"), "Apple Orchard");
}

TEST_F(QuickInfoPaneTest, ThePlayerCountChosenOnceStaysForLaterLevels) {
    FeaturedLevelData level = Orchard();
    pane->SetSnapshotInfo(level);
    EXPECT_EQ(pane->numPlayersSelected, 1) << "one player before anyone chose";
    // The argument is the count itself, while the buttons are indexed from 0, so a choice of 3
    // lights index 2 below.
    pane->OnClickNumPlayersButton(3);
    EXPECT_EQ(FeaturedQuickInfoPane::lastLeaderboardNumPlayers, 3);
    // Setting a record again reads the stored count instead of going back to 1.
    pane->SetSnapshotInfo(level);
    EXPECT_EQ(pane->numPlayersSelected, 3);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pane->numPlayersButtons[i]->buttonText->color,
                  i == 2 ? pane->activeLabelColor : pane->dimmedLabelColor)
            << i;
    }
}

TEST_F(QuickInfoPaneTest, BestTimesFillFiveRowsAndTheOwnBestOnlyWithRecords) {
    const auto rowTexts = [&](std::string_view rows) {
        std::vector<std::string> texts;
        for (const Ref<Object>& row : pane->GetObject().FindChild(InPane(rows))->Children()) {
            // Replaced rows can still be listed among the children until their destruction is
            // carried out, and no frame runs in between. Counting them would give more than five.
            if (row->IsBeingDestroyed()) continue;
            const Object* time = row->FindChild("Time");
            // A hidden time gives an empty text, so the row keeps its place in the list and shows
            // up as a difference.
            texts.push_back(time->IsActive() ? time->Find<Label>()->Text() : "");
        }
        return texts;
    };
    pane->HideAllRankings();
    EXPECT_EQ(rowTexts("BestTimes/NoCoins/Rows"), std::vector<std::string>(5, "--:--.--"));

    ChallengeTimeData fast;
    // Both times are exact as floats, so no rounding enters the texts: 12.5 gives 00:12.50, and
    // 61.25 is one minute and 1.25 seconds, 01:01.25.
    fast.time = 12.5f;
    fast.playerIds = {"owl-id"};
    fast.playerNames = {"Owl"};
    ChallengeTimeData slow = fast;
    slow.time = 61.25f;
    // Two records fill the first two rows and placeholders pad the list to five. The own best is
    // passed separately, by pointer.
    pane->PopulateScoreEntries({fast, slow}, &slow, *pane->noCoinsScoresSection, *pane->noCoinsScoresContainer,
                               *pane->noCoinsHighscoreDisplayEntry);
    EXPECT_EQ(rowTexts("BestTimes/NoCoins/Rows"),
              (std::vector<std::string>{"00:12.50", "01:01.25", "--:--.--", "--:--.--", "--:--.--"}));
    EXPECT_EQ(Text("BestTimes/NoCoins/Own/Row/Time"), "01:01.25");

    pane->PopulateScoreEntries({}, &slow, *pane->allCoinsScoresSection, *pane->allCoinsScoresContainer,
                               *pane->allCoinsHighscoreDisplayEntry);
    EXPECT_EQ(Text("BestTimes/AllCoins/Own/Row/Time"), "--:--.--") << "an own best needs a list to stand beside";
}

TEST_F(QuickInfoPaneTest, ALocalDeletionAsksFirstAndShowingThePaneAgainCancelsIt) {
    // The click deletes nothing yet: it raises the flag and narrows the mask to the answer
    // buttons.
    pane->OnClickDeleteFile();
    EXPECT_TRUE(FeaturedQuickInfoPane::localDeleteEnabled);
    EXPECT_TRUE(pane->localDeleteYes->IsButtonAllowed());
    EXPECT_FALSE(pane->UpvoteButton->IsButtonAllowed()) << "only the answer can be picked";
    // Showing the pane drops the pending question and lifts the mask, so an old question cannot be
    // answered later.
    pane->Show(true);
    EXPECT_FALSE(FeaturedQuickInfoPane::localDeleteEnabled);
    EXPECT_TRUE(pane->UpvoteButton->IsButtonAllowed());

    // The moderator's flag is raised by hand here. Show(false) must lower it too, and leaves the
    // back button hidden.
    FeaturedQuickInfoPane::adminDeleteEnabled = true;
    pane->Show(false);
    EXPECT_FALSE(FeaturedQuickInfoPane::adminDeleteEnabled);
    EXPECT_FALSE(pane->BackButton->GetObject().IsActive());
}

}  // namespace
}  // namespace brambleton
