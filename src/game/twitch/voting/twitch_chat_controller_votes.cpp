/*
 * Counts votes and picks the winners. A one-word message is mapped to a short name, checked
 * against the known and the allowed pieces, and stored as that viewer's single vote; userVotes,
 * voteTally and firstVoteTimestamps have to change together. PublishSlots writes the leaders into
 * the synced slots when an update is due. DistributeIntoPartyBox ranks the same tally at the start
 * of placing, remembers the voters of each chosen piece for the fireworks and sends one event per
 * piece. It leaves the votes standing; EndAnimation clears them.
 */
#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/strings.h"
#include "engine/system/text/utf8.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/twitch/twitch_chat_controller.h"
#include "game/twitch/voting/twitch_chat_client_state.h"
#include "game/twitch/voting/twitch_term_mapper.h"

namespace brambleton {
namespace {

constexpr int FakeUserMin = 9999;
constexpr int FakeUserEnd = 99999;

std::vector<std::string> SplitAtSingleSpaces(std::string_view text) {
    // Starts with one empty piece, so the result is never empty. Two spaces in a row give an empty
    // piece between them: "a  b" counts as three.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ' ') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

std::string Trimmed(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

const std::vector<std::string>& TwitchChatController::ItemShortNames() {
    if (!itemShortNamesBuilt) {
        itemShortNamesBuilt = true;
        const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
        for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
            const Placeable* piece = catalogue.GetPlaceableByIndex(index);
            // A missing piece still gets an entry, because positions in this list must match the
            // catalogue's indices.
            itemShortNames.push_back(piece ? piece->TwitchShortName : std::string());
        }
    }
    return itemShortNames;
}

void TwitchChatController::OnReceiveChatMessage(const std::string& userName, const std::string& plainText) {
    // Trimming comes first, so " Saw " still counts as one word and is passed on as "saw", while
    // "saw please" is two words and no vote.
    const std::vector<std::string> words = SplitAtSingleSpaces(Trimmed(plainText));
    if (words.size() == 1) AddVote(userName, Utf8::Lower(words.front()));
}

void TwitchChatController::AddVote(const std::string& username, const std::string& word) {
    // The host's tally is the vote. A client that follows a channel of its own would otherwise count its viewers
    // into its copy of the host's state.
    if (!Hosting()) return;
    // The tally is keyed by the term that comes back, not by the word as typed.
    const std::optional<std::string> term = TwitchTermMapper::GetMasterTerm(word);
    if (!term || !validItemNames.contains(*term)) return;
    if (!allowedItems.contains(*term)) {
        if (GameState::DebugMode)
            Log::Info("(Twitch) User {} voted for disallowed item: {} (ignored)", username, *term);
        return;
    }

    std::string* previous = userVotes.find(username);
    if (previous && *previous == *term) return;
    const bool firstVote = !previous;
    if (previous) {
        // A viewer has one vote, so a changed mind moves it: with wall at 3 and saw at 1, going
        // from wall to saw gives 2 and 2. The number of voters stays the same, which is why
        // NumberOfVotes is updated for first votes only.
        const std::string old = std::exchange(*previous, *term);
        --voteTally[old];
        // A piece without votes loses its time, so that its next vote counts as a first one again.
        if (voteTally[old] <= 0) firstVoteTimestamps.erase(old);
    } else {
        userVotes[username] = *term;
    }
    ++voteTally[*term];
    if (firstVote && twitchChatClientState) twitchChatClientState->NumberOfVotes = CountUsersWithAVote();
    if (!Contains(newVoteForAnimation, *term)) newVoteForAnimation.push_back(*term);
    // Has to follow the increment, as a time is only noted for a piece whose count is above 0.
    // Later votes keep the first time.
    SetFirstVoteTime(*term);
    if (GameState::DebugMode) Log::Info("(Twitch) User {} voted for: {}", username, *term);
    if (firstVote && twitchChatClientState) twitchChatClientState->RpcUserVotedMessage(username);
    mustSendUpdate = true;
}

void TwitchChatController::SetFirstVoteTime(const std::string& shortName) {
    if (voteTally[shortName] > 0 && !firstVoteTimestamps.contains(shortName)) {
        firstVoteTimestamps[shortName] = currentTimestamp;
    }
}

int TwitchChatController::VotesFor(const std::string& shortName) const {
    const int* votes = voteTally.find(shortName);
    return votes ? *votes : 0;
}

const std::vector<std::string>& TwitchChatController::VotedUserNamesFor(int pickableIndex) const {
    static const std::vector<std::string> none;
    const auto found = votedItemUserNames.find(pickableIndex);
    return found == votedItemUserNames.end() ? none : found->second;
}

void TwitchChatController::ClearVotes() {
    // The clock and the noted times are reset together; old times would not compare with those of
    // a restarted clock.
    currentTimestamp = 0;
    firstVoteTimestamps.clear();
    userVotes.clear();
    // The counts are zeroed and the entries kept, since their order breaks ties.
    // votedItemUserNames is left alone too: pieces handed out already still need their voters when
    // they are placed.
    for (auto& [shortName, votes] : voteTally) votes = 0;
    UpdateAllowedItems();
    mustSendUpdate = true;
}

void TwitchChatController::ClearVotesForItem(int pickableIndex) {
    if (!IsValidIndex(ItemShortNames(), pickableIndex)) return;
    const std::string& shortName = ItemShortNames()[pickableIndex];
    const size_t before = userVotes.size();
    // Votes belong to the short name, so this also removes those meant for other catalogue indices
    // that share it.
    userVotes.erase_if([&](const auto& vote) { return vote.second == shortName; });
    if (userVotes.size() == before) return;
    voteTally[shortName] = 0;
    if (twitchChatClientState) twitchChatClientState->NumberOfVotes = CountUsersWithAVote();
    firstVoteTimestamps.erase(shortName);
    mustSendUpdate = true;
}

void TwitchChatController::UpdateAllowedItems() {
    const std::vector<std::string>& shortNames = ItemShortNames();
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    // Every piece is allowed unless the filter says otherwise. Entries without a piece get -1 and
    // fail the range test.
    std::vector<bool> allowed(catalogue.AllBlockListLength(), true);
    if (allowed.size() != shortNames.size()) {
        Log::Warning(
            "Twitch Chat Controller: The short item name list is not the same size as allPickableBlocks!! This is now "
            "coming up as some pickable blocks aren't twitch votable (the set pieces)");
    }
    GameSettings::EnsureItemFilterBuilt();
    for (const auto& [piece, block] : GameSettings::GetInstance().ItemFilter()) {
        const int index = piece ? catalogue.GetIndexForPlaceable(piece->Name) : -1;
        if (IsValidIndex(allowed, index)) allowed[index] = block.Enabled();
    }
    allowedItems.clear();
    for (const auto& [shortName, indices] : itemGroups) {
        // One enabled index is enough for the group: if a name covers 3 and 7 and only 7 is
        // enabled, it can still be voted for.
        if (std::ranges::any_of(indices, [&](int index) { return IsValidIndex(allowed, index) && allowed[index]; })) {
            allowedItems.insert(shortName);
        }
    }
    mustSendUpdate = true;
}

void TwitchChatController::PublishSlots() {
    struct Entry {
        int votes;
        std::string shortName;
        float since;
    };
    std::vector<Entry> kept;
    for (const auto& [shortName, votes] : voteTally) {
        if (votes == 0) continue;
        const auto since = firstVoteTimestamps.find(shortName);
        kept.push_back({votes, shortName, since == firstVoteTimestamps.end() ? 0 : since->second});
    }
    std::ranges::stable_sort(kept, [](const Entry& a, const Entry& b) {
        // Most votes first; among equals the piece whose first vote came later leads. With A at 3
        // votes since second 10, B at 3 since 20 and C at 5, the order is C, B, A. Equal times
        // keep the catalogue order, as the sort is stable.
        return a.votes != b.votes ? a.votes > b.votes : a.since > b.since;
    });
    if (kept.size() > NumVoteDisplayWidgets) kept.resize(NumVoteDisplayWidgets);
    if (GameState::DebugMode) {
        std::string lines;
        for (const Entry& entry : kept) lines += fmt::format("{}: {}\n", entry.votes, entry.shortName);
        Log::Info("{}", lines);
    }

    std::vector<TwitchChatClientState::VoteState>& slots = twitchChatClientState->SyncListVoteStates;
    slots.resize(NumVoteDisplayWidgets);
    for (int i = 0; i < NumVoteDisplayWidgets; ++i) {
        TwitchChatClientState::VoteState& slot = slots[i];
        if (i < static_cast<int>(kept.size())) {
            const std::vector<int>* group = itemGroups.find(kept[i].shortName);
            const int index = group && !group->empty() ? group->front() : -1;
            // An unchanged slot is not written, so it neither flips nor replays its animation.
            if (slot.votes == kept[i].votes && slot.pickableIndex == index) continue;
            const bool gained = Contains(newVoteForAnimation, kept[i].shortName);
            // The flag is toggled because a value that stayed true would show no second gain. It
            // belongs to the slot: a piece that moves up without new votes takes over the flag of
            // its new slot as it is.
            slot = {index, kept[i].votes, gained ? !slot.newVotes : slot.newVotes};
        } else if (!slot.IsEmpty()) {
            slot = {};
        }
    }
}

int TwitchChatController::NumberOfPiecesToChoose() const {
    const GameSettings& settings = GameSettings::GetInstance();
    // The upper bound is excluded, so this gives 1 to 4.
    if (settings.partyBoxMode != PartyBoxMode::AutoRandom) return Random().Range(1, 5);
    const Ref<IRoundControl> round = IRoundControl::Current();
    const int players = round ? static_cast<int>(round->CurrentPlayerQueue().size()) : 0;
    // Three players give 6 with Always. TwoPlayers gives 4 for exactly two players and otherwise
    // one piece per player. Without a current round there are no players and the result is 0.
    if (settings.DoublePartyBox == DoublePartyBox::Always) return players * 2;
    if (settings.DoublePartyBox == DoublePartyBox::TwoPlayers && players == 2) return 4;
    return players;
}

void TwitchChatController::DistributeIntoPartyBox() {
    InitializeTwitchChatClientState();
    if (userVotes.empty()) {
        if (GameState::DebugMode) Log::Info("(Twitch) No Twitch-selected block this round.");
        return;
    }
    std::vector<std::pair<std::string, int>> order;
    for (const auto& [shortName, votes] : voteTally) order.emplace_back(shortName, votes);
    // Ties stay in catalogue order here; the times of the first votes, which order the displayed
    // slots, play no part.
    std::ranges::stable_sort(order, [](const auto& a, const auto& b) { return a.second > b.second; });

    // One more than the box is likely to hold, as the vote has always chosen.
    const int wanted = NumberOfPiecesToChoose() + 1;
    std::vector<std::string> chosen;
    for (const auto& [shortName, votes] : order) {
        // The order is descending, so the first count of 0 ends the search. With 3 wanted and
        // counts of 5, 2 and 0, two pieces are chosen.
        if (static_cast<int>(chosen.size()) == wanted || votes <= 0) break;
        chosen.push_back(shortName);
    }

    if (twitchChatClientState) twitchChatClientState->RpcDistributeVoteIntoPartyBox(static_cast<int>(chosen.size()));
    votedItemUserNames.clear();
    for (const std::string& shortName : chosen) {
        const std::vector<int>& group = *itemGroups.find(shortName);
        // One of the indices behind the name is drawn at random, and the voters are filed under
        // that index, where OnPiecePlaced looks them up. The group exists and is not empty, since
        // OnStart gave tally and groups the same names.
        const int index = group[Random().Range(0, static_cast<int>(group.size()))];
        std::vector<std::string>& names = votedItemUserNames[index];
        for (const auto& [user, vote] : userVotes) {
            if (vote == shortName) names.push_back(user);
        }
        GameEventManager::SendEvent(TwitchItemVoteEvent{index});
    }
}

void TwitchChatController::AddFakeVote() {
    // Words are taken in the current language and go through AddVote like real ones, so a draw
    // that names a disallowed piece adds nothing.
    const auto names = TwitchTermMapper::AllLanguageShortNames().find(Localization::CurrentLanguage());
    if (names == TwitchTermMapper::AllLanguageShortNames().end() || names->second.empty()) return;
    const std::optional<std::string>& word = Random().Pick(names->second);
    if (word) AddVote(GetRandomFakeUsername(), *word);
}

std::string TwitchChatController::GetRandomFakeUsername() {
    // The end is excluded, so the numbers run from 9999 to 99998.
    return "FakeUser" + std::to_string(Random().Range(FakeUserMin, FakeUserEnd));
}

}  // namespace brambleton
