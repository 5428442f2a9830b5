#include <CLI/CLI.hpp>

#include "drive.h"

/// Drives a running back end: mutated requests that must change nothing, or a load of players.
int main(int argc, char** argv) {
    CLI::App app("Drives a running brambleton-server, as many players would.");
    std::string host = "127.0.0.1";
    int port = 47740;
    app.add_option("--host", host)->capture_default_str();
    app.add_option("--port", port)->capture_default_str();
    app.require_subcommand(1);

    int count = 100000;
    uint32_t seed = 1;
    CLI::App* fuzz = app.add_subcommand("fuzz", "Mutated requests from one user; another's data must stay as it was");
    fuzz->add_option("--count", count)->capture_default_str();
    fuzz->add_option("--seed", seed)->capture_default_str();

    brambleton::drive::LoadOptions options;
    CLI::App* load = app.add_subcommand("load", "Users who keep lobbies alive and list levels");
    load->add_option("--users", options.users)->capture_default_str()->check(CLI::PositiveNumber);
    load->add_option("--seconds", options.seconds)->capture_default_str()->check(CLI::PositiveNumber);
    load->add_option("--heartbeat-seconds", options.heartbeatSeconds)
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    load->add_option("--list-seconds", options.listSeconds)->capture_default_str()->check(CLI::PositiveNumber);
    load->add_option("--threads", options.threads, "Requests waiting for their answers at once, at most")
        ->capture_default_str()
        ->check(CLI::Range(1, 5000));
    load->add_option("--setup-threads", options.setupThreads, "Users signed in at once before the run")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    CLI11_PARSE(app, argc, argv);

    if (fuzz->parsed()) return brambleton::drive::Fuzz(host, port, count, seed);
    return brambleton::drive::Load(host, port, options);
}
