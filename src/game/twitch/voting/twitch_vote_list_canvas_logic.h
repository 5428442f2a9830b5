#pragma once

#include <optional>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/routines/routine.h"
#include "game/twitch/voting/twitch_chat_client_state.h"

namespace brambleton {

class Animator;
class Canvas;
class Label;
class TwitchVoteDisplayLogic;

/// The running vote on every peer: the channel, how many viewers vote, and eight cards of the leading pieces. It
/// follows the vote state, and can send the winners into the party box and the others away.
class TwitchVoteListCanvasLogic : public Component {
public:
    void Describe(Fields& fields) override;

    void SetVisible(bool show, bool inPartyMode, bool inGame);
    void UpdateVotesFromClientState(const TwitchChatClientState& state);
    void DistributeVotes(int numberIntoPartyBox);
    void OnLocalizationLanguageChange();
    void UpdateNumVotes();
    void RefreshCamera();

    const std::vector<Ref<TwitchVoteDisplayLogic>>& Widgets() const { return voteDisplayPanels; }
    bool Animating() const { return animatingDontUpdateContent; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    Routine Distribute(int numberIntoPartyBox);

    Template<TwitchVoteDisplayLogic> voteDisplayPanelTemplate;
    Ref<Object> voteEntryList;
    Ref<Object> widgetContainer;
    Ref<Object> mustBeInPartyModeContainer;
    Ref<Object> noVotesPanel;
    Ref<Animator> noVotesPanelAnimator;
    Ref<Label> channelName;
    Ref<Label> numberOfVotesText;

    std::vector<Ref<TwitchVoteDisplayLogic>> voteDisplayPanels;
    std::optional<std::vector<TwitchChatClientState::VoteState>> lastVoteStates;
    bool animatingDontUpdateContent = false;
    int numberOfVotes = 0;
    Ref<Canvas> canvas;
};

}  // namespace brambleton
