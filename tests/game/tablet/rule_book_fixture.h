#pragma once

#include <string>
#include <vector>

#include "engine/audio/sound_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/tablet.h"
#include "support/title_playtest.h"

namespace brambleton {

/// The real game at the title, with the tablet open at the rule book: a game without a session, where the player may
/// change every rule.
class RuleBookTest : public TitlePlaytest {
protected:
    RuleBookTest() {
        SoundSystem::Get().Posted.Connect(
            listener, [this](std::string_view event, const Object*) { sounds.emplace_back(event); });
    }

    void SetUp() override {
        BootToTheTablet();
        TheTablet().GotoScreen(&Rules());
        RunSeconds(1);
    }

    /// Boots the game and joins from the keyboard at the title, which puts the tablet's page up.
    void BootToTheTablet() {
        book = JoinAtTheTitle();
        ASSERT_TRUE(book);
    }

    Tablet& TheTablet() const { return *book->TabletPage->Find<Tablet>(); }
    TabletRulesScreen& Rules() const { return *Page("").Find<TabletRulesScreen>(); }
    TabletModalOverlay& Dialog() const { return *TheTablet().modalOverlay; }

    /// A part of the rule book, by its path below the screen.
    Object& Page(const std::string& path) const {
        Object& screen = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/RulesScreen");
        return path.empty() ? screen : *screen.FindChild(path);
    }

    /// Opens the dialog for the rule as its line does, and waits for it to be open.
    void Open(TabletRule rule) {
        Rules().OpenModalOverlay(rule);
        RunSeconds(0.5);
    }

    Vec2 ScreenPoint(Vec3 world) const { return Vec2(Scene::FindPath("Camera")->Find<Camera>()->WorldToScreen(world)); }

    int Heard(std::string_view event) const { return static_cast<int>(std::ranges::count(sounds, event)); }

    Ref<InventoryBook> book;
    Tracked listener;
    std::vector<std::string> sounds;
};

}  // namespace brambleton
