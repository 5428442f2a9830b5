/*
 * Keeps the one vote controller alive across scenes and drives it every frame. OnStart builds the
 * name tables that the tally relies on, then registers for events and starts the chat client. Each
 * update drops a lapsed vote state, rereads the allowed pieces if asked to, follows the channel
 * named in the settings, publishes changed slots when hosting, and last draws the vote list and
 * the voter banner. Votes arrive between updates and only raise mustSendUpdate, so the synced
 * state is written from here at a steady point of the frame. Host and guest take different paths:
 * a guest joins a channel but draws what the host has published.
 */
#include "game/twitch/twitch_chat_controller.h"

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/input/keyboard.h"
#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pickable_block.h"
#include "game/net/lobby_manager.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/twitch/voting/twitch_chat_client_state.h"
#include "game/twitch/voting/twitch_name_fireworks.h"
#include "game/twitch/voting/twitch_term_mapper.h"
#include "game/twitch/voting/twitch_vote_list_canvas_logic.h"

namespace brambleton {
namespace {

constexpr float VoterInterval = 0.333f;  ///< Seconds between two names on the banner.
constexpr float VoterQueueSeconds = 5;   ///< A long queue is shown within about this time.
constexpr int LongVoterQueue = 11;
constexpr int FakeVotesAtOnce = 100;
constexpr int FakeFireworkNames = 20;

}  // namespace

REGISTER_COMPONENT(TwitchChatController);

// The optional references may be null, so each use of them tests first; without them the vote
// still counts and only its display is missing.
void TwitchChatController::Describe(Fields& fields) {
    fields.Required("twitchChatterTemplate", twitchChatterTemplate);
    fields.Required("twitchChatClientStateTemplate", twitchChatClientStateTemplate);
    fields.Required("twitchNameFireworksTemplate", twitchNameFireworksTemplate);
    fields.Optional("userVotedText", userVotedText);
    fields.Optional("userVotedAnimator", userVotedAnimator);
    fields.Optional("voteListCanvasLogic", voteListCanvasLogic);
}

bool TwitchChatController::Hosting() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->IsHost();
}

// The first controller becomes the instance and outlives scene changes. A further one, brought in
// by a scene that loads again, destroys its own object and leaves the instance as it is.
void TwitchChatController::OnCreate() {
    if (instance && instance != this) {
        GetObject().Destroy();
    } else {
        instance = this;
        GetObject().KeepAcrossScenes();
    }
    ItemShortNames();
    TwitchTermMapper::Initialize();
    // Any scene other than these two counts as in game. The direct call covers the scene that is
    // already loaded, as the signal tells only of later changes.
    const auto follow = [](const std::string& scene) { isInGame = scene != "TreeHouseLobby" && scene != "MainMenu"; };
    follow(Scene::Name());
    Scene::Changed.Connect(*this, [follow](const std::string&, const std::string& now) { follow(now); });
}

void TwitchChatController::OnStart() {
    const std::vector<std::string>& shortNames = ItemShortNames();
    for (int index = 0; index < static_cast<int>(shortNames.size()); ++index) {
        const std::string& shortName = shortNames[index];
        // Names, tally and groups all get the same keys here. The zero entry in voteTally fixes
        // the catalogue order that later breaks ties, and several indices that share a short name
        // end up in one group, so they are voted for together.
        validItemNames.insert(shortName);
        voteTally[shortName];
        itemGroups[shortName].push_back(index);
    }
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        const Ref<PickableBlock> pickable = catalogue.GetPickableByIndex(index);
        if (!pickable) continue;
        // emplace keeps the first index when a name comes twice; the later one is only logged.
        if (!pickableNameToIndex.emplace(pickable->GetObject().Name(), index).second) {
            Log::Error("The pickable block {} is used in multiple placeables.", pickable->GetObject().Name());
        }
    }
    // Has to follow the loop above, since it walks itemGroups and would allow nothing while they
    // are empty.
    UpdateAllowedItems();

    GameEventManager::ChangeListener<StartPhaseEvent, PickBlockEvent, PiecePlacedEvent, NetworkMessageReceivedEvent,
                                     LanguageChangeEvent>(this, true);
    StartChatClient();
    SetShowTwitchChat(false);
    if (voteListCanvasLogic) voteListCanvasLogic->GetObject().SetActive(false);
}

void TwitchChatController::OnDestroy() {
    GameEventManager::RemoveListenerFromAll(this);
    // Only the registered controller clears the pointer. A duplicate that is being destroyed must
    // leave the live one in place.
    if (instance == this) instance = nullptr;
}

void TwitchChatController::OnUpdate() {
    currentTimestamp += Time::UnscaledDelta();
    // Has to run before the host branch: InitializeTwitchChatClientState returns at once while a
    // state is held, so a lapsed one would keep a new one from being spawned.
    if (twitchChatClientState && twitchChatClientState->Lapsed()) {
        // Left over from a session that has ended, on a client too: it would go on showing the last votes.
        twitchChatClientState->GetObject().Destroy();
        twitchChatClientState = nullptr;
    }
    if (allowedItemsStale) {
        allowedItemsStale = false;
        UpdateAllowedItems();
    }
    GameSettings& settings = GameSettings::GetInstance();
    if (Hosting()) {
        FollowChannelAsHost(settings);
        const bool show = settings.showTwitchChat && settings.enableTwitchVoting;
        if (show != twitchChatShown) SetShowTwitchChat(show);
        // However many votes came in since the last frame, they go out as one publication.
        // PublishSlots reads newVoteForAnimation to decide which slots flip, so the list is
        // emptied only afterwards. While there is no state the flag stays up, and the slots are
        // published once there is one.
        if (mustSendUpdate && twitchChatClientState) {
            PublishSlots();
            newVoteForAnimation.clear();
            mustSendUpdate = false;
        }
        if (GameState::DebugMode) DeveloperKeys();
    } else if (settings.enableTwitchVoting) {
        FollowChannelAsGuest(settings);
    }
    ShowVoteList();
    ShowNextVoter();
}

// Runs every frame but acts only on a difference. No channel and an empty name compare equal, so
// an empty setting causes no joining. With "bar" joined and "Foo" in the settings, it leaves
// "bar", stores "foo" and joins that. Turning voting off resets the channel, so turning it on
// again sees a difference and joins anew.
void TwitchChatController::FollowChannelAsHost(GameSettings& settings) {
    if (settings.enableTwitchVoting) {
        InitializeTwitchChatClientState();
        const std::string channel = ToLower(settings.twitchChannelName);
        if (channel != currentChannel.value_or("") || joinedInLobby) {
            joinedInLobby = false;
            // LeaveCurrentChannel works on the old currentChannel and then resets it, so the new
            // name can be stored only after it.
            LeaveCurrentChannel();
            currentChannel = channel;
            if (twitchChatClientState) twitchChatClientState->channelName = channel;
            if (!channel.empty()) {
                JoinChannel(channel);
                InitializeTwitchChatClientState();
            }
        }
    } else if (currentChannel && !currentChannel->empty()) {
        LeaveCurrentChannel();
        if (twitchChatClientState) twitchChatClientState->GetObject().Destroy();
        twitchChatClientState = nullptr;
    }
}

void TwitchChatController::FollowChannelAsGuest(GameSettings& settings) {
    const std::string channel = ToLower(settings.twitchChannelName);
    // Stops a second join in the following frames. An empty name is stored too, which ends the old
    // membership without starting another.
    if (channel == currentChannel.value_or("")) return;
    LeaveCurrentChannel();
    currentChannel = channel;
    // Once this peer hosts, the channel is joined again for the vote state.
    joinedInLobby = true;
    if (!channel.empty()) JoinChannel(channel);
}

void TwitchChatController::InitializeTwitchChatClientState() {
    if (twitchChatClientState || !Net::IsHost() || !twitchChatClientStateTemplate) return;
    const Ref<TwitchChatClientState> state = twitchChatClientStateTemplate.Instantiate({.parent = &GetObject()});
    twitchChatClientState = state;
    // The slots are filled before spawning, so the state never goes out with a list of another
    // length. ClearVotes then starts the tally from nothing, in step with the new state's vote
    // count of 0, and raises mustSendUpdate.
    state->SyncListVoteStates.assign(NumVoteDisplayWidgets, {});
    Net::Spawn(state->GetObject());
    ClearVotes();
    state->channelName = currentChannel.value_or("");
}

void TwitchChatController::ShowVoteList() {
    if (!voteListCanvasLogic) return;
    if (!twitchChatClientState) return voteListCanvasLogic->SetVisible(false, false, false);
    TwitchChatClientState& state = *twitchChatClientState;
    // Only the authority may write the flag. ShouldDisplayWidget is false on a peer that does not
    // host, so without this test a client would overwrite the host's true with false and hide its
    // list.
    if (state.HasAuthority() && ShouldDisplayWidget() != state.showTwitchVoteWidget) {
        state.showTwitchVoteWidget = ShouldDisplayWidget();
    }
    const bool party = GameSettings::GetInstance().GameMode() == GameMode::PARTY;
    voteListCanvasLogic->SetVisible(state.showTwitchVoteWidget, party, isInGame);
    if (state.showTwitchVoteWidget) voteListCanvasLogic->UpdateVotesFromClientState(state);
}

void TwitchChatController::ShowNextVoter() {
    // The time also runs while nobody waits, so the first name after a pause is shown at once.
    // Unscaled time keeps the banner going when the game is slowed.
    lastUsernameDisplayTime += Time::UnscaledDelta();
    if (votedUsernames.empty() || !twitchChatClientState || !twitchChatClientState->showTwitchVoteWidget) return;
    const int waiting = static_cast<int>(votedUsernames.size());
    // With 10 names waiting the interval is 0.333 s. With 11 the quotient 5 / 11 = 0.45 is larger,
    // so the cap still holds; from 16 names on it gets shorter, 20 giving 0.25 s and 100 giving
    // 0.05 s. It is worked out again for each name, so the pace eases as the queue drains. At most
    // one name is taken per frame.
    const float interval =
        waiting < LongVoterQueue ? VoterInterval : std::min(VoterQueueSeconds / waiting, VoterInterval);
    if (lastUsernameDisplayTime < interval) return;
    const std::string name = votedUsernames.front();
    votedUsernames.pop_front();
    if (userVotedText) userVotedText->SetText(Localization::Translate("Twitch Voting/User Voted", name));
    if (userVotedAnimator) userVotedAnimator->Play("UserVotedShow", 0);
    lastUsernameDisplayTime = 0;
}

void TwitchChatController::EnqueueVotedUsername(const std::string& username) {
    votedUsernames.push_back(username);
}

void TwitchChatController::ClearVotedUsernames() {
    votedUsernames.clear();
    if (userVotedText && userVotedAnimator) userVotedAnimator->Play("UserVotedShow", 1);
}

void TwitchChatController::DistributeVotes(int numberToPutIntoPartyBox) {
    if (voteListCanvasLogic) voteListCanvasLogic->DistributeVotes(numberToPutIntoPartyBox);
}

void TwitchChatController::EndAnimation() {
    ClearVotes();
}

void TwitchChatController::OnLocalizationLanguageChange() {
    if (instance && instance->voteListCanvasLogic) instance->voteListCanvasLogic->OnLocalizationLanguageChange();
}

void TwitchChatController::SpawnNameFireworks(const std::vector<std::string>& names, Vec3 position) {
    if (!twitchNameFireworksTemplate) return;
    const Ref<TwitchNameFireworks> fireworks = twitchNameFireworksTemplate.Instantiate({.position = position});
    fireworks->Initialize(names);
}

// Decides whether phases and picks are acted on in handleEvent. AddVote does not ask it and tests
// only for hosting.
bool TwitchChatController::ShouldTallyTwitchVotes() const {
    const GameSettings& settings = GameSettings::GetInstance();
    return Hosting() && settings.enableTwitchVoting && settings.GameMode() == GameMode::PARTY &&
           settings.partyBoxMode != PartyBoxMode::Disabled;
}

bool TwitchChatController::ShouldDisplayWidget() const {
    // The connected flag is set by the channel's room state and not by the join request, so the
    // list appears only after the server has answered.
    return Hosting() && GameSettings::GetInstance().enableTwitchVoting && currentChannelConnected;
}

void TwitchChatController::DeveloperKeys() {
    if (Keyboard::WentUp(debugPrintChannelsKeyCode)) {
        std::string lines = "Joined channels:\n";
        for (const std::string& channel : joinedChannels) lines += channel + "\n";
        Log::Info("{}", lines);
    }
    if (Keyboard::WentUp(debugFakeVoteKeyCode)) AddFakeVote();
    if (Keyboard::WentUp(debugFakeVote100KeyCode)) {
        // The random names can repeat, and a repeated name changes its earlier vote instead of
        // adding one, so a hundred calls may give fewer than a hundred voters.
        for (int i = 0; i < FakeVotesAtOnce; ++i) AddFakeVote();
    }
    if (Keyboard::WentUp(debugPrintVotesKeyCode)) {
        std::string lines = "Votes:\n";
        for (const auto& [user, vote] : userVotes) lines += user + " : " + vote + "\n";
        Log::Info("{}", lines);
    }
    if (Keyboard::WentUp(debugTestFireworksKeyCode) && voteListCanvasLogic && twitchNameFireworksTemplate) {
        std::vector<std::string> names;
        for (int i = 0; i < FakeFireworkNames; ++i) names.push_back(GetRandomFakeUsername());
        const Ref<TwitchNameFireworks> fireworks =
            twitchNameFireworksTemplate.Instantiate({.parent = &voteListCanvasLogic->GetObject()});
        fireworks->Initialize(names);
    }
}

}  // namespace brambleton
