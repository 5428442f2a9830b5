/*
 * Holds the rules that judge single message fields, and the one way to refuse. A broken rule
 * throws a `WireError` whose text ends up in the log, and the message goes no further. Rules about
 * the sender ask `MessageCheck` for the client and pass when there is none; rules about values
 * ignore the sender altogether.
 */
#include "game/net/messages/game_message.h"

#include <fmt/format.h>

#include "engine/system/containers.h"
#include "game/core/stages/round_control.h"

namespace brambleton {
namespace {

constexpr float ScaleSlack = 1e-3f;  ///< How far a flip's factor may stray from one.

/// Units beyond the boxes that hold a cursor, for the piece in its hand: a piece is held where it was gripped, and
/// none is as long as this.
constexpr float PieceReach = 10;

// Looks at the size and not the sign: 1.0005 and -1.0005 pass, 1.002 does not.
bool IsFlipFactor(float factor) {
    return std::abs(std::abs(factor) - 1) <= ScaleSlack;
}

}  // namespace

void MessageCheck::Refuse(const std::string& why) {
    throw WireError(why);
}

void MessageFields::RefuseUndeclared(long long value) {
    MessageCheck::Refuse(fmt::format("{} is no value of its kind", value));
}

void MessageFields::RefuseInfinite() {
    MessageCheck::Refuse("a number is not finite");
}

void FieldRules::OfSender::operator()(int number, const MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (client && !Contains(client->playerNumbers, number)) {
        MessageCheck::Refuse(fmt::format("it speaks for player {}, who is not the sender's", number));
    }
}

// Stricter than `OfSender`: having the player on the connection is not enough, the sender must
// also own the character at this moment.
void FieldRules::OfSendersCharacter::operator()(int number, const MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (client && !Contains(client->characterNumbers, number)) {
        MessageCheck::Refuse(
            fmt::format("it speaks for the character of player {}, which the sender does not own", number));
    }
}

void FieldRules::SendersConnection::operator()(int connection, const MessageCheck& check) const {
    const MessageSender* client = check.Client();
    if (client && connection != client->connection) {
        MessageCheck::Refuse(
            fmt::format("it names connection {}, not the sender's {}", connection, client->connection));
    }
}

void FieldRules::Turn::operator()(const Quat& rotation, const MessageCheck&) const {
    // `isnormal` is false for zero, subnormal, infinite and NaN lengths, so one test covers them
    // all. The length need not be one.
    if (!std::isnormal(glm::length(rotation))) MessageCheck::Refuse("its rotation has no length");
}

void FieldRules::Flip::operator()(const Vec3& scale, const MessageCheck&) const {
    if (!used) return;
    // Mirroring is allowed across x and y but not z: -1, 1, 1 passes and 1, 1, -1 is refused.
    if (!IsFlipFactor(scale.x) || !IsFlipFactor(scale.y) || std::abs(scale.z - 1) > ScaleSlack) {
        MessageCheck::Refuse(fmt::format("a piece is not scaled by {:g}, {:g}, {:g}", scale.x, scale.y, scale.z));
    }
}

void FieldRules::LevelReach::operator()(const Vec3& position, const MessageCheck&) const {
    if (!used) return;
    const Ref<IRoundControl> round = IRoundControl::Current();
    Bounds reach = round ? round->PlacementBounds() : Bounds{};
    // No round, or one whose bounds have no size, means there is nothing to measure against, so
    // every position passes.
    if (reach.size == Vec3(0)) return;
    reach.center.z = 0;
    // Width and height grow by the reach on both sides, so 40 becomes 60. Depth is replaced, not
    // widened: centred on 0 with size 20, it runs from -10 to 10.
    reach.size = Vec3(reach.size.x + 2 * PieceReach, reach.size.y + 2 * PieceReach, 2 * PieceReach);
    if (!reach.Contains(position)) {
        MessageCheck::Refuse(
            fmt::format("a piece at {:g}, {:g}, {:g} would lie outside the level", position.x, position.y, position.z));
    }
}

}  // namespace brambleton
