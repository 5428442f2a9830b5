#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/input/key_code.h"
#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "engine/system/math/math.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Animator;
class GameSettings;
class HttpRequest;
class Label;
class TwitchChatClient;
class TwitchChatClientState;
class TwitchNameFireworks;
class TwitchVoteListCanvasLogic;
namespace TwitchChatterBRT {
struct TwitchChatMessage;
struct TwitchServerMessage;
}  // namespace TwitchChatterBRT

/// The viewers' vote for pieces. It joins the host's stream channel, turns one-word chat messages into votes, keeps
/// the tally on the host and publishes the leading pieces to every peer through the vote state; when a party round's
/// placing starts it puts the winners into the party box. One lives for the whole run.
class TwitchChatController : public Component, public IGameEventListener {
public:
    static constexpr int NumVoteDisplayWidgets = 8;

    /// The controller of the run, or null.
    static TwitchChatController* Instance() { return instance.Get(); }

    /// This edition's stores offer no stream integration of their own; the vote runs all the same.
    static bool PlatformHasTwitchIntegration() { return false; }

    /// The vote's short name of each catalogue index; empty for a piece that cannot be voted for.
    static const std::vector<std::string>& ItemShortNames();

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// The host counts votes: voting is on and a party with a party box is played.
    bool ShouldTallyTwitchVotes() const;
    /// The host shows the vote list: voting is on and the channel is joined.
    bool ShouldDisplayWidget() const;

    /// The vote list's distribution is over: the votes start anew.
    void EndAnimation();
    static void OnLocalizationLanguageChange();

    void EnqueueVotedUsername(const std::string& username);
    void ClearVotedUsernames();
    void DistributeVotes(int numberToPutIntoPartyBox);
    void SpawnNameFireworks(const std::vector<std::string>& names, Vec3 position);

    /// The word is lower case. A word that names no votable piece, or one that the rules leave out, is ignored.
    void AddVote(const std::string& username, const std::string& word);
    void ClearVotes();
    /// An index outside the catalogue is ignored.
    void ClearVotesForItem(int pickableIndex);
    void UpdateAllowedItems();
    void LeaveCurrentChannel();
    void SetShowTwitchChat(bool show);
    void InitializeTwitchChatClientState();
    void CheckChannelNameValidity(const std::string& channelName, std::function<void(const HttpRequest&)> completion);
    void AddFakeVote();
    static std::string GetRandomFakeUsername();

    /// Reads a chat message's text as a vote when it is one word.
    void OnReceiveChatMessage(const std::string& userName, const std::string& plainText);
    void OnReceiveServerMessage(const std::string& rawText);

    int VotesFor(const std::string& shortName) const;
    const std::vector<std::string>& VotedUserNamesFor(int pickableIndex) const;
    const OrderedMap<std::string, std::string>& UserVotes() const { return userVotes; }
    const std::optional<std::string>& CurrentChannel() const { return currentChannel; }
    Ref<TwitchChatClient> ChatClient() const { return chatClient; }
    Ref<TwitchVoteListCanvasLogic> VoteList() const { return voteListCanvasLogic; }

    bool currentChannelConnected = false;  ///< The channel's room state has come.
    bool tryingToConnect = false;
    bool invalidChannelFlag = false;  ///< The last channel name was refused; editing the name clears it.
    Ref<TwitchChatClientState> twitchChatClientState;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// A session is open and this peer hosts it.
    static bool Hosting();
    void FollowChannelAsHost(GameSettings& settings);
    void FollowChannelAsGuest(GameSettings& settings);
    void JoinChannel(const std::string& channel);
    void PublishSlots();
    void ShowVoteList();
    void ShowNextVoter();
    void DeveloperKeys();
    void DistributeIntoPartyBox();
    int NumberOfPiecesToChoose() const;
    void OnPiecePlaced(int playerNumber, const std::string& pieceName, Vec3 position);
    void OnPickBlock(int playerNumber, bool isTwitchItem);
    void OnRuleMessage(const GameEvent& event);
    void SetFirstVoteTime(const std::string& shortName);
    int CountUsersWithAVote() const { return Count(userVotes); }
    void StartChatClient();
    void OnChatMessage(const TwitchChatterBRT::TwitchChatMessage& message);
    void OnServerMessage(const TwitchChatterBRT::TwitchServerMessage& message);

    static inline Ref<TwitchChatController> instance;
    static inline std::vector<std::string> itemShortNames;
    static inline bool itemShortNamesBuilt = false;
    static inline bool isInGame = false;

    // From the scene.
    Template<TwitchChatClient> twitchChatterTemplate;
    Template<TwitchChatClientState> twitchChatClientStateTemplate;
    Template<TwitchNameFireworks> twitchNameFireworksTemplate;
    Ref<Label> userVotedText;
    Ref<Animator> userVotedAnimator;
    Ref<TwitchVoteListCanvasLogic> voteListCanvasLogic;
    KeyCode debugPrintChannelsKeyCode = KeyCode::F7;
    KeyCode debugFakeVoteKeyCode = KeyCode::F8;
    KeyCode debugPrintVotesKeyCode = KeyCode::F9;
    KeyCode debugFakeVote100KeyCode = KeyCode::F6;
    KeyCode debugTestFireworksKeyCode = KeyCode::F10;

    Ref<TwitchChatClient> chatClient;
    std::set<std::string> validItemNames;
    OrderedMap<std::string, std::vector<int>> itemGroups;
    std::set<std::string> allowedItems;
    OrderedMap<std::string, std::string> userVotes;  ///< User name to short name, in order of first vote.
    OrderedMap<std::string, int> voteTally;          ///< In order of first appearance in the catalogue.
    StringMap<float> firstVoteTimestamps;
    float currentTimestamp = 0;
    std::vector<std::string> newVoteForAnimation;
    bool mustSendUpdate = false;
    bool allowedItemsStale = false;  ///< The piece filter is to change this frame; look again in the next.
    std::map<int, std::vector<std::string>> votedItemUserNames;
    StringMap<int> pickableNameToIndex;
    std::optional<std::string> currentChannel;
    bool joinedInLobby = false;
    std::set<std::string> joinedChannels;
    bool twitchChatShown = true;
    std::deque<std::string> votedUsernames;
    float lastUsernameDisplayTime = 0;
    std::shared_ptr<HttpRequest> channelCheck;
};

}  // namespace brambleton
