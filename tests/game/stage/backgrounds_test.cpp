/*
 * Checks the selectable level backgrounds at two points: as templates in the library and as the
 * result of a player's choice in a running match. One table of types and names drives both tests,
 * so an entry added there is checked in both. The template test inspects the sprites of a fresh
 * copy and destroys it before the next one; the match test turns to the scenery page, clicks a
 * button and reads the background the level then holds.
 */
#include "engine/render/sprite.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/stage/background/background_library.h"
#include "game/stage/background/custom_background.h"
#include "game/stage/level.h"
#include "support/match_test.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

// The names do double duty: they label failures and complete the path of the button to click, so
// "Farm" leads to "Sheet/Backgrounds/Farm". Each must match its button's object name exactly.
constexpr std::pair<BackgroundType, const char*> Choices[] = {
    {BackgroundType::BlueSky, "BlueSky"},
    {BackgroundType::BlueSkyWithClouds, "BlueSkyWithClouds"},
    {BackgroundType::Sunset, "Sunset"},
    {BackgroundType::Forest, "Forest"},
    {BackgroundType::NightSky, "NightSky"},
    {BackgroundType::CityScape, "CityScape"},
    {BackgroundType::Farm, "Farm"},
    {BackgroundType::Windmill, "Windmill"},
    {BackgroundType::Paper, "Paper"},
    {BackgroundType::PaperPink, "PaperPink"},
    {BackgroundType::PaperOrange, "PaperOrange"},
    {BackgroundType::PaperGreen, "PaperGreen"},
    {BackgroundType::PaperBlue, "PaperBlue"},
    {BackgroundType::BlackWhite, "BlackWhite"},
    {BackgroundType::MountainCastle, "MountainCastle"},
    {BackgroundType::FinalExplosion, "FinalExplosion"},
};

class BackgroundTemplates : public Playtest {
protected:
    BackgroundTemplates() { StartIn("Empty"); }
};

TEST_F(BackgroundTemplates, EveryTypeHasOneOfItsOwnThatDrawsBehindTheLevel) {
    const BackgroundLibrary& library = BackgroundLibrary::Instance();
    EXPECT_FALSE(library.GetBackground(BackgroundType::None));

    std::set<const Object*> templates;
    for (const auto& [type, name] : Choices) {
        const Ref<CustomBackground> original = library.GetBackground(type);
        ASSERT_TRUE(original) << name;
        EXPECT_EQ(original->background, type) << name;
        // insert reports false for a pointer already in the set, so two types that return the same
        // template object fail here.
        EXPECT_TRUE(templates.insert(&original->GetObject()).second) << name << " shares its template";

        const Ref<CustomBackground> copy = Instantiate(*original);
        RunSeconds(0.5);
        const auto sprites = copy->FindAllInChildren<Sprite>();
        EXPECT_GT(Count(sprites), 3) << name << " has too few layers";
        for (const Sprite* sprite : sprites) {
            EXPECT_TRUE(sprite->image) << sprite->GetObject().Path();
            // A greater z lies farther back; a layer at exactly 0 fails too.
            EXPECT_GT(sprite->GetObject().Position().z, 0)
                << sprite->GetObject().Path() << " stands in front of the level";
        }
        copy->GetObject().Destroy();
        RunFrames();
    }
}

class Backgrounds : public MatchTest {};

TEST_F(Backgrounds, ChosenInTheSceneryPageEachShowsBehindTheBlankLevel) {
    StartMatch(GameMode::FREEPLAY, 1, "BlankLevel");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(1);
    const Level& level = *Scene::Find<Level>();
    InventoryBook& book = *Match().InventoryBook();
    const auto& pages = book.Pages();
    const auto scenery =
        std::ranges::find(pages, "scenery", [](const InventoryPage* page) { return page->GetObject().Name(); });
    ASSERT_NE(scenery, pages.end());

    for (const auto& [type, name] : Choices) {
        // Skipped when the cursor is already enabled, so each round gets a usable cursor whichever
        // state the last one left.
        if (!book.GetCursor(1)->Enabled()) Press(1, BookButton);
        RunSeconds(0.5);
        book.GotoPage((*scenery)->PageNumber(), false, false);
        // The page has to be current, and gets a further 0.3 seconds, before the button's position
        // is read for aiming.
        ASSERT_TRUE(WaitUntil([&] { return book.currentPage == (*scenery)->PageNumber(); }));
        RunSeconds(0.3);
        const Object& button = *(*scenery)->GetObject().FindChild(std::string("Sheet/Backgrounds/") + name);
        MoveCursorTo(1, *book.GetCursor(1), button.Position2D());
        RunSeconds(0.2);
        Press(1, AcceptButton);
        RunSeconds(0.3);
        ASSERT_TRUE(level.currentCustomBackground) << name;
        EXPECT_EQ(level.currentCustomBackground->background, type) << name;
        EXPECT_EQ(Count(Scene::FindAll<CustomBackground>()), 1) << "the last choice is gone";

        Press(1, BookButton);
        RunSeconds(1.5);
        Screenshot(std::string("background_") + name);
    }
}

}  // namespace
}  // namespace brambleton
