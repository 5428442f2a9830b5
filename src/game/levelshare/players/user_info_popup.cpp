/*
 * Builds the pop-up's rows from a list of players and carries out the one that is picked. Show
 * turns the players into rows made from the entry template, then narrows picking to those rows. A
 * picked row hands itself back to the pop-up, which lifts the masks, acts by the row's type and
 * destroys itself. The two static list builders turn back-end data into the player list that Show
 * takes. The flag entryClicked ties these paths together: it tells OnDestroy whether the masks are
 * still this pop-up's to lift.
 */
#include "game/levelshare/players/user_info_popup.h"

#include <set>

#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/book/inventory_page.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/records/challenge_time_data.h"

namespace brambleton {

REGISTER_COMPONENT(UserInfoPopup);
REGISTER_COMPONENT(UserInfoPopupEntry);

void UserInfoPopup::Describe(Fields& fields) {
    fields.Required("entryTemplate", entryTemplate);
}

void UserInfoPopup::OnStart() {
    GameEventManager::ChangeListener<PickCursorClickedBackgroundEvent, NoteBookDisplayEvent, ScoreboardEvent>(this,
                                                                                                              true);
}

// The events named here must stay the same three as in OnStart, or the pop-up would remain a
// listener after its end. When entryClicked is set, the masks were either reset by OnClickEntry or
// never set by Show, and a reset here could wipe out masks that another menu has set since.
void UserInfoPopup::OnDestroy() {
    GameEventManager::ChangeListener<PickCursorClickedBackgroundEvent, NoteBookDisplayEvent, ScoreboardEvent>(this,
                                                                                                              false);
    // Closed without a choice, it frees the menus that it held.
    if (!entryClicked) PickableButton::ResetMasks();
}

void UserInfoPopup::handleEvent(const GameEvent& event) {
    if (event.Is<PickCursorClickedBackgroundEvent, NoteBookDisplayEvent, ScoreboardEvent>()) Close();
}

void UserInfoPopup::Close() {
    GetObject().Destroy();
}

void UserInfoPopup::Show(const std::vector<UserInfo>& users, UndergroundComputer* computer) {
    // Set before the loop, because AddEntriesForUser offers the levels row only when there is a
    // computer.
    undergroundComputer = computer;
    std::set<std::string> seen;
    int added = 0;
    for (const UserInfo& user : users) {
        // Players are told apart by back-end id alone, and the first record with an id wins: ids
        // a, b, a give rows for the first a and for b, even if the last record has another name.
        if (!seen.insert(user.GSID).second) continue;
        added += AddEntriesForUser(user);
    }
    if (added == 0) {
        // Nothing was clicked, but the flag keeps OnDestroy from resetting masks that this pop-up
        // has not set.
        entryClicked = true;
        Close();
        return Log::Info("No entries inserted");
    }
    // Over a page of the book, the rows stand on that page for the cursors to pick.
    if (const Ref<InventoryPage> page = FindInParents<InventoryPage>()) page->AddInstantiatedElements(GetObject());
    // Comes last, since it needs the full list of buttons that the loop has gathered.
    PickableButton::AllowOnlyButtons(addedButtons);
}

// With a computer, a player on this machine's platform who is not anonymous gives 2 rows, and an
// anonymous one gives 1, the levels row. Without a computer the same two give 1 and 0. On Nintendo
// the profile row is left out for everyone.
int UserInfoPopup::AddEntriesForUser(const UserInfo& user) {
    int added = 0;
    const auto add = [&](UserInfoPopupEntry::EntryType type) {
        Ref<UserInfoPopupEntry> entry = entryTemplate.Instantiate({.parent = &GetObject()});
        entry->Initialize(*this, type, user);
        addedButtons.emplace_back(entry.Get());
        ++added;
    };
    if (user.platform == LobbyPlayer::LocalMachinePlatform && user.platform != SocialPlatform::Nintendo &&
        !user.shouldBeAnonymous) {
        add(UserInfoPopupEntry::EntryType::ShowProfileFor);
    }
    if (undergroundComputer) add(UserInfoPopupEntry::EntryType::ShowLevelsBy);
    return added;
}

// The action runs before Close because the entry and its user belong to the pop-up that Close
// destroys. The masks are lifted before the action, so that masks set by whatever it opens are
// kept, and entryClicked stops OnDestroy from lifting them again.
void UserInfoPopup::OnClickEntry(int playerLocalNumber, UserInfoPopupEntry& entry) {
    PickableButton::ResetMasks();
    if (entry.Type() == UserInfoPopupEntry::EntryType::ShowProfileFor) {
        OpenProfileForUser(playerLocalNumber, entry.User());
    } else if (undergroundComputer) {
        ShowLevelsForUser(*undergroundComputer, entry.User(), 0);
    }
    entryClicked = true;
    Close();
}

// Profiles open in a platform's own viewer, and this platform has none: saying so is all the row can do.
void UserInfoPopup::OpenProfileForUser(int /*playerLocalNumber*/, const UserInfo& userInfo) {
    Log::Info("Could not open profile for user {} -- not implemented on platform", userInfo.username);
}

void UserInfoPopup::ShowLevelsForUser(UndergroundComputer& computer, const UserInfo& userInfo, int startPage) {
    SortingFilter filter;
    filter.filterType = SortingFilter::FilterTypes::Sorted;
    filter.sortBy = "date";
    filter.descending = true;
    // The current id goes into restrictToUserId and the older one into restrictToGSID. The list
    // builders below leave the older id empty.
    filter.restrictToUserId = userInfo.GSID;
    filter.restrictToGSID = userInfo.GSID_old;
    computer.ShowLevelsByPlayer(userInfo.username, userInfo.platformID, filter, userInfo.platform,
                                userInfo.shouldBeAnonymous, false, startPage);
}

std::optional<std::vector<UserInfoPopup::UserInfo>> UserInfoPopup::GetUserList(
    const std::vector<std::string>& playerNames, const std::vector<std::string>& playerIds,
    const std::vector<GSData>& platformIds) {
    // Index i must mean the same player in all three lists, so lists of 3, 3 and 2 are refused as
    // a whole rather than cut short. Three empty lists pass and give an empty list, which is not
    // the same as none.
    if (playerNames.size() != playerIds.size() || playerIds.size() != platformIds.size()) {
        Log::Error("Lists have different lengths!");
        return std::nullopt;
    }
    std::vector<UserInfo> users;
    for (size_t i = 0; i < playerIds.size(); ++i) {
        users.push_back({.username = playerNames[i],
                         .GSID = playerIds[i],
                         .platformID = UGCNameTag::GetPlatformIDFromGSData(&platformIds[i]).value_or(""),
                         .platform = UGCNameTag::GetPlatformFromGSData(&platformIds[i])});
    }
    return users;
}

// More lenient than GetUserList: the ids alone decide how many players there are. With 3 ids, 2
// names and 1 platform record it gives 3 players; the third has an empty name, and the second and
// third keep an undefined platform and an empty platform id.
std::vector<UserInfoPopup::UserInfo> UserInfoPopup::GetUserListFromChallengeTimeData(const ChallengeTimeData& data) {
    if (data.platformIds.size() < data.playerIds.size()) {
        Log::Warning("Fewer platforms returned than players: {} < {}", data.platformIds.size(), data.playerIds.size());
    }
    std::vector<UserInfo> users;
    for (size_t i = 0; i < data.playerIds.size(); ++i) {
        UserInfo user{.username = i < data.playerNames.size() ? data.playerNames[i] : "", .GSID = data.playerIds[i]};
        if (i < data.platformIds.size()) {
            user.platform = UGCNameTag::GetPlatformFromGSData(&data.platformIds[i]);
            user.platformID = UGCNameTag::GetPlatformIDFromGSData(&data.platformIds[i]).value_or("");
        }
        users.push_back(std::move(user));
    }
    return users;
}

void UserInfoPopupEntry::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("nameTag", nameTag);
}

void UserInfoPopupEntry::Initialize(UserInfoPopup& popup, EntryType type, const UserInfoPopup::UserInfo& user) {
    userInfoPopup = &popup;
    entryType = type;
    // A copy, so the row does not depend on the list that was passed to Show.
    userInfo = user;
    headerText->SetText(Localization::Translate(type == EntryType::ShowProfileFor ? "Snapshot/UserInfo/ShowProfileFor"
                                                                                  : "Snapshot/UserInfo/ShowLevelsBy"));
    // The row's tag only names the player: picking the row, not the tag, is what acts.
    nameTag->Initialize(user.username, user.platformID, user.GSID, user.platform, user.shouldBeAnonymous);
    // New text can change the layout, so the countdown to the new pick area starts again.
    refreshColliderSizeIn = 3;
}

// The base class goes first, because the click ends with the pop-up destroying itself and this row
// with it.
void UserInfoPopupEntry::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    OnClickWithCursor(cursor);
}

void UserInfoPopupEntry::OnClickWithCursor(const PickCursor& cursor) {
    if (userInfoPopup) userInfoPopup->OnClickEntry(cursor.localNumber, *this);
}

// Counts down from 3: the first two calls leave 2 and 1 and return, the third reaches 0 and sets
// the size. After that the first check ends each call until Initialize sets the counter again.
void UserInfoPopupEntry::OnLateUpdate() {
    if (refreshColliderSizeIn < 1) return;
    // The layout settles over a few frames; the pick area follows it once it has.
    if (--refreshColliderSizeIn > 0) return;
    BoxCollider* area = Find<BoxCollider>();
    const UiRect* row = Find<UiRect>();
    if (area && row) area->SetSize(row->Size());
}

}  // namespace brambleton
