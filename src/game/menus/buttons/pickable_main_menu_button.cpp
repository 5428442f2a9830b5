/*
 * Carries out the main menu's simple jobs: turning to a page, opening outside links, quitting, and
 * showing the version or a special message. `OnAccept` acts on a press, while `Refresh` keeps
 * showing or hiding the button to match. The question before quitting spans several buttons, which
 * agree through one shared flag that a press sets or clears and each refresh reads.
 */
#include "game/menus/buttons/pickable_main_menu_button.h"

#include "engine/assets/localization.h"
#include "engine/scene/frame/frame.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/outside_links.h"
#include "game/online/backend/challenge_time_cache.h"

namespace brambleton {
namespace {

using enum PickableMainMenuButton::MenuButtonJobs;
using Localization::Translate;

bool IsOutOfDate() {
    // Compares plain text, so any difference counts, whichever version is the newer.
    return Translate("CurrentVersion") != GameSettings::GetInstance().VersionNumber();
}

std::optional<SocialLink> LinkOf(PickableMainMenuButton::MenuButtonJobs job) {
    switch (job) {
        case Twitter: return SocialLink::Twitter;
        case Reddit: return SocialLink::Reddit;
        case Store: return SocialLink::Shop;
        case Discord: return SocialLink::Discord;
        default: return std::nullopt;
    }
}

}  // namespace

REGISTER_COMPONENT(PickableMainMenuButton);

void PickableMainMenuButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
}

void PickableMainMenuButton::OnAccept(PickCursor& cursor) {
    // With nothing to open, it returns before the base call, so the press makes no click sound.
    if (job == SpecialMessage && Translate("SpecialMessageURL").empty() && !IsOutOfDate()) return;
    PickableButton::OnAccept(cursor);
    if (!Visible) return;

    // Pressing any other visible button of this class clears the flag, which is how the "no"
    // answer closes the question.
    showExitgameMessage = job == ExitProgram;
    switch (job) {
        case Options: return inventoryBook->GotoPage(PageTypes::OptionsPage, true, false);
        case Credits: return inventoryBook->GotoPage(PageTypes::Credits, true, false);
        case ExitProgramYes: return QuitGame();
        case SpecialMessage: return OpenSpecialMessage();
        default:
            if (const std::optional<SocialLink> link = LinkOf(job)) OutsideLinks::Open(*link);
    }
}

void PickableMainMenuButton::OpenSpecialMessage() {
    // A version notice takes precedence over the announcement.
    if (IsOutOfDate()) {
        OutsideLinks::Open(SocialLink::Update, Translate("New Version Available URL"));
    } else if (!Translate("SpecialMessage").empty()) {
        OutsideLinks::Open(SocialLink::Announcement, Translate("SpecialMessageURL"));
    }
}

void PickableMainMenuButton::QuitGame() {
    // The cleanup has to run before the quit is requested.
    GameState::GetInstance().CleanupBeforeQuit();
    Frame::RequestQuit();
}

void PickableMainMenuButton::Enable(bool onOff) {
    // The flag is shared, so enabling or disabling any of these buttons closes an open quit
    // question.
    showExitgameMessage = false;
    PickableButton::Enable(onOff);
    if (job == VersionNumber) buttonText->SetText(GameSettings::GetInstance().VersionNumber());
}

void PickableMainMenuButton::Refresh() {
    if (const std::optional<SocialLink> link = LinkOf(job)) Show(OutsideLinks::LeadsSomewhere(*link));
    // Covers the message and both answers as one range of the enum.
    if (job >= ExitProgramMessage && job <= ExitProgramNo) Show(showExitgameMessage);
    if (job == ChallengeTimesWarning) Show(showExitgameMessage && ChallengeTimeCache::HasDataLeftToUpload());
    if (job == SpecialMessage && IsOutOfDate()) buttonText->SetText(Translate("New Version Available"));
}

}  // namespace brambleton
