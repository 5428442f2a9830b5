/*
 * Keeps a fixed row of vote cards in step with the state received from the host, and plays the
 * scene in which the cards leave. UpdateVotesFromClientState compares each slot with the last one
 * stored and passes only differences on to the cards. Distribute locks out these updates while its
 * routine runs, so the cards are not rewritten as they move. The canvas changes its sorting layer
 * for that time and gets it back at the end.
 */
#include "game/twitch/voting/twitch_vote_list_canvas_logic.h"

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/objects/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/net/lobby_manager.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_vote_display_logic.h"

namespace brambleton {
namespace {

constexpr const char* ShownLayer = "UI 3";
constexpr int ShownOrder = 200;
constexpr const char* DistributingLayer = "Background 4";
constexpr int DistributingOrder = -200;
// Just above the canvas's own order on that layer, so the pieces stay in front of it.
constexpr int DistributingCardOrder = -190;
constexpr float CardInterval = 0.05f;  ///< Seconds between two cards leaving.
constexpr float BeforeClearing = 2;
constexpr float AfterClearing = 3;

}  // namespace

REGISTER_COMPONENT(TwitchVoteListCanvasLogic);

void TwitchVoteListCanvasLogic::Describe(Fields& fields) {
    fields.Required("voteDisplayPanelTemplate", voteDisplayPanelTemplate);
    fields.Required("voteEntryList", voteEntryList);
    fields.Required("widgetContainer", widgetContainer);
    fields.Required("mustBeInPartyModeContainer", mustBeInPartyModeContainer);
    fields.Required("noVotesPanel", noVotesPanel);
    fields.Optional("noVotesPanelAnimator", noVotesPanelAnimator);
    fields.Required("channelName", channelName);
    fields.Required("numberOfVotesText", numberOfVotesText);
}

void TwitchVoteListCanvasLogic::OnCreate() {
    canvas = Find<Canvas>();
    // The number of cards is settled here; later updates fill or hide these cards and create no
    // more.
    for (int i = 0; i < TwitchChatController::NumVoteDisplayWidgets; ++i) {
        const Ref<TwitchVoteDisplayLogic> card = voteDisplayPanelTemplate.Instantiate({.parent = voteEntryList.Get()});
        card->GetObject().SetName("Card " + std::to_string(i + 1));
        card->ShowContents(false);
        voteDisplayPanels.push_back(card);
    }
}

void TwitchVoteListCanvasLogic::OnStart() {
    UpdateNumVotes();
}

void TwitchVoteListCanvasLogic::OnUpdate() {
    // Tried each frame until a camera is there, because RefreshCamera does nothing while there is
    // no session.
    if (canvas && !canvas->camera) RefreshCamera();
}

void TwitchVoteListCanvasLogic::RefreshCamera() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (canvas && session) canvas->camera = session->GetCurrentUICamera();
}

void TwitchVoteListCanvasLogic::UpdateNumVotes() {
    numberOfVotesText->SetText(fmt::format(
        "{} {}", numberOfVotes,
        Localization::Translate(numberOfVotes == 1 ? "Twitch Voting/Num Votes Singular" : "Twitch Voting/Num Votes")));
}

void TwitchVoteListCanvasLogic::SetVisible(bool show, bool inPartyMode, bool inGame) {
    if (GetObject().IsActive() != show) {
        GetObject().SetActive(show);
        if (show) RefreshCamera();
    }
    // Set even when the object's own state did not change, since the modes can change while it is
    // visible. In a game outside party mode, neither container is displayed.
    mustBeInPartyModeContainer->SetActive(show && !inPartyMode && !inGame);
    widgetContainer->SetActive(show && inPartyMode);
}

void TwitchVoteListCanvasLogic::UpdateVotesFromClientState(const TwitchChatClientState& state) {
    // A state that arrives during the animation is dropped, and the stored one stays. The first
    // call afterwards therefore still sees every difference and catches up.
    if (animatingDontUpdateContent) return;
    const std::vector<TwitchChatClientState::VoteState>& slots = state.SyncListVoteStates;
    const int count = static_cast<int>(voteDisplayPanels.size());
    // The first comparison starts from what the cards hold, so a card already up to date is not
    // set again.
    if (!lastVoteStates) {
        lastVoteStates.emplace();
        for (const Ref<TwitchVoteDisplayLogic>& card : voteDisplayPanels) {
            lastVoteStates->push_back({card->LastPickableIndex(), card->LastVoteCount(), false});
        }
    }

    const std::vector<std::string>& shortNames = TwitchChatController::ItemShortNames();
    // A slot that the host did not send, or that names no piece of this catalogue, is an empty one.
    const auto slotAt = [&](int i) {
        TwitchChatClientState::VoteState slot =
            i < static_cast<int>(slots.size()) ? slots[i] : TwitchChatClientState::VoteState{};
        // This check also keeps the lookup in shortNames further down within its range.
        if (slot.pickableIndex != -1 && !IsValidIndex(shortNames, slot.pickableIndex)) slot = {};
        return slot;
    };

    bool anyShown = false;
    // Visibility comes before the names: SetItemName reads it to decide whether a new copy of the
    // piece is active.
    for (int i = 0; i < count; ++i) {
        const bool shows = slotAt(i).pickableIndex != -1;
        voteDisplayPanels[i]->ShowContents(shows);
        anyShown |= shows;
    }
    if (!anyShown) {
        // Read before the panel is switched on, so the fade plays only when the panel appears and
        // not on each update without votes.
        const bool wasActive = noVotesPanel->IsActive();
        noVotesPanel->SetActive(true);
        if (!wasActive && noVotesPanelAnimator && noVotesPanelAnimator->HasParameter("FadeIn")) {
            noVotesPanelAnimator->SetTrigger("FadeIn");
        }
    } else {
        noVotesPanel->SetActive(false);
    }
    if (channelName->Text() != state.channelName) channelName->SetText(state.channelName);
    if (state.NumberOfVotes != numberOfVotes) {
        numberOfVotes = state.NumberOfVotes;
        UpdateNumVotes();
    }

    for (int i = 0; i < count; ++i) {
        const TwitchChatClientState::VoteState slot = slotAt(i);
        TwitchChatClientState::VoteState& stored = (*lastVoteStates)[i];
        TwitchVoteDisplayLogic& card = *voteDisplayPanels[i];
        if (slot.pickableIndex != stored.pickableIndex) {
            // The short name passed here is only the fallback for a piece that has no word in the
            // current language.
            card.SetItemName(slot.pickableIndex == -1 ? "None" : shortNames[slot.pickableIndex], slot.pickableIndex);
        }
        if (slot.votes != stored.votes) card.SetVoteCount(slot.votes);
        if (slot.newVotes != stored.newVotes) card.TriggerNewVoteAnimation();
        if (slot.pickableIndex != stored.pickableIndex || slot.votes != stored.votes) stored = slot;
    }
}

void TwitchVoteListCanvasLogic::DistributeVotes(int numberIntoPartyBox) {
    StartRoutine(Distribute(numberIntoPartyBox));
}

Routine TwitchVoteListCanvasLogic::Distribute(int numberIntoPartyBox) {
    if (canvas) {
        canvas->sortingLayer = SortingLayer::Named(DistributingLayer);
        canvas->order = DistributingOrder;
    }
    // Set before the first wait, so no update can change a card once the cards begin to leave.
    animatingDontUpdateContent = true;
    if (!voteDisplayPanels.empty() && voteDisplayPanels.front()->LastVoteCount() != 0) {
        Audio::Post("UI_Twitch_Added_To_Party_Box", GetObject());
    }
    // From the last card to the first, with each card moving in its own routine, so the movements
    // overlap. With 5 cards and 2 for the box, cards 4, 3 and 2 drop, then 1 and 0 go to the
    // centre.
    for (int i = static_cast<int>(voteDisplayPanels.size()) - 1; i >= 0; --i) {
        TwitchVoteDisplayLogic& card = *voteDisplayPanels[i];
        card.SetUILayer(DistributingLayer, DistributingCardOrder);
        i < numberIntoPartyBox ? card.AnimateToCenter() : card.AnimateOffScreen();
        co_await Seconds(CardInterval);
    }
    // Longer than a card's default movement of one second, so by then the last card is back in its
    // slot and hidden. A longer animationTime on the cards needs a matching wait here.
    co_await Seconds(BeforeClearing);
    // Fetched only after the wait, since the controller may be gone by then.
    if (TwitchChatController* controller = TwitchChatController::Instance()) controller->EndAnimation();
    co_await Seconds(AfterClearing);
    // Updates stay locked for the whole second wait too, and are let in again just before the
    // canvas returns to its usual layer.
    animatingDontUpdateContent = false;
    if (canvas) {
        canvas->sortingLayer = SortingLayer::Named(ShownLayer);
        canvas->order = ShownOrder;
    }
}

void TwitchVoteListCanvasLogic::OnLocalizationLanguageChange() {
    for (const Ref<TwitchVoteDisplayLogic>& card : voteDisplayPanels) card->UpdateLocalizedItemName();
    // Called directly because the number itself has not changed, and an update would therefore
    // leave the old language in place.
    UpdateNumVotes();
}

}  // namespace brambleton
