// The piece page and the presets between two processes: the host changes them, the client ends with the same.

#include <functional>
#include <string>

#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "game/tablet/rules/tablet_block.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_toggles.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

/// The host and one client in the real treehouse, each with its rule book open at the piece page.
class PiecePageSessionTest : public SessionTest {
protected:
    PiecePageSessionTest() : SessionTest(2) { WorkerThreadManager::Instance().Initialize(); }

    static TabletRulesScreen& Book() {
        return *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/RulesScreen")->Find<TabletRulesScreen>();
    }
    static TabletBlockList& Page() { return *Book().tabletBlockList; }
    static TabletPresetSelectOverlay& Presets() { return *TheTablet().presetOverlay; }

    void EnterTreehouse() {
        EnterTreehouseAtTablet([] { return &Book(); });
        Book().EnterSubdialog(*Book().blockSettingsSubdialog);
        RunSeconds(1);
    }

    /// The live rules, points, pieces and modifiers, apart from the name of the preset they came from.
    static uint64_t RulesPrint() {
        GameRulePreset live = GameRulePreset::GetRulesetFromCurrentRules();
        live.Name.clear();
        live.Description.clear();
        return std::hash<std::string>{}(live.GetRulesetXmlString());
    }

    /// The steps that the page shows.
    static uint64_t PagePrint() {
        std::string shown;
        for (const Ref<TabletBlock>& entry : Page().Entries()) shown += std::to_string(entry->CurrentStep()) + ",";
        return std::hash<std::string>{}(shown);
    }

    void ExpectTheClientFollows(const std::string& after) {
        peers.Meet();
        RunSeconds(1);
        const std::vector<uint64_t> rules = peers.Share(RulesPrint());
        const std::vector<uint64_t> pages = peers.Share(PagePrint());
        EXPECT_EQ(rules[1], rules[0]) << "the rules after " << after;
        EXPECT_EQ(pages[1], pages[0]) << "the piece page after " << after;
        peers.Meet();
    }
};

TEST_F(PiecePageSessionTest, TheHostsFrequenciesAndPresetsReachTheClient) {
    EnterTreehouse();
    peers.Meet();
    const bool host = peers.IsHost();
    TabletBlock& first = *Page().Entries().front();
    EXPECT_EQ(first.Disabled(), !host) << "a client only looks";
    EXPECT_EQ(first.Bar()->Find<TabletPickableBlockButton>()->Disabled(), !host) << "the tablet takes no click there";

    if (host) first.SetProbability(0, true);
    ExpectTheClientFollows("one piece");
    EXPECT_EQ(GameSettings::GetInstance().GetBlockFrequency(first.SerializeIndex()), 0);

    if (host) Page().OnClickRandomize(nullptr);
    ExpectTheClientFollows("shuffling them all");

    if (host) Page().OnClickFilterAll(nullptr);
    ExpectTheClientFollows("all as they come");
    EXPECT_TRUE(GameSettings::GetInstance().DefaultRuleset().IsCurrentlyApplied(false, false, true, false));

    // The host saves rules of its own, and later loads them again over others, pieces and all.
    if (host) {
        GameSettings::GetInstance().SetMaxScore(400);
        Page().OnClickEverythingPlus(nullptr);
        RunSeconds(0.5);
        GameRulePreset::SaveRules("Picnic", "Ours", {}, {});
        RunFrames(1);
        Book().LoadPreset(0, true, true, true, true);
    }
    ExpectTheClientFollows("the default preset");
    if (host) {
        TabletPresetSelectOverlay& overlay = Presets();
        overlay.Initialize(TabletPresetSelectOverlay::Mode::Open, [&overlay] { overlay.SwitchToFileDialog(); });
        RunSeconds(1);
        const int picnic =
            GameSettings::GetInstance().GetRulesetIndex(GameSettings::GetInstance().RulePresetList().back().get());
        overlay.OnSelectPreset(picnic);
        RunSeconds(0.5);
        overlay.OnClickSelectElementConfirm(nullptr);
        RunSeconds(1);
    }
    ExpectTheClientFollows("loading the host's own preset");
    EXPECT_EQ(GameSettings::GetInstance().MaxScore(), 400);
    EXPECT_EQ(Page().Entries().front()->CurrentStep(), std::min(first.DefaultStep() + 1, 9));

    // The treehouse's two switches of the modifiers page: the host's reach the client, the client's change nothing.
    Modifiers& mods = Modifiers::GetInstance();
    if (host) {
        Book().previewModifiersToggle->SetValue(true, true);
        Book().forceLobbyModifiersToggle->SetValue(true, true);
    } else {
        Book().OnTogglePreviewModsInTreehouse();
    }
    peers.Meet();
    RunSeconds(1);
    EXPECT_TRUE(mods.modsPreview);
    EXPECT_TRUE(mods.ModsApplied()) << "the treehouse plays by them";
    EXPECT_TRUE(mods.forceLobbyModifiers);
    if (!host) {
        Book().previewModifiersToggle->SetValue(false, false);
        Book().OnTogglePreviewModsInTreehouse();
        EXPECT_TRUE(mods.modsPreview) << "only the host switches it";
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
