#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class ChallengeScoreboard;

/// The tablet's screen of the level being played, which shares a challenge's result with a picture of its board.
class TabletLoadedLevelScreen : public Component {
public:
    /// Empty while the level has none.
    static Ref<TabletLoadedLevelScreen> Instance() {
        Pending();
        return nullptr;
    }

    void OnClickChallengeTwitterShareButton(ChallengeScoreboard&) { Pending(); }
    void OnClickChallengeRedditShareButton(ChallengeScoreboard&) { Pending(); }
};

}  // namespace brambleton
