#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/levelshare/user_info_popup.h"

namespace brambleton {

/// The board of best times that a challenge shows at its end.
class ChallengeScoreboard : public Component {
public:
    void PopupNameOptions(const std::vector<UserInfoPopup::UserInfo>&) { Pending(); }
};

}  // namespace brambleton
