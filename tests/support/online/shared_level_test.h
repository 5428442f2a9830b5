#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/types/level_types.h"
#include "server/backend_process.h"
#include "support/match_test.h"
#include "support/online/image_host.h"

namespace brambleton {

class Placeable;
class TabletSaveAndShareScreen;
class UndergroundComputer;

/// Two games of their own, one a process each, that meet through our back end: peer 0 builds a level in free play and
/// uploads it from the pause tablet, and peer 1 types its code at the treehouse computer.
///
///     StartServerAndSignIn();
///     if (IsBuilder()) { BuildInFreePlay(); code = UploadFromPauseTablet(LevelTypes::Challenge, true); }
///     code = ShareCode(code);
///     if (!IsBuilder()) { OpenTreehouse(); ASSERT_TRUE(LoadCodeAtComputer(code)); }
///     peers.Meet();
class SharedLevelTest : public MatchTest {
protected:
    /// With one peer, it only builds.
    explicit SharedLevelTest(int peerCount = 2);
    ~SharedLevelTest() override;

    /// Each peer hosts a couch game of its own.
    void ChooseSession() override;

    bool IsBuilder() const { return peers.IsHost(); }

    /// Where the builder builds: flat ground with a start and a goal.
    static constexpr const char* LevelScene = "Farm";

    /// Every peer calls it: the builder starts the server, and both sign in to it. Pictures go to `imageHost`.
    void StartServerAndSignIn();

    /// The builder: one pad player in free play, who has placed a crate.
    void BuildInFreePlay();
    /// As if the player had taken it from the book and put it there; the hand is empty again.
    Ref<Placeable> Put(std::string_view name, Vec2 cell);

    /// The builder: opens the pause tablet's save-and-share page. Empty if it could not be reached.
    Ref<TabletSaveAndShareScreen> OpenSaveAndShare();
    /// The builder: chooses an upload of this type, public or not, and answers with the code it got ("ABCD-1234"),
    /// or an empty text.
    std::string UploadFromPauseTablet(LevelTypes type, bool published);
    /// A click on a button of the tablet, by its path below the page.
    void ClickOnScreen(Object& screen, const std::string& path);
    /// The builder: chooses an upload of this type, public or not, on the open page, without sending it.
    void ChooseUpload(Object& page, LevelTypes type, bool published);

    /// Every peer calls it; each answers with the builder's code.
    std::string ShareCode(const std::string& code);

    /// The fetcher: the real treehouse with one pad player.
    void OpenTreehouse();
    static UndergroundComputer& Computer();
    /// The fetcher: the pad player takes an animal and walks up to the computer, whose page the book then shows.
    void UseTheComputer();
    /// The fetcher: types the code and loads the level into the first custom door.
    [[nodiscard]] bool LoadCodeAtComputer(const std::string& code);

    std::unique_ptr<BackendProcess> backend;
    ImageHostStandIn imageHost;
    /// What the game gave the browser to open, which it never does in a test.
    std::vector<std::string> opened;
};

}  // namespace brambleton
