/*
 * Declares the home page component, whose click handlers are bound by name in Describe. Most link
 * buttons only forward a SocialLink, while the two reports also add the game's version.
 */
#pragma once

#include <string>

#include "game/core/types/social_link.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

class IMainMenu;
class TabletMainMenuOnlineIndicator;

/// The first page that the main menu player sees on the tablet: local play, online play and outside pages.
class TabletMainMenuHome : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once for each join.
    void Initialize(IMainMenu& control);

    void OnClickStartGame(PickCursor* cursor);
    // Takes a reference because the cursor is needed: its InventoryBookMenu leads back to the
    // tablet when sign-in is cancelled.
    void OnClickPlayOnline(PickCursor& cursor);
    void OnClickReddit(PickCursor*) { OpenLink(SocialLink::Reddit); }
    void OnClickTwitter(PickCursor*) { OpenLink(SocialLink::Twitter); }
    void OnClickDiscord(PickCursor*) { OpenLink(SocialLink::Discord); }
    void OnClickStore(PickCursor*) { OpenLink(SocialLink::Shop); }
    void OnClickFunReport(PickCursor* cursor);
    void OnClickBugReport(PickCursor* cursor);
    void OnClickPleaseUpdate(PickCursor* cursor);

    static void OpenExternalLink(const std::string& url, SocialLink linkType);

private:
    void OnUpdate() override;
    void OpenLink(SocialLink link);
    static Routine FadeOutAndLoad(Ref<Object> home);
    Routine OpenNetworkMenu();

    Ref<IMainMenu> mainMenuControl;
    Ref<TabletMainMenuOnlineIndicator> onlineIndicator;
    Ref<TabletButton> pleaseUpdateButton;
    // Latches on the first accepted start.
    bool startGameClicked = false;
    // Starts true so that the first update with matching versions hides the button. Starting at
    // false would leave it as the scene had it.
    bool showingPleaseUpdate = true;
};

}  // namespace brambleton
