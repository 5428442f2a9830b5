/*
 * Fills one row of a highscore list with rank, time and player names, and makes the row clickable
 * when there are players to open. `Initialize` rebuilds the name box from name tags and plain text
 * pieces, then starts a countdown. `OnLateUpdate` runs it down and calls `FitClickArea`, which
 * switches the button and collider and sizes the collider to the row. A click hands the stored
 * users to the computer or scoreboard that contains the row.
 */
#include "game/menus/widgets/highscore_display_entry.h"

#include <fmt/format.h>

#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/system/log.h"
#include "engine/system/math/math.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

/// The click area settles this many late frames after the row is filled, once the layout has.
constexpr int FramesToSettle = 3;

}  // namespace

REGISTER_COMPONENT(HighscoreDisplayEntry);

void HighscoreDisplayEntry::Describe(Fields& fields) {
    fields.Required("rankText", rankText);
    fields.Required("nameBox", nameBox);
    fields.Required("timeText", timeText);
    fields.Required("ugcNameTagTemplate", ugcNameTagTemplate);
    fields.Operation<&HighscoreDisplayEntry::OnClick>("OnClick");
}

std::string HighscoreDisplayEntry::GetTimeString(float time) {
    // Exactly 0 stands for no time.
    if (time == 0) return "--:--.--";
    // Rounding once, before splitting, lets the carry reach the minutes: 59.999 becomes 6000
    // hundredths and "01:00.00", not 60 in the seconds place. 83.456 becomes 8346 and "01:23.46".
    const int hundredths = RoundToInt(time * 100);
    return fmt::format("{:02}:{:02}.{:02}", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
}

void HighscoreDisplayEntry::Initialize(int rank, const std::string& time, Color textColor,
                                       std::optional<std::vector<UserInfo>> newUsers, bool shown) {
    // No list and an empty list differ: no list shows "---" and cannot be clicked, while an empty
    // one leaves the name box blank but still counts as supplied.
    users = std::move(newUsers);
    shownInComputer = shown;

    rankText->GetObject().SetActive(rank != 0);
    if (rank != 0) rankText->SetText(fmt::format("{}.", rank));
    rankText->color = textColor;
    timeText->GetObject().SetActive(!time.empty());
    timeText->SetText(time);
    timeText->color = textColor;

    // A row can be filled again, so the pieces of the previous fill are removed before new ones
    // are added.
    for (const Ref<Object>& child : nameBox->GetObject().Children()) child->DestroyNow();
    hasUsersFromPlatform = false;
    if (!users) {
        InsertTextInNameBox("---", textColor);
    } else {
        // Each player once, in the order in which they first appear, with how often they do.
        std::vector<std::pair<const UserInfo*, int>> distinct;
        // `distinct` points into `users`, which must not change until the loops below are done.
        // Players are matched by `GSID`, not by name, so two with the same name stay apart.
        for (const UserInfo& user : *users) {
            auto same =
                std::ranges::find_if(distinct, [&](const auto& entry) { return entry.first->GSID == user.GSID; });
            if (same == distinct.end()) {
                distinct.emplace_back(&user, 1);
            } else {
                ++same->second;
            }
        }
        for (size_t i = 0; i < distinct.size(); ++i) {
            const auto& [user, count] = distinct[i];
            // Anonymous players do not count here, so outside the computer they cannot make the
            // row clickable by themselves.
            if (user->platform == LobbyPlayer::LocalMachinePlatform && !user->shouldBeAnonymous)
                hasUsersFromPlatform = true;
            Ref<UGCNameTag> tag = ugcNameTagTemplate.Instantiate({.parent = &nameBox->GetObject()});
            const std::string name = user->shouldBeAnonymous
                                         ? Localization::Translate("UndergroundComputer/Stats/Anonymous")
                                         : user->username;
            tag->Initialize(name, user->platformID, user->GSID, user->platform, user->shouldBeAnonymous);
            // The row takes the click as a whole, through `OnClick`, so the single tags do not.
            tag->isClickable = false;
            tag->SetColor(textColor);

            // The users A, B, A come out as "A (2), B": the count appears from two upwards, and
            // the comma follows all but the last.
            std::string suffix = count >= 2 ? fmt::format(" ({})", count) : "";
            if (distinct.size() > 1 && i + 1 < distinct.size()) suffix += ", ";
            if (!suffix.empty()) InsertTextInNameBox(suffix, textColor);
        }
    }
    // Filling the row again before the countdown ends starts it over.
    refreshColliderSizeIn = FramesToSettle;
}

void HighscoreDisplayEntry::InsertTextInNameBox(const std::string& str, Color textColor) {
    // Copying the tag's own label gives counts, commas and dashes the same look as the names.
    const Label& original = *ugcNameTagTemplate.Get()->usernameText;
    Ref<Label> text = Instantiate(original, {.parent = &nameBox->GetObject()});
    text->GetObject().SetLocalPosition(Vec3(0));
    text->SetText(str);
    text->color = textColor;
}

void HighscoreDisplayEntry::OnLateUpdate() {
    if (refreshColliderSizeIn < 1) return;
    // The fit runs once, when the counter reaches 0; after that the check above skips the work
    // until the next `Initialize`.
    if (--refreshColliderSizeIn == 0) FitClickArea();
}

void HighscoreDisplayEntry::FitClickArea() {
    GenericButton* button = Find<GenericButton>();
    BoxCollider* area = Find<BoxCollider>();
    // Inside the computer any supplied list makes the row clickable. Elsewhere it takes at least
    // one named player from this machine's platform.
    if (users && (shownInComputer || hasUsersFromPlatform)) {
        if (button) {
            // An earlier fill may have switched the button off, so it is switched on again
            // explicitly.
            button->SetEnabled(true);
            button->Enable(true);
        } else {
            Log::Warning(
                "List of users was supplied to HighScoreDisplayEntry.Initialize but no button was found on this high "
                "score entry!!");
        }
        if (area) area->SetEnabled(true);
    } else {
        if (button) button->SetEnabled(false);
        if (area) area->SetEnabled(false);
    }
    // The size is set even when the collider is off.
    if (const UiRect* row = Find<UiRect>(); row && area) area->SetSize(row->Size());
}

void HighscoreDisplayEntry::OnClick() {
    if (!users) return Log::Error("HighScoreDisplayEntry.OnClick -> users is null");
    // The nearest owner is looked for among the parents, and a computer takes precedence over a
    // scoreboard.
    if (UndergroundComputer* computer = FindInParents<UndergroundComputer>()) return computer->PopupNameOptions(*users);
    if (ChallengeScoreboard* board = FindInParents<ChallengeScoreboard>()) return board->PopupNameOptions(*users);
    Log::Error("ERROR: No underground computer or challenge scoreboard found!");
}

}  // namespace brambleton
