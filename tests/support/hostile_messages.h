#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/wire/net_frame.h"
#include "engine/scene/objects/ref.h"
#include "game/core/events/game_event.h"
#include "game/net/messages/game_message.h"

/// What a hostile client of a two-process match sends its host, as the host's player 1's peer would never let its
/// own code send: each message of the game's table with a field out of range, in another player's name, on a route
/// that only the host may use, or cut short.
namespace brambleton {

struct Forgery {
    std::shared_ptr<GameMessage> record;
    std::string refusal;  ///< What the host's log says after the message's name and sender; empty for none.
};

template <class Record, class Fill>
Forgery Forge(std::string refusal, Fill fill) {
    auto record = std::make_shared<Record>();
    fill(*record);
    return {record, std::move(refusal)};
}

/// The refusal of an enumeration that holds no value of its kind.
std::string NoValue(int value);

constexpr const char* NotFinite = "a number is not finite";
constexpr const char* ForTheHost = "it speaks for player 1, who is not the sender's";
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

/// Every game message that reaches this peer's handlers, as its frame.
struct Heard : Tracked, IGameEventListener {
    Heard();

    void handleEvent(const GameEvent& event) override;

    template <class Record>
    int Count() const {
        return static_cast<int>(
            std::ranges::count_if(frames, [](const Bytes& frame) { return frame[2] == Record::Id; }));
    }

    std::vector<Bytes> frames;
};

/// The id of the level's own piece of that name, or 0.
int LevelPieceID(std::string_view name);

/// The client, player 2, sends these: first each pose that no cursor gives a piece, then each placement or id of a
/// piece that is not in its hand, then each message with a field just outside its range, then each that names what
/// belongs to the host's player 1, who may be holding the level's Goal.
std::vector<Forgery> ForgedFields();

/// Player 2's lifts of the level's Start and Goal, in a round whose rules lock them in place.
std::vector<Forgery> ForgedLiftsOfLockedPieces();

/// What the client sends in the name of its `player` that has left the match while another of its players plays on:
/// a placement and a lift of the piece that it `held`, and a new piece of an unused id.
std::vector<Forgery> ForgedForAPlayerThatLeft(int player, int held, int fresh);

/// The frame of the record with its payload one byte short, or empty for a record without a payload.
Bytes Truncated(MessageId id, const GameMessage& record);

/// What a message or command could change on the host, as text: the rules, the pieces, the scores, the players and
/// their machines and seats, and the phase.
std::string HostState();

}  // namespace brambleton
