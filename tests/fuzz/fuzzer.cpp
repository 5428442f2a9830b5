/*
 * Runs a reader on seeds and then on mutations of what it has kept, guided by the edges each input
 * reaches. RunFuzzer makes the stage, installs the handlers, loads the seeds and hands them to
 * Run, whose Try executes one input at a time. The global `inFlight` links that loop to the signal
 * handlers: it points to the current input, so that a crash or a hang can write it to disk before
 * the process ends.
 */
#include "fuzz/fuzzer.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/system/os/build_info.h"
#include "fuzz/edge_map.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace brambleton::fuzz {
namespace {

/// Inputs, or seconds for a slow reader, between two reports of the counts.
constexpr uint64_t ProgressEvery = 1 << 16;
constexpr std::chrono::seconds ProgressSeconds{30};

/// What a signal handler needs to save the input that it interrupted; set up before the first input runs, since a
/// handler may not allocate.
struct InputInFlight {
    // Null whenever no reader is running, which WriteInFlight reports instead of writing a file.
    const Input* input = nullptr;
    int reportTo = STDERR_FILENO;
    std::array<char, 4096> crashPath{};
    std::array<char, 4096> hangPath{};
};
InputInFlight inFlight;

// Uses write directly because it may be called from a signal handler, where the buffered output
// functions may not.
void Say(const char* text) {
    [[maybe_unused]] ssize_t ignored = write(inFlight.reportTo, text, strlen(text));
}

void WriteInFlight(const char* path) {
    if (!inFlight.input) return Say("\nNo input was running: the seeds could not be made.\n");
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    const uint8_t* data = inFlight.input->data();
    size_t left = inFlight.input->size();
    // One write may take only part of the data, so the loop goes on from where it stopped, and
    // gives up on an error.
    while (left > 0) {
        const ssize_t written = write(file, data, left);
        if (written <= 0) break;
        data += written;
        left -= static_cast<size_t>(written);
    }
    close(file);
    Say("\nThe input that did it is in ");
    Say(path);
    Say("\n");
}

void OnCrash(int signal) {
    Say("\nThe reader crashed.");
    WriteInFlight(inFlight.crashPath.data());
    // With the default action back in place, raising the signal again ends the process by that
    // signal, so whoever started it sees a crash and not a normal exit.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

void OnHang(int) {
    Say("\nAn input ran past its time.");
    WriteInFlight(inFlight.hangPath.data());
    // Leaves without running destructors or exit handlers, which could block on whatever the
    // interrupted reader was holding.
    _exit(3);
}

#ifdef __SANITIZE_ADDRESS__
// A sanitizer's report can end the program without any of the signals handled above, so the input
// is saved from here too.
void OnSanitizerDeath() {
    WriteInFlight(inFlight.crashPath.data());
}
#endif

void CopyPath(std::array<char, 4096>& into, const std::filesystem::path& path) {
    const std::string text = path.string();
    std::memcpy(into.data(), text.data(), std::min(text.size(), into.size() - 1));
}

// The paths are filled in before the handlers are installed, because a handler can only read them.
void Guard(const Target& target, const FuzzOptions& options) {
    std::filesystem::create_directories(options.findings);
    inFlight.reportTo = options.reportTo;
    CopyPath(inFlight.crashPath, options.findings / (target.name + "-crash"));
    CopyPath(inFlight.hangPath, options.findings / (target.name + "-hang"));
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, OnCrash);
    std::signal(SIGALRM, OnHang);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
}

void Unguard() {
    inFlight.input = nullptr;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) std::signal(signal, SIG_DFL);
#ifdef __SANITIZE_ADDRESS__
    __sanitizer_set_death_callback(nullptr);
#endif
}

// Adds one file, or every regular file below a folder; a place that is neither adds nothing.
// Folders are listed in no fixed order, so the files are sorted to let the same seed repeat the
// same run.
void AddFiles(const std::filesystem::path& place, std::vector<Input>& into) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_regular_file(place)) files.push_back(place);
    if (std::filesystem::is_directory(place)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(place)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::ifstream stream(file, std::ios::binary);
        into.emplace_back(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
}

// The FNV-1a hash of the bytes. Equal inputs get equal names, so a corpus that is read back and
// kept again overwrites its own files instead of doubling them.
std::string NameOf(const Input& input) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t each : input) hash = (hash ^ each) * 1099511628211ull;
    return fmt::format("{:016x}", hash);
}

std::vector<std::string> Tokens(const Target& target) {
    std::vector<std::string> tokens = target.tokens;
    if (target.moreTokens) std::ranges::move(target.moreTokens(), std::back_inserter(tokens));
    return tokens;
}

/// Where a reader finds its input: its last byte is the last before a page that may not be touched, so that reading
/// one byte past the input ends the program in every build. Under the sanitizer the bytes before it are poisoned too,
/// to the sanitizer's granule of 8.
class GuardedInput {
public:
    explicit GuardedInput(size_t maxSize) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        // Rounds up to whole pages, since protection works by the page: with pages of 4096, a
        // maximum of 5000 gives a room of 8192.
        room = (maxSize + page - 1) / page * page;
        void* mapped = mmap(nullptr, room + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::runtime_error("No memory for the fuzzer's inputs");
        start = static_cast<uint8_t*>(mapped);
        mappedSize = room + page;
        if (mprotect(start + room, page, PROT_NONE) != 0) {
            munmap(mapped, mappedSize);
            throw std::runtime_error("Could not guard the fuzzer's inputs");
        }
    }

    ~GuardedInput() {
#ifdef __SANITIZE_ADDRESS__
        // Poison belongs to the addresses, not to the mapping, and would trip whatever is mapped
        // there next.
        ASAN_UNPOISON_MEMORY_REGION(start, room);
#endif
        munmap(start, mappedSize);
    }

    GuardedInput(const GuardedInput&) = delete;
    GuardedInput& operator=(const GuardedInput&) = delete;

    // Copies the input to the end of the room: 100 bytes in a room of 65,536 start at offset
    // 65,436. The pointer is good until the next call, and its alignment varies with the size. An
    // empty input points straight at the guarded page.
    const uint8_t* Hold(const Input& input) {
        if (input.size() > room) throw std::logic_error("An input outgrew its target's size");
        uint8_t* at = start + room - input.size();
#ifdef __SANITIZE_ADDRESS__
        // A shorter input before this one left poisoned bytes where this one must be copied.
        ASAN_UNPOISON_MEMORY_REGION(start, room);
#endif
        std::memcpy(at, input.data(), input.size());
#ifdef __SANITIZE_ADDRESS__
        ASAN_POISON_MEMORY_REGION(start, static_cast<size_t>(at - start));
#endif
        return at;
    }

private:
    uint8_t* start = nullptr;
    size_t room = 0;
    size_t mappedSize = 0;
};

// Keeps references to the target and the options, so both must outlive it.
class Run {
public:
    Run(const Target& target, const FuzzOptions& options)
        : target(target),
          options(options),
          mutator(options.seed, Tokens(target), target.maxSize),
          guarded(target.maxSize) {}

    FuzzProgress Go(std::vector<Input> seeds) {
        started = std::chrono::steady_clock::now();
        for (Input& seed : seeds) {
            // A longer seed is cut and not dropped, since its beginning can still reach code and
            // Hold refuses anything larger than its room.
            if (seed.size() > target.maxSize) seed.resize(target.maxSize);
            Try(std::move(seed), true);
        }
        // The choice below divides by the corpus size, so without seeds the run starts from one
        // empty input.
        if (corpus.empty()) corpus.emplace_back();
        // Seeds count towards the total: with 1000 inputs asked for and 200 seeds, 800 mutations
        // follow.
        while (done < options.inputs) {
            const Input& parent = corpus[mutator.Random()() % corpus.size()];
            const Input& other = corpus[mutator.Random()() % corpus.size()];
            // The mutation is a new input, complete before Try runs; Try may grow the corpus and
            // so invalidate both references.
            Try(mutator.Mutate(parent, other), false);
        }
        Report();
        return Counts();
    }

private:
    // The input is published and the map cleared before the reader starts, and the alarm covers
    // only the reader. The pointer is cleared before the input is moved away, so that a handler
    // never reads one that is gone.
    void Try(Input input, bool isSeed) {
        inFlight.input = &input;
        EdgeMap::Reset();
        alarm(options.secondsPerInput);
        target.run(guarded.Hold(input), input.size());
        alarm(0);
        inFlight.input = nullptr;
        ++done;
        // The merge must come first: with the operands swapped, a seed's edges would never enter
        // `seen`, and later inputs would pass for new by reaching them.
        if (EdgeMap::MergeInto(seen) || isSeed) Keep(std::move(input));
        // The clock is read only once in 256 inputs, to keep its cost out of fast readers.
        if (done % ProgressEvery == 0 || (done % 256 == 0 && std::chrono::steady_clock::now() > nextReport)) Report();
    }

    // Seeds come through here as well, so the output folder ends up holding them beside the new
    // finds.
    void Keep(Input input) {
        if (!options.corpusOut.empty()) {
            std::filesystem::create_directories(options.corpusOut);
            std::ofstream(options.corpusOut / NameOf(input), std::ios::binary)
                .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
        }
        corpus.push_back(std::move(input));
    }

    FuzzProgress Counts() const {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
        return {done, corpus.size(), EdgeMap::CountEdges(seen), elapsed.count()};
    }

    void Report() {
        nextReport = std::chrono::steady_clock::now() + ProgressSeconds;
        if (options.progress) options.progress(Counts());
    }

    const Target& target;
    const FuzzOptions& options;
    Mutator mutator;
    GuardedInput guarded;
    std::vector<Input> corpus;
    // Gathers over the whole run, one byte for each place in the edge map, with a bit for each
    // bucket of hit counts seen there.
    std::array<uint8_t, EdgeMap::Size> seen{};
    uint64_t done = 0;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point nextReport = std::chrono::steady_clock::now() + ProgressSeconds;
};

}  // namespace

void Finding(const std::string& what) {
    Say("\n");
    Say(what.c_str());
    // Raises SIGABRT, which Guard has sent to OnCrash, so the current input is written out.
    std::abort();
}

std::vector<Input> LoadSeeds(const Target& target, const std::filesystem::path& extra) {
    std::vector<Input> seeds;
    for (const std::string& place : target.seeds) AddFiles(BuildInfo::SourceFolder() / place, seeds);
    if (target.moreSeeds) {
        std::vector<Input> made = target.moreSeeds(seeds);
        seeds.insert(seeds.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    }
    // Read last, so that the target's own seed maker is given only the files of the source tree.
    if (!extra.empty()) AddFiles(extra, seeds);
    return seeds;
}

FuzzProgress RunFuzzer(const Target& target, const FuzzOptions& options) {
    // Made first, so that seeds and tokens can be made with it in place, and released last, after
    // `run` is gone.
    const std::shared_ptr<void> stage = target.stage ? target.stage() : nullptr;
    // Comes before the seeds are loaded, so that a crash while making them is reported too, as one
    // with no input running.
    Guard(target, options);
    Run run(target, options);
    const FuzzProgress counts = run.Go(LoadSeeds(target, options.corpusOut));
    Unguard();
    return counts;
}

}  // namespace brambleton::fuzz
