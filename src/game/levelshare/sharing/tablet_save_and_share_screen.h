#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/routines/routine.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/core/types/level_types.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class GameSparksQuery;
class QuickSaver;
class TabletButton;
class TabletDisableGroup;
class TabletPlayButtonController;
class TabletSimpleAnimator;
class TabletTextLabel;
class TabletToggleButtonGroup;
class TextField;
class UiImage;

/// The tablet's screen on which the players of a level keep what they built: as a file on this device, or uploaded
/// for a code that friends can type in, public or unlisted, as a challenge or a versus level. Once it is kept, the
/// host may play it again in another mode, and an uploaded level can be shared. Its body is split between the form
/// (this header's .cpp) and the upload, the local save and the reload (tablet_save_and_share_upload.cpp).
class TabletSaveAndShareScreen : public TabletScreen, public IGameEventListener {
public:
    enum class UploadError { None = 0, Generic = 1, NoConnection = 2, NotSignedIn = 3 };

    /// Name, formatted code and image link (which may be empty).
    using ShareFunction = std::function<void(const std::string&, const std::string&, const std::string&)>;
    /// The image link, or none when the picture could not be made or sent.
    using ImageLinkCallback = std::function<void(std::optional<std::string>)>;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;
    void ChangeListener(bool adding);

    void RecalculateLevelFullness();
    void ResetButton(bool eraseName, bool resetToggles);
    void UpdatePublishButtons();
    void UpdateSaveModifiersButton();
    void SetNameInputFieldInteractable(bool onOff);

    void OnClickGetShareableCodeButton(PickCursor* cursor = nullptr);
    void OnClickSaveLocally(PickCursor* pickCursor);
    void OnClickReset(PickCursor* = nullptr) { ResetButton(true, true); }
    void OnSnapshotNameChanged() { ResetButton(false, false); }
    void OnClickShareLocalToggle();
    void OnClickLevelTypeToggle();
    void OnClickPublicUnlistedToggle();
    void OnClickSaveModifiersButton(PickCursor* pickCursor);
    void OnClickNameEntryField(PickCursor* pickCursor);
    void OnClickTwitterShareButton(PickCursor* = nullptr);
    void OnClickRedditShareButton(PickCursor* = nullptr);
    void OnClickImgurShareButton(PickCursor* = nullptr);
    void ReloadLevelInNewMode();

    void ShowNameInput(bool onOff, bool reset);
    void ShowLevelType(bool onOff, bool reset);
    void ShowPublicUnlisted(bool onOff, bool reset);
    void ShowFormPart(Object* container, TabletToggleButtonGroup* toggleGroup, bool onOff, bool reset);

    LevelTypes GetSelectedLevelType() const;
    void UploadCurrentSnapshotBase(bool includeScreenshot, ShareFunction shareFunc);
    void OnUploadFailed(UploadError error);
    /// The end of an upload that `UploadCurrentSnapshotBase` started: a code of eight letters and digits goes on
    /// display and gets the thumbnail; anything else fails the upload.
    void OnUploadAnswered(GameSparksQuery& query, const std::string& name, bool published, bool includeScreenshot,
                          const ShareFunction& shareFunc, const Bytes& thumbnail);
    static bool PlayingAlone();

    /// Renders the level (or the level above the challenge board) and sends it to the image host. `onImgurURL`
    /// runs exactly once: with the page link, or the direct image link, or with none on any failure.
    static void UploadBigScreenshotToImgur(const std::string& snapshotName, const std::string& formattedCode,
                                           bool linkImageDirectly, ImageLinkCallback onImgurURL,
                                           bool ChallengeScoreboardScreenShot);
    static Routine DoImgurUpload(Bytes bytes, std::string snapshotName, std::string formattedCode,
                                 bool linkImageDirectly, ImageLinkCallback onImgurURL);
    static void ShowUploadError(UploadError error);
    /// Tells the clients, covers the screen, and then loads the level's scene again in the mode of the settings; the
    /// next level is whatever `QuickSaver::levelPortalXml` holds. Pickable buttons are blocked until then.
    static Routine FadeAndReload(PlayedSnapshotInfo info);

    // The state of the form; -1 is "not chosen".
    int shareLocalValue = -1;      ///< 0 uploads for a code, 1 keeps it on this device.
    int levelTypeValue = -1;       ///< 0 challenge, 1 versus.
    int publicUnlistedValue = -1;  ///< 0 public, 1 unlisted.

    bool levelDirty = false;
    std::shared_ptr<GameSparksQuery> currentQuery;
    bool clipboardCopyEnabled = false;
    std::optional<std::string> lastUploadedSnapshotName;
    std::string lastUploadedSnapshotCode;  ///< Formatted; kept until the next upload.
    int lastLevelFullnessScore = 0;
    bool Uploadscreenshot = true;
    bool saveModifiers = true;
    bool hide_online_ugc_features = false;
    bool hide_offline_ugc_features = false;
    bool DebugSimulateUGCBlocked = false;
    bool DebugSimulateNotSignedIn = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// The level snapshot component of the round in play, if there is one.
    static QuickSaver* CurrentSaver();
    static bool CurrentLevelHasGoal();
    bool OmitModifiers() const;
    void SetUpForm();
    void LockForm();
    void UnlockForm();
    void ShowCodeDisplay(bool onOff);
    void OnPiecePlaced(int cost);
    void ShowUploadedCode(const std::string& name, const std::string& formatted, bool published);
    void OnLocalSaveDone(bool success, const std::string& filename);
    void ShareAtOnce(const ShareFunction& shareFunc);
    void StepLocalSaveCountLine();
    Routine FadeAndReloadScene();

    Ref<Object> codeDisplayContainer;
    Ref<TabletTextLabel> codeDisplayText;
    Ref<TextField> nameEntryField;
    Ref<UiImage> nameEntryFieldBackground;
    Ref<TabletSimpleAnimator> nameEntryFieldAnimator;
    Ref<TabletDisableGroup> nameEntryFieldDisableGroup;
    Ref<TabletTextLabel> levelFullnessText;
    Ref<Object> levelFullnessWarningText;
    Ref<TabletButton> saveModifiersButton;
    Ref<Object> saveModifiersXImage;
    Ref<TabletButton> publishButton;
    Ref<TabletTextLabel> publishButtonText;
    Ref<TabletToggleButtonGroup> shareLocalToggleGroup;
    Ref<TabletToggleButtonGroup> levelTypeToggleGroup;
    Ref<TabletToggleButtonGroup> publicUnlistedToggleGroup;
    Ref<TabletDisableGroup> levelTypeDisableGroup;
    Ref<TabletDisableGroup> shareLocalDisableGroup;
    Ref<TabletDisableGroup> publicUnlistedDisableGroup;
    Ref<Object> shareLocalContainer;
    Ref<Object> publicUnlistedContainer;
    Ref<Object> publishButtonsContainer;
    Ref<Object> localSaveButtonContainer;
    Ref<Object> ShareLevelContainer;
    Ref<Object> NameInputContainer;
    Ref<Object> formSectionContainer;
    Ref<Object> restrictUGCOnlineMessage;
    Ref<Object> restrictUGCOfflineMessage;
    Ref<Object> localScoreSaveWarning;
    Ref<Object> localSaveStorageLine;
    Ref<Object> localSaveStorageCalculating;
    Ref<TabletTextLabel> localSaveStorageValue;
    Ref<TabletPlayButtonController> playButtons;
    RoutineHandle reload;
    bool listening = false;
    bool formAwaitsTablet = false;
};

}  // namespace brambleton
