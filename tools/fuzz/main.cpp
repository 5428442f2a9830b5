/*
 * Runs the fuzzer from the command line: it reads the options, looks up the targets, silences
 * standard error and then fuzzes the targets one after the other with the same options object. The
 * lookup comes before the silencing, so that the message about an unknown name still reaches the
 * terminal. The exit code is 2 for such a name and 0 after a listing or a completed run.
 */
#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/system/log.h"
#include "fuzz/fuzzer.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using namespace brambleton;
using namespace brambleton::fuzz;

/// The readers log every fault that they refuse, which at thousands of inputs a second would be most of the run's time;
/// so the game's own log goes nowhere, and only the sanitizer's reports and ours reach the terminal.
int QuietenTheGame() {
    // The copy has to be taken first, since dup2 below points descriptor 2 elsewhere and the
    // terminal could no longer be reached through it.
    const int terminal = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDERR_FILENO);
    // Descriptor 2 now holds /dev/null open by itself.
    close(nowhere);
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer writes to descriptor 2 unless told otherwise, and its reports would be lost
    // with the game's log.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(terminal)));
#endif
    return terminal;
}

}  // namespace

int main(int argumentCount, char** arguments) {
    CLI::App app{"Feeds mutated inputs to the game's readers, keeping those that reach new code."};
    std::vector<std::string> names;
    FuzzOptions options;
    std::string corpus;
    bool list = false;
    app.add_option("targets", names, "Readers to fuzz, one after the other; all when none is named");
    app.add_option("-n,--inputs", options.inputs, "Inputs a target, seeds included")->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the mutations")->capture_default_str();
    app.add_option("--findings", options.findings, "Folder for an input that crashes or hangs")->capture_default_str();
    app.add_option("--corpus", corpus, "Folder that keeps each target's corpus between runs, in a sub-folder a target");
    app.add_option("--timeout", options.secondsPerInput, "Seconds one input may take")->capture_default_str();
    app.add_flag("--list", list, "Lists the targets");
    // The macro returns from main by itself on a parse error or after printing the help.
    CLI11_PARSE(app, argumentCount, arguments);

    if (list) {
        for (const Target& target : Targets()) fmt::print("{}\n", target.name);
        return 0;
    }
    if (names.empty()) {
        for (const Target& target : Targets()) names.push_back(target.name);
    }
    std::vector<const Target*> chosen;
    // Every name is checked before the first target runs, so a misspelt last name does not surface
    // after a long run.
    for (const std::string& name : names) {
        const Target* target = FindTarget(name);
        if (!target) {
            fmt::print(stderr, "No target is called {}; --list names them.\n", name);
            return 2;
        }
        chosen.push_back(target);
    }

    const int terminal = QuietenTheGame();
    options.reportTo = terminal;
    for (const Target* target : chosen) {
        if (!corpus.empty()) options.corpusOut = std::filesystem::path(corpus) / target->name;
        // Set anew for each target, as it refers to this turn's `target`.
        options.progress = [&](const FuzzProgress& counts) {
            // The lower bound on the seconds avoids a division by zero: 5 inputs after 0 seconds
            // show as 5000 a second.
            const std::string line =
                fmt::format("{}: {} inputs, corpus {}, edges {}, {:.0f} inputs/s\n", target->name, counts.inputs,
                            counts.corpus, counts.edges, counts.inputs / std::max(counts.seconds, 1e-3));
            [[maybe_unused]] ssize_t written = write(terminal, line.data(), line.size());
        };
        RunFuzzer(*target, options);
    }
    return 0;
}
