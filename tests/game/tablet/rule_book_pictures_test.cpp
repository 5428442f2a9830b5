// The rule book and its dialog as players see them, on a wide and a squarer screen.

#include <fmt/format.h>

#include "engine/input/key_code.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "game/core/rules/game_settings.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/rule_book_fixture.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"

namespace brambleton {
namespace {

constexpr IVec2 Wide{1280, 720};
constexpr IVec2 Squarer{1024, 768};

class RuleBookPicturesTest : public RuleBookTest {
protected:
    static void ShootOnBothScreens(std::string_view name) {
        for (const IVec2& size : {Wide, Squarer}) {
            Screen::SetSize(size);
            RunFrames(2);
            Screenshot(fmt::format("rule_book_{}_{}x{}", name, size.x, size.y));
        }
        Screen::SetSize(Wide);
        RunFrames(2);
    }
};

TEST_F(RuleBookPicturesTest, EveryPageAndDialog) {
    ShootOnBothScreens("main");
    for (const char* page : {"Points", "Pieces", "Modifiers"}) {
        Rules().EnterSubdialog(*Rules().GetObject().FindChild(std::string("Pages/") + page));
        RunSeconds(1);
        ShootOnBothScreens(page);
        Rules().OnPressBack(nullptr);
        RunSeconds(1);
    }
    for (TabletRule rule :
         {TabletRule::PointsToWin, TabletRule::LengthLimit, TabletRule::PlacementTimer, TabletRule::DoublePartyBox,
          TabletRule::RespawnMode, TabletRule::PartyBoxMode, TabletRule::GameMode, TabletRule::PointEnabled,
          TabletRule::ModifierGravity, TabletRule::ModifierGameSpeed, TabletRule::ModifierCharacterSize,
          TabletRule::ModifierWallJumpsDisabled, TabletRule::ModifierDoomsdayLava}) {
        Rules().OpenModalOverlay(rule);
        RunSeconds(1);
        ShootOnBothScreens(fmt::format("dialog_{}", EnumName(rule)));
        Dialog().OnCancel();
        RunSeconds(1);
    }
}

}  // namespace
}  // namespace brambleton
