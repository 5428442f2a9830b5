/*
 * Checks the arguments of commands that clients send and limits how much their refusals log. Each
 * check passes when there is no command sender; otherwise a bad value goes to RefuseCommand and
 * the check returns false, leaving it to the caller to stop. RefuseCommand keeps a separate record
 * for each pair of connection and command, so one noisy client does not silence another.
 */
#include "game/net/command_refusal.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/scene/frame/time.h"
#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "engine/system/math/color.h"
#include "game/input/controller.h"
#include "game/net/players/session_player.h"

namespace brambleton {
namespace {

/// Refusals of one command from one connection since `since`.
struct Quiet {
    // Lets the first refusal start a new while even at time 0, since 0 - (-10) reaches the 10 s.
    double since = -CommandRefusalQuietSeconds;
    std::set<std::string> logged;
    int unlogged = 0;
};

/// By connection and command.
std::map<std::pair<int, std::string>, Quiet>& QuietCommands() {
    static std::map<std::pair<int, std::string>, Quiet> quiet;
    return quiet;
}

}  // namespace

void RefuseCommand(std::string_view command, const std::string& line) {
    const NetConnection* sender = Net::CommandSender();
    if (!sender) return Log::Warning("[Net] {}", line);

    Quiet& quiet = QuietCommands()[{sender->Id(), std::string(command)}];
    const double now = Time::ExactReal();
    // The while ends only when another refusal arrives, so the count of unlogged ones is reported
    // then and not by a timer.
    if (now - quiet.since >= CommandRefusalQuietSeconds) {
        if (quiet.unlogged > 0) {
            Log::Warning("[Net] Connection {} sent {} more of {} that were refused unlogged", sender->Id(),
                         quiet.unlogged, command);
        }
        quiet = {now, {}, 0};
    }
    // The size is tested first, so a full set takes no more lines and stays at 8. Of 12 different
    // lines within 10 s, 8 are logged and 4 counted; a repeated line is counted too, because
    // insert reports it as already there.
    if (quiet.logged.size() >= CommandRefusalLinesAWhile || !quiet.logged.insert(line).second) {
        ++quiet.unlogged;
        return;
    }
    Log::Warning("[Net] {}", line);
}

bool CheckSeat(std::string_view command, std::string_view who, int seat) {
    if (!Net::CommandSender() || (seat >= 1 && seat <= Controller::MaxPlayers)) return true;
    RefuseCommand(command, fmt::format("{} may not sit in seat {}: a machine has seats 1 to {}", who, seat,
                                       Controller::MaxPlayers));
    return false;
}

template <class Number>
bool CheckFiniteNumber(std::string_view command, std::string_view who, Number value) {
    // Infinities and NaN both fail this test.
    if (!Net::CommandSender() || std::isfinite(value)) return true;
    RefuseCommand(command, fmt::format("{} may not send {}: it is not a finite number", who, value));
    return false;
}

bool CheckFinite(std::string_view command, std::string_view who, float value) {
    return CheckFiniteNumber(command, who, value);
}

bool CheckFinite(std::string_view command, std::string_view who, double value) {
    return CheckFiniteNumber(command, who, value);
}

bool CheckOutfitList(std::string_view command, std::string_view who, const std::vector<int>& outfits) {
    if (!Net::CommandSender()) return true;
    // The length is checked before the entries, so an overlong list is refused whatever it holds.
    if (Count(outfits) > SessionPlayer::OutfitSlots) {
        RefuseCommand(command, fmt::format("{} may not wear {} outfits: there are {} types", who, outfits.size(),
                                           SessionPlayer::OutfitSlots));
        return false;
    }
    // Finds the first entry below -1 to name it in the refusal: {3, -1, -2} is refused for -2,
    // while an empty list passes.
    const auto below = std::ranges::find_if(outfits, [](int position) { return position < -1; });
    if (below == outfits.end()) return true;
    RefuseCommand(command, fmt::format("{} may not wear outfit {}: -1 stands for none", who, *below));
    return false;
}

bool CheckColour(std::string_view command, std::string_view who, const Color& colour) {
    // NaN fails both comparisons, so it is refused without a test of its own.
    const auto channel = [](float value) { return value >= 0 && value <= 1; };
    if (!Net::CommandSender() || (channel(colour.r) && channel(colour.g) && channel(colour.b) && channel(colour.a)))
        return true;
    RefuseCommand(command, fmt::format("{} may not take the colour {} {} {} {}: a channel runs from 0 to 1", who,
                                       colour.r, colour.g, colour.b, colour.a));
    return false;
}

}  // namespace brambleton
