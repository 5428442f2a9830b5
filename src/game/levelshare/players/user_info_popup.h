#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/core/types/social_platform.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class GSData;
class Label;
class UGCNameTag;
class UndergroundComputer;
class UserInfoPopupEntry;
struct ChallengeTimeData;

/// The pop-up that offers what can be done about the players named in a list: open a player's profile, and in the
/// level browser list the levels they shared. Whoever opens it makes it from its template, then shows it. It closes
/// itself when a row is picked, when a cursor clicks the background, and when the notebook or a scoreboard comes or
/// goes.
class UserInfoPopup : public Component, public IGameEventListener {
public:
    /// One player as the back end knows them.
    struct UserInfo {
        std::string username;
        std::string GSID;      ///< Their back-end id.
        std::string GSID_old;  ///< Their older back-end id, or empty.
        std::string platformID;
        SocialPlatform platform = SocialPlatform::Undefined;
        bool shouldBeAnonymous = false;
    };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Fills it with the rows for `users`, each player once. The computer is the level browser that opened it, or
    /// null. With no row to offer it closes at once and leaves the menus' masks as they were; otherwise only its
    /// rows can be picked until it closes.
    void Show(const std::vector<UserInfo>& users, UndergroundComputer* undergroundComputer);
    /// Adds the rows of one player and gives how many: 0 to 2.
    int AddEntriesForUser(const UserInfo& user);
    void OnClickEntry(int playerLocalNumber, UserInfoPopupEntry& entry);

    /// This edition has no platform viewer of profiles: it only says so.
    static void OpenProfileForUser(int playerLocalNumber, const UserInfo& userInfo);
    /// Lists the player's levels in the browser, newest first.
    static void ShowLevelsForUser(UndergroundComputer& undergroundComputer, const UserInfo& userInfo, int startPage);

    /// One player per index of three lists that must be as long as each other; none when they are not.
    static std::optional<std::vector<UserInfo>> GetUserList(const std::vector<std::string>& playerNames,
                                                            const std::vector<std::string>& playerIds,
                                                            const std::vector<GSData>& platformIds);
    /// One player per id of a best time; a player without a platform record has none.
    static std::vector<UserInfo> GetUserListFromChallengeTimeData(const ChallengeTimeData& data);

    const std::vector<Ref<PickableButton>>& AddedButtons() const { return addedButtons; }

private:
    void OnStart() override;
    void OnDestroy() override;

    void Close();

    Template<UserInfoPopupEntry> entryTemplate;
    std::vector<Ref<PickableButton>> addedButtons;
    Ref<UndergroundComputer> undergroundComputer;
    bool entryClicked = false;
};

/// One row of the user pop-up: what it offers, and for whom.
class UserInfoPopupEntry : public PickableButton {
public:
    enum class EntryType { ShowProfileFor = 0, ShowLevelsBy = 1 };

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void Initialize(UserInfoPopup& popup, EntryType type, const UserInfoPopup::UserInfo& user);
    void OnClickWithCursor(const PickCursor& cursor);

    EntryType Type() const { return entryType; }
    const UserInfoPopup::UserInfo& User() const { return userInfo; }

private:
    void OnLateUpdate() override;

    Ref<Label> headerText;
    Ref<UGCNameTag> nameTag;
    Ref<UserInfoPopup> userInfoPopup;
    UserInfoPopup::UserInfo userInfo;
    EntryType entryType = EntryType::ShowProfileFor;
    int refreshColliderSizeIn = 3;  ///< Late frames until the pick area takes the row's laid-out size.
};

}  // namespace brambleton
