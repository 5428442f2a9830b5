#pragma once

#include <functional>
#include <string>

#include "engine/scene/routines/routine.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class ChallengeScoreboard;
class TabletButton;
class TabletPlayButtonController;
class TabletSubdialogController;
class TabletTextLabel;
class UGCNameTag;
class UiImage;

/// The tablet's screen about the custom level being played, reached from the pause menu: its name, author and code.
/// Players mark it as a favourite, copy its code, keep a copy on this device and share it, uploading it first when it
/// has no code yet; the host may play it again in another mode. The challenge board shares through it too.
class TabletLoadedLevelScreen : public TabletScreen {
public:
    /// Name, formatted code and picture link, which may be empty.
    using ShareFunction = std::function<void(const std::string&, const std::string&, const std::string&)>;

    void Describe(Fields& fields) override;

    /// The screen of the level being played; empty while there is none.
    static Ref<TabletLoadedLevelScreen> Instance() { return instance; }

    bool CurrentlyInSnapshot() const { return currentlyInSnapshot; }
    bool UsingCode() const { return usingCode; }
    const std::string& LocalSaveName() const { return localSaveName; }

    void Initialize();
    void UpdateFavoriteButtonText();
    void EnableCodeSection(const std::string& formattedCode);
    void ReloadLevelInNewMode();

    void OnClickToggleFavorite(PickCursor* cursor = nullptr);
    void OnClickCopyToClipboard(PickCursor* cursor = nullptr);
    void OnClickSaveLocally(PickCursor* cursor = nullptr);
    void OnClickRedditShareButton(PickCursor* cursor = nullptr);
    void OnClickTwitterShareButton(PickCursor* cursor = nullptr);
    void OnClickImgurShareButton(PickCursor* cursor = nullptr);
    void OnClickGetCurrentSnapshotCode(PickCursor* cursor = nullptr);
    void OnClickChallengeTwitterShareButton(ChallengeScoreboard& scoreboard);
    void OnClickChallengeRedditShareButton(ChallengeScoreboard& scoreboard);
    void OnClickShareButtonBase(ShareFunction share, bool challengeScoreboardScreenshot);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowPublishPage(const Ref<Object>& page);
    /// Formatted.
    std::string ShownCode() const;
    void FailSave(const std::string& logLine);
    Routine FadeAndReloadScene();

    static inline Ref<TabletLoadedLevelScreen> instance;

    Ref<TabletTextLabel> levelNameText;
    Ref<TabletTextLabel> snapshotCodeText;
    Ref<TabletSubdialogController> publishAreaController;
    Ref<Object> publishAreaSpinnerRect;
    Ref<Object> publishAreaPublishButtonRect;
    Ref<Object> publishAreaCodeRect;
    Ref<TabletButton> toggleFavoriteButton;
    Ref<TabletTextLabel> toggleFavoriteButtonText;
    Ref<UiImage> favStar;
    Ref<TabletButton> saveLocalCopyButton;
    Ref<UGCNameTag> authorNametag;
    Ref<TabletPlayButtonController> playButtons;
    std::string localSaveName;
    bool currentlyInSnapshot = false;
    bool usingCode = false;
    bool initialized = false;
    RoutineHandle reload;
};

}  // namespace brambleton
