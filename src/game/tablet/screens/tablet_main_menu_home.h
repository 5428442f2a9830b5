#pragma once

#include <string>

#include "game/platform/analytic_event.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

class MainMenuControl;
class TabletMainMenuOnlineIndicator;

/// The first page that the main menu player sees on the tablet: local play, online play and outside pages.
class TabletMainMenuHome : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once for each join.
    void Initialize(MainMenuControl& control);

    void OnClickStartGame(PickCursor* cursor);
    void OnClickPlayOnline(PickCursor& cursor);
    void OnClickReddit(PickCursor*) { OpenLink(AnalyticEvent::SocialLink::Reddit); }
    void OnClickTwitter(PickCursor*) { OpenLink(AnalyticEvent::SocialLink::Twitter); }
    void OnClickDiscord(PickCursor*) { OpenLink(AnalyticEvent::SocialLink::Discord); }
    void OnClickStore(PickCursor*) { OpenLink(AnalyticEvent::SocialLink::Shop); }
    void OnClickFunReport(PickCursor* cursor);
    void OnClickBugReport(PickCursor* cursor);
    void OnClickPleaseUpdate(PickCursor* cursor);

    static void OpenExternalLink(const std::string& url, AnalyticEvent::SocialLink linkType);

private:
    void OnUpdate() override;
    void OpenLink(AnalyticEvent::SocialLink link);
    static Routine FadeOutAndLoad(Ref<Object> home);
    Routine OpenNetworkMenu();

    Ref<MainMenuControl> mainMenuControl;
    Ref<TabletMainMenuOnlineIndicator> onlineIndicator;
    Ref<TabletButton> pleaseUpdateButton;
    bool startGameClicked = false;
    bool showingPleaseUpdate = true;
};

}  // namespace brambleton
