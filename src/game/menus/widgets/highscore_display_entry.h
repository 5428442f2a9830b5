#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/levelshare/players/user_info_popup.h"

namespace brambleton {

class Label;
class UGCNameTag;
class UiRect;

/// One row of a list of best times: the rank, the time and the players who made it, each named once with how often
/// they appear. Clicking the row offers what can be done about those players.
class HighscoreDisplayEntry : public Component {
public:
    using UserInfo = UserInfoPopup::UserInfo;

    void Describe(Fields& fields) override;

    /// "01:23.46"; 0 is no time, "--:--.--".
    static std::string GetTimeString(float time);

    /// Rank 0 shows no rank, an empty time no time, and no users "---".
    void Initialize(int rank, const std::string& time, Color textColor, std::optional<std::vector<UserInfo>> users,
                    bool shownInComputer);
    void InsertTextInNameBox(const std::string& str, Color textColor);
    void OnClick();

    bool HasUsersFromPlatform() const { return hasUsersFromPlatform; }

private:
    void OnLateUpdate() override;

    void FitClickArea();

    Ref<Label> rankText;
    Ref<UiRect> nameBox;
    Ref<Label> timeText;
    Template<UGCNameTag> ugcNameTagTemplate;
    std::optional<std::vector<UserInfo>> users;
    int refreshColliderSizeIn = 3;  ///< Late frames until the click area fits the row.
    bool hasUsersFromPlatform = false;
    bool shownInComputer = false;
};

}  // namespace brambleton
