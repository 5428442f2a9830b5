/*
 * Walks through the pages of several books and checks their layout, their buttons and the events
 * or records these change. ExpectPagesFit is the shared layout check: it turns to each page of a
 * range, tries two screen sizes and takes a picture of each. The remaining tests set the profile,
 * the game mode or a template first, because those decide what a page offers, and then press
 * buttons by their path. TextAt answers with an empty string for hidden text, which is how they
 * check that something is not shown.
 */
#include "engine/net/net.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pickable_block.h"
#include "game/menus/book_fixture.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"

namespace brambleton {
namespace {

class BookPagesTest : public BookFixture {
protected:
    /// Also takes their pictures, on a wide screen and on a narrow one.
    void ExpectPagesFit(const std::string& kind, int first, int count) {
        // Covers first up to first + count - 1, so (1, 2) visits pages 1 and 2. The last of them
        // stays open, and so does the narrow screen size.
        for (int page = first; page < first + count; ++page) {
            TurnTo(page);
            for (IVec2 size : {IVec2(1280, 720), IVec2(1024, 768)}) {
                Screen::SetSize(size);
                RunFrames(2);
                const Rect view = camera->ViewAt(0);
                for (const Collider* collider : Page().FindAllInChildren<Collider>()) {
                    if (!collider->IsEnabled()) continue;
                    // It is the centre of a collider that has to be in view. One that hangs over
                    // the edge passes as long as its middle can be reached.
                    EXPECT_TRUE(view.Contains(collider->WorldBounds().center)) << collider->GetObject().Path();
                }
                Screenshot(fmt::format("book_{}_{:02}_{}", kind, page, size.x));
            }
        }
    }
};

TEST_F(BookPagesTest, MainMenuPagesFitTheScreen) {
    Open();
    // The pages are measured with every character and level unlocked. The arrays keep their
    // length, and only the values in them change.
    for (StatKey<StatBoolArray> unlocks : {Stats::CharactersUnlocked, Stats::LevelsUnlocked}) {
        std::vector<bool>& values = Profile().GetStat(unlocks).values;
        values.assign(values.size(), true);
    }
    ExpectPagesFit("main_menu", 0, Count(book->Pages()));
}

TEST_F(BookPagesTest, AScreenThatCentresItselfStaysBeforeTheBooksCameraAndNarrowsWithTheScreen) {
    Open();
    const Ref<Object> screen = Spawn(R"(<object name="Screen" position="0 1.5 4" scale="7 7 7"><InventoryPage/>
        <AutoCenterComputerScreen offset="0.5" ApplyAspectRatioScaling="true"/></object>)");
    screen->Find<InventoryPage>()->inventoryBook = book;
    Object& eye = camera->GetObject();
    // The camera moves 3 to the side, so the screen has to follow it and cannot pass by staying
    // where it was spawned.
    eye.SetPosition(eye.Position() + Vec3(3, 0, 0));
    // The width is 2.238 at 16:9 and shrinks in proportion on a narrower screen: 1024 x 768 is
    // 4:3, which gives 2.238 / 1.7778 * 1.3333, about 1.679. The wider 2560 x 1080 gets no more
    // than 2.238. Height and depth stay the same throughout.
    const std::pair<IVec2, float> widths[] = {
        {{1280, 720}, 2.238f}, {{1024, 768}, 2.238f / 1.7777778f * (4.0f / 3)}, {{2560, 1080}, 2.238f}};
    for (const auto& [size, width] : widths) {
        Screen::SetSize(size);
        RunFrames(2);
        EXPECT_NEAR(screen->Position().x, eye.Position().x + 0.5f, 1e-4) << size.x;
        EXPECT_EQ(screen->Position().y, 1.5f);
        EXPECT_EQ(screen->Position().z, 4);
        EXPECT_NEAR(screen->LocalScale().x, width, 1e-4) << size.x;
        EXPECT_EQ(screen->LocalScale().y, 1.28f);
    }
}

TEST_F(BookPagesTest, TreehouseHostBansAPieceByPickingIt) {
    Net::StartLocalHost();
    Open("treehouse");
    book->ShowingOnHost = true;
    TurnTo(1);
    Press("Pieces");
    RunSeconds(0.5);
    const Ref<PickableBlock> item = Page().FindInChildren<PickableBlock>();
    ASSERT_TRUE(item->Available());
    // Paths start at the sheet, and "../" climbs to the page, where the block hangs beside the
    // sheet.
    Press("../" + item->Name());
    EXPECT_FALSE(item->Available());
    ExpectPagesFit("treehouse", 1, 2);
}

TEST_F(BookPagesTest, FreePlayHasEveryPieceAndPaintButNoSceneryOutsideTheBlankLevel) {
    GameSettings::GetInstance().SetGameMode(GameMode::FREEPLAY);
    Open("level");
    EXPECT_EQ(Count(book->FindAllInChildren<PickableBlock>()), PlaceableMetadataList::Instance()->AllBlockListLength());
    // The pages from OptionPageNumber on belong to the pause, so the walk stops on the last one
    // before them, the paint page that the next press needs.
    ExpectPagesFit("level", 0, book->OptionPageNumber);

    HeardEvents<SetpieceColorChangeEvent> colours;
    Press("Colours/6fbf5a");
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0].NewColor, Color::Parse("#6fbf5a"));

    Tap(KeyCode::E);
    RunFrames(4);
    EXPECT_EQ(Page().GetObject().Name(), "paint") << "the pages for the pause are out of reach";
    // The format uses its one argument twice, so the last page reads as "N / N" with the pause
    // pages left out of the count.
    EXPECT_EQ(TextAt("Number"), fmt::format("{0} / {0}", book->OptionPageNumber));
}

TEST_F(BookPagesTest, SceneryPageAnnouncesChoices) {
    // A book with a single page, whose blank level and free play limits are both turned off
    // because this test sets up neither.
    Templates::Define("menus/book/scenic", R"(
        <object name="Book" template="menus/book/base"><override path="Notebook/Pages">
          <object name="Scenery" template="menus/book/pages/scenery">
            <InventoryPage BlankLevelOnly="false" FreeplayOnly="false"/>
          </object>
        </override></object>)");
    Open("scenic");
    HeardEvents<SetCustomBackgroundEvent> backgrounds;
    HeardEvents<SetCustomAmbienceEvent> ambiences;
    Press("Backgrounds/BlueSkyWithClouds");
    Press("Ambience");
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0].NewBackground, BackgroundType::BlueSkyWithClouds);
    EXPECT_EQ(ambiences.size(), 1u);
    ExpectPagesFit("scenery", 0, 1);
}

TEST_F(BookPagesTest, BackReturnsFromAJumpUntilAPageIsTurnedByHand) {
    OpenAt("start");
    Press("ItemStats");
    RunSeconds(1.2);
    EXPECT_EQ(Page().pageType, PageTypes::ItemStats);
    EXPECT_TRUE(book->backEnabled);
    Tap(KeyCode::B);
    RunSeconds(1.2);
    EXPECT_EQ(book->currentPage, 1);

    // Options is a jump as well, so Back is on offer again until Next turns the page by hand and
    // withdraws it.
    Press("Options");
    RunSeconds(0.5);
    Press("Next");
    EXPECT_EQ(Page().pageType, PageTypes::ControlsPage);
    EXPECT_FALSE(book->backEnabled);
}

TEST_F(BookPagesTest, QuitAsksFirst) {
    OpenAt("start");
    EXPECT_EQ(TextAt("Yes"), "");
    Press("Quit");
    EXPECT_EQ(TextAt("Yes"), "Yes");
    Screenshot("book_quit");
    Press("No");
    EXPECT_EQ(TextAt("Question"), "");
}

TEST_F(BookPagesTest, RecordsKeepWholeDaysHideWhatIsLockedAndResetAfterTwoQuestions) {
    OpenAt("level_stats");
    EXPECT_EQ(TextAt("PartyPercentage/Figure"), "0%");
    // 25 hours and 5 minutes in seconds. The expected "25:05" shows that the hours run on past 24
    // instead of starting again, and 1 party game out of 3 gives the 33.3%.
    Profile().GetStat(Stats::TotalMatchTime).value = 25 * 3600 + 5 * 60;
    Profile().GetStat(Stats::GamesPlayed).Set(3);
    Profile().GetStat(Stats::PartyModeGamesPlayed).Set(1);
    RunFrames();
    EXPECT_EQ(TextAt("Total/B"), "25:05");
    EXPECT_EQ(TextAt("PartyPercentage/Figure"), "33.3%");
    EXPECT_NE(TextAt("First/FARM"), "");
    EXPECT_EQ(TextAt("Second/SPACESTATION"), "");

    TurnTo(book->currentPage + 1);
    Press("Reset");
    // The second question is not up yet, so this press must do nothing. After "Question Yes" the
    // count is still 3, and only the next "Again Yes" clears it.
    Press("Again Yes");
    Press("Question Yes");
    EXPECT_EQ(Profile().GetStat(Stats::GamesPlayed).count, 3);
    Screenshot("book_reset");
    Press("Again Yes");
    EXPECT_EQ(Profile().GetStat(Stats::GamesPlayed).count, 0);
    EXPECT_EQ(TextAt("Question"), "");
}

}  // namespace
}  // namespace brambleton
