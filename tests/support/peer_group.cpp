/*
 * Splits one test process into a host and its clients and makes them run frames in turn. A socket
 * pair joins the host to each client, and a single byte passes the turn: the host's frame lets
 * every client run one frame, while a client's frame hands the turn back and blocks. Datagrams
 * move over the links only in the host's turn, before and after the clients' frames. Meeting
 * counts, flags and shared values go through a Board in shared memory, which has to be mapped
 * before the first fork.
 */
#include "support/peer_group.h"

#include <fmt/format.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>

#include "engine/net/net.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/frame/time.h"
#include "support/own_process.h"

namespace brambleton {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
constexpr double MeetingSeconds = 120;

// The group that the static TakeTurns finds from inside a frame. While it is null, frames run
// without turns.
PeerGroup* running = nullptr;

void Require(bool success) {
    if (!success) throw std::system_error(errno, std::generic_category(), "Starting a test's peers");
}

// With MSG_NOSIGNAL a peer that has gone makes this return false instead of killing the sender
// with SIGPIPE.
bool Nudge(int line) {
    return send(line, "", 1, MSG_NOSIGNAL) == 1;
}

// Blocks until a byte comes. A closed other end reads as 0 bytes and gives false, which is how the
// host learns that a client has gone.
bool AwaitNudge(int line) {
    char nudge;
    return TEMP_FAILURE_RETRY(read(line, &nudge, 1)) == 1;
}

}  // namespace

FRAME_TASK(FileJobs, PeerGroup::TakeTurns);

/// Each peer writes only its own entry, and reads the others' only in its turn.
struct PeerGroup::Board {
    struct Peer {
        std::atomic<int> meetings;
        // Set by the peer as it leaves, or by the host once its line breaks, so that a crashed
        // peer does not hold up a meeting.
        std::atomic<bool> ended;
        std::atomic<bool> unplugged;
        std::atomic<uint64_t> shared;
    };

    Peer peers[MaxPeers];
};

PeerGroup::PeerGroup(int count, LinkQuality quality) : runFrame([] { Frame::Run(FrameSeconds); }) {
    if (count > MaxPeers || running) throw std::logic_error("A test has one group of a few peers");
    if (count > 1 && RanInAProcessOfItsOwn()) {
        // An earlier test in this process left threads that a fork would not copy, so the peers played in a new
        // process; here the group is one peer, whose test body does not run.
        count = 1;
        // Records the result without the return statement inside GTEST_SKIP and FAIL, which a
        // constructor does not allow.
        GTEST_MESSAGE_("The peers played in a process of their own", testing::Test::HasFailure()
                                                                         ? testing::TestPartResult::kFatalFailure
                                                                         : testing::TestPartResult::kSkip);
    }
    // MAP_SHARED keeps these pages common to all processes after the fork; private ones would
    // split at the first write.
    void* memory = mmap(nullptr, sizeof(Board), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Require(memory != MAP_FAILED);
    board = new (memory) Board();

    for (int client = 1; client < count; ++client) links.push_back(std::make_unique<LossyLink>(quality, client));
    // With a count of 3 the host forks clients 1 and 2. Client 1 comes out of Fork with index 1,
    // so IsHost turns false and it forks nobody.
    for (int client = 1; client < count && IsHost(); ++client) Fork(client);
    trace.emplace(__FILE__, __LINE__, "on peer " + std::to_string(index));
    running = this;
    KeepLog();
}

void PeerGroup::KeepLog() {
    const char* folder = std::getenv("PEER_LOGS");
    if (!folder || !*folder) return;
    const std::string path = fmt::format("{}/peer{}.log", folder, index);
    logFile.reset(std::fopen(path.c_str(), "w"));
    if (!logFile) return;
    if (IsHost()) std::cout << "The peers' logs are in " << folder << "\n";
    constexpr const char* levels[] = {"debug", "info", "warning", "error"};
    // The listener holds the bare file pointer, so it has to go before logFile does; the
    // destructor and the order of the members both see to that.
    logKeeper.emplace([file = logFile.get(), levels](Log::Level level, std::string_view line) {
        fmt::print(file, "{:10.3f} {:<7} {}\n", Time::ExactReal(), levels[static_cast<int>(level)], line);
        std::fflush(file);
    });
}

PeerGroup::~PeerGroup() {
    running = nullptr;
    logKeeper.reset();
    board->peers[index].ended = true;
    if (!IsHost()) {
        std::fflush(nullptr);
        // _exit keeps the forked copy from going on to further tests, but flushes nothing itself,
        // hence the fflush. The host turns a status of 1 into a failure of its own.
        _exit(testing::Test::HasFailure() || std::uncaught_exceptions() > 0 ? 1 : 0);
    }
    OutlastClients();
    munmap(board, sizeof(Board));
}

void PeerGroup::Fork(int clientIndex) {
    int line[2];
    Require(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line) == 0);
    // Output still in the buffers would be copied by the fork and printed twice.
    std::fflush(nullptr);
    const int process = fork();
    Require(process >= 0);
    if (process > 0) {
        // Closed before the next fork, so that only this client holds its end and the host's read
        // ends when the client does.
        close(line[1]);
        clients.push_back({process, line[0]});
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(line[0]);
    lineToHost = line[1];
    index = clientIndex;
}

int PeerGroup::Port() const {
    return IsHost() ? 0 : links[index - 1]->Port();
}

void PeerGroup::RunSeconds(double seconds) {
    // Half a frame less absorbs rounding in the clock. For 1 second, 59 frames reach 0.983, still
    // below 0.992, so a 60th runs and the loop stops at 1.0.
    const double end = Time::ExactReal() + seconds - FrameSeconds / 2;
    while (Time::ExactReal() < end) runFrame();
}

bool PeerGroup::RunUntil(const std::function<bool()>& condition, double seconds) {
    for (const double end = Time::ExactReal() + seconds; !condition(); runFrame()) {
        if (Time::ExactReal() > end) return false;
    }
    return true;
}

void PeerGroup::Meet() {
    ++board->peers[index].meetings;
    // A frame first, because until its first turn a peer runs alongside the others.
    runFrame();
    EXPECT_TRUE(RunUntil([this] { return HaveAllMet(); }, MeetingSeconds)) << "Some peer never came to the meeting";
}

bool PeerGroup::HaveAllMet() const {
    return std::all_of(board->peers, board->peers + links.size() + 1, [this](const Board::Peer& peer) {
        // At least as many, not equally many, since a peer that saw the meeting complete first may
        // already have come to the next.
        return peer.ended || peer.meetings >= board->peers[index].meetings;
    });
}

// Counts as two meetings, so every peer must make its calls of Share and Meet in the same order.
std::vector<uint64_t> PeerGroup::Share(uint64_t value) {
    board->peers[index].shared = value;
    Meet();
    std::vector<uint64_t> values;
    for (size_t peer = 0; peer <= links.size(); ++peer) {
        values.push_back(board->peers[peer].ended ? 0 : board->peers[peer].shared.load());
    }
    Meet();  // Before anyone brings the next value.
    return values;
}

void PeerGroup::Unplug() {
    board->peers[index].unplugged = true;
}

void PeerGroup::Plug() {
    board->peers[index].unplugged = false;
}

void PeerGroup::TakeTurns() {
    if (running) running->IsHost() ? running->GiveTurns(Time::ExactReal()) : running->AwaitTurn();
}

void PeerGroup::AwaitTurn() const {
    // Without a host no turn will ever come, so the client ends at once.
    if (!Nudge(lineToHost) || !AwaitNudge(lineToHost)) _exit(1);
}

void PeerGroup::PaceToTheWallClock() {
    if (IsHost()) pace.emplace(Time::ExactReal(), std::chrono::steady_clock::now());
}

void PeerGroup::GiveTurns(double now) {
    if (pace) {
        // Game time 10 paired with the wall clock and a present of 12.5 means sleeping until 2.5
        // seconds after the pairing. A game that lags behind does not sleep.
        std::this_thread::sleep_until(pace->second + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(now - pace->first)));
    }
    CarryDatagrams(now);
    for (size_t client = 0; client < clients.size(); ++client) {
        if (!GiveTurn(clients[client])) board->peers[client + 1].ended = true;
    }
    // Takes up what the clients have just sent, before the host's frame goes on.
    CarryDatagrams(now);
}

bool PeerGroup::GiveTurn(Client& client) {
    // Only a client's first turn waits here for it to arrive. For one that has ended, the read
    // fails at once, so later rounds pass it by.
    if (!client.awaitsTurn && !AwaitNudge(client.line)) return false;
    client.awaitsTurn = Nudge(client.line) && AwaitNudge(client.line);
    return client.awaitsTurn;
}

void PeerGroup::CarryDatagrams(double now) {
    // A host that has stopped still says goodbye from its port.
    if (Net::ListeningPort() != 0) hostPort = Net::ListeningPort();
    for (size_t link = 0; link < links.size(); ++link) {
        // Link 0 belongs to peer 1, and so on. An unplugged host cuts all links, an unplugged
        // client only its own.
        links[link]->Carry(now, carriedTo != 0 ? carriedTo : hostPort,
                           board->peers[0].unplugged || board->peers[link + 1].unplugged);
    }
}

void PeerGroup::OutlastClients() {
    double now = Time::ExactReal();
    do {
        // The host runs no more frames here, so it moves the time on by itself to keep the links
        // delivering.
        GiveTurns(now += FrameSeconds);
    } while (std::ranges::any_of(clients, &Client::awaitsTurn));

    for (size_t client = 0; client < clients.size(); ++client) {
        int status = -1;
        TEMP_FAILURE_RETRY(waitpid(clients[client].process, &status, 0));
        close(clients[client].line);
        EXPECT_EQ(status, 0) << "Peer " << client + 1 << (WIFSIGNALED(status) ? " crashed" : " failed");
    }
}

}  // namespace brambleton
