/*
 * Gives an options button its action and its text by its job. Jobs that flip a bool share Switch,
 * which both OnAccept and Refresh use; others are handled in the two switch statements. The
 * resolution buttons work together through the static nextResolution: up and down choose, the text
 * shows the choice, and the screen changes only on apply. Refresh reads the live settings, so
 * OnAccept need not touch the text.
 */
#include "game/menus/options/pickable_option_button.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/outside_links.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

using enum PickableOptionButton::OptionButtonJobs;

/// By the screen's texture limit.
constexpr std::array QualityTerms{"Options/Options/QualityHi", "Options/Options/QualityMed",
                                  "Options/Options/QualityLo"};

void StepTextureLimit(int step) {
    // Index 0 is the best quality, so better means a step of -1. Both ends hold: at 2, a step of 1
    // stays at 2.
    Screen::SetTextureLimit(std::clamp(Screen::TextureLimit() + step, 0, Count(QualityTerms) - 1));
}

}  // namespace

REGISTER_COMPONENT(PickableOptionButton);

void PickableOptionButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
}

void PickableOptionButton::OnStart() {
    // Starts the shared choice at the present size, so there is nothing to apply yet.
    nextResolution = {Screen::Width(), Screen::Height(), Screen::DisplayResolution().refreshRate};
    PickableButton::OnStart();
}

bool* PickableOptionButton::Switch() const {
    if (job == TwitchVotingToggle) return &GameSettings::GetInstance().enableTwitchVoting;
    if (job == TwitchChatDisplayToggle) return &GameSettings::GetInstance().showTwitchChat;
    if (job != ShowVersionToggle && job != BackgroundAudio) return nullptr;
    // Looked up only for the two settings kept in the profile; with no profile the press flips
    // nothing.
    SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser();
    if (!save) return nullptr;
    return job == ShowVersionToggle ? &save->HideVersion : &save->BackgroundAudio;
}

void PickableOptionButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    if (bool* setting = Switch()) *setting = !*setting;
    switch (job) {
        case GoToControlPage: return inventoryBook->GotoPage(PageTypes::ControlsPage, true, false);
        case GoToLangauages: return inventoryBook->GotoPage(PageTypes::LanguagesPage, true, false);
        case GoToTwitchPage: return inventoryBook->GotoPage(PageTypes::TwitchOptionsPage, true, false);
        case Back: return inventoryBook->GotoPage(inventoryBook->backPage, false, false);
        case TwitchHelpULR: return OutsideLinks::Open(SocialLink::Twitch);
        case ResetKeyboard: return StatTracker::Instance().ClearKeybindings();
        case ResolutionUp: return StepResolution(1);
        case ResolutionDown: return StepResolution(-1);
        case QualityUp: return StepTextureLimit(-1);
        case QualityDown: return StepTextureLimit(1);
        case WindowedToggle:
            Screen::SetFullScreen(!Screen::IsFullScreen());
            StartRoutine(resetCursorLock());
            return;
        case ResolutionApply:
            Screen::SetSize({nextResolution.width, nextResolution.height});
            StartRoutine(resetCursorLock());
            return;
        case VSyncToggle:
            Screen::SetVSync(!Screen::VSync());
            // Stores what the screen reports after the change, not what was asked for.
            if (SaveFileData* save = StatTracker::Instance().FindSaveFileDataForMainUser())
                save->VSync = Screen::VSync();
            return;
        default: return;
    }
}

void PickableOptionButton::StepResolution(int step) {
    const std::vector<Resolution> offered = Screen::Resolutions();
    if (offered.empty()) return;
    // A choice that is not among those offered gives a negative index and goes to the first entry,
    // whichever way the step. Otherwise the ends hold: with 3 offered, index 2 and step 1 stay at
    // 2.
    const int index = IndexOf(offered, nextResolution);
    nextResolution = offered[index < 0 ? 0 : std::clamp(index + step, 0, Count(offered) - 1)];
}

Routine PickableOptionButton::resetCursorLock() {
    // Released and then confined again after a frame, so that the confinement is set anew once the
    // window has changed.
    Screen::SetPointerConfined(false);
    co_await NextFrame();
    co_await EndOfFrame();
    Screen::SetPointerConfined(true);
}

void PickableOptionButton::Refresh() {
    const auto showOnOrOff = [this](bool on) { ShowTerm(on ? "RuleBook/On" : "RuleBook/Off"); };
    // The version setting is stored as HideVersion, so it is shown inverted: true gives Off, while
    // a true BackgroundAudio gives On.
    if (const bool* setting = Switch()) return showOnOrOff(*setting != (job == ShowVersionToggle));
    switch (job) {
        case WindowedToggle: return showOnOrOff(!Screen::IsFullScreen());
        case TwitchHelpULR: return Show(OutsideLinks::LeadsSomewhere(SocialLink::Twitch));
        case ResolutionText: return buttonText->SetText(nextResolution.ToString());
        // Compares only width and height, the two that apply sets.
        case ResolutionApply: return Show(IVec2(nextResolution.width, nextResolution.height) != Screen::Size());
        case VSyncToggle: return ShowTerm(Screen::VSync() ? "Options/Options/VSyncnOn" : "Options/Options/VSyncOff");
        case QualityLabelCurrent:
            // A limit beyond the three terms leaves the text as it is.
            if (IsValidIndex(QualityTerms, Screen::TextureLimit())) ShowTerm(QualityTerms[Screen::TextureLimit()]);
            return;
        default: return;
    }
}

void PickableOptionButton::ShowTerm(std::string_view term) {
    buttonText->SetText(Localization::Translate(term));
}

}  // namespace brambleton
