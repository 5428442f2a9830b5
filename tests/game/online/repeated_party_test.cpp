#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/scene/frame/time.h"
#include "engine/system/files/files.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/match/versus/versus_control.h"
#include "support/hostile_messages.h"
#include "support/party_rounds.h"
#include "support/scene_digest.h"

// A host and three clients play party rounds from one seed through a poor link, and each writes down what it holds
// at the end. The match is played twice, each time by processes of its own, and every peer must end the second time
// as it ended the first.
//
// The peers talk directly, each client through a seeded lossy link that the host carries between turns. Through the
// relay the match could not repeat: the relay is a process of its own that passes datagrams on by the real clock, so
// which frame a datagram reaches depends on how the machine shares its time.
//
// ONLINE_REPEAT_SEED and ONLINE_REPEAT_ROUNDS play other matches by hand.

namespace brambleton {
namespace {

constexpr int Players = 4;
constexpr const char* StateFolderVariable = "ONLINE_REPEAT_STATE_FOLDER";

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::max(1, std::atoi(text)) : fallback;
}

/// The match that is played twice. It is made only in the processes that play it, which the test below starts.
class RepeatedParty : public PartyRounds {
public:
    RepeatedParty() : PartyRounds(Players, LinkQuality::Poor, Setting("ONLINE_REPEAT_SEED", 5)) {
        // Meteors draw from a generator of their own, which the host seeds for everyone.
        ModSource{.MultiJumpMode = 1, .DoomsdayMeteorsMode = 1, .PlayerPlayerCollisions = true}.WriteToModSettings(
            false);
        Modifiers::GetInstance().SetModsApplied(true);
    }

    void TestBody() override {}

    /// Plays the rounds, and writes down what this peer holds in the last run and at the end.
    void Play(const std::filesystem::path& folder) {
        StartMatch(GameMode::PARTY);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
        std::string written;
        const int rounds = Setting("ONLINE_REPEAT_ROUNDS", 3);
        for (int round = 1; round <= rounds; ++round) {
            const bool toTheGoal = luck.Value() < 0.5f;
            PlayRound(round, toTheGoal, [&] {
                if (round < rounds) return;
                // While the animals run, so that their bodies and what they meet count too.
                ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
                PadOf(Self()).Tilt({toTheGoal ? 1.0f : -1.0f, 0});
                RunSeconds(1.5);
                peers.Meet();
                written += "in the last run\n" + State();
            });
            if (HasFatalFailure()) return;
            ExpectAllAgree(fmt::format("after round {}", round));
        }
        peers.Meet();
        written += "at the end\n" + State();
        std::ofstream(folder / fmt::format("peer_{}", peers.Index())) << written;
        peers.Meet();
    }

private:
    /// Everything that the same presses must bring about again: the rules with their modifiers, the phase, the pieces,
    /// the players and their points, the animals, where the game's generator stands, and the whole scene.
    std::string State() const {
        std::string state = HostState() + PartyRounds::State();
        for (int number = 1; number <= Players; ++number) {
            const Character& character = CharacterOf(number);
            const Vec3 position = character.GetObject().Position();
            const Vec2 velocity = character.Velocity();
            state +=
                fmt::format("animal {} of {} at {:a},{:a} moving {:a},{:a}{}{}{}\n", ToInt(character.Animal()), number,
                            position.x, position.y, velocity.x, velocity.y, character.Dead() ? " dead" : "",
                            character.Dying() ? " dying" : "", character.Success() ? " home" : "");
        }
        // The next draw of a copy tells the generator's state without moving it.
        state += fmt::format("next random {:016x}\n", RandomSource(Random()).Next());
        std::string objects;
        state += fmt::format("scene {:016x}\n", SceneDigest(&objects));
        return state + objects;
    }
};

TEST(RepeatedPartyPlay, FourPeersPlayFromOneSeedAndWriteDownWhatTheyHold) {
    const char* folder = std::getenv(StateFolderVariable);
    if (!folder) GTEST_SKIP() << "one of the two plays of the test below";
    RepeatedParty().Play(folder);
}

/// Where two texts part, with a few lines of each from there.
std::string FirstDifference(const std::string& first, const std::string& second) {
    size_t line = 0;
    size_t start = 0;
    while (start < std::min(first.size(), second.size())) {
        const size_t end = first.find('\n', start);
        if (end == std::string::npos || first.compare(start, end - start + 1, second, start, end - start + 1) != 0)
            break;
        start = end + 1;
        ++line;
    }
    constexpr size_t Shown = 400;
    return fmt::format("from line {}:\n--- first\n{}\n--- second\n{}", line + 1, first.substr(start, Shown),
                       second.substr(start, Shown));
}

TEST(OnlineRepeatTest, TheSameSeedAndPressesEndInTheSameStateOnEveryPeer) {
    if (std::getenv(StateFolderVariable)) GTEST_SKIP() << "this is one of the plays";
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / fmt::format("online_repeat_{}", getpid());
    std::array<std::vector<std::string>, 2> states;
    for (size_t play = 0; play < states.size(); ++play) {
        const std::filesystem::path folder = root / std::to_string(play);
        std::filesystem::create_directories(folder);
        const std::string command = fmt::format(
            "{}='{}' '{}' --gtest_filter='RepeatedPartyPlay.*' >'{}' 2>&1", StateFolderVariable, folder.string(),
            std::filesystem::read_symlink("/proc/self/exe").string(), (folder / "log").string());
        const int status = std::system(command.c_str());
        if (status != 0) {
            ADD_FAILURE() << "play " << play + 1 << " failed:\n" << Files::ReadText(folder / "log");
            std::filesystem::remove_all(root);
            return;
        }
        for (int peer = 0; peer < Players; ++peer) {
            states[play].push_back(Files::ReadText(folder / fmt::format("peer_{}", peer)));
            EXPECT_FALSE(states[play].back().empty()) << "peer " << peer << " of play " << play + 1;
        }
    }
    std::filesystem::remove_all(root);
    for (int peer = 0; peer < Players; ++peer) {
        EXPECT_TRUE(states[0][peer] == states[1][peer]) << "peer " << peer << " ends otherwise the second time, "
                                                        << FirstDifference(states[0][peer], states[1][peer]);
    }
}

}  // namespace
}  // namespace brambleton
